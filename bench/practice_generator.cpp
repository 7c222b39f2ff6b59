/*
 * Fills a Firebird practice database with made-up rows for the benchmarks. The generators put
 * their sizes into SQL texts, mostly EXECUTE BLOCKs, so the loops run inside the engine without a
 * round trip per row. Values derive from counters and ids through MOD, not from random numbers,
 * which makes a practice repeatable. Order matters: owners, animals, cases and visits come first,
 * and the rows hanging on them read their ids afterwards. GeneratedPractice ties this together: it
 * creates the database if its file is missing, adds what the requested size lacks, refreshes the
 * index statistics and only then reports itself ready.
 */
#include "bench/practice_generator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>

#include "core/db/database_setup.h"
#include "core/db/index_statistics.h"
#include "core/db/sql_error.h"

namespace karmo {

namespace {

// The owners, their animals, the animals' cases and the cases' visits: %1 owners, %2 animals,
// %3 cases, %4 visits.
// Surnames from 40 stems and 15 endings (600 of them, about 330 owners each), first names from 16.
const char* const kGenerateClients = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE stems VARCHAR(400) = 'Nov,Dvoř,Svob,Novot,Čern,Procház,Kuč,Veselý,Horák,Němec,Pokorn,Marek,Pospíš,Hájek,Jelín,Král,Růžič,Beneš,Fiala,Sedlá,Doležal,Zeman,Kolář,Navrát,Čermák,Urban,Vaněk,Blažek,Kříž,Kovář,Bartoš,Vlček,Polák,Musil,Kopecký,Šimek,Konečn,Malý,Holub,Chalup,';
DECLARE ends VARCHAR(200) = 'ák,áková,ek,ková,ý,á,ovský,ovská,íček,íčková,an,anová,ík,íková,a,';
DECLARE names VARCHAR(200) = 'Jan,Petr,Jana,Eva,Pavel,Marie,Jiří,Hana,Tomáš,Lenka,Martin,Věra,Josef,Alena,Lukáš,Ivana,';
DECLARE s VARCHAR(40);
DECLARE e VARCHAR(20);
DECLARE n VARCHAR(20);
DECLARE p VARCHAR(40);
DECLARE pos INTEGER;
DECLARE k INTEGER;
BEGIN
  WHILE (i < %1) DO BEGIN
    k = MOD(i / 15, 40); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', stems, pos) + 1; k = k - 1; END
    s = SUBSTRING(stems FROM pos FOR POSITION(',', stems, pos) - pos);
    k = MOD(i, 15); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', ends, pos) + 1; k = k - 1; END
    e = SUBSTRING(ends FROM pos FOR POSITION(',', ends, pos) - pos);
    k = MOD(i / 600, 16); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', names, pos) + 1; k = k - 1; END
    n = SUBSTRING(names FROM pos FOR POSITION(',', names, pos) - pos);
    p = s || e;
    INSERT INTO majitel (id, prijmeni, sprijmeni, jmeno, sjmeno, ulice, cp, psc, obec, tel1, kredit, bonita,
                         kateg, Evidovan)
      VALUES (:i + 1, :p, UPPER(:p), :n, UPPER(:n), 'Dlouhá', MOD(:i, 200), '602 00', 'Brno', '777 ' || :i,
              MOD(:i, 7) - 3, IIF(MOD(:i, 11) = 0, 90, 100), IIF(MOD(:i, 13) = 0, 'VIP', ''),
              DATEADD(-MOD(:i, 3000) DAY TO DATE '2024-01-01'));
    i = i + 1;
  END
  i = 0;
  WHILE (i < %2) DO BEGIN
    INSERT INTO pacient (id, majitel, druh, rasa, jmeno, dt_nar, pohlavi, rfid, tetovani, barva, zivcislo, pas,
                         dead, prodano)
      VALUES (:i + 1, 1 + MOD(:i * 7919, %1), IIF(MOD(:i, 3) = 0, 'kočka', 'pes'), 'kříženec',
              'Zvíře ' || :i, DATEADD(-MOD(:i, 5000) DAY TO DATE '2024-01-01'), IIF(MOD(:i, 2) = 0, 'pes', 'fena'),
              '985' || LPAD(CAST(:i AS VARCHAR(12)), 12, '0'), '', 'černá', 'CZ' || :i, 'CZ-P' || :i,
              IIF(MOD(:i, 17) = 0, 1, 0), IIF(MOD(:i, 23) = 0, 1, 0));
    i = i + 1;
  END
  i = 0;
  WHILE (i < %3) DO BEGIN
    k = 1 + MOD(i * 104729, %2);
    INSERT INTO pripady (id, pacient, majitel, typ, nazev, otevreno, uzavreno, zavreno, referent, ident)
      VALUES (:i + 1, :k, 1 + MOD((:k - 1) * 7919, %1), SUBSTRING('AVHS ' FROM 1 + MOD(:i, 5) FOR 1),
              'Diagnóza ' || MOD(:i, 500), DATEADD(-MOD(:i, 3000) DAY TO DATE '2024-01-01'),
              IIF(MOD(:i, 3) = 0, '', '01.01.2024'), IIF(MOD(:i, 3) = 0, 0, 1), '', '2024/' || :i);
    i = i + 1;
  END
  i = 0;
  WHILE (i < %4) DO BEGIN
    k = 1 + MOD(i * 7, %3);
    INSERT INTO navsteva (Majitel, Pacient, pripad, Datum, Vaha)
      VALUES (MOD(:i, %1) + 1, MOD(:i, %2) + 1, :k, DATEADD(-MOD(:i, 3000) DAY TO DATE '2024-01-01'), 0);
    i = i + 1;
  END
END)";

// Stock cards %1 up to %2 in the store "sklad": a drug name from 15 words, an EAN and a level.
const char* const kGenerateStockCards = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = %1;
DECLARE words VARCHAR(300) = 'Amoxicilin,Betadine,Cefalexin,Dexamethason,Enrofloxacin,Furosemid,Gentamicin,Heparin,Ivermektin,Ketamin,Meloxikam,Omeprazol,Prednison,Šampon,Žaludeční,';
DECLARE w VARCHAR(40);
DECLARE pos INTEGER;
DECLARE k INTEGER;
BEGIN
  WHILE (i < %2) DO BEGIN
    k = MOD(i, 15); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', words, pos) + 1; k = k - 1; END
    w = SUBSTRING(words FROM pos FOR POSITION(',', words, pos) - pos);
    INSERT INTO sklad (nazev, DruhLeku, dodavatel, ean, stav, IsStav, cena, prodej, dph, pocjedn)
      VALUES (:w || ' ' || :i || ' mg', '1', 0, '859' || LPAD(CAST(:i AS VARCHAR(10)), 10, '0'),
              1 + MOD(:i * 7, 50), 1, 10, 12, 21, 1);
    i = i + 1;
  END
END)";

// The delivery notes of every other visit, half of them billed.
const char* const kGenerateDeliveryNotes = R"(UPDATE navsteva SET
  dodak = LPAD(CAST(id AS VARCHAR(12)), 8, '0'),
  Datum = DATEADD(480 + MOD(id * 37, 600) MINUTE TO Datum),
  C_celkem = MOD(id, 2000) + 0.5,
  C_dph = 1,
  doklad = IIF(MOD(id, 4) = 0, 'F' || LPAD(CAST(id AS VARCHAR(12)), 8, '0'), '')
