#!/usr/bin/env python3
"""Writes exigo.xls: the haematology analyser's export as a one-sheet BIFF8 workbook in an OLE2
compound file, made from the record layouts alone (no spreadsheet library needed). Run it from any
folder; it writes next to itself.

Sheet "Exigo", columns A-I:
    row 1  "ID" "DATE" "APNA" "RCED" "WBC" "WBC L" "WBC H" "WBC 4" "WBC 5"
    row 2  "S-12"  1.3.2026 9:30:15 (a date-time format)  "Rex"   -  12.5  6 (RK)  17 (RK)
    row 3  "S-13"  2.3.2026 14:00:00                        "Alík"  -  20    6       17
"""
import os
import struct
import sys

# The record and compound-file writers are those of the general workbook fixture (imported without
# leaving bytecode beside it).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "core", "tests",
                                "data"))
from make_small_xls import bof, compound_file, font, record, utf16_string, xf  # noqa: E402


STRINGS = ["ID", "DATE", "APNA", "RCED", "WBC", "WBC L", "WBC H", "WBC 4", "WBC 5", "S-12", "Rex", "S-13", "Alík"]


def globals_substream(sheet_offset):
    out = bof(0x0005)
    out += record(0x0042, struct.pack("<H", 1200))  # CODEPAGE: UTF-16
    out += record(0x0022, struct.pack("<H", 0))  # DATEMODE: 1900
    for _ in range(4):
        out += font("Arial")
    for _ in range(16):
        out += xf(0, True)
    out += xf(0, False)  # 16: General
    out += xf(22, False)  # 17: a date and time (built-in format 22)
    sst = struct.pack("<II", len(STRINGS), len(STRINGS))
    for s in STRINGS:
        sst += utf16_string(s, 2)
    out += record(0x00FC, sst)
    out += record(0x0085, struct.pack("<IBB", sheet_offset, 0, 0) + utf16_string("Exigo", 1))
    out += record(0x000A)
    return out


def text(row, column, string):
    return record(0x00FD, struct.pack("<HHHI", row, column, 16, STRINGS.index(string)))


def number(row, column, value, xf_index=16):
    return record(0x0203, struct.pack("<HHHd", row, column, xf_index, value))


def rk_integer(row, column, value):
    return record(0x027E, struct.pack("<HHHI", row, column, 16, (value << 2) | 0x02))


def sheet_substream():
    out = bof(0x0010)
    out += record(0x0200, struct.pack("<IIHHH", 0, 3, 0, 9, 0))  # DIMENSIONS: rows 0-2, columns 0-8
    for column, title in enumerate(STRINGS[:9]):
        out += text(0, column, title)
    # 1.3.2026 is day 46082 of the 1900 date system; 9:30:15 and 14:00 as fractions of the day.
    for row, (sample, when, name, wbc) in enumerate(
            [("S-12", 46082 + (9 * 3600 + 30 * 60 + 15) / 86400.0, "Rex", 12.5),
             ("S-13", 46083 + 14 / 24.0, "Alík", 20.0)], start=1):
        out += text(row, 0, sample)
        out += number(row, 1, when, 17)
        out += text(row, 2, name)
        out += number(row, 4, wbc)
        out += rk_integer(row, 5, 6)
        out += rk_integer(row, 6, 17)
    out += record(0x000A)
    return out


def workbook_stream():
    # The sheet's offset is known once the globals' length is: the BOUNDSHEET record has a fixed
    # size, so one trial run gives it.
    length = len(globals_substream(0))
    stream = globals_substream(length) + sheet_substream()
    # Streams below 4096 bytes would belong in the mini stream; padding keeps the file simple.
    return stream + b"\x00" * max(0, 4096 - len(stream))


if __name__ == "__main__":
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "exigo.xls")
    with open(target, "wb") as f:
        f.write(compound_file(workbook_stream()))
