#include "bench/practice_generator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "core/db/database_setup.h"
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

}  // namespace

bool GeneratePracticeRows(Database& db, const PracticeSize& size, QString* error) {
    if (!db.executeRaw(QString::fromUtf8(kGenerateClients)
                           .arg(size.owners)
                           .arg(size.patients)
                           .arg(size.cases)
                           .arg(size.visits),
                       error))
        return false;
    return !size.itemLines || GenerateItemLines(db, error);
}

bool GenerateItemLines(Database& db, QString* error) {
    return db.executeRaw(QString::fromUtf8(kGenerateItemLines), error);
}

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
    const qint64 lastOpen = (*last)->value(0).toLongLong();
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

bool GenerateWriteOffs(Database& db, int count, QString* error) {
    const auto have = db.selectFirst(Sql(QStringLiteral("SELECT COUNT(*) FROM odpisy")));
    if (!have || !*have) {
        if (error)
            *error = QStringLiteral("cannot count the write-offs");
        return false;
    }
    const int from = (*have)->value(0).toInt();
    return from >= count || db.executeRaw(QString::fromUtf8(kGenerateWriteOffs).arg(from).arg(count), error);
}

GeneratedPractice::GeneratedPractice(const QString& folder, const PracticeSize& size)
    : paths(folder), session(db, ui, clock, paths) {
    QDir().mkpath(paths.dataFolder());
    QDir().mkpath(paths.tempFolder());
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
            db.close();
            QDir(paths.home()).removeRecursively();
            return;
        }
        db.close();
    }
    if (!OpenPracticeDatabase(db, paths.dataFolder(), DatabaseLogin{}, nullptr)) {
        std::fprintf(stderr, "cannot open the practice: %s\n", qPrintable(db.lastOpenError()));
        return;
    }
    InstallSqlErrorReporting(session);
    const auto cards = db.selectFirst(Sql(QStringLiteral("SELECT COUNT(*) FROM sklad")));
    const int have = cards && *cards ? (*cards)->value(0).toInt() : 0;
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
    if (!exists || have < size.stockCards || notesAdded || linesAdded)
        std::fprintf(stderr, "... generated in %lld s\n", timer.elapsed() / 1000);
    ready = true;
}

QString GeneratedPractice::cacheFolder(const QString& name) {
    const QString set = qEnvironmentVariable("KARMO_BENCH_CACHE");
    return set.isEmpty() ? QDir::tempPath() + u'/' + name : set;
}

}  // namespace karmo