WHERE MOD(id, 2) = 0)";

// Four lines of each visit, dated with it and billed under a number of its own ("B" and the
// visit's id): a procedure and a travel line, a drug given and a material.
const char* const kGenerateItemLines = R"(EXECUTE BLOCK AS
DECLARE id INTEGER;
DECLARE m INTEGER;
DECLARE p INTEGER;
DECLARE c INTEGER;
DECLARE d TIMESTAMP;
DECLARE n VARCHAR(12);
BEGIN
  FOR SELECT id, Majitel, Pacient, pripad, Datum FROM navsteva INTO :id, :m, :p, :c, :d DO BEGIN
    n = 'B' || LPAD(CAST(:id AS VARCHAR(11)), 8, '0');
    INSERT INTO vykony (pripad, navsteva, majitel, pacient, datum, nazev, kod, pocet, cena, dph, celkem, doklad,
                        userID, kus)
      VALUES (:c, :id, :m, :p, :d, 'vyšetření', '', 1, 300, 21, 300, :n, 1, '');
    INSERT INTO vykony (pripad, navsteva, majitel, pacient, datum, nazev, kod, pocet, cena, dph, celkem, doklad,
                        userID, kus)
      VALUES (:c, :id, :m, :p, :d, 'cestovné', '', 1, 50, 21, 50, :n, 1, '');
    INSERT INTO leky (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, celkem, recept, doklad, dph,
                      userID, nakup, sklad, idsklad, kus, klasid)
      VALUES (:c, :id, :m, :p, :d, 'Amoxicilin tbl.', 1, 120, 120, 'N', :n, 12, 1, 0, 0, 0, '', 0);
    INSERT INTO pzt (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, celkem, doklad, dph, sklad,
                     idsklad, userID, kus, nakup, klasid)
      VALUES (:c, :id, :m, :p, :d, 'obvaz', 1, 50, 50, :n, 21, 0, 0, 1, '', 0, 0);
  END
END)";

// The accounting year %1 (see GenerateAccountingYear); %2 is its last two digits.
const char* const kGenerateAccountingYear = R"(EXECUTE BLOCK AS
DECLARE id INTEGER;
DECLARE m INTEGER;
DECLARE p INTEGER;
DECLARE c INTEGER;
DECLARE d TIMESTAMP;
DECLARE n VARCHAR(12);
DECLARE k INTEGER = 0;
DECLARE pieces INTEGER;
DECLARE t VARCHAR(1);
DECLARE f VARCHAR(15);
DECLARE u INTEGER;
DECLARE total DOUBLE PRECISION;
DECLARE paid DOUBLE PRECISION;
BEGIN
  u = 2;
  WHILE (u <= 6) DO BEGIN
    UPDATE OR INSERT INTO users (id, jmeno, prava, cfg, aktivni) VALUES (:u, 'Účetní ' || :u, 8, 1 + :u / 2, 1)
      MATCHING (id);
    u = u + 1;
  END
  FOR SELECT id, Majitel, Pacient, pripad, Datum FROM navsteva INTO :id, :m, :p, :c, :d DO BEGIN
    pieces = 1 + MOD(:id, 3);
    total = 300 * :pieces + 120 + 50;
    n = '';
    IF (d >= DATE '%1-01-01' AND d < DATE '%1-12-31' + 1) THEN BEGIN
      k = k + 1;
      t = IIF(MOD(:k, 10) = 0, 'S', IIF(MOD(:k, 10) = 5, 'P', 'F'));
      f = IIF(MOD(:k, 7) = 0, 'převodem', IIF(MOD(:k, 3) = 0, 'kartou', 'hotově'));
      n = IIF(MOD(:k, 50) = 0, 'D', IIF(:f = 'kartou', 'K', IIF(:f = 'převodem', 'F', 'H'))) || '%2'
          || LPAD(CAST(:k AS VARCHAR(8)), 6, '0');
      paid = ROUND(:total + 300 * :pieces * 0.21 + 120 * 0.12 + 50 * 0.21, 0);
      u = 1 + MOD(:k, 6);
      INSERT INTO uhrady (doklad, typ, forma, datum1, datum2, datum3, cas, majitel, pacient, userID, zaloha,
                          zaklad, cdph, kuhrade, uhrada, halire, zaklad0, zaklad5, zaklad22, dan0, dan5, dan22,
                          DPHL, DPHH, kurs, sleva, uhrazeno, platistat, platce, pid, GE, pozn)
        VALUES (:n, :t, :f, :d, DATEADD(14 DAY TO :d), :d, DATEADD(9 HOUR TO :d), :m, :p, :u, 0, :total,
                300 * :pieces * 0.21 + 120 * 0.12 + 50 * 0.21, :paid,
                IIF(MOD(:k, 13) = 0, :paid - 100, :paid),
                :paid - (:total + 300 * :pieces * 0.21 + 120 * 0.12 + 50 * 0.21), 0, 120, 300 * :pieces + 50,
                0, 120 * 0.12, (300 * :pieces + 50) * 0.21, 12, 21, IIF(MOD(:k, 20) = 0, 25, 0), 0, 1, '0', 0,
                '', IIF(MOD(:k, 50) = 0, 1, 0), '');
      IF (t = 'P') THEN
        INSERT INTO prodejky (doklad, majitel, pacient, datum, nazev, pocet, cena, nakup, dph, sklad, idsklad,
                              klasid, userID, odepsano)
          VALUES (:n, :m, :p, :d, 'Granule', 2, 45.5, 30, 12, 0, 0, 0, :u, 0);
    END
    INSERT INTO vykony (pripad, navsteva, majitel, pacient, datum, nazev, kod, pocet, cena, dph, celkem, doklad,
                        userID, kus)
      VALUES (:c, :id, :m, :p, :d, 'vyšetření', '', :pieces, 300, 21, 300 * :pieces, :n, 1 + MOD(:id, 6), '');
    INSERT INTO leky (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, celkem, recept, doklad, dph,
                      userID, nakup, sklad, idsklad, kus, klasid, skupina)
      VALUES (:c, :id, :m, :p, :d, 'Amoxicilin tbl.', 1, 120, 120, 'N', :n, 12, 1 + MOD(:id, 6), 80, 0, 0, '', 0,
              1 + MOD(:id, 19));
    INSERT INTO pzt (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, celkem, doklad, dph, sklad,
                     idsklad, userID, kus, nakup, klasid)
      VALUES (:c, :id, :m, :p, :d, 'obvaz', 1, 50, 50, :n, 21, 0, 0, 1 + MOD(:id, 6), '', 20, 0);
    UPDATE navsteva SET doklad = :n, c_vykony = 300 * :pieces, c_leky = 120, c_pzt = 50,
                        C_dph = 1,
                        c_celkem = :total + 300 * :pieces * 0.21 + 120 * 0.12 + 50 * 0.21,
                        userID = 1 + MOD(:id, 6)
      WHERE id = :id;
  END
