#!/usr/bin/env python3
"""Checks a translation of the program against its sources.

    check_translations.py TS LUPDATE [LUPDATE_OPTION...] -- SOURCE...

lupdate reads the sources into a scratch file, with the options the build's update_translations
uses; every text found there must be in TS, translated, and each translation must keep what the
program relies on: the same %1 to %9 places, %n in each plural form, one & accelerator where the
source has one, its line breaks, and the blanks and the " : " that a text starts or ends with.
Each text at fault is listed with what is wrong; the status is 1 when any is.
"""

import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

PLACE = re.compile(r"%(?:[1-9]|n)")
# An accelerator: a single &, not the && that shows one ampersand, nor an XML entity's.
ACCELERATOR = re.compile(r"(?<!&)&(?!&)")
# Plural forms a Russian translation has: one (1, 21), few (2-4, 22-24), many (5-20, 25).
RUSSIAN_PLURAL_FORMS = 3


def messages(path):
    """{(context, source, comment): (numerus, [translation forms], type)} of a .ts file."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            forms = [form.text or "" for form in translation.iter("numerusform")]
            if message.get("numerus") != "yes":
                forms = [translation.text or ""]
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            found[key] = (message.get("numerus") == "yes", forms, translation.get("type", ""))
    return found


def edges(text):
    """The blanks a text starts and ends with, and whether it ends in " : "."""
    return (text[: len(text) - len(text.lstrip())], text[len(text.rstrip()) :],
            text.endswith(" : "))


def faults(source, numerus, forms, kind):
    """What is wrong with one translation, in words."""
    if kind in ("unfinished", "vanished", "obsolete"):
        return [f"marked {kind}"]
    wrong = []
    if numerus and len(forms) != RUSSIAN_PLURAL_FORMS:
        wrong.append(f"{len(forms)} plural forms, not {RUSSIAN_PLURAL_FORMS}")
    for form in forms:
        if not form.strip():
            wrong.append("an empty translation")
            continue
        places = sorted(set(PLACE.findall(source)))
        if sorted(set(PLACE.findall(form))) != places:
            wrong.append(f"places {sorted(set(PLACE.findall(form)))} instead of {places}: {form!r}")
        if len(ACCELERATOR.findall(form)) != len(ACCELERATOR.findall(source)):
            wrong.append(f"accelerators differ: {form!r}")
        if form.count("\n") != source.count("\n"):
            wrong.append(f"line breaks differ: {form!r}")
        if edges(form) != edges(source):
            wrong.append(f"leading or trailing blanks differ: {form!r}")
    return wrong


def main(argv):
    separator = argv.index("--")
    ts, lupdate, options, sources = argv[1], argv[2], argv[3:separator], argv[separator + 1 :]
    with tempfile.TemporaryDirectory() as scratch:
        fresh = Path(scratch) / Path(ts).name
        subprocess.run([lupdate, *options, *sources, "-ts", str(fresh)], check=True,
                       stdout=subprocess.DEVNULL)
        wanted = messages(fresh)
    have = messages(ts)
    problems = []
    for key in sorted(wanted):
        if key not in have:
            problems.append((key, ["not in the translation: build update_translations"]))
    for key, (numerus, forms, kind) in sorted(have.items()):
        if key not in wanted:
            problems.append((key, ["no longer in the sources: build update_translations"]))
            continue
        wrong = faults(key[1], numerus, forms, kind)
        if wrong:
            problems.append((key, wrong))
    for (context, source, comment), wrong in problems:
        print(f"{context}: {source!r}{' (' + comment + ')' if comment else ''}")
        for line in wrong:
            print(f"    {line}")
    print(f"{len(have)} texts in {Path(ts).name}, {len(wanted)} in the sources, "
          f"{len(problems)} at fault")
    return 1 if problems or not wanted else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
