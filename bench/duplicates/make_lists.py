#!/usr/bin/env python3
"""Writes the address lists of bench/measure-duplicates.py and their truth files (deterministic).

    python3 bench/duplicates/make_lists.py

Each list in lists/ is a list file as a user has it (a header row, the columns of a customer,
order or CRM export, one record a line), and lists/NAME.truth.csv tells for every record:
line (line of the list file, the header is line 1), truth (the delivery point), family (the
hard-negative family the record was made for, or empty) and variant ("original" for the first
writing of a delivery point, otherwise the way the copy is written differently).

Copies (same truth) are written the ways lists write one address differently: case; street
type written out or abbreviated; accents written out; punctuation in the street line; the
house number in the street column, before or after the street, or with No./Nr./#; a letter
written apart or joined; the flat, floor or door moved into the street line; one typing
error in a street or town name of at least seven letters (never one that gives another
street of the town); the postal code left out; the country written another way; two of these
at once; and exact repeats in the order list.

Hard negatives (each record a delivery point of its own):
  directional  the same number on a street that exists with several directionals in the town
               (N 1st St / S 1st St), streets from the Santa Clara and Alameda county lists;
  street_pair  the same number on two real streets of one town whose names are one or two
               letters apart (found in the street lists below, never made up);
  unit_column  neighbours that differ only in the house-number suffix, unit, floor or door
               column (Essen Hausnummerzusatz, San Francisco units, Danish etage/doer);
  same_columns neighbouring different addresses that agree in status, segment, language,
               date and county columns;
  one_customer one customer (name, number, e-mail) with several delivery addresses.

Addresses (sources/, copied from the public data by sources/extract_sources.py):
  sources/us_bay_area.csv   OpenAddresses (openaddresses/machine, ISC): address points of
                            Alameda and Santa Clara counties, California;
  sources/us_sf_units.csv   OpenAddresses (openaddresses/machine, ISC): San Francisco
                            Enterprise Addressing System excerpt with units;
  sources/be_brussels.csv   OpenAddresses (openaddresses/machine, ISC): Brussels UrbAdm
                            address points, French and Dutch street names;
  sources/fr_paris_ban.csv  OpenAddresses (openaddresses/machine, ISC): Base Adresse
                            Nationale excerpt of Paris;
  sources/de_essen.csv      Stadt Essen, amtliche Hauskoordinaten (tobwen/hauskoordinaten_essen),
                            Datenlizenz Deutschland - Namensnennung 2.0;
  sources/dk_dar.csv        Danish address register extract (DanmarksAdresser/Dawa test data,
                            MIT; the register's data are free data).
People's first and last names are those of ../shared/bench/gen_addresses.py; customer numbers,
e-mails, dates, statuses and segments are drawn here. Street-type abbreviations follow USPS
Publication 28 (US), DIN 5008 usage (DE) and La Poste/bpost usage (FR, BE).
"""
import collections
import csv
import os
import random
import re
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "sources")
LISTS = os.path.join(HERE, "lists")
SHARED_GEN = os.path.join(HERE, "..", "..", "..", "shared", "bench", "gen_addresses.py")
if not os.path.exists(SHARED_GEN):
    SHARED_GEN = "/work/shared/bench/gen_addresses.py"
SEED = 20261214


def read_source(name, delimiter=","):
    with open(os.path.join(SOURCES, name), newline="", encoding="utf-8") as handle:
        return list(csv.DictReader(handle, delimiter=delimiter))


def people():
    namespace = {}
    source = open(SHARED_GEN, encoding="utf-8").read()
    for name in ("FIRST", "LAST"):
        start = source.index(name + " = [")
        end = source.index("]", start) + 1
        exec(source[start:end], namespace)
    return ([n for n in namespace["FIRST"] if n.isascii() or n[0].isalpha()],
            [n for n in namespace["LAST"] if len(n) > 1])


def lev(a, b, limit=2):
    if abs(len(a) - len(b)) > limit:
        return limit + 1
    prev = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        cur = [i]
        for j, cb in enumerate(b, 1):
            cur.append(min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (ca != cb)))
        if min(cur) > limit:
            return limit + 1
        prev = cur
    return prev[-1]


DIRECTIONS = {"N": "North", "S": "South", "E": "East", "W": "West"}
US_TYPES = [("Street", "St"), ("Avenue", "Ave"), ("Avenue", "Av"), ("Boulevard", "Blvd"), ("Boulevard", "Bl"),
            ("Drive", "Dr"), ("Court", "Ct"), ("Road", "Rd"), ("Lane", "Ln"), ("Place", "Pl"), ("Circle", "Cir"),
            ("Way", "Wy"), ("Terrace", "Ter"), ("Parkway", "Pkwy")]