END)";

// Write-offs %1 up to %2: one every 15 minutes back from 2026, names from 15 words and 40
// strengths, five reasons, the five stores.
const char* const kGenerateWriteOffs = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = %1;
DECLARE words VARCHAR(300) = 'Amoxicilin,Betadine,Cefalexin,Dexamethason,Enrofloxacin,Furosemid,Gentamicin,Heparin,Ivermektin,Ketamin,Meloxikam,Omeprazol,Prednison,Šampon,Žaludeční,';
DECLARE reasons VARCHAR(200) = 'expirace,rozbité,odběr Novák,odběr Dvořák,inventura,';
DECLARE w VARCHAR(40);
DECLARE r VARCHAR(20);
DECLARE pos INTEGER;
DECLARE k INTEGER;
BEGIN
  WHILE (i < %2) DO BEGIN
    k = MOD(i, 15); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', words, pos) + 1; k = k - 1; END
    w = SUBSTRING(words FROM pos FOR POSITION(',', words, pos) - pos);
    k = MOD(i / 7, 5); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', reasons, pos) + 1; k = k - 1; END
    r = SUBSTRING(reasons FROM pos FOR POSITION(',', reasons, pos) - pos);
    INSERT INTO odpisy (datum, nazev, cena, prodej, dph, odpis, stav, duvod, exp, dodavatel, sklad, skladid, odepsal)
      VALUES (DATEADD(-15 * :i MINUTE TO TIMESTAMP '2026-01-01 00:00:00'), :w || ' ' || (10 * MOD(:i / 15, 40) + 5) || ' mg',
              10 + MOD(:i, 90), 12 + MOD(:i, 90), 21, 1 + MOD(:i, 4), 5 + MOD(:i, 30), :r,
              IIF(MOD(:i, 3) = 0, DATE '1900-01-01', DATEADD(MOD(:i, 700) DAY TO DATE '2026-01-01')), 11 + MOD(:i, 4),
              IIF(MOD(:i, 5) = 4, 9, MOD(:i, 5)), 1 + MOD(:i, 2000), 'Novák');
    i = i + 1;
  END
END)";

// Certificates %1 to %2 (see GenerateCertificates).
const char* const kGenerateCertificates = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = %1;
DECLARE surnames VARCHAR(600) = 'Novák,Svoboda,Novotný,Dvořák,Černý,Procházka,Kučera,Veselý,Horák,Němec,Marek,Pospíšil,Pokorný,Hájek,Král,Jelínek,Růžička,Beneš,Fiala,Sedláček,Doležal,Zeman,Kolář,Navrátil,Čermák,Vaněk,Urban,Blažek,Kříž,Kovář,Šimek,Konečný,Malý,Holub,Štěpánek,Kadlec,Dušek,Richter,Šťastný,Žák,';
DECLARE firsts VARCHAR(300) = 'Jan,Petr,Josef,Pavel,Martin,Jiří,Tomáš,Jaroslav,Miroslav,Zdeněk,Václav,Michal,František,Karel,Milan,Lukáš,';
DECLARE farms VARCHAR(600) = 'Agro Lhota,Bio Farma,Cerhovice,Dolní Dvůr,Ekofarma,Farma Hora,Háj,Horní Ves,Chlum,Jasenná,Kopanina,Lipová,Mlýn,Nová Ves,Olešnice,Podhradí,Račice,Sedlec,Šebetov,Trnava,Újezd,Velká Bíteš,Vranov,Zábřeh,Zlatá Hora,Žďár,Chov Brno,Dvůr Kounice,Statek Oslavany,ZD Ivančice,';
DECLARE species VARCHAR(100) = 'skot,ovce,kozy,prasata,';
DECLARE s VARCHAR(40);
DECLARE f VARCHAR(40);
DECLARE m VARCHAR(40);
DECLARE d VARCHAR(40);
DECLARE pos INTEGER;
DECLARE k INTEGER;
DECLARE r INTEGER;
DECLARE c INTEGER;
DECLARE issued TIMESTAMP;
BEGIN
  WHILE (i < %2) DO BEGIN
    k = MOD(i * 7, 40); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', surnames, pos) + 1; k = k - 1; END
    s = SUBSTRING(surnames FROM pos FOR POSITION(',', surnames, pos) - pos);
    k = MOD(i / 3, 16); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', firsts, pos) + 1; k = k - 1; END
    f = SUBSTRING(firsts FROM pos FOR POSITION(',', firsts, pos) - pos);
    k = MOD(i * 11, 30); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', farms, pos) + 1; k = k - 1; END
    m = SUBSTRING(farms FROM pos FOR POSITION(',', farms, pos) - pos);
    k = MOD(i, 4); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', species, pos) + 1; k = k - 1; END
    d = SUBSTRING(species FROM pos FOR POSITION(',', species, pos) - pos);
    r = 2002 + i / 4000;
    c = MOD(i, 4000) + 1;
    issued = DATEADD(2 * :c HOUR TO CAST(r || '-01-01 00:00:00' AS TIMESTAMP));
    INSERT INTO osvedceni (rok, cislo, typ, datum, odjezd, platnost, majitel, pacient, P1, P4, P9, P11, P12, P13)
      VALUES (:r, :c, IIF(MOD(:i, 50) = 0, 1, 2), :issued, TIMESTAMP '1899-12-30 00:00:00',
              DATEADD(3 DAY TO :issued), 1, 1, :f || ' ' || :s, :m, BIN_SHL(1, MOD(:i, 9)), '',
              1 + MOD(:i, 30), :d);
    i = i + 1;
  END
END)";

// %1 received invoices of the suppliers 90001 to 90020 over the ten years up to 31.12.2026.
const char* const kGenerateReceivedInvoices = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE d DATE;
DECLARE a DOUBLE PRECISION;
BEGIN
  WHILE (i < 20) DO BEGIN
    IF (NOT EXISTS (SELECT 1 FROM dodavatele WHERE ID = 90001 + :i)) THEN
      INSERT INTO dodavatele (ID, nazev, adresa1) VALUES (90001 + :i, 'Dodavatel ' || (90001 + :i), 'Brno');
    i = i + 1;
  END
  i = 0;
  WHILE (i < %1) DO BEGIN
    d = DATEADD(-MOD(:i * 7, 3652) DAY TO DATE '2026-12-31');
    a = 100 + MOD(:i * 13, 20000) + 0.5;
    INSERT INTO pfaktury (vystaveno, splatno, zdaneno, uhrazeno, dodavatel, cfaktury, text, uhrada, zaklad5, zaklad22,
                          dan5, dan22, pozn, userid)
      VALUES (:d, DATEADD(14 DAY TO :d), :d, IIF(MOD(:i, 3) = 0, DATE '1900-01-01', DATEADD(10 DAY TO :d)),
              90001 + MOD(:i, 20), 'F' || LPAD(CAST(:i AS VARCHAR(10)), 9, '0'), 'Léky a krmiva ' || MOD(:i, 50),
              :a, 0, ROUND(:a / 1.21, 2), 0, :a - ROUND(:a / 1.21, 2), '', 1);
    i = i + 1;
  END
