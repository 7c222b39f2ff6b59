#!/usr/bin/env python3
"""Writes order.dbf, the distributor's order the tests expect, from the dBASE III layout itself
(not through the program's writer): the order of four articles dated 15.3.2026, in Czech name
order, with a character column kod_zbo of 12 and a number column pocet of 11, Windows-1250 text
(language driver 0xC8), records ended by 0x1A."""
import struct

DATE = (2026, 3, 15)
# (code, packs) in the order of the articles' names: Cefalexin, Čípky, Hořčík, Chlorhexidin.
LINES = [("CEF-50", 2), ("ČÍP<1>", 10), ("HOR 7", 1), ("CHX&200", 12)]
FIELDS = [(b"kod_zbo", b"C", 12), (b"pocet", b"N", 11)]

record_length = 1 + sum(width for _, _, width in FIELDS)
header_length = 32 + 32 * len(FIELDS) + 1
header = struct.pack("<B3BIHH", 0x03, DATE[0] - 1900, DATE[1], DATE[2], len(LINES), header_length,
                     record_length)
header += bytes(17) + bytes([0xC8]) + bytes(2)
for name, kind, width in FIELDS:
    header += name.ljust(11, b"\0") + kind + bytes(4) + bytes([width, 0]) + bytes(14)
header += b"\x0d"
records = b""
for code, packs in LINES:
    records += b" " + code.encode("cp1250").ljust(12, b" ") + str(packs).rjust(11).encode("ascii")
with open("order.dbf", "wb") as out:
    out.write(header + records + b"\x1a")
