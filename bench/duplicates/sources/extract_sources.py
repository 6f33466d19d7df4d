#!/usr/bin/env python3
"""Copies the rows make_lists.py needs out of public open-address data (run once, by hand).

    python3 bench/duplicates/sources/extract_sources.py MIRROR_DIR

MIRROR_DIR holds bare git copies of the public repositories below (MIRROR_DIR/OWNER+NAME/repo);
each file is read at the commit named here, and only the address fields are kept:

  us_bay_area.csv     openaddresses/machine 05db17d8492b, openaddr/tests/outputs/alameda.zip and
                      santa_clara.zip (OpenAddresses output excerpts of Alameda and Santa Clara
                      county address points); repository licence ISC.
  us_sf_units.csv     openaddresses/machine 05db17d8492b,
                      openaddr/tests/data/us-ca-san_francisco-excerpt.zip (San Francisco
                      Enterprise Addressing System excerpt, addresses with units); ISC.
  be_brussels.csv     openaddresses/machine 05db17d8492b, openaddr/tests/data/be-wa-brussels.zip
                      (UrbAdm address points of the Brussels region, French and Dutch names); ISC.
  fr_paris_ban.csv    openaddresses/machine 05db17d8492b,
                      openaddr/tests/data/BAN_licence_gratuite_repartage_75.zip (Base Adresse
                      Nationale excerpt of Paris); ISC.
  de_essen.csv        tobwen/hauskoordinaten_essen c5b3ab2a066a, download/*.gml (official house
                      coordinates of the city of Essen; Datenlizenz Deutschland - Namensnennung
                      2.0, dl-de/by-2-0, source: Stadt Essen, Amt fuer Geoinformation,
                      Vermessung und Kataster).
  dk_dar.csv          DanmarksAdresser/Dawa 42efdd879907, packages/server/test/data/dar10/
                      Adresse.ndjson (Danish address register extract: Odense, Dragoer,
                      Karlslunde and others; repository licence MIT, data from the Danish
                      address register, free data).
"""
import collections
import csv
import io
import json
import os
import random
import re
import struct
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def git_show(mirror, repo, commit, path):
    return subprocess.run(["git", "--git-dir", os.path.join(mirror, repo, "repo"), "show", commit + ":" + path],
                          stdout=subprocess.PIPE, check=True).stdout


def zip_member(blob, suffix):
    with zipfile.ZipFile(io.BytesIO(blob)) as archive:
        name = next(n for n in archive.namelist() if n.endswith(suffix))
        return archive.read(name)


def read_dbf(data, encoding):
    count = struct.unpack("<I", data[4:8])[0]
    header_len, record_len = struct.unpack("<HH", data[8:12])
    fields, pos = [], 32
    while data[pos] != 0x0D:
        fields.append((data[pos:pos + 11].split(b"\0")[0].decode("ascii"), data[pos + 16]))
        pos += 32
    rows = []
    for i in range(count):
        record = data[header_len + i * record_len: header_len + (i + 1) * record_len]
        if record[:1] == b"*":
            continue
        row, p = {}, 1
        for name, length in fields:
            row[name] = record[p:p + length].decode(encoding, "replace").strip()
            p += length
        rows.append(row)
    return rows


def number(text):
    return text.split(".")[0] if re.match(r"^\d+\.0+$", text) else text


def write(name, header, rows, delimiter=","):
    with open(os.path.join(HERE, name), "w", newline="", encoding="utf-8") as handle:
        out = csv.writer(handle, delimiter=delimiter, lineterminator="\n")
        out.writerow(header)
        out.writerows(rows)
    print(name, len(rows))