END)";

// The cash book: %1 rows.
// Appointments %1 to %2 (see GenerateAppointments).
const char* const kGenerateAppointments = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = %1;
BEGIN
  WHILE (i < %2) DO BEGIN
    INSERT INTO schedule (datum, nacas, pracoviste, text, majitel, pacient, pripad, navsteva, ceka)
      VALUES (DATEADD(:i * 21 / 2 MINUTE TO TIMESTAMP '2017-01-01 08:00:00'), IIF(MOD(:i, 3) = 0, 0, 1),
              IIF(MOD(:i, 50) = 0, 11, 1 + MOD(:i, 10)), 'objednávka ' || :i, MOD(:i, 7), MOD(:i, 7), 0, 0,
              IIF(MOD(:i, 20) = 0, 1, 0));
    i = i + 1;
  END
END)";

// One row about every 10.5 minutes: the whole-number division gives offsets of 0, 10, 21 and 31
// minutes. Every fifth row (i = 4, 9, ...) is an expense and the others are income: i = 4 spends
// 54, i = 5 brings in 105. Every tenth row has `trzba` and `fromid` set to 1; these always fall on
// income rows, because a multiple of ten is never 4 modulo 5.
const char* const kGenerateCashBook = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  WHILE (i < %1) DO BEGIN
    INSERT INTO pokladna (datum, polozka, prijem, vydaj, trzba, fromid, userid)
      VALUES (DATEADD(:i * 21 / 2 MINUTE TO TIMESTAMP '2016-01-01 08:00:00'), 'položka ' || :i,
              IIF(MOD(:i, 5) = 4, 0, 100 + MOD(:i, 900)), IIF(MOD(:i, 5) = 4, 50 + MOD(:i, 300), 0),
              IIF(MOD(:i, 10) = 0, 1, 0), IIF(MOD(:i, 10) = 0, 1, 0), 1);
    i = i + 1;
  END
END)";

// Client advances: %1 of them, paid by the owners 1 to %2.
const char* const kGenerateAdvances = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE d TIMESTAMP;
BEGIN
  WHILE (i < %1) DO BEGIN
    d = DATEADD(:i * 102 MINUTE TO TIMESTAMP '2007-01-01 08:00:00');
    INSERT INTO zalohy (datum, majitel, zaloha, vracena, forma, userid, vratil)
      VALUES (:d, 1 + MOD(:i * 7919, %2), 500 + MOD(:i, 50) * 100,
              IIF(MOD(:i, 2) = 0, DATEADD(30 DAY TO :d), TIMESTAMP '1899-12-30 00:00:00'),
              IIF(MOD(:i, 7) = 0, 1, 0), 1, IIF(MOD(:i, 2) = 0, 'bench', ''));
    i = i + 1;
  END
END)";

// The pictures of the practice's animals, one every 35 minutes from 2006.
const char* const kImageRow =
    R"(INSERT INTO obrazky (pripad, navsteva, pacient, datum, typ, nazev, soubor, dicom)
      VALUES (0, 0, :p, DATEADD(35 * :i MINUTE TO TIMESTAMP '2006-01-01 08:00:00'), MOD(:i, 5),
              'snímek ' || MOD(:i, 997), IIF(MOD(:i, 50) = 0, '', 'C:\Obrazky\' || :i || '.jpg'),
              IIF(MOD(:i, 50) = 0, LPAD(:i, 7, '0'), ''));)";

// X-ray records numbered 1, 2, … one every 131 minutes from 2001 (100,000 span twenty-five years),
// of the patients in turn with their owners, taken by the first user.
const char* const kXrayRow =
    R"(INSERT INTO skiagrafie (id, studie, datum, majitel, pacient, pripad, dg, krajina, nalez, pocet, druhRTG,
                            rozmer, clona, kv, mas, ma, ohnisko, folie, pritomni, provedl)
      VALUES (:i + 1, 0, CAST(DATEADD(131 * :i MINUTE TO TIMESTAMP '2001-01-01 08:00:00') AS DATE), :o, :p,
              NULL, 'diagnóza ' || MOD(:i, 389), 'krajina ' || MOD(:i, 31), 'bez nálezu', 1,
              'přístroj ' || MOD(:i, 3), '30x40', '', 70, 12, 200, 100, '', '', :u);)";

// One vaccination per animal and year for the %2 years ending with %1: 2025 and 3 cover 2023 to
// 2025, so 1,000 animals get 3,000 rows. The day depends on the animal alone: id 10 gives MOD(370,
// 365) = 5, the sixth of January each year. The offset is at most 364 days, so a date never slips
// into the next year. The vaccine's name changes from year to year.
const char* const kGenerateVaccinations = R"(EXECUTE BLOCK AS
DECLARE p INTEGER;
DECLARE y INTEGER;
DECLARE d TIMESTAMP;
BEGIN
  FOR SELECT id FROM pacient INTO :p DO BEGIN
    y = %1 - %2 + 1;
    WHILE (y <= %1) DO BEGIN
      d = DATEADD(MOD(:p * 37, 365) DAY TO CAST(:y || '-01-01 10:00:00' AS TIMESTAMP));
      INSERT INTO ockovani (datum, pacient, popis, exp, pozvat, katpozv)
        VALUES (:d, :p, 'vakcína ' || MOD(:p + :y, 5), DATEADD(1 YEAR TO :d), 1, 1);
      y = y + 1;
    END
  END
END)";

// The numbers are the kind's letter and the document's counter: unique whatever the count.
const char* const kGenerateJournalDocuments = R"(EXECUTE BLOCK AS
DECLARE i INTEGER;
DECLARE d TIMESTAMP;
DECLARE t VARCHAR(1);
DECLARE n VARCHAR(12);
BEGIN
  SELECT COUNT(*) FROM uhrady INTO :i;
  IF (NOT EXISTS (SELECT 1 FROM ovs WHERE id = 1)) THEN
    INSERT INTO ovs (id, a1, a2) VALUES (1, 'KVS Brno', 'Hudcova 56');
  WHILE (i < %1) DO BEGIN
    d = DATEADD(:i * 315 SECOND TO TIMESTAMP '2022-01-01 07:00:00');
    t = DECODE(MOD(:i, 3), 0, 'F', 1, 'S', 'P');
    n = t || LPAD(CAST(:i AS VARCHAR(9)), 9, '0');
    INSERT INTO uhrady (doklad, typ, forma, datum1, datum2, datum3, cas, majitel, pacient, userID, zaloha,
                        zaklad, cdph, kuhrade, uhrada, DPHL, DPHH, kurs, sleva, uhrazeno, platistat, platce, pid, GE)
      VALUES (:n, :t, DECODE(MOD(:i, 4), 1, 'převodem', 2, 'kartou', 'hotově'), CAST(:d AS DATE),
              CAST(:d AS DATE), CAST(:d AS DATE), :d, 1 + MOD(:i * 7919, %2), 1 + MOD(:i * 104729, %3), 1, 0,
              100 + MOD(:i, 900), IIF(:t = 'S', 0, 21), 121 + MOD(:i, 900), 121 + MOD(:i, 900),
              IIF(:t = 'S', 0, 12), IIF(:t = 'S', 0, 21), 0, 0, MOD(:i, 2), IIF(MOD(:i, 5) = 0, '1', '0'),
              IIF(MOD(:i, 5) = 0, 1, 0), '', 0);
    IF (t = 'P') THEN BEGIN
      INSERT INTO prodejky (doklad, majitel, datum, nazev, pocet, cena, sklad, idsklad, odepsano)
        VALUES (:n, 1, :d, 'Granule', 2, 45.5, 0, 0, 0);
      INSERT INTO prodejky (doklad, majitel, datum, nazev, pocet, cena, sklad, idsklad, odepsano)
        VALUES (:n, 1, :d, 'Obojek', 1, 150, 0, 0, 0);
    END
    i = i + 1;
  END