DE_TYPES = [("Straße", "Str."), ("straße", "str."), ("Platz", "Pl."), ("platz", "pl.")]
FR_TYPES = [("Avenue", "Av."), ("Boulevard", "Bd"), ("Rue", "R."), ("Place", "Pl."), ("Chaussée", "Chée"),
            ("avenue", "av."), ("boulevard", "bd"), ("rue", "r."), ("place", "pl.")]
NL_TYPES = [("straat", "str."), ("Sint-", "St-"), ("Sint ", "St ")]
ACCENTS = {"ä": "ae", "ö": "oe", "ü": "ue", "ß": "ss", "Ä": "Ae", "Ö": "Oe", "Ü": "Ue", "ø": "oe", "Ø": "Oe",
           "æ": "ae", "Æ": "Ae", "å": "aa", "Å": "Aa"}


def strip_accents(text):
    text = "".join(ACCENTS.get(c, c) for c in text)
    return "".join(c for c in unicodedata.normalize("NFD", text) if unicodedata.category(c) != "Mn")


def typo(word, rnd):
    letters = [i for i, c in enumerate(word) if c.isalpha()]
    i = rnd.choice(letters[1:-1])
    kind = rnd.randrange(3)
    if kind == 0 and i + 1 < len(word) and word[i + 1].isalpha() and word[i + 1].lower() != word[i].lower():
        return word[:i] + word[i + 1] + word[i] + word[i + 2:]
    if kind == 1:
        return word[:i] + word[i + 1:]
    return word[:i] + word[i] + word[i:]


class Record(dict):
    """One writing of an address: street, number, letter, unit, floor, door, postcode, city,
    country (index into the list's country spellings), and how the list writes it."""


def swap_type(street, table):
    for long, short in table:
        for a, b in ((long, short), (short, long)):
            pattern = r"(?<![\w.])" + re.escape(a) + (r"(?![\w.])" if a[-1].isalnum() else "")
            if a.islower() or a.endswith("-"):
                pattern = re.escape(a) + (r"(?![\w])" if a[-1].isalnum() else "")
            if re.search(pattern, street):
                return re.sub(pattern, b, street, count=1)
    return None


class Variants:
    """The ways one list writes an address differently; each returns a changed copy or None."""

    def __init__(self, rnd, types, streets_of_town, countries, typo_min=7, type_last_word=False):
        self.rnd, self.types, self.streets_of_town, self.countries = rnd, types, streets_of_town, countries
        self.typo_min, self.type_last_word = typo_min, type_last_word

    def case(self, r):
        up = self.rnd.random() < 0.5
        return Record(r, street=r["street"].upper() if up else r["street"].lower(),
                      city=r["city"].upper() if up else r["city"].lower())

    def street_type(self, r):
        if self.type_last_word:  # American street types are the last word ("St James Pl")
            head, _, last = r["street"].rpartition(" ")
            last = swap_type(last, self.types)
            street = head + " " + last if last and head else None
        else:
            street = swap_type(r["street"], self.types)
        return Record(r, street=street) if street else None

    def directional(self, r):
        words = r["street"].split()
        for i, w in enumerate(words):
            if w.upper() in DIRECTIONS:
                full = DIRECTIONS[w.upper()]
                words[i] = full.upper() if w.isupper() and len(w) > 1 else full
                return Record(r, street=" ".join(words))
        return None

    def accents(self, r):
        street, city = strip_accents(r["street"]), strip_accents(r["city"])
        if (street, city) == (r["street"], r["city"]):
            return None
        return Record(r, street=street, city=city)

    def punctuation(self, r):
        s = r["street"]
        if "-" in s:
            return Record(r, street=s.replace("-", " "))
        if "." in s:
            return Record(r, street=s.replace(".", ""))
        last = s.rsplit(" ", 1)[-1]
        if last in {short for _, short in US_TYPES} and not last.endswith("."):
            return Record(r, street=s + ".")
        if r.get("joined") is None and r["number"] and r["country"] != "US":
            return Record(r, joined="comma")
        return None

    def number_form(self, r):
        if not r["number"] or r["country"] == "US":  # American lists always write it first
            return None
        choice = self.rnd.choice(["prefix", "joined"])
        if choice == "prefix" and r.get("prefixes"):
            return Record(r, number_prefix=self.rnd.choice(r["prefixes"]))
        return Record(r, joined="after" if r["number_first"] else "before")

    def letter_form(self, r):
        if r["number"] and re.search(r"[-/]", r["number"]):
            return Record(r, number=r["number"].replace("-", "/") if "-" in r["number"] else r["number"].replace("/", "-"))
        if not r.get("letter"):
            return None
        if r.get("letter_column"):
            return Record(r, letter_in_number=self.rnd.choice(["", " "]),
                          letter=self.rnd.choice([r["letter"].lower(), r["letter"].upper()]))
        return Record(r, letter_space=" " if not r.get("letter_space") else "",
                      letter=self.rnd.choice([r["letter"].lower(), r["letter"].upper()]))

    def unit_moved(self, r):
        if not (r.get("unit") or r.get("floor") or r.get("door")):
            return None
        if r["country"] == "US":
            return Record(r, unit_in_street=True)
        return Record(r, unit_in_street=True, joined=r.get("joined") or ("before" if r["number_first"] else "after"))

    def typo(self, r):
        options = []
        words = [w for w in re.findall(r"[^\W\d_]+", r["street"]) if len(w) >= self.typo_min]
        for w in words:
            options.append(("street", w))
        if len(re.sub(r"\W", "", r["city"])) >= self.typo_min:
            options.append(("city", r["city"]))
        self.rnd.shuffle(options)
        known = self.streets_of_town.get(r["town_key"], set())
        for field, word in options:
            for _ in range(5):
                changed = r[field].replace(word, typo(word, self.rnd), 1)
                if field == "street" and changed.lower() in known:
                    continue
                if changed != r[field]:
                    return Record(r, **{field: changed})
        return None

    def no_postcode(self, r):
        if not r["postcode"] or not r["city"]:
            return None
        return Record(r, postcode="")

    def country(self, r):
        if len(self.countries.get(r["country"], [])) < 2:
            return None
        others = [i for i in range(len(self.countries[r["country"]])) if i != r["country_form"]]
        return Record(r, country_form=self.rnd.choice(others))

    KINDS = ["case", "street_type", "directional", "accents", "punctuation", "number_form", "letter_form",
             "unit_moved", "typo", "no_postcode", "country"]

    def make(self, r, count):
        """Up to count copies of r, each of another kind; about one in four combines two."""
        kinds = self.KINDS[:]
        self.rnd.shuffle(kinds)
        out = []
        for kind in kinds:
            if len(out) == count:
                break
            copy = getattr(self, kind)(r)
            if copy is None:
                continue
            label = kind
            if self.rnd.random() < 0.25:
                for second in self.rnd.sample(self.KINDS, len(self.KINDS)):
                    if second in (kind, "case"):
                        continue
                    both = getattr(self, second)(copy)
                    if both is not None:
                        copy, label = both, "+".join(sorted((kind, second)))
                        break
            out.append((label, copy))
        return out


