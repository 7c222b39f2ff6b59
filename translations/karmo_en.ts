<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="cs_CZ">
<context>
    <name>Tfmain</name>
    <message>
        <source>KARMO office - program pro veterinární ordinaci</source>
        <translation>KARMO office - veterinary practice software</translation>
    </message>
</context>
</TS>
