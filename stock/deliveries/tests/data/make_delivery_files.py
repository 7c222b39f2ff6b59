#!/usr/bin/env python3
"""Writes the supplier delivery files the delivery tests read, byte by byte from their layouts (no
dBASE library involved). Run it from any folder; it rewrites the files next to itself.

Text files (code page 852, CR LF):
    good_vat_id.DOD     supplier "CZ00000011" (supplier 11), document "DL2024-17": a plain item, one
                        with a decimal comma, an impossible expiry and a quoted code page 852 name,
                        one with numbers and an expiry that are no numbers or dates, a free item
                        whose line lacks its last "|", then "TEXT" and a line after it
    good_number.DOD     supplier "00000012" (supplier 12), document "77": two items
    unknown_supplier.DOD  supplier "CZ99999999"
    header_only.DOD, empty.DOD, garbage.DOD (bytes of no text)
    delivery.TXT        a fixed-width delivery; delivery_from_txt.DOD is what it converts to
dBASE III (Windows-1250):
    F2024001.dbf        seven records out of name order, one deleted, one with a date that is none
    DODAVKA.DBF         two records
    truncated.dbf       F2024001.dbf cut inside its column descriptions
    count_beyond.dbf    F2024001.dbf whose header declares 1000 records
    missing_columns.dbf without the columns cena and ean
    garbage.dbf         bytes of no table
"""
import datetime
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def dod(*lines):
    return b"".join(line.encode("cp852") + b"\r\n" for line in lines)


# ---- DOD --------------------------------------------------------------------------------------

write("good_vat_id.DOD", dod(
    "4|CZ00000011||DL2024-17|20240305||0|0|0|0|0|0|0|",
    "8590001|3|0|100|121|21|0|B123|20261231|A100|Amoxicilin 250 mg|8590000000017|",
    "8590002|2,5|0|80.50|97.41|21|0|B200|20260231|A200|Říčany \"ŮSTÍ\" ž'|8590000000024|",
    "8590003|x|0|abc|0|21|0|B300|2026|A300|Betadine||",
    "|0|0|0|0|21|0||20270101|A400|Zdarma vzorek|8590000000031",
    "TEXT",
    "8590009|5|0|1|1|21|0|B9|20260101|A900|Za koncem||",
))
write("good_number.DOD", dod(
    "4|00000012||77|20240305||",
    "|4|0|12.5|15.13|21|0|S1|20280430|D1|Dexa|8590000000055|",
    "|1|0|7|8.47|21|0||20280101|D2|Septonex|8590000000062|",
))
write("unknown_supplier.DOD", dod(
    "4|CZ99999999||X1|20240305||",
    "|1|0|10|12.1|21|0||20270101|Q1|Neznámý|",
))
write("header_only.DOD", dod("4|CZ00000011||H1|20240305||0|0|0|0|0|0|0|"))
write("empty.DOD", b"")
rng = random.Random(48)
write("garbage.DOD", bytes(rng.randrange(256) for _ in range(300)))

# ---- TXT --------------------------------------------------------------------------------------


def fixed(width, *parts):
    """A line of `width` blanks with each (position from 1, text) placed into it."""
    line = bytearray(b" " * width)
    for position, text in parts:
        data = text.encode("cp852") if isinstance(text, str) else text
        line[position - 1:position - 1 + len(data)] = data
    return bytes(line).rstrip(b" ")


header = fixed(80, (1, "00000011"), (16, "DODACI LIST"), (44, "DL000042"), (62, "24.03.05"))
items = [
    fixed(119, (1, "000001"), (14, "         A100"), (28, "Amoxicilin 250 mg"), (53, "    21"),
          (60, "  100.00"), (69, "xxxxxx"), (76, "      3"), (84, "nepoužito"), (99, "B123"),
          (110, "2026-12-31")),
    fixed(119, (14, "         A200"), (28, "Říčany ŮSTÍ"), (53, "    10"), (60, "   80.50"),
          (76, "      2"), (110, "2026-02-31")),
    fixed(82, (14, "         A300"), (28, "Krátký řádek"), (53, "    21"), (60, "      10"),
          (76, "      1")),
]
write("delivery.TXT", b"".join(line + b"\r\n" for line in [header] + items))
write("delivery_from_txt.DOD",
      b"4|00000011||DL000042|20240305||0|0|0|0|0|0|0|\r\n"
      b"|3||100.00|121,00|21||B123|20261231|A100|Amoxicilin 250 mg||\r\n"
      b"|2||80.50|88,60|10|||20260231|A200|" + "Říčany ŮSTÍ".encode("cp852") + b"||\r\n"
      b"|1||10|12,10|21||||A300|" + "Krátký řádek".encode("cp852") + b"||\r\n")

