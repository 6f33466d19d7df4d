#!/usr/bin/env python3
"""Quality of duplicate finding, measured the way a user meets it.

    bench/measure-duplicates.py CORVANEL_CHECK [--show] [--missed]

Runs `CORVANEL_CHECK --format auto --view groups --output - LIST` on whole list files, every
column kept, and compares the groups it writes with what is known of each record:

  * bench/duplicates/lists/NAME.csv with NAME.truth.csv (line,truth,family,variant), made by
    bench/duplicates/make_lists.py: records with the same truth are one delivery point;
    family names the hard-negative family a record was made for; variant is "original" for
    the first writing of a delivery point, otherwise the way the copy differs;
  * the Febrl record-linkage list ../shared/corpus/files/febrl_dataset1.csv as it is:
    rec-N-org and rec-N-dup-K are one person. Copies whose street_number differs from their
    original's are another delivery point under the product's rule; they are counted as
    misses and reported apart, with the recall over the other copies.

The groups view writes the list's own columns, then Line (the record's first line in the
list file), Group (the Line of the group's first record) and Match (first, exact or near),
then Status and nine result columns; only records of groups of two or more are written.

Printed per list and in total:
  recall     copies (records whose delivery point came earlier in the list) that are in the
             group of a record of their own delivery point;
  precision  of the records marked exact or near, those whose group's first record is the
             same delivery point;
  families   per hard-negative family, its records put into one group with a record of
             another delivery point (target: at most 1%);
  variants   recall per kind of copy ("two combined" gathers the copies written two ways).
--show prints every wrong merge with both records' text, --missed every copy not found with
the first record of its delivery point.
"""
import collections
import csv
import glob
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
LISTS = os.path.join(HERE, "duplicates", "lists")
FEBRL = os.path.join(HERE, "..", "..", "shared", "corpus", "files", "febrl_dataset1.csv")
if not os.path.exists(FEBRL):
    FEBRL = "/work/shared/corpus/files/febrl_dataset1.csv"
csv.field_size_limit(1 << 24)


def separator(first_line):
    counts = {c: first_line.count(c) for c in ",;\t|"}
    return max(counts, key=counts.get)


def list_lines(path):
    """The text of every record by its first line, and the list's header length."""
    with open(path, encoding="utf-8-sig", newline="") as handle:
        text = handle.read()
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    header = next(csv.reader([lines[0]], delimiter=separator(lines[0])))
    return lines, len(header), separator(lines[0])


