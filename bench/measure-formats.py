#!/usr/bin/env python3
"""Format detection figures of corvanel-check on the real-world corpus, and the time that
extended detection adds on a large generated list.

Usage: python3 bench/measure-formats.py CORVANEL_CHECK [CORPUS_DIR] [--rows N] [--runs N]

For every file of the corpus (default ../shared/corpus/files seen from the repository) it runs
`corvanel-check --json FILE` and `corvanel-check --json --format auto FILE` and compares the
findings with the labels of the corpus README:
  - separator: the labelled separator (`none` = no separator found);
  - header: files labelled `yes` or `no` (`?` files are left out). A file counts as read right
    when its first line is taken as the header exactly when the label says `yes`; a first line
    that was skipped (a title or a `sep=` line) is not taken as the header;
  - roles: the address columns that the README's notes name for a file (see EXPECTED_ROLES).
Then it times `--view validate --output /dev/null` on a generated list of N rows (default 1M;
0 skips it), alternating the default and `--format auto`, and prints the medians and their
ratio, with `cat FILE > /dev/null` measured in the same run for reference.
"""
import json
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# 1-based columns (as --json gives them) of the address parts that the README's notes name,
# per file. A tuple allows any of its columns.
EXPECTED_ROLES = {
    "sacramento_realestate.csv": {"address1": 1, "city": 2, "postalcode": 3, "state": 4},
    "sales_jan2009.csv": {"city": 6, "state": 7, "country": 8},
    "techcrunch_continental_usa.csv": {"city": 5, "state": 6},
    "febrl_dataset1.csv": {"address1": 5, "address2": 6, "postalcode": 8, "state": 9},
    "oa_lake_man_3740.csv": {"address1": 4, "postalcode": 5},
    "oa_berkeley_parcels.csv": {"city": 13, "state": 14, "postalcode": 15},
    "oa_jp_nara_sjis.csv": {"city": 2},
    "census_batch_noheader.csv": {"address1": 2, "city": 3, "state": 4, "postalcode": 5},
    "pelias_example.csv": {"address1": 6, "postalcode": 7},
    "pelias_bad_data.csv": {"address1": 4},
    "contacts_thunderbird.csv": {"address1": 13, "address2": 14, "city": 15, "state": 16, "postalcode": 17,
                                 "country": 18},
    "nl_adressen_noheader.csv": {"postalcode": 1},
    "addresses_quoted_noheader.csv": {"address1": 3, "city": 4, "state": 5, "postalcode": 6},
    "at_streets_latin1_semicolon.csv": {"city": 1, "address1": 2},
    "us_cities_latin1.csv": {"city": 1, "state": 2},
    "us_cities_noheader.csv": {"city": 1, "state": 2, "country": 3},
    "sp_comma_in_quotes.csv": {"address1": 3, "city": 4, "postalcode": 5},
    "fy09_edu_recipients_by_state.csv": {"state": (1, 2)},
}

SEPARATORS = {",": ",", ";": ";", "TAB": "\t", "none": None}


def read_labels(readme):
    labels = {}
    names = None
    for line in open(readme, encoding="utf-8"):
        if not line.startswith("| "):
            continue
        cells = [cell.strip().strip("`") for cell in line.strip().strip("|").split("|")]
        if cells[0] == "file":
            names = cells
            continue
        if names is None or len(cells) < len(names) or "." not in cells[0]:
            continue
        row = dict(zip(names, cells))
        labels[cells[0]] = (row["sep"], row["header"])
    return labels


def check_json(check, path, extra):
    run = subprocess.run([check, "--json", *extra, path], capture_output=True, timeout=60)
    if run.returncode not in (0, 1):
        raise SystemExit(f"{path}: exit {run.returncode}: {run.stderr.decode(errors='replace')}")
    return json.loads(run.stdout)