END)";

// Received delivery items %1 up to %2 (see GenerateReceivedDeliveries).
const char* const kGenerateReceivedDeliveries = R"(EXECUTE BLOCK AS
DECLARE i INTEGER = %1;
DECLARE d INTEGER;
DECLARE words VARCHAR(300) = 'Amoxicilin,Betadine,Cefalexin,Dexamethason,Enrofloxacin,Furosemid,Gentamicin,Heparin,Ivermektin,Ketamin,Meloxikam,Omeprazol,Prednison,Šampon,Žaludeční,';
DECLARE w VARCHAR(40);
DECLARE pos INTEGER;
DECLARE k INTEGER;
BEGIN
  k = 11;
  WHILE (k <= 30) DO BEGIN
    UPDATE OR INSERT INTO dodavatele (id, nazev) VALUES (:k, 'Dodavatel ' || :k) MATCHING (id);
    k = k + 1;
  END
  WHILE (i < %2) DO BEGIN
    d = i / 8;
    k = MOD(i, 15); pos = 1;
    WHILE (k > 0) DO BEGIN pos = POSITION(',', words, pos) + 1; k = k - 1; END
    w = SUBSTRING(words FROM pos FOR POSITION(',', words, pos) - pos);
    INSERT INTO dodavky (datum, sklad, dodavatel, koddod, nazev, exp, sarze, dodavka, cena, cenasdph, dph, baleni,
                         doklad, skladid, pocjedn, pozn)
      VALUES (DATEADD(210 * :d MINUTE TO TIMESTAMP '2006-01-01 08:00:00'), IIF(MOD(:d, 5) = 4, 9, MOD(:d, 5)),
              11 + MOD(:d, 20), 'K' || MOD(:i, 900), :w || ' ' || (10 * MOD(:i / 15, 40) + 5) || ' mg',
              DATEADD(MOD(:i, 700) DAY TO DATE '2026-01-01'), 'S' || MOD(:i, 97), 1 + MOD(:i, 5), 10 + MOD(:i, 90),
              (10 + MOD(:i, 90)) * 1.21, 21, 'bal', 'DL' || LPAD(:d, 6, '0'), 1 + MOD(:i, 2000), 1 + MOD(:i, 10), '');
    i = i + 1;
  END
END)";

// Farm herds %1 of the farm reports (see GenerateFarms); %2 is their year.
const char* const kGenerateFarms = R"(EXECUTE BLOCK AS
DECLARE farms VARCHAR(600) = 'Agro Lhota,Bio Farma,Cerhovice,Dolní Dvůr,Ekofarma,Farma Hora,Háj,Horní Ves,Chlum,Jasenná,Kopanina,Lipová,Mlýn,Nová Ves,Olešnice,Podhradí,Račice,Sedlec,Šebetov,Trnava,Újezd,Velká Bíteš,Vranov,Zábřeh,Zlatá Hora,Žďár,Chov Brno,Dvůr Kounice,Statek Oslavany,ZD Ivančice,';
DECLARE f VARCHAR(40);
DECLARE st VARCHAR(20);
DECLARE i INTEGER = 0;
DECLARE j INTEGER;
DECLARE pos INTEGER;
DECLARE k INTEGER;
DECLARE base INTEGER;
DECLARE cbase INTEGER;
DECLARE owners INTEGER;
DECLARE m INTEGER;
DECLARE p INTEGER;
DECLARE c INTEGER;
DECLARE v INTEGER;
DECLARE d TIMESTAMP;
BEGIN
  SELECT COALESCE(MAX(id), 0) FROM pacient INTO :base;
  SELECT COALESCE(MAX(id), 0) FROM pripady INTO :cbase;
  SELECT COALESCE(MAX(id), 1) FROM majitel INTO :owners;
  WHILE (i < %1) DO BEGIN
    m = 1 + MOD((:i / 3) * 7919, :owners);
    p = :base + 1 + :i;
    c = :cbase + 1 + :i;
    j = MOD(:i, 30); pos = 1;
    WHILE (j > 0) DO BEGIN pos = POSITION(',', farms, pos) + 1; j = j - 1; END
    f = SUBSTRING(farms FROM pos FOR POSITION(',', farms, pos) - pos);
    st = 'Stáj ' || (1 + MOD(:i, 3));
    INSERT INTO pacient (id, majitel, druh, rasa, jmeno, dt_nar, dead, prodano)
      VALUES (:p, :m, 'chov', :f, :st, DATE '2015-01-01', 0, 0);
    INSERT INTO chovy (majitel, pacient, farma, kodstaj, staj, kodKU, jmenoKU, druh1, pocet1, druh2, pocet2)
      VALUES (:m, :p, :f, 'CZ' || MOD(:i, 99999), :st, '6' || LPAD(MOD(:i, 99999), 5, '0'),
              'Katastr ' || MOD(:i, 50), 'skot', 20 + MOD(:i, 200), IIF(MOD(:i, 2) = 0, 'ovce', ''),
              IIF(MOD(:i, 2) = 0, 10, 0));
    INSERT INTO pripady (id, pacient, majitel, typ, nazev, otevreno, uzavreno, zavreno, referent, ident)
      VALUES (:c, :p, :m, 'S', 'Státní zakázka', DATE '%2-01-01', '', 0, '', 'S/' || :i);
    k = 0;
    WHILE (k < 12) DO BEGIN
      d = DATEADD(MOD(:i, 15) DAY TO DATEADD(:k MONTH TO TIMESTAMP '%2-01-10 09:00:00'));
      INSERT INTO navsteva (Majitel, Pacient, pripad, Datum, Vaha, zaznam, userID, c_vykony, c_leky, c_pzt,
                            c_celkem)
        VALUES (:m, :p, :c, :d, IIF(MOD(:k, 4) = 3, 1, 0), 'Kontrola stáda ' || :k, 1, 550, 240, 20, 810)
        RETURNING id INTO :v;
      INSERT INTO vykony (pripad, navsteva, majitel, pacient, datum, nazev, kod, pocet, cena, dph, celkem, doklad,
                          userID, kus)
        VALUES (:c, :v, :m, :p, :d, 'vyšetření stáda', 'S01', 2, 200, 21, 400, '', 1, '');
      INSERT INTO vykony (pripad, navsteva, majitel, pacient, datum, nazev, kod, pocet, cena, dph, celkem, doklad,
                          userID, kus)
        VALUES (:c, :v, :m, :p, :d, 'cestovné', '', 1, 150, 21, 150, '', 1, '');
      INSERT INTO leky (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, celkem, recept, doklad, dph,
                        userID, nakup, sklad, idsklad, kus, klasid)
        VALUES (:c, :v, :m, :p, :d, 'Ivermektin', 3, 80, 240, 'N', '', 12, 1, 0, 0, 0, '', 0);
      INSERT INTO pzt (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, celkem, doklad, dph, sklad,
                       idsklad, userID, kus, nakup, klasid)
        VALUES (:c, :v, :m, :p, :d, 'jehla', 10, 2, 20, '', 21, 0, 0, 1, '', 0, 0);
      k = k + 1;
    END
    i = i + 1;
  END