class ListFile:
    def __init__(self, name, header, delimiter, render, line_end="\r\n"):
        self.name, self.header, self.delimiter, self.render, self.line_end = name, header, delimiter, render, line_end
        self.entries = []  # (truth, family, variant, record, extra columns)

    def add(self, truth, family, variant, record, extra):
        self.entries.append((truth, family, variant, record, extra))

    def write(self, rnd):
        entries = self.entries[:]
        rnd.shuffle(entries)
        # each delivery point's original is written first, in the place of its first record
        slots = collections.defaultdict(list)
        for i, e in enumerate(entries):
            slots[e[0]].append(i)
        ordered = entries[:]
        for truth, positions in slots.items():
            group = [entries[i] for i in positions]
            group.sort(key=lambda e: e[2] != "original")
            for i, e in zip(positions, group):
                ordered[i] = e
        os.makedirs(LISTS, exist_ok=True)
        with open(os.path.join(LISTS, self.name + ".csv"), "w", newline="", encoding="utf-8") as handle:
            out = csv.writer(handle, delimiter=self.delimiter, lineterminator=self.line_end)
            out.writerow(self.header)
            for e in ordered:
                row = self.render(e[3], e[4])
                assert len(row) == len(self.header)
                out.writerow(row)
        with open(os.path.join(LISTS, self.name + ".truth.csv"), "w", newline="", encoding="utf-8") as handle:
            out = csv.writer(handle, lineterminator="\n")
            out.writerow(["line", "truth", "family", "variant"])
            for line, e in enumerate(ordered, start=2):
                out.writerow([line, e[0], e[1], e[2]])
        families = collections.Counter(e[1] for e in ordered if e[1])
        print("%-24s %5d records, %4d copies, families %s" % (
            self.name, len(ordered), sum(1 for e in ordered if e[2] != "original"), dict(families)))


def street_line(r, street_first):
    """The street column: the street, and where the list writes them there the number, the
    letter and the unit."""
    street = r["street"]
    number = house_number(r) if r.get("joined") else ""
    if r.get("joined") == "comma":
        line = street + ", " + number if street_first else number + ", " + street
    elif r.get("joined") == "before":
        line = number + " " + street
    elif r.get("joined") == "after":
        line = street + " " + number
    else:
        line = street
    if r.get("unit_in_street"):
        line += ", " + unit_text(r)
    return line


def house_number(r):
    number = r["number"]
    if r.get("letter") and (not r.get("letter_column") or r.get("letter_in_number") is not None):
        space = r.get("letter_in_number") if r.get("letter_column") else r.get("letter_space", "")
        number += (space or "") + r["letter"]
    if r.get("number_prefix"):
        number = r["number_prefix"] + number
    return number


