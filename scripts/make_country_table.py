#!/usr/bin/env python3
"""Writes resources/codetables/countries.tsv, the countries of the code table
(topic 1), from Debian's iso-codes package: ISO 3166-1 three-letter codes with
their English names and the French names of its translations.

Record numbers are stored in payers, recipients and the transmitter, so a
country keeps its number forever: numbers already in the file are kept, the
United States is 1 and Canada 4, and a country new to the list takes the next
free number from 1000 up. Run it again only to take up a newer iso-codes.
"""
import csv
import gettext
import json
import os
import sys
import unicodedata

ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"
FRENCH_MO = "/usr/share/locale/fr/LC_MESSAGES/iso_3166-1.mo"
OUT = os.path.join(os.path.dirname(__file__), "..", "resources", "codetables", "countries.tsv")
TOPIC = 1
FIXED = {"USA": 1, "CAN": 4}
FIRST_FREE = 1000
WIDTH = 35  # LOO:DESC

# Names too long for the description, or long-winded where a shorter one is
# what an operator looks for: (English, French).
SHORTER = {
    "COD": ("Congo, Democratic Republic of", "Congo, République démocratique"),
    "IOT": (None, "Territoire brit. de l'océan Indien"),
    "LAO": (None, "Laos"),
    "SGS": ("South Georgia and S. Sandwich Is.", "Géorgie du Sud et îles Sandwich"),
    "SHN": ("Saint Helena, Ascension, Tristan", "Sainte-Hélène, Ascension, Tristan"),
    "UMI": ("U.S. Minor Outlying Islands", "Îles mineures éloignées des É.-U."),
    "VAT": (None, "Saint-Siège (Vatican)"),
}


def fold(text):
    """Case and accent folding, as the case-insensitive keys compare."""
    return "".join(c for c in unicodedata.normalize("NFD", text.casefold())
                   if not unicodedata.combining(c))


def main():
    countries = json.load(open(ISO_JSON, encoding="utf-8"))["3166-1"]
    french = gettext.GNUTranslations(open(FRENCH_MO, "rb"))
    numbers = dict(FIXED)
    if os.path.exists(OUT):
        with open(OUT, encoding="utf-8", newline="") as f:
            for row in csv.DictReader(f, delimiter="\t"):
                numbers.setdefault(row["code"], int(row["record"]))
    free = max([FIRST_FREE - 1] + list(numbers.values())) + 1
    rows = []
    for c in sorted(countries, key=lambda c: c["alpha_3"]):
        code = c["alpha_3"]
        english = c.get("common_name", c["name"])
        fr = french.gettext(english)
        if fr == english and "common_name" in c:
            fr = french.gettext(c["name"])
        short_en, short_fr = SHORTER.get(code, (None, None))
        english, fr = short_en or english, short_fr or fr
        fr = fr[0].upper() + fr[1:]
        if code not in numbers:
            numbers[code] = free
            free += 1
        rows.append((numbers[code], TOPIC, code, english, fr))
    for column in (3, 4):
        seen = {}
        for r in rows:
            name = r[column]
            name.encode("cp1252")  # the repertoire of the record's text fields
            if len(name) > WIDTH:
                sys.exit(f"{r[2]}: '{name}' is longer than {WIDTH} characters")
            if fold(name) in seen:
                sys.exit(f"{r[2]} and {seen[fold(name)]} share the name '{name}'")
            seen[fold(name)] = r[2]
    rows.sort()
    with open(OUT, "w", encoding="utf-8", newline="") as f:
        f.write("record\ttopic\tcode\tenglish\tfrench\n")
        for r in rows:
            f.write("\t".join(str(v) for v in r) + "\n")
    print(f"{len(rows)} countries written to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