def run_groups(check, path):
    """{line: (group, match)} of the records corvanel-check put into groups."""
    _, columns, sep = list_lines(path)
    started = time.monotonic()
    result = subprocess.run([check, "--format", "auto", "--view", "groups", "--output", "-", path],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    seconds = time.monotonic() - started
    if result.returncode != 0:
        sys.exit("%s failed on %s: %s" % (check, path, result.stderr.decode("utf-8", "replace")))
    text = result.stdout.decode("utf-8-sig")
    for delimiter in [sep] + [c for c in ",;\t|" if c != sep]:
        rows = list(csv.reader(text.splitlines(), delimiter=delimiter))
        if rows and len(rows[0]) == columns + 13 and rows[0][columns + 3] == "Status":
            break
    else:
        sys.exit("unexpected groups output for %s: %r" % (path, text[:300]))
    groups = {}
    for row in rows[1:]:
        if len(row) < columns + 3:
            continue
        groups[int(row[columns])] = (int(row[columns + 1]), row[columns + 2])
    return groups, seconds


def score(groups, records):
    """records: [(line, truth, family, variant)] in list order."""
    truth_of = {r[0]: r[1] for r in records}
    members = collections.defaultdict(set)
    for line, (group, _) in groups.items():
        members[group].add(truth_of.get(line))
    seen = set()
    out = {"records": len(records), "copies": 0, "found": 0, "marked": 0, "right": 0,
           "variants": collections.defaultdict(lambda: [0, 0]), "families": collections.defaultdict(lambda: [0, 0]),
           "wrong": [], "missed": []}
    for line, truth, family, variant in records:
        grouped = groups.get(line)
        if grouped and grouped[1] in ("exact", "near"):
            out["marked"] += 1
            if truth_of.get(grouped[0]) == truth:
                out["right"] += 1
            else:
                out["wrong"].append((line, grouped[0]))
        if truth in seen:
            out["copies"] += 1
            kind = "two combined" if "+" in variant else variant
            out["variants"][kind][0] += 1
            if grouped and grouped[1] in ("exact", "near") and truth_of.get(grouped[0]) == truth:
                out["found"] += 1
                out["variants"][kind][1] += 1
            else:
                out["missed"].append(line)
        seen.add(truth)
        if family:
            out["families"][family][0] += 1
            if grouped and members[grouped[0]] - {truth}:
                out["families"][family][1] += 1
    return out


def ratio(a, b):
    return a / b if b else 1.0


def print_score(name, s, seconds):
    print("%-18s %5d records %5d copies  recall %6.1f%% (%d)  precision %6.1f%% (%d of %d marked)  %.2f s" % (
        name, s["records"], s["copies"], 100 * ratio(s["found"], s["copies"]), s["found"],
        100 * ratio(s["right"], s["marked"]), s["right"], s["marked"], seconds))
    for family, (count, merged) in sorted(s["families"].items()):
        print("    family %-13s %4d records, %3d merged with another address (%.1f%%)" % (
            family, count, merged, 100 * ratio(merged, count)))


def show_wrong(path, lines, s):
    for line, first in s["wrong"]:
        print("  wrong %s:%d\n     %s\n     grouped with line %d: %s" % (
            os.path.basename(path), line, lines[line - 1], first, lines[first - 1]))


def show_missed(path, lines, records, s):
    first_of = {}
    for line, truth, _, _ in records:
        first_of.setdefault(truth, line)
    variant_of = {r[0]: r[3] for r in records}
    truth_of = {r[0]: r[1] for r in records}
    for line in s["missed"]:
        print("  missed %s:%d (%s)\n     %s\n     first: %s" % (
            os.path.basename(path), line, variant_of[line], lines[line - 1], lines[first_of[truth_of[line]] - 1]))


def febrl(check, show):
    lines, _, _ = list_lines(FEBRL)
    with open(FEBRL, encoding="utf-8", newline="") as handle:
        rows = list(csv.reader(handle, skipinitialspace=True))
    header = [h.strip() for h in rows[0]]
    rec, number_col = header.index("rec_id"), header.index("street_number")
    records, number_of = [], {}
    for index, row in enumerate(rows[1:], start=2):
        parts = row[rec].strip().split("-")
        truth = parts[1]
        if parts[2] == "org":
            number_of[truth] = row[number_col].strip()
        records.append((index, truth, "", "original" if parts[2] == "org" else "copy", row[number_col].strip()))
    groups, seconds = run_groups(check, FEBRL)
    s = score(groups, [r[:4] for r in records])
    print_score("febrl_dataset1", s, seconds)
    missed = set(s["missed"])
    seen, changed, changed_found, rest, rest_found = set(), 0, 0, 0, 0
    for line, truth, _, _, number in records:
        if truth in seen:
            if truth in number_of and number != number_of[truth]:
                changed += 1
                changed_found += line not in missed
            else:
                rest += 1
                rest_found += line not in missed
        seen.add(truth)
    print("    %d copies have another street_number than their original (another address under the rule; "
          "%d of them grouped), recall over the other %d copies %.1f%%" % (
              changed, changed_found, rest, 100 * ratio(rest_found, rest)))
    if show:
        show_wrong(FEBRL, lines, s)
    return s, seconds


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    show = "--show" in sys.argv[1:]
    missed = "--missed" in sys.argv[1:]
    if len(args) != 1:
        sys.exit("usage: measure-duplicates.py CORVANEL_CHECK [--show] [--missed]")
    check = args[0]
    total = {"records": 0, "copies": 0, "found": 0, "marked": 0, "right": 0,
             "variants": collections.defaultdict(lambda: [0, 0]), "families": collections.defaultdict(lambda: [0, 0])}
    seconds_total = 0.0
    for path in sorted(glob.glob(os.path.join(LISTS, "*.csv"))):
        if path.endswith(".truth.csv"):
            continue
        with open(path[:-4] + ".truth.csv", encoding="utf-8", newline="") as handle:
            records = [(int(r["line"]), r["truth"], r["family"], r["variant"]) for r in csv.DictReader(handle)]
        groups, seconds = run_groups(check, path)
        s = score(groups, records)
        seconds_total += seconds
        print_score(os.path.basename(path)[:-4], s, seconds)
        if show:
            show_wrong(path, list_lines(path)[0], s)
        if missed:
            show_missed(path, list_lines(path)[0], records, s)
        for key in ("records", "copies", "found", "marked", "right"):
            total[key] += s[key]
        for key in ("variants", "families"):
            for kind, (a, b) in s[key].items():
                total[key][kind][0] += a
                total[key][kind][1] += b
    print()
    print_score("all lists", total, seconds_total)
    print("    recall by kind of copy:")
    for kind, (count, found) in sorted(total["variants"].items(), key=lambda kv: -kv[1][0]):
        print("      %-14s %4d copies, %5.1f%% found" % (kind, count, 100 * ratio(found, count)))
    print()
    febrl(check, show)


if __name__ == "__main__":
    main()