# ---- dBASE ------------------------------------------------------------------------------------

COLUMNS = [
    ("DODAVATEL", "N", 8, 0), ("KODDOD", "C", 12, 0), ("NAZEV", "C", 55, 0), ("DODAVKA", "N", 8, 2),
    ("EXP", "D", 8, 0), ("SARZE", "C", 20, 0), ("CENA", "N", 10, 2), ("CENASDPH", "N", 10, 2),
    ("DPH", "N", 5, 2), ("BALENI", "C", 15, 0), ("DRUHLEKU", "C", 1, 0), ("OCHRANA", "N", 4, 0),
    ("PDK", "C", 7, 0), ("EAN", "C", 13, 0), ("KOD_REG", "C", 6, 0), ("OPERKOD", "C", 20, 0),
]


def dbf(columns, records, declared=None):
    """A dBASE III table; each record is (deleted, {column: value}), missing values blank."""
    record_length = 1 + sum(width for _, _, width, _ in columns)
    header_length = 32 + 32 * len(columns) + 1
    count = len(records) if declared is None else declared
    out = bytearray(struct.pack("<BBBBIHH", 0x03, 124, 3, 5, count, header_length, record_length))
    out += b"\0" * 17 + bytes([0xC8]) + b"\0\0"  # language driver: Windows-1250
    for name, kind, width, decimals in columns:
        out += name.encode("ascii").ljust(11, b"\0") + kind.encode("ascii") + b"\0" * 4
        out += bytes([width, decimals]) + b"\0" * 14
    out += b"\x0D"
    for deleted, values in records:
        out += b"*" if deleted else b" "
        for name, kind, width, decimals in columns:
            value = values.get(name.lower(), "")
            if kind == "N" and value != "":
                text = ("%.*f" % (decimals, value)).rjust(width)
            else:
                text = str(value).ljust(width)
            data = text.encode("cp1250")
            assert len(data) == width, (name, text)
            out += data
    out += b"\x1A"
    return bytes(out)


def item(supplier, code, name, delivered, expiry, batch, price, with_vat, **more):
    values = {"dodavatel": supplier, "koddod": code, "nazev": name, "dodavka": delivered, "exp": expiry,
              "sarze": batch, "cena": price, "cenasdph": with_vat, "dph": 21}
    values.update(more)
    return values


DELIVERY = [
    (False, item(11, "B100", "Betadine", 2, "20261231", "S1", 50, 60.5, baleni="100 ml", druhleku="2",
                 pdk="1234567", ean="8590000000048", kod_reg="REG001", operkod="OP1")),
    (False, item(11, "A100", "Amoxicilin 250 mg", 3, "20270115", "B123", 90, 108.9)),
    (False, item(11, "A101", "Amoxicilin 250 mg", 1, "", "B124", 120, 145.2, ochrana=14)),
    (True, item(11, "Z1", "Zrušený záznam", 1, "20270101", "", 1, 1.21)),
    (False, item(11, "C1", "Čípky `dětské´ \"malé\"", 4, "20261001", "", 10, 12.1)),
    (False, item(12, "D1", "Dexa", 1, "20280430", "S7", 12.5, 15.13)),
    (False, item(11, "E1", "Špatné datum", 1, "20261340", "", 5, 6.05)),
]
good = dbf(COLUMNS, DELIVERY)
write("F2024001.dbf", good)
write("DODAVKA.DBF", dbf(COLUMNS, DELIVERY[:2]))
write("truncated.dbf", good[:200])
write("count_beyond.dbf", dbf(COLUMNS, DELIVERY, declared=1000))
write("missing_columns.dbf",
      dbf([c for c in COLUMNS if c[0] not in ("CENA", "EAN")], DELIVERY[:2]))
write("garbage.dbf", bytes(rng.randrange(256) for _ in range(700)))