def main():
    mirror = sys.argv[1]
    oa, oa_commit = "openaddresses+machine", "05db17d8492b3d8f4064f0f5b0ca9c68041c535a"
    rows = set()
    for county, path in (("Alameda", "openaddr/tests/outputs/alameda.zip"),
                         ("Santa Clara", "openaddr/tests/outputs/santa_clara.zip")):
        text = zip_member(git_show(mirror, oa, oa_commit, path), ".csv").decode("utf-8")
        for r in csv.DictReader(io.StringIO(text)):
            if r["NUMBER"] and r["STREET"] and r["CITY"]:
                rows.add((county, r["CITY"], r["NUMBER"], r["STREET"], r["UNIT"], r["POSTCODE"]))
    write("us_bay_area.csv", ["county", "city", "number", "street", "unit", "zip"], sorted(rows))

    data = zip_member(git_show(mirror, oa, oa_commit, "openaddr/tests/data/us-ca-san_francisco-excerpt.zip"), ".dbf")
    rows = {(number(r["ADDR_NUM"]), r["ADDR_N_SFX"], r["ST_NAME"], r["ST_TYPE"], r["UNIT_NUM"], r["ZIPCODE"])
            for r in read_dbf(data, "latin-1") if r["ST_NAME"]}
    write("us_sf_units.csv", ["number", "suffix", "street_name", "street_type", "unit", "zip"], sorted(rows))

    data = zip_member(git_show(mirror, oa, oa_commit, "openaddr/tests/data/be-wa-brussels.zip"), ".dbf")
    rows = {(r["ADRN"], r["PW_NAME_FR"], r["PW_NAME_DU"], r["PZNC"], r["MU_NAME_FR"], r["MU_NAME_DU"])
            for r in read_dbf(data, "utf-8") if r["PW_NAME_FR"] and r["ADRN"]}
    write("be_brussels.csv", ["number", "street_fr", "street_nl", "postcode", "commune_fr", "commune_nl"], sorted(rows))

    text = zip_member(git_show(mirror, oa, oa_commit, "openaddr/tests/data/BAN_licence_gratuite_repartage_75.zip"),
                      ".csv").decode("utf-8")
    rows = {(r["numero"], r["rep"], r["nom_voie"], r["code_post"], r["nom_commune"])
            for r in csv.DictReader(io.StringIO(text), delimiter=";")}
    write("fr_paris_ban.csv", ["numero", "rep", "nom_voie", "code_postal", "nom_commune"], sorted(rows))

    # Essen: every street of the city with up to four of its addresses (so make_lists.py sees
    # the whole street list when it looks for streets one or two letters apart), and all
    # addresses of 400 house numbers that carry letter suffixes (for the suffix column).
    essen, essen_commit = "tobwen+hauskoordinaten_essen", "c5b3ab2a066ac10abb41d4a4d888eaac0bcaea78"
    listing = subprocess.run(["git", "--git-dir", os.path.join(mirror, essen, "repo"), "ls-tree", "--name-only",
                              essen_commit, "download/"], stdout=subprocess.PIPE, check=True).stdout.decode()
    addresses = set()
    for path in listing.split():
        if not path.endswith(".gml"):
            continue
        text = git_show(mirror, essen, essen_commit, path).decode("utf-8")
        for member in re.findall(r"<Amtliche_Hauskoordinaten:Hauskoordinaten .*?</Amtliche_Hauskoordinaten:Hauskoordinaten>",
                                 text, re.S):
            def field(key):
                found = re.search(r"<Amtliche_Hauskoordinaten:%s>(.*?)</" % key, member)
                return found.group(1) if found else ""
            street, num = field("STRNAME").replace("&apos;", "'").replace("&amp;", "&"), field("HSNR")
            if street and num and not street.startswith("#"):
                addresses.add((street, num, field("HSNRZU")))
    by_street = collections.defaultdict(list)
    for a in sorted(addresses):
        by_street[a[0]].append(a)
    rnd = random.Random(7)
    keep = set()
    for street, items in by_street.items():
        keep.update(rnd.sample(items, min(4, len(items))))
    by_number = collections.defaultdict(list)
    for a in addresses:
        by_number[(a[0], a[1])].append(a)
    lettered = sorted(k for k, v in by_number.items() if len(v) > 1 and any(x[2] for x in v))
    for k in rnd.sample(lettered, 400):
        keep.update(by_number[k])
    write("de_essen.csv", ["strasse", "hausnummer", "zusatz"], sorted(keep), delimiter=";")

    dawa, dawa_commit = "DanmarksAdresser+Dawa", "42efdd879907e30e72ad03f738310a5e450f9393"
    text = git_show(mirror, dawa, dawa_commit, "packages/server/test/data/dar10/Adresse.ndjson").decode("utf-8")
    rows = set()
    for line in text.splitlines():
        r = json.loads(line)
        if r["status"] != "3" or r["virkningtil"] or r["registreringtil"]:
            continue
        parts = [p.strip() for p in r["adressebetegnelse"].split(",")]
        street_number = re.match(r"^(.*\S) (\d+[A-Z]?)$", parts[0])
        postal = re.match(r"^(\d{4}) (.+)$", parts[-1])
        if not street_number or not postal:
            continue
        floor = r["etagebetegnelse"] or ""
        door = r["dørbetegnelse"] or ""
        middle = parts[1:-1]
        if floor or door:
            middle = middle[1:]
        rows.add((street_number.group(1), street_number.group(2), floor, door, middle[0] if middle else "",
                  postal.group(1), postal.group(2)))
    write("dk_dar.csv", ["vejnavn", "husnr", "etage", "doer", "supplerende_bynavn", "postnr", "postnrnavn"], sorted(rows))


if __name__ == "__main__":
    main()