END)";

}  // namespace

// Tops the journal up to `count` documents: the block starts at the number of rows already in
// `uhrady`, whoever wrote them, and does nothing if there are enough. Kinds rotate F, S, P, so
// document 4 is S000000004, and each P document also gets two sale lines. Owners and animals are
// picked as ids from 1 to the given numbers, so those ids should exist.
bool GenerateJournalDocuments(Database& db, int count, int owners, int patients, QString* error) {
    // Each `arg` fills the lowest marker left, so the order of the calls must follow %1, %2, %3.
    // The lower bound of 1 keeps MOD from dividing by zero.
    return db.executeRaw(QString::fromUtf8(kGenerateJournalDocuments)
                             .arg(count)
                             .arg(std::max(owners, 1))
                             .arg(std::max(patients, 1)),
                         error);
}

// Appends `count` invoices on each call, numbered from 0 every time, so a second call repeats the
// same invoice numbers. Suppliers are inserted only where their id is missing. The tax is the
// gross amount less the rounded base, so the two always add up: 100.50 splits into 83.06 and
// 17.44.
bool GenerateReceivedInvoices(Database& db, int count, QString* error) {
    return db.executeRaw(QString::fromUtf8(kGenerateReceivedInvoices).arg(count), error);
}

bool GenerateCashBook(Database& db, int rows, QString* error) {
    return db.executeRaw(QString::fromUtf8(kGenerateCashBook).arg(rows), error);
}

// Appends advances of 500 to 5,400, 102 minutes apart. Those with an even counter are returned
// after 30 days by 'bench'; the odd ones keep the zero date and an empty `vratil`. The lower bound
// on `owners` protects the MOD that picks the payer.
bool GenerateAdvances(Database& db, int count, int owners, QString* error) {
    return db.executeRaw(QString::fromUtf8(kGenerateAdvances).arg(count).arg(std::max(owners, 1)), error);
}

// Writes owners, animals and cases with explicit ids from 1, so it is meant for a database that
// has none yet. Each level is spread over the one before by MOD, so a size of 0 fails if a later
// level has rows. A case repeats the formula that gave its animal an owner; the two must stay the
// same, or cases would name a wrong owner. Owner 17 (i = 16) is Jan Dvořáková: stem 16 / 15 = 1,
// ending 1, first name 0.
bool GeneratePracticeRows(Database& db, const PracticeSize& size, QString* error) {
    if (!db.executeRaw(QString::fromUtf8(kGenerateClients)
                           .arg(size.owners)
                           .arg(size.patients)
                           .arg(size.cases)
                           .arg(size.visits),
                       error))
        return false;
    // Lines are written last because they are made from the visits.
    return !size.itemLines || GenerateItemLines(db, error);
}

// Gives every visit three item lines and bills those dated in `year`; the rest stay with an empty
// number. Visit 4 has 1 + MOD(4, 3) = 2 procedures: 600 + 120 + 50 = 770, tax 150.90, rounded to
// 921 to pay. The third bill of 2024 is paid by card and becomes K24000003; every fiftieth starts
// with D instead. Nothing checks for earlier lines or bills here, so the caller must.
bool GenerateAccountingYear(Database& db, int year, QString* error) {
    // The second value is padded to two digits, since it becomes part of the document number: 2005
    // gives 05, not 5.
    return db.executeRaw(QString::fromUtf8(kGenerateAccountingYear)
                             .arg(year)
                             .arg(QString::number(year % 100).rightJustified(2, u'0')),
                         error);
}

// Puts every fortieth owner into debt by 100 to 999: owner 40 owes 140, owner 920 owes 120. Owners
// whose credit is already negative are passed over, so a repeated call changes nothing.
bool GenerateDebtors(Database& db, QString* error) {
    return db.executeRaw(
        QStringLiteral("UPDATE majitel SET kredit = -(100 + MOD(id, 900)) WHERE MOD(id, 40) = 0 "
                       "AND (kredit >= 0 OR kredit IS NULL)"),
        error);
}

// Works only while `chovy` is empty; any herd present counts as done, whatever number or year is
// asked for. Each herd adds an animal, a case and twelve monthly visits of four lines, so 500
// herds make 6,000 visits and 24,000 lines. New ids continue after the highest animal and case,
// and three herds in a row share an owner. The visit total of 810 is the sum of its lines: 400 +
// 150 + 240 + 20.
bool GenerateFarms(Database& db, int herds, int year, QString* error) {
    const auto have = CountRows(db, "chovy", error);
    return have &&
           (*have > 0 || db.executeRaw(QString::fromUtf8(kGenerateFarms).arg(herds).arg(year), error));
}

// Marks every tenth case with one of thirty referrers: case 10 gets number 2, case 300 gets number
// 1, because MOD(30, 30) is 0.
bool GenerateReferrers(Database& db, QString* error) {
    const auto referred =
        db.selectFirst(Sql(QStringLiteral("SELECT FIRST 1 id FROM pripady WHERE referent <> ''")));
    // The lookup has three outcomes: it failed, which is reported here; it found a referred case,
    // which means the work is done; or it found none, and the update below runs.
    if (!referred) {
        if (error)
            *error = QStringLiteral("cannot look for the referred cases");
        return false;
    }
    return *referred ||
           db.executeRaw(
               QStringLiteral("UPDATE pripady SET referent = 'MVDr. Referent ' || (1 + MOD(id / 10, 30)) "
                              "WHERE MOD(id, 10) = 0"),
               error);
}

// A single animal with `lyss` filled stands for the whole set of marks and stops the work. Every
// third animal gets `cipovan`, every fifth `vydan` and every seventh `lyss`, so animal 105 gets
// all three, while the others keep what they have. Every 250th visit is rated 2 or 3 in turn:
// visit 250 gets 3, visit 500 gets 2.
bool GenerateRegistryMarks(Database& db, QString* error) {
    const auto marked =
        db.selectFirst(Sql(QStringLiteral("SELECT FIRST 1 id FROM pacient WHERE lyss <> ''")));
    if (!marked) {
        if (error)
            *error = QStringLiteral("cannot look for the register's marks");
        return false;
    }
    return *marked ||
           (db.executeRaw(
                QStringLiteral(
                    "UPDATE pacient SET "
                    "cipovan = IIF(MOD(id, 3) = 0, DATEADD(-MOD(id * 13, 3000) DAY TO TIMESTAMP '2024-01-01 "
                    "10:00:00'), "
                    "cipovan), "
                    "vydan = IIF(MOD(id, 5) = 0, DATEADD(-MOD(id * 17, 3000) DAY TO TIMESTAMP '2024-01-01 "
                    "00:00:00'), "
                    "vydan), "
                    "lyss = IIF(MOD(id, 7) = 0, 'L' || LPAD(CAST(id AS VARCHAR(10)), 8, '0'), lyss)"),
                error) &&
            db.executeRaw(
                QStringLiteral("UPDATE navsteva SET hodnoceni = 2 + MOD(id / 250, 2) WHERE MOD(id, 250) = 0"),
                error));
}