def letter_cell(r):
    if r.get("letter_column") and r.get("letter_in_number") is None:
        return r.get("letter", "")
    return ""


def unit_text(r):
    if r.get("unit"):
        return r["unit"]
    floor, door = r.get("floor", ""), r.get("door", "")
    if floor and (floor.isdigit() or floor in ("st", "kl")):
        floor += "."
    return (floor + " " + door).strip()


def unit_cell(r, key):
    return "" if r.get("unit_in_street") else r.get(key, "")


def number_cell(r):
    return "" if r.get("joined") else house_number(r)


def title_us(text):
    words = []
    for w in text.split():
        if re.match(r"^\d+(ST|ND|RD|TH)$", w):
            words.append(w.lower())
        elif w in DIRECTIONS or w in ("NE", "NW", "SE", "SW"):
            words.append(w)
        else:
            words.append(w.capitalize())
    return " ".join(words)


class Context:
    def __init__(self):
        self.rnd = random.Random(SEED)
        self.truth = 0
        self.first, self.last = people()
        self.customer = 100000

    def next_truth(self):
        self.truth += 1
        return self.truth

    def person(self):
        first, last = self.rnd.choice(self.first), self.rnd.choice(self.last)
        self.customer += self.rnd.randrange(1, 40)
        mail = strip_accents(first + "." + last).lower().replace(" ", "").replace("'", "")
        mail = re.sub(r"[^a-z0-9.]", "", mail) + "@" + self.rnd.choice(["example.com", "example.org", "example.net"])
        return {"first": first, "last": last, "number": str(self.customer), "email": mail}

    def date(self):
        return "%04d-%02d-%02d" % (self.rnd.randrange(2015, 2026), self.rnd.randrange(1, 13), self.rnd.randrange(1, 29))


def add_with_copies(ctx, lst, variants, record, extra_fn, family="", max_copies=2):
    truth = ctx.next_truth()
    first = extra_fn()
    lst.add(truth, family, "original", record, first)
    count = ctx.rnd.choice([0] * 3 + [1] * 4 + [2] * max_copies) if not family else 0
    for label, copy in variants.make(record, count):
        # half of the copies belong to the same customer, the others to someone else there
        lst.add(truth, family, label, copy, first if ctx.rnd.random() < 0.5 else extra_fn())
    return truth


def street_pairs(streets_by_town, min_len=5, exclude=None):
    pairs = []
    for town, streets in sorted(streets_by_town.items()):
        names = sorted(streets)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                if min(len(a), len(b)) < min_len:
                    continue
                if exclude and exclude(a, b):
                    continue
                if 1 <= lev(a.lower(), b.lower()) <= 2:
                    pairs.append((town, a, b))
    return pairs


def us_directional_only(a, b):
    strip = lambda s: re.sub(r"^(N|S|E|W|NE|NW|SE|SW) ", "", s)
    return strip(a) == strip(b)


def us_type_only(a, b):
    base = lambda s: s.rsplit(" ", 1)[0]
    return base(a) == base(b) and a.split()[-1] in ("AV", "AVE") and b.split()[-1] in ("AV", "AVE")


# ---------------------------------------------------------------------------------------------
# The lists

def us_record(row, unit_prefix=""):
    unit = row.get("unit", "")
    if unit and unit_prefix and not unit.startswith("#"):
        unit = unit_prefix + unit
    return Record(street=title_us(row["street"]), number=row["number"], letter="", unit=unit,
                  postcode=row["zip"], city=row["city"].title(), country="US", country_form=0,
                  number_first=True, prefixes=["#", "No. "], town_key=row["city"].lower(), county=row["county"])


