#!/usr/bin/env python3
"""Builds the test sets of bench/measure-duplicates.py from real addresses (deterministic).

    python3 bench/duplicates/make_sets.py

Writes bench/duplicates/us_sacramento.csv and bench/duplicates/europe.csv with the columns
truth,kind,street,street2,postalcode,city,state,country. Each real address is written once
("original"); some get copies written the way lists write the same address differently
("variant", the same truth): other case, the street type abbreviated or written out,
accents written out or dropped, one typing error in the street or town, the postal code or
town left out, a lost leading zero, the flat moved to the other line; and some get a hard
negative, a different address that looks alike ("negative", a truth of its own): another
flat in the building, a neighbouring or swapped house number, a letter suffix, the same
street and number in another town, another street type.

The American addresses are the Sacramento sales list of the corpus
(../shared/corpus/files/sacramento_realestate.csv). The corpus holds few European street
addresses, so the European ones pair the real street names of real towns listed in
../shared/bench/gen_addresses.py and the corpus's Austrian and Spanish rows with house
numbers and postal codes drawn here.
"""
import csv
import os
import random
import re

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "..", "..", "shared", "corpus", "files")
if not os.path.isdir(CORPUS):
    CORPUS = "/work/shared/corpus/files"

# Street types written out and abbreviated, as lists write them (USPS Publication 28, DIN
# 5008, La Poste, PostNL, Correos).
TYPE_SPELLINGS = [
    ("Street", "St"), ("Avenue", "Ave"), ("Boulevard", "Blvd"), ("Drive", "Dr"), ("Court", "Ct"),
    ("Road", "Rd"), ("Lane", "Ln"), ("Way", "Way"), ("Circle", "Cir"), ("Place", "Pl"),
    ("straße", "str."), ("Straße", "Str."), ("strasse", "str."), ("straat", "str."),
    ("Avenue", "Av."), ("Boulevard", "Bd"), ("Calle", "C/"), ("Plaza", "Pza."),
]
OTHER_TYPE = {"St": "Ave", "Ave": "St", "Dr": "Ct", "Ct": "Dr", "Way": "Ln", "Ln": "Way", "Rd": "St",
              "Blvd": "Ave", "Cir": "Ct", "Pl": "Ct", "straße": "weg", "Straße": "Weg", "gasse": "platz",
              "straat": "weg", "Rue": "Avenue", "Calle": "Avenida"}
ACCENTS_OUT = {"ä": "ae", "ö": "oe", "ü": "ue", "ß": "ss", "Ä": "Ae", "Ö": "Oe", "Ü": "Ue", "é": "e", "è": "e",
               "ê": "e", "à": "a", "ç": "c", "ñ": "n", "Ñ": "N", "í": "i", "ó": "o", "á": "a", "ø": "oe", "å": "aa",
               "æ": "ae", "ô": "o", "ù": "u", "É": "E", "Ø": "Oe", "Å": "Aa"}
UNITS = {"US": ["Apt {}", "Unit {}", "#{}", "Suite {}"], "DE": ["Wohnung {}", "{}. OG"], "AT": ["Top {}", "{}. Stock"],
         "FR": ["App. {}", "Bâtiment {}"], "NL": ["{} hoog"], "BE": ["bus {}"], "ES": ["Piso {}", "Puerta {}"],
         "IT": ["Interno {}", "Scala {}"], "DK": ["{}. sal"], "NO": ["Leilighet {}"], "CH": ["App. {}"]}


def sacramento():
    path = os.path.join(CORPUS, "sacramento_realestate.csv")
    with open(path, newline="", encoding="utf-8") as handle:
        text = handle.read().replace("\r\n", "\n").replace("\r", "\n")
    rows = list(csv.DictReader(text.splitlines()))
    seen, addresses = set(), []
    for row in rows:
        key = (row["street"].strip().upper(), row["zip"].strip())
        if key in seen or not re.match(r"^\d+ ", row["street"].strip()):
            continue
        seen.add(key)
        addresses.append({"street": row["street"].strip(), "street2": "", "postalcode": row["zip"].strip(),
                          "city": row["city"].strip(), "state": row["state"].strip(), "country": "US"})
    return addresses


def read_generator_lists():
    """The real town and street names of gen_addresses.py, by country."""
    path = os.path.join(CORPUS, "..", "..", "bench", "gen_addresses.py")
    namespace = {}
    source = open(path, encoding="utf-8").read()
    for name in ("CITIES", "STREETS"):
        start = source.index(name + " = {")
        end = source.index("\n}\n", start) + 3
        exec(source[start:end], namespace)
    return namespace["CITIES"], namespace["STREETS"]