// The table name goes straight into the SQL text, so pass only names written in the code. `error`
// may be null; a failed count is nullopt, which callers must keep apart from a count of 0.
std::optional<int> CountRows(Database& db, const char* table, QString* error) {
    const auto have = db.selectFirst(Sql(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)));
    if (have && *have)
        return (*have)->value(0).toInt();
    if (error)
        *error = QStringLiteral("cannot count the rows of ") + QLatin1String(table);
    return std::nullopt;
}

// The rows already there are taken to be numbers 0 to n - 1 of the same block, so the block goes
// on at %1 = n and stops before %2 = count. With 300 rows and a count of 1,000 it writes 300 to
// 999; with enough rows it succeeds without touching the table. It never removes any.
bool GenerateUpTo(Database& db, const char* table, const QString& block, int count, QString* error) {
    const auto from = CountRows(db, table, error);
    return from && (*from >= count || db.executeRaw(QString(block).arg(*from).arg(count), error));
}

// Wraps one INSERT into a loop that hands it the counter `:i`, an animal `:p` and its owner `:o`.
// %1 and %2 stay in the result for GenerateUpTo to fill, so `row` must hold no such markers of its
// own, and it must end with its semicolon. Animal ids must run without gaps from the lowest. As
// 7919 is prime, the steps reach every animal unless their number is a multiple of it: of 1,000
// animals from id 1, i = 2 takes 839.
QString OverAnimals(const QString& row, const QString& declarations, const QString& before) {
    return QStringLiteral(
               "EXECUTE BLOCK AS\n"
               "DECLARE i INTEGER = %1;\n"
               "DECLARE patients INTEGER;\n"
               "DECLARE first_patient INTEGER;\n"
               "DECLARE p INTEGER;\n"
               "DECLARE o INTEGER;\n") +
           declarations +
           QStringLiteral(
               "\nBEGIN\n"
               "  SELECT COUNT(*), MIN(id) FROM pacient INTO :patients, :first_patient;\n  ") +
           before +
           QStringLiteral(
               "\n  WHILE (i < %2) DO BEGIN\n"
               "    p = :first_patient + MOD(:i * 7919, :patients);\n"
               "    SELECT majitel FROM pacient WHERE id = :p INTO :o;\n    ") +
           row + QStringLiteral("\n    i = i + 1;\n  END\nEND");
}

// Adds its four lines to every visit, whether or not it has some already, so callers check first.
// Visit 42 is billed as B00000042 and its lines come to 300 + 50 + 120 + 50 = 520.
bool GenerateItemLines(Database& db, QString* error) {
    return db.executeRaw(QString::fromUtf8(kGenerateItemLines), error);
}

// In the generated practice an open hospital case comes once in fifteen, at ids 13, 28, 43 and so
// on. With `open` = 2 the limit is 28, and case 43 and all later ones are closed.
bool GenerateWard(Database& db, int open, QString* error) {
    // The open hospital cases beyond the first `open` (by id) are closed; the patients of those left
    // get a location and a patient number.
    const auto last = db.selectFirst(Sql(
        QStringLiteral("SELECT MAX(id) FROM (SELECT FIRST %1 id FROM pripady WHERE typ = 'H' AND zavreno = 0 "
                       "ORDER BY id)")
            .arg(open)));
    if (!last || !*last) {
        if (error)
            *error = QStringLiteral("cannot find the open hospital cases");
        return false;
    }
    // MAX over no rows still returns a row, holding NULL, which reads as 0. So `open` = 0 closes
    // every open hospital case, and a practice without any is left as it is.
    const qint64 lastOpen = (*last)->value(0).toLongLong();
    // Closing comes first, because the second statement finds its patients by the cases still
    // open. Patient 85 is put in box 5.
    return db.executeRaw(
               QStringLiteral("UPDATE pripady SET zavreno = 1, uzavreno = '01.01.2024' WHERE typ = 'H' "
                              "AND zavreno = 0 AND id > %1")
                   .arg(lastOpen),
               error) &&
           db.executeRaw(
               QStringLiteral("UPDATE pacient SET umisteni = 'box ' || MOD(id, 40), RFID_I = id WHERE id IN "
                              "(SELECT pacient FROM pripady WHERE typ = 'H' AND zavreno = 0)"),
               error);
}

// A top-up reaches further into the past, since each number lies 15 minutes before the one below
// it. Number 31 is "Betadine 25 mg": word MOD(31, 15) = 1, strength 10 x 2 + 5. The store number 4
// is written as 9.
bool GenerateWriteOffs(Database& db, int count, QString* error) {
    return GenerateUpTo(db, "odpisy", kGenerateWriteOffs, count, error);
}

// Eight items make one delivery and share its date, store and supplier: item 17 belongs to
// delivery 2, DL000002, from supplier 13. A top-up from 12 rows first completes delivery 1.
// Suppliers 11 to 30 are written before the items, and existing ones with these ids are renamed.
bool GenerateReceivedDeliveries(Database& db, int count, QString* error) {
    return GenerateUpTo(db, "dodavky", kGenerateReceivedDeliveries, count, error);
}

// Every fiftieth picture has no file name but a seven-digit `dicom` value instead: number 100 gets
// 0000100, number 101 a file name.
bool GenerateImages(Database& db, int count, QString* error) {
    return GenerateUpTo(db, "obrazky", OverAnimals(QString::fromUtf8(kImageRow)), count, error);
}

// The row needs a user besides the animal and its owner, so `u` is declared and read once before
// the loop. Records take the explicit id i + 1, so a top-up relies on the existing ones being
// numbered from 1 without gaps.
bool GenerateXrays(Database& db, int count, QString* error) {
    return GenerateUpTo(db, "skiagrafie",
                        OverAnimals(QString::fromUtf8(kXrayRow), QStringLiteral("DECLARE u INTEGER;"),
                                    QStringLiteral("SELECT MIN(id) FROM users INTO :u;")),
                        count, error);
}

// Each year from 2002 takes 4,000 certificates, numbered from 1: i = 4001 is number 2 of 2003.
// They are issued two hours apart, and 4,000 of them take 8,000 hours, about 333 days, so the date
// stays within the year of the number.
bool GenerateCertificates(Database& db, int count, QString* error) {
    return GenerateUpTo(db, "osvedceni", kGenerateCertificates, count, error);
}

// Appointments follow about every 10.5 minutes over workplaces 1 to 10, with every fiftieth at 11.
bool GenerateAppointments(Database& db, int count, QString* error) {
    return GenerateUpTo(db, "schedule", kGenerateAppointments, count, error);
}