def score(check, corpus, labels, extra, verdicts):
    """Prints the figures of one mode; fills `verdicts` with what each file got right."""
    separator_right = header_right = header_total = roles_right = roles_total = 0
    misses = []
    for name in sorted(labels):
        sep_label, header_label = labels[name]
        summary = check_json(check, os.path.join(corpus, name), extra)
        found = summary["separator"]
        verdict = verdicts.setdefault(name, {})
        verdict["separator"] = found == SEPARATORS[sep_label]
        if found == SEPARATORS[sep_label]:
            separator_right += 1
        else:
            misses.append(f"  separator {name}: {found!r}, label {sep_label}")
        if header_label in ("yes", "no"):
            header_total += 1
            skipped = summary.get("detection", {}).get("skippedLines", 0)
            first_is_header = summary["header"] and skipped == 0
            verdict["header"] = first_is_header == (header_label == "yes")
            if first_is_header == (header_label == "yes"):
                header_right += 1
            else:
                misses.append(f"  header {name}: header {summary['header']}, skipped {skipped}, label {header_label}")
        for role, expected in EXPECTED_ROLES.get(name, {}).items():
            roles_total += 1
            allowed = expected if isinstance(expected, tuple) else (expected,)
            verdict[role] = summary["columns"][role] in allowed
            if summary["columns"][role] in allowed:
                roles_right += 1
            else:
                misses.append(f"  role {name} {role}: {summary['columns'][role]}, expected {expected}")
    print(f"separator right: {separator_right} of {len(labels)}")
    print(f"header right:    {header_right} of {header_total} labelled")
    print(f"roles right:     {roles_right} of {roles_total} named in the README")
    print("\n".join(misses))


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def measure_time(check, rows, runs):
    generator = os.path.join(HERE, "..", "..", "shared", "bench", "gen_addresses.py")
    if not os.path.exists(generator):
        generator = "/work/shared/bench/gen_addresses.py"
    path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"corvanel-formats-{rows}.csv")
    if not os.path.exists(path):
        subprocess.run([sys.executable, generator, str(rows), path], check=True, stderr=subprocess.DEVNULL)
    base = [check, "--view", "validate", "--output", "/dev/null"]
    cat, default, auto = [], [], []
    for _ in range(runs):
        cat.append(timed(["cat", path]))
        default.append(timed(base + [path]))
        auto.append(timed(base + ["--format", "auto", path]))
    d, a = statistics.median(default), statistics.median(auto)
    print(f"\n{rows} rows, {os.path.getsize(path)} bytes; load average {open('/proc/loadavg').read().split()[0]}")
    print(f"cat FILE > /dev/null: median {statistics.median(cat):.3f} s")
    print(f"default:        median {d:.3f} s (runs {' '.join(f'{t:.2f}' for t in default)})")
    print(f"--format auto:  median {a:.3f} s (runs {' '.join(f'{t:.2f}' for t in auto)})")
    print(f"auto / default: {a / d:.3f}")


def main():
    args = sys.argv[1:]
    rows, runs = 1000000, 5
    if "--rows" in args:
        index = args.index("--rows")
        rows = int(args[index + 1])
        del args[index:index + 2]
    if "--runs" in args:
        index = args.index("--runs")
        runs = int(args[index + 1])
        del args[index:index + 2]
    if not args:
        raise SystemExit(__doc__)
    check = os.path.abspath(args[0])
    corpus = args[1] if len(args) > 1 else os.path.join(HERE, "..", "..", "shared", "corpus", "files")
    if not os.path.isdir(corpus):
        corpus = "/work/shared/corpus/files"
    labels = read_labels(os.path.join(corpus, "..", "README.md"))
    rules, auto = {}, {}
    print(f"rules (no format options), {len(labels)} files:")
    score(check, corpus, labels, [], rules)
    print(f"\n--format auto, {len(labels)} files:")
    score(check, corpus, labels, ["--format", "auto"], auto)
    worse = [f"{name} {item}" for name, verdict in rules.items() for item, right in verdict.items()
             if right and not auto[name][item]]
    print(f"\nread right by the rules but worse with --format auto: {len(worse)}", *worse, sep="\n  ")
    if rows > 0:
        measure_time(check, rows, runs)


if __name__ == "__main__":
    main()