def europe(rnd):
    cities, streets = read_generator_lists()
    postal_format = {"DE": "%05d", "FR": "%05d", "IT": "%05d", "ES": "%05d", "AT": "%04d", "CH": "%04d",
                     "DK": "%04d", "NO": "%04d", "NL": "%04d"}
    addresses = []
    for country in ("DE", "FR", "NL", "IT", "ES", "AT", "CH", "DK", "NO"):
        for city in cities[country]:
            for street in rnd.sample(streets[country], min(3, len(streets[country]))):
                number = rnd.randrange(1, 180)
                code = postal_format[country] % rnd.randrange(1000 if country in ("DE", "FR", "IT", "ES") else 1000,
                                                              99999 if len(postal_format[country]) == 4 and "5" in postal_format[country] else 9999)
                if country == "NL":
                    code += " " + rnd.choice("ABCDEGHJKLMNPRSTVWXZ") + rnd.choice("ABCDEGHJKLMNPRSTVWXZ")
                if country == "DE" and rnd.random() < 0.3:
                    code = "0" + code[1:]  # Saxony and Thuringia start with 0
                written = "%s %d" % (street, number) if country not in ("FR",) else "%d %s" % (number, street)
                addresses.append({"street": written, "street2": "", "postalcode": code, "city": city, "state": "",
                                  "country": country})
    # The corpus's own European rows.
    for number, street, code in ((1, "CL FONTANA", "6207"), (5, "PZ ESPAÑA", "6207")):
        addresses.append({"street": "%s %d" % (street, number), "street2": "", "postalcode": code, "city": "Lake Man",
                          "state": "", "country": "ES"})
    for city, street in (("Wien", "Testgasse 1"), ("Graz", "Teststraße 3")):
        addresses.append({"street": street, "street2": "", "postalcode": "1010" if city == "Wien" else "8010",
                          "city": city, "state": "", "country": "AT"})
    return addresses


def typo(word, rnd):
    letters = [i for i, c in enumerate(word) if c.isalpha()]
    if len(letters) < 6:
        return word
    i = rnd.choice(letters[1:-1])
    kind = rnd.randrange(3)
    if kind == 0 and i + 1 < len(word) and word[i + 1].isalpha():
        return word[:i] + word[i + 1] + word[i] + word[i + 2:]
    if kind == 1:
        return word[:i] + word[i + 1:]
    return word[:i] + word[i] + word[i:]


def name_part(street):
    """The longest word of the street that is not its number: where typing errors go."""
    words = [w for w in re.split(r"[ \-]", street) if not re.match(r"^\d", w)]
    return max(words, key=len) if words else ""


def retype(street, rnd):
    for long, short in rnd.sample(TYPE_SPELLINGS, len(TYPE_SPELLINGS)):
        for a, b in ((long, short), (short, long)):
            pattern = r"(?<![A-Za-zÀ-ÿ])" + re.escape(a) + r"(?![A-Za-zÀ-ÿ])" if a[0].isupper() else re.escape(a) + r"\b"
            if re.search(pattern, street):
                return re.sub(pattern, b.replace("\\", ""), street, count=1)
    return None


def variants(address, rnd):
    """Ways a list writes the same address."""
    out = []
    a = dict(address)
    out.append(("case", dict(a, street=a["street"].upper() if rnd.random() < 0.5 else a["street"].lower(),
                             city=a["city"].upper())))
    retyped = retype(a["street"], rnd)
    if retyped:
        out.append(("street type", dict(a, street=retyped)))
    plain = "".join(ACCENTS_OUT.get(c, c) for c in a["street"] + "|" + a["city"])
    if plain != a["street"] + "|" + a["city"]:
        street, city = plain.split("|")
        out.append(("accents", dict(a, street=street, city=city)))
    word = name_part(a["street"])
    if len(word) >= 6:
        out.append(("street typo", dict(a, street=a["street"].replace(word, typo(word, rnd), 1))))
    if len(a["city"]) >= 6:
        out.append(("town typo", dict(a, city=typo(a["city"], rnd))))
    out.append(("no postal code", dict(a, postalcode="")))
    out.append(("no town", dict(a, city="")))
    if a["postalcode"].startswith("0"):
        out.append(("leading zero", dict(a, postalcode=a["postalcode"].lstrip("0"))))
    if a["street2"]:
        out.append(("unit merged", dict(a, street=a["street"] + ", " + a["street2"], street2="")))
    out.append(("spacing", dict(a, street=re.sub(r"\s+", "  ", a["street"]) + " ", city=" " + a["city"])))
    return out


