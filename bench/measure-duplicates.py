#!/usr/bin/env python3
"""Quality and speed of near-duplicate grouping.

    bench/measure-duplicates.py BUILD_DIR [--threads N] [--list FILE]

Quality, on lists whose true duplicates are known:
  * the Febrl record-linkage list (../shared/corpus/files/febrl_dataset1.csv): records
    rec-N-org and their copies rec-N-dup-K with typing errors;
  * bench/duplicates/*.csv: columns truth,kind,street,street2,postalcode,city,state,country;
    records with the same truth are one address, kind "negative" marks a hard negative (a
    different address close to another one: a flat, a neighbouring number, the same street
    in another town).
For each it prints recall (copies that are in the group of an earlier record of their
address), precision (of the records marked exact or near, those whose group's first record is
the same address) and, for the second kind, how many hard negatives were merged into another
address's group.

Speed, with --list: loads FILE (for example the 1M-row list of
../shared/bench/gen_addresses.py) and prints the seconds of the load and of the grouping
alone, as measured inside corvanel_duplicates (bench/tools/duplicates.cpp).
"""
import argparse
import csv
import glob
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FEBRL = os.path.join(HERE, "..", "..", "shared", "corpus", "files", "febrl_dataset1.csv")
if not os.path.exists(FEBRL):
    FEBRL = "/work/shared/corpus/files/febrl_dataset1.csv"


def clean(text):
    return " ".join(text.replace("\t", " ").split())


def group_records(tool, threads, records):
    """records: list of (id, street, street2, postal, city, state, country, other cells...); returns
    {id: (first_id, match, reason)}."""
    lines = "".join("\t".join(clean(field) for field in record) + "\n" for record in records)
    result = subprocess.run([tool, "records", str(threads)], input=lines.encode("utf-8"),
                            stdout=subprocess.PIPE, check=True)
    groups = {}
    for line in result.stdout.decode("utf-8").splitlines():
        record_id, first, match, reason = line.split("\t")
        groups[record_id] = (first, match, reason)
    return groups


def score(groups, truth_of, negatives=()):
    """Recall over records that have an earlier record of their address in the list, and
    precision over the records marked exact or near."""
    order = list(groups)
    seen = set()
    copies = found = 0
    for record_id in order:
        truth = truth_of[record_id]
        if truth in seen:
            copies += 1
            first = groups[record_id][0]
            if groups[record_id][1] in ("exact", "near") and truth_of[first] == truth:
                found += 1
        seen.add(truth)
    marked = [r for r in order if groups[r][1] in ("exact", "near")]
    right = [r for r in marked if truth_of[groups[r][0]] == truth_of[r]]
    wrong = [r for r in marked if truth_of[groups[r][0]] != truth_of[r]]
    merged_negatives = [r for r in negatives if any(
        truth_of[groups[x][0]] != truth_of[x] and (x == r or groups[x][0] == r) for x in order)]
    return {
        "records": len(order), "copies": copies, "found": found,
        "recall": found / copies if copies else 1.0,
        "marked": len(marked), "right": len(right),
        "precision": len(right) / len(marked) if marked else 1.0,
        "wrong": wrong, "merged_negatives": merged_negatives,
    }


def febrl_records(with_other_cells):
    """The Febrl records; with_other_cells adds the cells that are no address part (names,
    date of birth, social security number) as evidence."""
    records, truth_of = [], {}
    with open(FEBRL, newline="", encoding="utf-8") as handle:
        for row in csv.DictReader(handle, skipinitialspace=True):
            record_id = row["rec_id"].strip()
            street = (row["street_number"].strip() + " " + row["address_1"].strip()).strip()
            other = tuple(row[name] for name in ("given_name", "surname", "date_of_birth", "soc_sec_id"))
            records.append((record_id, street, row["address_2"], row["postcode"], row["suburb"],
                            row["state"], "") + (other if with_other_cells else ()))
            truth_of[record_id] = record_id.split("-")[1]
    return records, truth_of


def set_records(path):
    records, truth_of, negatives = [], {}, []
    with open(path, newline="", encoding="utf-8") as handle:
        for number, row in enumerate(csv.DictReader(handle), start=2):
            record_id = "%s:%d" % (os.path.basename(path), number)
            records.append((record_id, row["street"], row["street2"], row["postalcode"], row["city"],
                            row["state"], row["country"]))
            truth_of[record_id] = row["truth"]
            if row["kind"] == "negative":
                negatives.append(record_id)
    return records, truth_of, negatives


def report(name, figures, groups, truth_of, show):
    print("%-28s records %5d  copies %4d  found %4d  recall %6.1f%%  marked %4d  precision %6.1f%%" % (
        name, figures["records"], figures["copies"], figures["found"], 100 * figures["recall"],
        figures["marked"], 100 * figures["precision"]))
    if "negatives" in figures:
        print("%-28s hard negatives %d, merged %d" % ("", figures["negatives"], len(figures["merged_negatives"])))
    if show:
        for record_id in figures["wrong"]:
            print("   wrong: %s in group of %s (%s)" % (record_id, groups[record_id][0], groups[record_id][2]))
        for record_id in figures["merged_negatives"]:
            print("   merged negative: %s" % record_id)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--threads", type=int, default=0)
    parser.add_argument("--list", help="a list file to time the grouping on")
    parser.add_argument("--show", action="store_true", help="print the wrong matches")
    args = parser.parse_args()
    tool = os.path.join(args.build, "bench", "corvanel_duplicates")
    if not os.access(tool, os.X_OK):
        sys.exit("build %s first (cmake -DCORVANEL_BUILD_BENCH=ON, target corvanel_duplicates)" % tool)

    for with_other_cells, name in ((False, "febrl_dataset1"), (True, "febrl_dataset1 + other cells")):
        records, truth_of = febrl_records(with_other_cells)
        groups = group_records(tool, args.threads, records)
        report(name, score(groups, truth_of), groups, truth_of, args.show)

    all_records, all_truth, all_negatives = [], {}, []
    for path in sorted(glob.glob(os.path.join(HERE, "duplicates", "*.csv"))):
        records, truth_of, negatives = set_records(path)
        # Each file is its own list: truths are only compared inside one file.
        groups = group_records(tool, args.threads, records)
        figures = score(groups, truth_of, negatives)
        figures["negatives"] = len(negatives)
        report(os.path.basename(path), figures, groups, truth_of, args.show)
        all_records += records
        all_truth.update(truth_of)
        all_negatives += negatives

    if args.list:
        result = subprocess.run([tool, "list", args.list, str(args.threads)], stdout=subprocess.PIPE, check=True)
        print(result.stdout.decode("utf-8"), end="")


if __name__ == "__main__":
    main()