def us_customers(ctx):
    """CRM export of customers in Santa Clara and Alameda counties: directionals, streets one
    or two letters apart, and neighbours agreeing in status, segment, date and county."""
    rnd = ctx.rnd
    rows = read_source("us_bay_area.csv")
    streets = collections.defaultdict(set)
    by_street = collections.defaultdict(list)
    for r in rows:
        streets[r["city"].lower()].add(title_us(r["street"]).lower())
        by_street[(r["city"], r["street"])].append(r)
    variants = Variants(rnd, US_TYPES, streets, {}, type_last_word=True)
    header = ["customer_id", "first_name", "last_name", "email", "street", "apt", "city", "state", "zip", "county",
              "status", "segment", "signup_date"]

    def render(r, x):
        return [x["number"], x["first"], x["last"], x["email"], street_line_us(r), unit_cell(r, "unit"), r["city"],
                "CA", r["postcode"], x.get("county", r["county"] + " County"), x["status"], x["segment"], x["date"]]

    lst = ListFile("us_customers", header, ",", render)

    def extra():
        p = ctx.person()
        p.update(status=rnd.choice(["active", "active", "inactive", "prospect"]),
                 segment=rnd.choice(["Retail", "SMB", "Enterprise", "Education"]), date=ctx.date())
        return p

    used = set()

    def free(*items):
        keys = [(r["city"], r["number"], r["street"]) for r in items]
        return len(set(keys)) == len(keys) and not used.intersection(keys)

    # directionals: the same number on N/S (E/W) streets of one town
    base = collections.defaultdict(dict)
    for (city, street) in by_street:
        m = re.match(r"^(N|S|E|W) (.+)$", street)
        if m:
            base[(city, m.group(2))][m.group(1)] = street
    directional = 0
    for (city, name), sides in sorted(base.items()):
        if len(sides) < 2:
            continue
        a, b = sorted(sides.values())[:2]
        for row in sorted({r["number"]: r for r in by_street[(city, a)]}.values(), key=lambda r: r["number"])[:4]:
            other = dict(row, street=b, unit="")
            if not free(row, other):
                continue
            for r in (dict(row, unit=""), other):
                add_with_copies(ctx, lst, variants, us_record(r), extra, family="directional")
                used.add((r["city"], r["number"], r["street"]))
            directional += 2
    # streets one or two letters apart in one town
    pairs = street_pairs({c: {s for (cc, s) in by_street if cc == c} for c in {c for c, _ in by_street}},
                         exclude=lambda a, b: us_directional_only(a, b) or us_type_only(a, b))
    rnd.shuffle(pairs)
    for town, a, b in pairs[:80]:
        row = rnd.choice(by_street[(town, a)])
        real = [r for r in by_street[(town, b)] if r["number"] == row["number"]]
        other = real[0] if real else dict(row, street=b)
        if not free(row, other):
            continue
        for r in (dict(row, unit=""), dict(other, unit="")):
            add_with_copies(ctx, lst, variants, us_record(r), extra, family="street_pair")
            used.add((r["city"], r["number"], r["street"]))
    # neighbours on one street that agree in every other column
    streets_with_two = [k for k, v in by_street.items() if len({r["number"] for r in v}) >= 2]
    for key in rnd.sample(streets_with_two, 60):
        a, b = rnd.sample(sorted({r["number"]: r for r in by_street[key]}.values(), key=lambda r: r["number"]), 2)
        if not free(a, b):
            continue
        shared = extra()
        for r in (a, b):
            x = dict(shared, **{k: v for k, v in ctx.person().items()})
            add_with_copies(ctx, lst, variants, us_record(dict(r, unit="")), lambda x=x: x, family="same_columns")
            used.add((r["city"], r["number"], r["street"]))
    # ordinary customers with copies
    pool = [r for r in rows if (r["city"], r["number"], r["street"]) not in used]
    for r in rnd.sample(pool, 420):
        add_with_copies(ctx, lst, variants, us_record(r, unit_prefix=rnd.choice(["", "Apt ", "Unit ", "#"])), extra)
    lst.write(rnd)


def street_line_us(r):
    line = street_line(r, street_first=False) if r.get("joined") else ((house_number(r) + " ") if r["number"] else "") + r["street"]
    if r.get("unit_in_street") and not r.get("joined"):
        unit = unit_text(r)
        if re.match(r"^[0-9A-Za-z]+$", unit):
            unit = "Apt " + unit
        line += (", " if len(r["street"]) % 2 else " ") + unit
    return line


def us_sf_units(ctx):
    """Mailing list of San Francisco buildings with units: neighbours differ only in Unit."""
    rnd = ctx.rnd
    rows = read_source("us_sf_units.csv")
    rows = [r for r in rows if r["street_name"] != "UNKNOWN" and r["number"] != "0"]
    streets = {"san francisco": {title_us(r["street_name"] + " " + r["street_type"]).lower() for r in rows}}
    variants = Variants(rnd, US_TYPES, streets, {}, type_last_word=True)
    header = ["Account", "Name", "Address", "Unit", "City", "State", "ZIP", "Language", "Last Contact"]

    def record(r):
        street = title_us((r["street_name"] + " " + r["street_type"]).strip())
        unit = r["unit"]
        if unit:
            unit = rnd.choice(["", "Apt ", "Unit ", "#"]) + unit
        return Record(street=street, number=r["number"], letter=r["suffix"], letter_space="", unit=unit,
                      postcode=r["zip"], city="San Francisco", country="US", country_form=0, number_first=True,
                      prefixes=["#", "No. "], town_key="san francisco", county="San Francisco")

    def render(r, x):
        return [x["number"], x["first"] + " " + x["last"], street_line_us(r), unit_cell(r, "unit"), r["city"], "CA",
                r["postcode"], x["language"], x["date"]]

    lst = ListFile("us_sf_units", header, ",", render, line_end="\n")

    def extra():
        p = ctx.person()
        p.update(language=rnd.choice(["English", "Spanish", "Chinese"]), date=ctx.date())
        return p

    buildings = collections.defaultdict(list)
    for r in rows:
        buildings[(r["number"], r["suffix"], r["street_name"], r["street_type"])].append(r)
    multi = [k for k, v in sorted(buildings.items()) if len([r for r in v if r["unit"]]) >= 2]
    used = set()
    for key in rnd.sample(multi, 70):
        units = [r for r in buildings[key] if r["unit"]]
        for r in rnd.sample(units, min(len(units), rnd.choice([2, 2, 3]))):
            add_with_copies(ctx, lst, variants, record(r), extra, family="unit_column")
        used.add(key)
    rest = [r for k, v in sorted(buildings.items()) if k not in used for r in v[:1]]
    for r in rnd.sample(rest, 300):
        add_with_copies(ctx, lst, variants, record(r), extra)
    lst.write(rnd)


