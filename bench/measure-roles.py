#!/usr/bin/env python3
"""Role mapping figures of `corvanel-check --format auto` on address lists labelled by hand.

Usage: python3 bench/measure-roles.py CORVANEL_CHECK [--lists DIR] [--corpus DIR] [--roles FILE]

The truth table (default bench/roles/roles.csv) names, per list and per role, the 1-based
column that holds the role, `none` when the list lacks it, or several answers joined by `|`
when more than one is right (`6|none`: column 6 or nothing). Its `set` column says where the
list lives: `new` lists in --lists (default bench/roles/lists), `corpus` lists in --corpus
(default ../shared/corpus/files seen from the repository).

For every list it runs `corvanel-check --format auto --json FILE`, reads the roles it mapped
(the summary's "columns": role name -> 1-based column or null; a role the checker does not
name counts as not mapped) and sorts each role into
  right    the mapped column (or nothing) is one the table allows;
  missing  nothing was mapped, but the list has the role;
  wrong    a column was mapped, but the list holds the role in another column;
  extra    a column was mapped, but the list lacks the role.
It prints every list that is not all right, then per set: the lists with every role right,
the roles right of the roles the lists have, and the roles mapped to a column that holds
something else (wrong and extra).
"""
import csv
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROLES = ["address1", "address2", "postalcode", "city", "state", "country", "housenumber", "locale"]


def parse_answers(cell):
    """The columns a table cell allows, None standing for `none`."""
    return {None if part.strip() == "none" else int(part) for part in cell.split("|")}


def read_truth(path):
    with open(path, encoding="utf-8", newline="") as table:
        rows = list(csv.DictReader(table))
    for row in rows:
        missing = [role for role in ROLES if role not in row]
        if missing:
            raise SystemExit(f"{path}: no column for {', '.join(missing)}")
    return [(row["list"], row["set"], {role: parse_answers(row[role]) for role in ROLES}) for row in rows]


def mapped_columns(check, path):
    """The role -> column map of the checker's JSON summary, or an error text."""
    run = subprocess.run([check, "--format", "auto", "--json", path], capture_output=True, timeout=60)
    if run.returncode not in (0, 1):
        return None, f"exit {run.returncode}: {run.stderr.decode(errors='replace').strip()}"
    try:
        columns = json.loads(run.stdout)["columns"]
    except (ValueError, KeyError) as error:
        return None, f"no JSON summary: {error}"
    return {role: columns.get(role) for role in ROLES}, None


def verdicts(truth, mapped):
    """role -> right / missing / wrong / extra."""
    result = {}
    for role, allowed in truth.items():
        column = mapped[role]
        if column in allowed:
            result[role] = "right"
        elif column is None:
            result[role] = "missing"
        elif allowed == {None}:
            result[role] = "extra"
        else:
            result[role] = "wrong"
    return result


def describe(role, verdict, truth, mapped):
    answers = "|".join("none" if column is None else str(column) for column in
                       sorted(truth[role], key=lambda column: -1 if column is None else column))
    return f"{role} {mapped[role] if mapped[role] is not None else '-'} (table {answers})"


def main():
    args = sys.argv[1:]
    options = {"--lists": os.path.join(HERE, "roles", "lists"),
               "--corpus": os.path.join(HERE, "..", "..", "shared", "corpus", "files"),
               "--roles": os.path.join(HERE, "roles", "roles.csv")}
    for name in options:
        if name in args:
            index = args.index(name)
            options[name] = args[index + 1]
            del args[index:index + 2]
    if len(args) != 1:
        raise SystemExit(__doc__)
    check = os.path.abspath(args[0])
    if not os.path.isdir(options["--corpus"]):
        options["--corpus"] = "/work/shared/corpus/files"
    folders = {"new": options["--lists"], "corpus": options["--corpus"]}

    truth_table = read_truth(options["--roles"])
    labelled = {name for name, group, _ in truth_table if group == "new"}
    for name in sorted(set(os.listdir(folders["new"])) - labelled - {"README.md"}):
        print(f"new {name}: in {folders['new']} but not in the table, left out")

    totals = {}
    for name, group, truth in truth_table:
        path = os.path.join(folders[group], name)
        figures = totals.setdefault(group, {"lists": 0, "all right": 0, "roles": 0, "right": 0,
                                            "missing": 0, "wrong": 0, "extra": 0, "failed": 0})
        figures["lists"] += 1
        if not os.path.exists(path):
            print(f"{group} {name}: not found at {path}")
            figures["failed"] += 1
            continue
        mapped, error = mapped_columns(check, path)
        if error:
            print(f"{group} {name}: {error}")
            figures["failed"] += 1
            continue
        result = verdicts(truth, mapped)
        present = [role for role in ROLES if truth[role] != {None}]
        figures["roles"] += len(present)
        figures["right"] += sum(result[role] == "right" for role in present)
        for kind in ("missing", "wrong", "extra"):
            figures[kind] += sum(verdict == kind for verdict in result.values())
        if all(verdict == "right" for verdict in result.values()):
            figures["all right"] += 1
            continue
        faults = [f"{kind}: " + ", ".join(describe(role, kind, truth, mapped) for role in ROLES if result[role] == kind)
                  for kind in ("missing", "wrong", "extra") if kind in result.values()]
        print(f"{group} {name}: {sum(result[role] == 'right' for role in present)}/{len(present)} right; "
              + "; ".join(faults))

    for group in ("corpus", "new"):
        if group not in totals:
            continue
        figures = totals[group]
        lists, roles = figures["lists"], figures["roles"]
        print(f"\n{group} lists: {lists}")
        print(f"  every role right: {figures['all right']} of {lists} ({100.0 * figures['all right'] / lists:.0f}%)")
        print(f"  roles right:      {figures['right']} of {roles} that the lists have "
              f"({100.0 * figures['right'] / max(roles, 1):.0f}%)")
        print(f"  missing {figures['missing']}, wrong column {figures['wrong']}, "
              f"mapped though the list lacks it {figures['extra']}")
        print(f"  roles mapped to a column that holds something else: {figures['wrong'] + figures['extra']}")
        if figures["failed"]:
            print(f"  lists the checker could not read: {figures['failed']}")


if __name__ == "__main__":
    main()