def negatives(address, rnd, other_towns):
    """Different addresses that look like this one."""
    out = []
    a = dict(address)
    # the house number: first in American and French addresses, last in the others
    numbers = list(re.finditer(r"\b(\d+)\b", a["street"]))
    match = (numbers[0] if a["country"] in ("US", "FR") else numbers[-1]) if numbers else None
    if match:
        number = int(match.group(1))
        def renumber(new):
            return a["street"][:match.start(1)] + new + a["street"][match.end(1):]
        out.append(("neighbour number", dict(a, street=renumber(str(number + rnd.choice((1, 2)))))))
        if len(str(number)) > 1 and str(number)[::-1] != str(number) and not str(number).endswith("0"):
            out.append(("swapped digits", dict(a, street=renumber(str(number)[::-1]))))
        out.append(("letter suffix", dict(a, street=renumber(str(number) + "a"))))
    units = UNITS.get(a["country"], UNITS["US"])
    unit = rnd.choice(units)
    if not a["street2"]:
        out.append(("flat", ("with flat", dict(a, street2=unit.format(rnd.randrange(1, 9)))), None))
    town, code = rnd.choice(other_towns)
    out.append(("next town", dict(a, city=town, postalcode=code)))
    words = a["street"].split()
    for index, word in enumerate(words):
        if word in OTHER_TYPE:
            out.append(("street type", dict(a, street=" ".join(words[:index] + [OTHER_TYPE[word]] + words[index + 1:]))))
            break
    return out


FIELDS = ["truth", "kind", "street", "street2", "postalcode", "city", "state", "country"]


def build(addresses, rnd, path):
    towns = {}
    for address in addresses:
        towns.setdefault(address["country"], set()).add((address["city"], address["postalcode"]))
    rows = []
    truth = 0

    def key(row):
        return tuple(" ".join(row[f].lower().split()) for f in ("street", "street2", "postalcode", "city"))

    # A negative that happens to be another address of the list is no negative.
    taken = {key(address) for address in addresses}
    for address in addresses:
        truth += 1
        base = truth
        rows.append(dict(address, truth=base, kind="original"))
        for name, variant in variants(address, rnd):
            if rnd.random() < 0.25:
                rows.append(dict(variant, truth=base, kind="variant"))
        other_towns = [t for t in towns[address["country"]] if t[0] != address["city"] and t[1] != address["postalcode"]]
        for negative in negatives(address, rnd, other_towns):
            if rnd.random() >= 0.2 or (negative[0] != "flat" and key(negative[1]) in taken):
                continue
            if negative[0] != "flat":
                taken.add(key(negative[1]))
            if negative[0] == "flat":
                # two flats: the building's address with one flat, and with another
                _, (_, with_flat), _ = negative
                truth += 1
                rows.append(dict(with_flat, truth=truth, kind="negative"))
                other = dict(with_flat, street2=re.sub(r"\d+", lambda m: str(int(m.group()) + 1), with_flat["street2"]))
                truth += 1
                rows.append(dict(other, truth=truth, kind="negative"))
                continue
            truth += 1
            rows.append(dict(negative[1], truth=truth, kind="negative"))
    # Copies come later in a list than their original, mixed with other records.
    originals = [r for r in rows if r["kind"] == "original"]
    later = [r for r in rows if r["kind"] != "original"]
    rnd.shuffle(later)
    ordered = originals[: len(originals) // 2] + later[: len(later) // 3] + originals[len(originals) // 2:] + later[len(later) // 3:]
    # A variant must come after its original: move any that does not behind it.
    position = {}
    result = []
    pending = []
    for row in ordered:
        if row["kind"] == "variant" and row["truth"] not in position:
            pending.append(row)
            continue
        result.append(row)
        position.setdefault(row["truth"], len(result))
        for waiting in [p for p in pending if p["truth"] in position]:
            result.append(waiting)
            pending.remove(waiting)
    result += pending
    with open(path, "w", newline="", encoding="utf-8") as handle:
        writer = csv.DictWriter(handle, FIELDS)
        writer.writeheader()
        for row in result:
            writer.writerow({field: row[field] for field in FIELDS})
    return len(result)


def main():
    rnd = random.Random(20261214)
    print("us_sacramento.csv", build(sacramento(), rnd, os.path.join(HERE, "us_sacramento.csv")))
    print("europe.csv", build(europe(rnd), rnd, os.path.join(HERE, "europe.csv")))


if __name__ == "__main__":
    main()