def us_orders(ctx):
    """Web-shop orders: one customer ships to several addresses; repeat orders repeat the
    address, some written differently."""
    rnd = ctx.rnd
    rows = read_source("us_bay_area.csv")
    streets = collections.defaultdict(set)
    for r in rows:
        streets[r["city"].lower()].add(title_us(r["street"]).lower())
    variants = Variants(rnd, US_TYPES, streets, {"US": ["US", "USA", "United States"]}, type_last_word=True)
    header = ["order_id", "order_date", "customer_no", "customer_name", "email", "ship_to_street", "ship_to_line2",
              "ship_to_city", "ship_to_state", "ship_to_zip", "ship_to_country", "total"]

    def render(r, x):
        return [x["order"], x["date"], x["number"], x["first"] + " " + x["last"], x["email"], street_line_us(r),
                unit_cell(r, "unit"), r["city"], "CA", r["postcode"], variants.countries["US"][r["country_form"]],
                "%.2f" % x["total"]]

    lst = ListFile("us_orders", header, ",", render)
    order = [500000]

    def extra_for(person):
        def make():
            order[0] += rnd.randrange(1, 30)
            return dict(person, order=str(order[0]), date=ctx.date(), total=rnd.randrange(500, 50000) / 100)
        return make

    pool = rnd.sample(sorted({(r["city"], r["number"], r["street"]): r for r in rows}.values(),
                             key=lambda r: (r["city"], r["street"], r["number"])), 700)
    for i in range(90):
        person = ctx.person()
        for r in [pool.pop() for _ in range(rnd.choice([2, 2, 3, 4]))]:
            rec = us_record(dict(r, unit=""))
            rec["country_form"] = rnd.randrange(3)
            truth = add_with_copies(ctx, lst, variants, rec, extra_for(person), family="one_customer")
            for _ in range(rnd.choice([0, 0, 1])):
                lst.add(truth, "one_customer", "exact", rec, extra_for(person)())
    for i in range(150):
        person = ctx.person()
        rec = us_record(pool.pop())
        rec["country_form"] = rnd.randrange(3)
        truth = add_with_copies(ctx, lst, variants, rec, extra_for(person))
        if rnd.random() < 0.3:
            lst.add(truth, "", "exact", rec, extra_for(person)())
    lst.write(rnd)


DE_COUNTRY = {"DE": ["Deutschland", "DE", "Germany", "D"]}


