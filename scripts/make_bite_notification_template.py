#!/usr/bin/env python3
"""Writes core/output/shipped_templates/HL_Pokousani.xls, the bite notification a new home folder
receives: a one-sheet BIFF8 workbook in an OLE2 compound file, made from the record layouts alone
(the compound-file part is the one of core/tests/data/make_small_xls.py).

Sheet "Hlášenka": the heading in A1 and A2, the captions of the values the program fills in
(A7 to A10 beside B7 to B10, A12 beside B12) and the table to fill in from row 14 on; the program
puts the period's protocols from row 40 on, below the table.
"""
import os
import runpy
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
small = runpy.run_path(os.path.join(ROOT, "core/tests/data/make_small_xls.py"))
record, bof = small["record"], small["bof"]
# The workbook globals and stream are those of the measured-values template.
value_template = runpy.run_path(os.path.join(HERE, "make_value_template.py"))

# (row, column, text), counting from 0.
CELLS = [
    (0, 0, "Hlášení o poranění člověka zvířetem"),
    (1, 0, "Vyšetření zvířat podezřelých z nákazy vzteklinou"),
    (6, 0, "Hlásí:"),
    (7, 0, "Vyšetřil:"),
    (8, 0, "Vyřizuje:"),
    (9, 0, "Registrační číslo:"),
    (11, 0, "Za období:"),
    (13, 0, "Datum vyšetření"),
    (13, 1, "Druh zvířete"),
    (13, 2, "Plemeno"),
    (13, 3, "Stáří"),
    (13, 4, "Pohlaví"),
    (13, 5, "Očkováno proti vzteklině"),
    (13, 6, "Datum poranění"),
    (37, 0, "Podpis a razítko:"),
]
STRINGS = [text for _, _, text in CELLS]


def sheet_substream():
    out = bof(0x0010)
    rows = max(row for row, _, _ in CELLS) + 1
    columns = max(column for _, column, _ in CELLS) + 1
    out += record(0x0200, struct.pack("<IIHHH", 0, rows, 0, columns, 0))  # DIMENSIONS
    for index, (row, column, _) in enumerate(CELLS):
        out += record(0x00FD, struct.pack("<HHHI", row, column, 16, index))  # LABELSST
    out += record(0x000A)
    return out


if __name__ == "__main__":
    target = os.path.join(ROOT, "core/output/shipped_templates/HL_Pokousani.xls")
    with open(target, "wb") as f:
        stream = value_template["workbook_stream"](
            lambda offset: value_template["globals_substream"](offset, STRINGS, "Hlášenka"), sheet_substream())
        f.write(small["compound_file"](stream))
