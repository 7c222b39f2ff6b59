#!/usr/bin/env python3
"""Writes core/output/shipped_templates/Teplota.xls, the measured-values template a new home
folder receives: a one-sheet BIFF8 workbook in an OLE2 compound file, made from the record layouts
alone (the compound-file part is the one of core/tests/data/make_small_xls.py).

Sheet "Hodnoty": the first row holds the column titles, the second their kinds.
    A "Datum" date    B "Čas" time    C "Teplota" number    D "Poznámka" string
"""
import os
import runpy
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
small = runpy.run_path(os.path.join(ROOT, "core/tests/data/make_small_xls.py"))
record, bof, utf16_string, font, xf = (small[name] for name in ("record", "bof", "utf16_string", "font", "xf"))

COLUMNS = [("Datum", "date"), ("Čas", "time"), ("Teplota", "number"), ("Poznámka", "string")]
STRINGS = [title for title, _ in COLUMNS] + [kind for _, kind in COLUMNS]


def globals_substream(sheet_offset, strings=STRINGS, sheet_name="Hodnoty"):
    """The workbook globals of a one-sheet workbook whose labels are `strings` (the shared strings)."""
    out = bof(0x0005)
    out += record(0x0042, struct.pack("<H", 1200))  # CODEPAGE: UTF-16
    out += record(0x0022, struct.pack("<H", 0))  # DATEMODE: 1900
    for _ in range(4):
        out += font("Arial")
    for _ in range(16):
        out += xf(0, True)
    out += xf(0, False)  # 16: General
    sst = struct.pack("<II", len(strings), len(strings))
    for s in strings:
        sst += utf16_string(s, 2)
    out += record(0x00FC, sst)
    out += record(0x0085, struct.pack("<IBB", sheet_offset, 0, 0) + utf16_string(sheet_name, 1))
    out += record(0x000A)
    return out


def sheet_substream():
    out = bof(0x0010)
    out += record(0x0200, struct.pack("<IIHHH", 0, 2, 0, len(COLUMNS), 0))  # DIMENSIONS
    for column in range(len(COLUMNS)):
        out += record(0x00FD, struct.pack("<HHHI", 0, column, 16, column))  # the title
        out += record(0x00FD, struct.pack("<HHHI", 1, column, 16, len(COLUMNS) + column))  # the kind
    out += record(0x000A)
    return out


def workbook_stream(globals_at=globals_substream, sheet=None):
    """The workbook stream: the globals (given the sheet's offset), the sheet, padded to 4 KiB."""
    length = len(globals_at(0))
    stream = globals_at(length) + (sheet_substream() if sheet is None else sheet)
    return stream + b"\x00" * max(0, 4096 - len(stream))


if __name__ == "__main__":
    target = os.path.join(ROOT, "core/output/shipped_templates/Teplota.xls")
    with open(target, "wb") as f:
        f.write(small["compound_file"](workbook_stream()))