def de_kunden(ctx):
    """Kundenliste aus Essen (Hausnummer und Hausnummerzusatz in eigenen Spalten): streets one
    or two letters apart and neighbours that differ only in the suffix column."""
    rnd = ctx.rnd
    rows = read_source("de_essen.csv", ";")
    by_street = collections.defaultdict(list)
    for r in rows:
        by_street[r["strasse"]].append(r)
    streets = {"essen": {s.lower() for s in by_street}}
    variants = Variants(rnd, DE_TYPES, streets, DE_COUNTRY)
    header = ["Kundennummer", "Anrede", "Vorname", "Nachname", "Straße", "Hausnummer", "Hausnummerzusatz", "Ort",
              "Land", "Kundengruppe", "Status", "Angelegt am"]

    def record(r):
        return Record(street=r["strasse"], number=r["hausnummer"], letter=r["zusatz"], letter_column=True, unit="",
                      postcode="", city="Essen", country="DE", country_form=0, number_first=False,
                      prefixes=["Nr. ", "Nr."], town_key="essen")

    def render(r, x):
        return [x["number"], x["salutation"], x["first"], x["last"], street_line(r, street_first=True),
                number_cell(r), letter_cell(r), r["city"], DE_COUNTRY["DE"][r["country_form"]], x["group"],
                x["status"], x["date"]]

    lst = ListFile("de_kunden_essen", header, ";", render)

    def extra():
        p = ctx.person()
        d = ctx.date()
        p.update(salutation=rnd.choice(["Herr", "Frau", ""]), group=rnd.choice(["Privat", "Gewerbe"]),
                 status=rnd.choice(["aktiv", "aktiv", "gesperrt"]), date="%s.%s.%s" % (d[8:], d[5:7], d[:4]))
        return p

    used = set()
    pairs = street_pairs({"essen": set(by_street)}, min_len=6)
    rnd.shuffle(pairs)
    for _, a, b in pairs[:75]:
        row = rnd.choice(by_street[a])
        real = [r for r in by_street[b] if r["hausnummer"] == row["hausnummer"]]
        other = real[0] if real else dict(row, strasse=b, zusatz="")
        keys = {(r["strasse"], r["hausnummer"], r["zusatz"]) for r in (row, other)}
        if used & keys:
            continue
        for r in (row, other):
            add_with_copies(ctx, lst, variants, record(r), extra, family="street_pair")
            used.add((r["strasse"], r["hausnummer"], r["zusatz"]))
    numbers = collections.defaultdict(list)
    for r in rows:
        numbers[(r["strasse"], r["hausnummer"])].append(r)
    lettered = [k for k, v in sorted(numbers.items()) if len(v) >= 2 and any(r["zusatz"] for r in v)]
    for key in rnd.sample(lettered, 70):
        if any((r["strasse"], r["hausnummer"], r["zusatz"]) in used for r in numbers[key]):
            continue
        for r in rnd.sample(numbers[key], min(len(numbers[key]), rnd.choice([2, 2, 3]))):
            add_with_copies(ctx, lst, variants, record(r), extra, family="unit_column")
            used.add((r["strasse"], r["hausnummer"], r["zusatz"]))
    pool = [r for r in rows if (r["strasse"], r["hausnummer"], r["zusatz"]) not in used]
    for r in rnd.sample(pool, 380):
        add_with_copies(ctx, lst, variants, record(r), extra)
    lst.write(rnd)


DK_COUNTRY = {"DK": ["Danmark", "DK", "Denmark"]}


def dk_kunder(ctx):
    """Danish customer list with etage and dør columns: flats of one house differ only there;
    neighbours agree in language, status and date."""
    rnd = ctx.rnd
    rows = read_source("dk_dar.csv")
    streets = collections.defaultdict(set)
    for r in rows:
        streets[r["postnr"]].add(r["vejnavn"].lower())
    variants = Variants(rnd, [("Allé", "Alle"), ("vej", "v."), ("gade", "g.")], streets, DK_COUNTRY)
    header = ["Kundenr", "Navn", "Vejnavn", "Husnr", "Etage", "Dør", "Postnr", "By", "Land", "Sprog", "Status",
              "Oprettet"]

    def record(r):
        m = re.match(r"^(\d+)([A-Z]?)$", r["husnr"])
        return Record(street=r["vejnavn"], number=m.group(1), letter=m.group(2), letter_space="", unit="",
                      floor=r["etage"], door=r["doer"], postcode=r["postnr"], city=r["postnrnavn"], country="DK",
                      country_form=0, number_first=False, prefixes=["nr. "], town_key=r["postnr"])

    def render(r, x):
        return [x["number"], x["first"] + " " + x["last"], street_line(r, street_first=True), number_cell(r),
                unit_cell(r, "floor"), unit_cell(r, "door"), r["postcode"], r["city"],
                DK_COUNTRY["DK"][r["country_form"]], x["language"], x["status"], x["date"]]

    lst = ListFile("dk_kunder", header, ";", render)

    def extra():
        p = ctx.person()
        p.update(language=rnd.choice(["da", "da", "en", "de"]), status=rnd.choice(["Aktiv", "Aktiv", "Passiv"]),
                 date=ctx.date())
        return p

    houses = collections.defaultdict(list)
    for r in rows:
        houses[(r["vejnavn"], r["husnr"], r["postnr"])].append(r)
    flats = [k for k, v in sorted(houses.items()) if len(v) >= 2]
    used = set()
    for key in rnd.sample(flats, 70):
        for r in rnd.sample(houses[key], min(len(houses[key]), rnd.choice([2, 2, 3]))):
            add_with_copies(ctx, lst, variants, record(r), extra, family="unit_column")
        used.add(key)
    # neighbouring houses of one street that agree in every other column
    by_street = collections.defaultdict(list)
    for k in sorted(houses):
        if k not in used:
            by_street[(k[0], k[2])].append(k)
    candidates = [v for v in by_street.values() if len(v) >= 2]
    for keys in rnd.sample(candidates, min(55, len(candidates))):
        a, b = rnd.sample(keys, 2)
        shared = extra()
        for k in (a, b):
            x = dict(shared, **ctx.person())
            add_with_copies(ctx, lst, variants, record(houses[k][0]), lambda x=x: x, family="same_columns")
            used.add(k)
    pool = [v[0] for k, v in sorted(houses.items()) if k not in used]
    for r in rnd.sample(pool, min(380, len(pool))):
        add_with_copies(ctx, lst, variants, record(r), extra)
    lst.write(rnd)