// Any vaccination present counts as done, even if other years are asked for. After such a bulk
// insert the index statistics are counted anew, because the engine plans its queries by them.
bool GenerateVaccinations(Database& db, int lastYear, int years, QString* error) {
    const auto have = CountRows(db, "ockovani", error);
    return have &&
           (*have > 0 ||
            (db.executeRaw(QString::fromUtf8(kGenerateVaccinations).arg(lastYear).arg(years), error) &&
             RefreshIndexStatistics(db, nullptr, error)));
}

// Writes suppliers 1 to `count`, renaming those that exist, before any card refers to them. Only
// cards with supplier 0, as the generator leaves them, are assigned: with 20 suppliers card 45
// gets number 6. `count` must be above 0, since it is the divisor in MOD.
bool GenerateStockSuppliers(Database& db, int count, QString* error) {
    const QString suppliers = QStringLiteral(
        "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= %1) DO BEGIN "
        "UPDATE OR INSERT INTO dodavatele (ID, nazev) VALUES (:i, 'Dodavatel ' || :i) MATCHING (ID); "
        "i = i + 1; END END");
    return db.executeRaw(suppliers.arg(count), error) &&
           db.executeRaw(
               QStringLiteral("UPDATE sklad SET dodavatel = 1 + MOD(id, %1) WHERE dodavatel = 0").arg(count),
               error);
}

// A constructor returns no result, so failures are printed to stderr and leave `ready` unset;
// check it before using the session.
GeneratedPractice::GeneratedPractice(const QString& folder, const PracticeSize& size)
    : paths(folder), session(db, ui, clock, paths) {
    QDir().mkpath(paths.dataFolder());
    QDir().mkpath(paths.tempFolder());
    // Taken before the database is created, because the later steps need to know whether this run
    // found the file or made it.
    const bool exists = QFile::exists(paths.dataFolder() + QLatin1String(Paths::kDatabaseFileName));
    QString error;
    QElapsedTimer timer;
    timer.start();
    if (!exists) {
        std::fprintf(stderr, "Generating the practice in %s ...\n", qPrintable(paths.home()));
        if (!CreatePracticeDatabase(db, paths.dataFolder(), DatabaseLogin{}, QStringLiteral("bench"),
                                    &error) ||
            !GeneratePracticeRows(db, size, &error)) {
            std::fprintf(stderr, "cannot generate the practice: %s\n", qPrintable(error));
            // The database is closed first so that its file can be deleted. The folder must go,
            // because a half-filled database would be taken for a complete one at the next run.
            // Everything under the home folder goes with it, so keep nothing else there.
            db.close();
            QDir(paths.home()).removeRecursively();
            return;
        }
        // Closed so that a new practice and a kept one are both opened by the same call below.
        db.close();
    }
    if (!OpenPracticeDatabase(db, paths.dataFolder(), DatabaseLogin{}, nullptr)) {
        std::fprintf(stderr, "cannot open the practice: %s\n", qPrintable(db.lastOpenError()));
        return;
    }
    InstallSqlErrorReporting(session);
    const auto cards = db.selectFirst(Sql(QStringLiteral("SELECT COUNT(*) FROM sklad")));
    const int have = cards && *cards ? (*cards)->value(0).toInt() : 0;
    // Cards are only added, never taken away: with 300 present and 1,000 asked for, numbers 300 to
    // 999 are written. Card 16 is "Betadine 16 mg".
    if (have < size.stockCards) {
        std::fprintf(stderr, "Adding %d stock cards ...\n", size.stockCards - have);
        if (!db.executeRaw(QString::fromUtf8(kGenerateStockCards).arg(have).arg(size.stockCards), &error)) {
            std::fprintf(stderr, "cannot add the stock cards: %s\n", qPrintable(error));
            return;
        }
    }
    bool notesAdded = false;
    if (size.deliveryNotes) {
        const auto noted =
            db.selectFirst(Sql(QStringLiteral("SELECT FIRST 1 id FROM navsteva WHERE dodak <> ''")));
        // Notes are added only when the lookup worked and found none. Even-numbered visits get
        // one, and those divisible by four also a bill: visit 4 is billed as F00000004, visit 6
        // stays unbilled.
        if (noted && !*noted) {
            std::fprintf(stderr, "Adding delivery notes ...\n");
            if (!db.executeRaw(QString::fromUtf8(kGenerateDeliveryNotes), &error)) {
                std::fprintf(stderr, "cannot add the delivery notes: %s\n", qPrintable(error));
                return;
            }
            notesAdded = true;
        }
    }
    bool linesAdded = false;
    // A new practice already got its lines from GeneratePracticeRows; only a kept one can lack
    // them, for instance when it was generated without.
    if (exists && size.itemLines) {
        const auto lines = db.selectFirst(Sql(QStringLiteral("SELECT FIRST 1 cis FROM vykony")));
        if (lines && !*lines) {
            std::fprintf(stderr, "Adding the visits' item lines ...\n");
            if (!GenerateItemLines(db, &error)) {
                std::fprintf(stderr, "cannot add the item lines: %s\n", qPrintable(error));
                return;
            }
            linesAdded = true;
        }
    }
    bool yearAdded = false;
    // A year of 0 asks for no accounting. Any row in `uhrady` counts as done, so another year
    // needs a new folder. This runs after the delivery notes and overwrites the bill number and
    // total they gave to visits.
    if (size.accountingYear > 0) {
        const auto billed = db.selectFirst(Sql(QStringLiteral("SELECT FIRST 1 id FROM uhrady")));
        if (billed && !*billed) {
            std::fprintf(stderr, "Adding the accounting year %d ...\n", size.accountingYear);
            if (!GenerateAccountingYear(db, size.accountingYear, &error)) {
                std::fprintf(stderr, "cannot add the accounting year: %s\n", qPrintable(error));
                return;
            }
            yearAdded = true;
        }
    }
    const bool added = !exists || have < size.stockCards || notesAdded || linesAdded || yearAdded;
    // The engine plans by the index statistics, as at a practice whose program counts them weekly.
    const auto due = ClaimIndexStatisticsRefresh(db, QDateTime::currentDateTime());
    // Rows added in this run call for a refresh at once; otherwise it is done only when the claim
    // above says it is due, and a failed claim counts as not due.
    if (added || (due && *due)) {
        std::fprintf(stderr, "Counting the index statistics ...\n");
        if (!RefreshIndexStatistics(db, nullptr, &error)) {
            std::fprintf(stderr, "cannot count the index statistics: %s\n", qPrintable(error));
            return;
        }
    }
    if (added)
        std::fprintf(stderr, "... generated in %lld s\n", timer.elapsed() / 1000);
    // Reached only when no step above has returned early.
    ready = true;
}

// KARMO_BENCH_CACHE, when set and not empty, is the whole path and `name` is not appended, so
// benchmarks run with it share one folder.
QString GeneratedPractice::cacheFolder(const QString& name) {
    const QString set = qEnvironmentVariable("KARMO_BENCH_CACHE");
    return set.isEmpty() ? QDir::tempPath() + u'/' + name : set;
}

}  // namespace karmo
