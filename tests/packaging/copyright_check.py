#!/usr/bin/python3
"""Checks a copyright file as the package installs it against LICENSE.

usage: copyright_check.py COPYRIGHT LICENSE

The file must parse, strictly and without a warning, as Debian's
machine-readable copyright format 1.0 (python-debian's reader, the one
Debian's own tools build on), name Burrowbound upstream, and hold one Files
paragraph for every file whose Copyright is LICENSE's holder and whose
License is MIT with LICENSE's terms word for word. A blank line written
empty rather than " ." ends the paragraph early, which the strict reader
refuses, and a line of spaces or a trailing space is refused here, so the
text a reader sees is the text LICENSE holds.
"""
import logging
import re
import sys

# The system's interpreter, not a version manager's, holds python-debian.
from debian import copyright as dep5

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


class Collect(logging.Handler):
    """Keeps the reader's warnings (an unknown Format, a rewritten field),
    which it logs rather than raises even when strict."""

    def __init__(self, faults):
        super().__init__(logging.WARNING)
        self.faults = faults

    def emit(self, record):
        self.faults.append("the reader warns: " + record.getMessage())


def licence_parts(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    match = re.fullmatch(r"MIT License\n+Copyright \(c\) ([^\n]+)\n+(.*?)\n*", text, re.S)
    if not match:
        sys.exit(f"FAILED: {path} is not \"MIT License\", a \"Copyright (c)\" line, then the terms")
    return match.group(1), match.group(2)


def check(copyright_path, licence_path):
    holder, terms = licence_parts(licence_path)
    faults = []
    logging.getLogger("debian").addHandler(Collect(faults))

    with open(copyright_path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines, 1):
        if line != line.rstrip():
            faults.append(f"line {number} ends in spaces, or holds nothing else: {line!r}")

    try:
        with open(copyright_path, encoding="utf-8") as f:
            parsed = dep5.Copyright(f, strict=True)
    except (dep5.NotMachineReadableError, dep5.MachineReadableFormatError, ValueError) as e:
        return faults + [f"not in the machine-readable format: {e}"]

    header = parsed.header
    if header.format != FORMAT:
        faults.append(f"Format is {header.format!r}, not {FORMAT!r}")
    if header.upstream_name != "Burrowbound":
        faults.append(f"Upstream-Name is {header.upstream_name!r}")

    paragraphs = list(parsed.all_files_paragraphs())
    if len(paragraphs) != 1:
        return faults + [f"{len(paragraphs)} Files paragraphs, not one"]
    files = paragraphs[0]
    if files.files != ("*",):
        faults.append(f"the Files paragraph is for {files.files}, not every file")
    if files.copyright != holder:
        faults.append(f"Copyright is {files.copyright!r}, not LICENSE's {holder!r}")
    synopsis = files.license.synopsis if files.license else None
    if synopsis != "MIT":
        faults.append(f"the licence is {synopsis!r}, not MIT")
    elif files.license.text != terms:
        faults.append("the MIT terms differ from LICENSE's:\n" + files.license.text)
    return faults


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    faults = check(sys.argv[1], sys.argv[2])
    for fault in faults:
        print(f"FAILED: {sys.argv[1]}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