FR_COUNTRY = {"BE": ["Belgique", "BE", "Belgium"], "FR": ["France", "FR", "FRA"]}
NL_COUNTRY = {"BE": ["België", "BE", "Belgium", "Belgique"]}


def split_number(text):
    m = re.match(r"^(\d+(?:-+\d+)?)([A-Z]?)$", text)
    return (re.sub(r"-+", "-", m.group(1)), m.group(2)) if m else (text, "")


def fr_clients(ctx):
    """Liste de clients à Bruxelles et Paris (numéro et rue séparés; la Belgique écrit le numéro
    après la rue, la France avant)."""
    rnd = ctx.rnd
    be = read_source("be_brussels.csv")
    fr = read_source("fr_paris_ban.csv")
    streets = collections.defaultdict(set)
    for r in be:
        streets[r["postcode"]].add(r["street_fr"].lower())
    for r in fr:
        streets[r["code_postal"]].add(r["nom_voie"].lower())
    variants = Variants(rnd, FR_TYPES, streets, FR_COUNTRY)
    header = ["N° client", "Nom", "Prénom", "Numéro", "Rue", "Complément", "Code postal", "Ville", "Pays", "Langue",
              "Date de création"]

    def render(r, x):
        return [x["number"], x["last"], x["first"], number_cell(r), street_line(r, street_first=not r["number_first"]),
                "", r["postcode"], r["city"], FR_COUNTRY[r["country"]][r["country_form"]], x["language"], x["date"]]

    lst = ListFile("fr_clients", header, ";", render)

    def extra():
        p = ctx.person()
        d = ctx.date()
        p.update(language=rnd.choice(["fr", "fr", "nl", "en"]), date="%s/%s/%s" % (d[8:], d[5:7], d[:4]))
        return p

    for r in rnd.sample(be, 260):
        number, letter = split_number(r["number"])
        rec = Record(street=r["street_fr"], number=number, letter=letter, letter_space="", unit="",
                     postcode=r["postcode"], city=r["commune_fr"], country="BE", country_form=0, number_first=False,
                     prefixes=["n° ", "No "], town_key=r["postcode"])
        add_with_copies(ctx, lst, variants, rec, extra)
    for r in fr:
        street = " ".join(w if w in ("de", "la", "du", "des", "le", "les", "l'", "d'") else w[0].upper() + w[1:]
                          for w in r["nom_voie"].split())
        rec = Record(street=street, number=r["numero"], letter=r["rep"], letter_space=" ", unit="",
                     postcode=r["code_postal"], city="Paris", country="FR", country_form=0, number_first=True,
                     prefixes=["n° "], town_key=r["code_postal"])
        add_with_copies(ctx, lst, variants, rec, extra)
    lst.write(rnd)


def nl_klanten(ctx):
    """Klantenlijst (Brussel, Nederlandse straatnamen) met huisnummer en huisletter apart."""
    rnd = ctx.rnd
    be = read_source("be_brussels.csv")
    streets = collections.defaultdict(set)
    for r in be:
        streets[r["postcode"]].add(r["street_nl"].lower())
    variants = Variants(rnd, NL_TYPES, streets, NL_COUNTRY)
    header = ["klantnummer", "naam", "straatnaam", "huisnummer", "huisletter", "huisnummertoevoeging", "postcode",
              "woonplaats", "land", "taal", "status"]

    def render(r, x):
        return [x["number"], x["first"] + " " + x["last"], street_line(r, street_first=True), number_cell(r),
                letter_cell(r), "", r["postcode"], r["city"], NL_COUNTRY["BE"][r["country_form"]], x["language"],
                x["status"]]

    lst = ListFile("nl_klanten", header, ",", render, line_end="\n")

    def extra():
        p = ctx.person()
        p.update(language=rnd.choice(["nl", "nl", "fr"]), status=rnd.choice(["actief", "actief", "inactief"]))
        return p

    lettered = [r for r in be if re.search(r"[A-Z]$", r["number"])]
    plain = [r for r in be if r not in lettered]
    for r in lettered + rnd.sample(plain, 200):
        number, letter = split_number(r["number"])
        rec = Record(street=r["street_nl"], number=number, letter=letter, letter_column=True, unit="",
                     postcode=r["postcode"], city=r["commune_nl"], country="BE", country_form=0, number_first=False,
                     prefixes=["nr. ", "nr "], town_key=r["postcode"])
        add_with_copies(ctx, lst, variants, rec, extra)
    lst.write(rnd)


def main():
    ctx = Context()
    for make in (us_customers, us_sf_units, us_orders, de_kunden, dk_kunder, fr_clients, nl_klanten):
        make(ctx)


if __name__ == "__main__":
    main()
