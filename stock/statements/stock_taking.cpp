/*
 * Runs the stock-taking of one store and archives its result in the Sklady folder under names made
 * of the store and the day. RunStockTaking leads: after the user's consent and a confirmed period
 * it has the closing statement written and copies it, then makes a text list and a spreadsheet of
 * the cards. The spreadsheet is saved in a task of its own from rows read beforehand, while the
 * calling thread reads and writes the list. Both take their cards from one statement and address
 * its columns by number. A failed step ends the run, and files finished earlier stay.
 */
#include "stock/statements/stock_taking.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <future>
#include <system_error>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "stock/statements/closing_statement.h"
#include "stock/statements/statement_texts.h"

namespace karmo {

namespace {

// A card's expiry of 1.1.1900 (or none at all) means the item does not expire.
bool stockTakingHasExpiry(const QVariant& value) {
    // A NULL expiry converts to an invalid date and so counts as none.
    const QDate date = value.toDate();
    return date.isValid() && date != QDate(1900, 1, 1);
}

// The cards of the store with their suppliers' names; a supplier missing from the register gives an
// empty name, so that the lists add up to the totals of all cards.
Sql stockTakingCards(const QString& storeTable, bool withStockOnly) {
    // The readers below take the columns by number, from 0 for the name to 11 for the units per
    // package, so a new column belongs at the end. The table name goes in as plain text, which is
    // why callers check it with FindStoreTable first. The test `<> 0` keeps cards with negative
    // stock, and the id as last sort key fixes the order of cards equal in name and expiry.
    return Sql(QStringLiteral("SELECT c.nazev, d.nazev, c.koddod, c.sarze, c.exp, c.stav, c.cena, c.prodej, "
                              "c.dph, c.rabat, c.minstav, c.pocjedn, c.id "
                              "FROM %1 c LEFT JOIN dodavatele d ON d.id = c.dodavatel %2"
                              "ORDER BY c.nazev, c.exp, c.id")
                   .arg(storeTable, withStockOnly ? QStringLiteral("WHERE c.stav <> 0 ") : QString()));
}

QString stockTakingFolder(Session& session) {
    return session.paths.file(QStringLiteral("Sklady"));
}

// `text` cut or filled with blanks to `width` characters, as PadRight gives it, appended in place.
void stockTakingAppendPadded(QString& line, const QString& text, int width) {
    // A longer text is cut, since it would shift every column after it: of 15 characters in a
    // column of 12 the first 12 stay.
    if (text.size() >= width) {
        line.append(QStringView(text).left(width));
        return;
    }
    line.append(text);
    line.append(QString(width - text.size(), u' '));
}

// printf's "%<width>.<decimals>f" (FixedPoint), appended in place.
void stockTakingAppendFixed(QString& line, int width, int decimals, double value) {
    // Width 0 asks for the bare number and the blanks are added here: 12.5 in width 8 is "12.50"
    // after three blanks. A number wider than its column is not cut.
    const QString text = FixedPoint(0, decimals, value);
    if (text.size() < width)
        line.append(QString(width - text.size(), u' '));
    line.append(text);
}

// One card of the list: twenty thousand of them are written at a stock-taking, so each line is
// built in one string instead of from a chain of partial ones.
QString stockTakingListLine(const Row& c) {
    QString line;
    // The fields take 143 characters and the ten blanks between them make 153, so a usual line
    // fits without a second allocation.
    line.reserve(160);
    stockTakingAppendPadded(line, c.value(0).toString(), 40);
    line.append(u' ');
    stockTakingAppendPadded(line, c.value(1).toString(), 20);
    line.append(u' ');
    stockTakingAppendPadded(line, c.value(2).toString(), 12);
    line.append(u' ');
    stockTakingAppendPadded(line, c.value(3).toString(), 20);
    line.append(u' ');
    const QVariant expiry = c.value(4);
    // A card without expiry gets ten blanks, the length of dd.MM.yyyy, to keep the columns after
    // it in place.
    if (stockTakingHasExpiry(expiry))
        line.append(expiry.toDate().toString(QStringLiteral("dd.MM.yyyy")));
    else
        line.append(QString(10, u' '));
    line.append(u' ');
    stockTakingAppendFixed(line, 8, 2, c.value(5).toDouble());
    line.append(u' ');
    stockTakingAppendFixed(line, 8, 2, c.value(6).toDouble());
    line.append(u' ');
    stockTakingAppendFixed(line, 8, 2, c.value(7).toDouble());
    line.append(u' ');
    stockTakingAppendFixed(line, 5, 2, c.value(8).toDouble());
    line.append(u' ');
    stockTakingAppendFixed(line, 6, 2, c.value(9).toDouble());
    line.append(u' ');
    // The minimum stock, column 10, is left out of the text list; only the spreadsheet shows it.
    const QString units = QString::number(c.value(11).toInt());
    if (units.size() < 6)
        line.append(QString(6 - units.size(), u' '));
    line.append(units);
    return line;
}

}  // namespace

StockTakingFiles StockTakingFileNames(Session& session, const QString& storeTable, const QDate& day) {
    const QString stem = stockTakingFolder(session) + QStringLiteral("/S") + GetStoreNumberText(storeTable) + u'_' +
                         day.toString(QStringLiteral("yyyyMMdd"));
    return {stem + QStringLiteral("u.txt"), stem + QStringLiteral(".txt"), stem + QStringLiteral(".xlsx")};
}

std::optional<QStringList> StockTakingListLines(Session& session, const QString& storeTable, const QDate& day) {
    // The name becomes part of the SQL text below, so only a known store table may pass.
    if (!FindStoreTable(storeTable))
        return std::nullopt;
    const auto cards = session.db.select(stockTakingCards(storeTable, true));
    if (!cards)
        return std::nullopt;
    // Sums all cards although the list shows only those with stock; a card with zero stock adds
    // nothing, so the totals still agree with the list.
    const auto totals =
        session.db.selectFirst(Sql(QStringLiteral("SELECT SUM(stav * cena), SUM(stav * prodej) FROM %1").arg(storeTable)));
    if (!totals)
        return std::nullopt;
    // Starts as an empty set of rows, not as nothing: a practice that does not pay VAT skips the
    // statement, and nothing is left to mean a failed one.
    std::optional<Rows> rates = Rows();
    if (session.CurrentUser.PracticeVatPayer) {
        rates = session.db.select(
            Sql(QStringLiteral("SELECT dph, SUM(stav * cena), SUM(stav * prodej) FROM %1 GROUP BY dph ORDER BY dph")
                    .arg(storeTable)));
        if (!rates)
            return std::nullopt;
    }

    QStringList lines;
    lines << session.CurrentUser.PracticeName << QString();
    lines << StockStatements::tr("Export skladových karet k ") + day.toString(QStringLiteral("dd.MM.yyyy")) +
                 StockStatements::tr(" skladu: ") + storeTable;
    lines << QString();
    lines << StockStatements::tr("název                                    dodavatel            kód dod.     "
                                 "šarže                expirace   ") +
                 StockStatements::tr(" stav j.    nákup   prodej   DPH rabat% jedn./bal.");
    lines << QStringLiteral(
        "----------------------------------------+--------------------+------------+--------------------+-----"
        "-----+--------+--------+--------+-----+------+------|");
    // The 16 extra places are for the totals and the VAT table that follow the cards.
    lines.reserve(lines.size() + cards->size() + 16);
    for (const Row& c : *cards)
        lines << stockTakingListLine(c);
    // The sums of a store without cards are NULL and read as 0, the same as a missing row.
    const double purchase = *totals ? (**totals).value(0).toDouble() : 0;
    const double sale = *totals ? (**totals).value(1).toDouble() : 0;
    lines << QString() << StockStatements::tr("Celkem v nákupních cenách: ") + FixedPoint(12, 2, purchase)
          << StockStatements::tr("Celkem v prodejních cenách:") + FixedPoint(12, 2, sale);
    if (session.CurrentUser.PracticeVatPayer) {
        lines << QString()
              << StockStatements::tr("Sazba DPH   Celkem v nákupních cenách   Celkem v prodejních cenách")
              << QStringLiteral("----------+---------------------------+---------------------------|");
        // One line per VAT rate found on the cards, with the stock's value at purchase and sale
        // prices; the rates come sorted from the statement.
        for (const Row& r : *rates)
            lines << FixedPoint(9, 2, r.value(0).toDouble()) + QStringLiteral("   ") +
                         FixedPoint(20, 2, r.value(1).toDouble()) + QStringLiteral("   ") +
                         FixedPoint(20, 2, r.value(2).toDouble());
        lines << QString() << StockStatements::tr("Veškeré položky jsou bez DPH.");
    }
    return lines;
}

namespace {

// The spreadsheet of the cards read, saved to `path`; false with the reason in `error` when it could
// not be. It needs neither the database nor the user, so it may be made beside the work that does.
bool saveStockTakingSheet(const Rows& cards, const QDate& day, const QString& path, QString* error) {
    SpreadsheetWriter sheet;
    sheet.setReportPage(false);
    const double widths[] = {30, 10, 10, 10, 8, 6, 10, 8, 6, 10, 6, 6};
    // Columns 6 to 9, the two prices, the VAT rate and the discount, show two decimals. Stock,
    // minimum and units stay General, so a stock of 3 shows as 3.
    for (int column = 0; column < 12; ++column) {
        sheet.setColumnWidth(column, widths[column]);
        sheet.setColumnNumberFormat(column, column >= 6 && column <= 9 ? QStringLiteral("0.00")
                                                                       : QStringLiteral("General"));
    }
    sheet.writeText(0, 0, StockStatements::tr("Seznam skladových karet k ") + day.toString(QStringLiteral("dd.MM.yyyy")),
                    {.fontSize = 9, .bold = true});
    const char* const headings[] = {
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Název"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Dodavatel"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Kód dodavatele"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Šarže"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Expirace"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Stav"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Nákupní cena"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Sazba DPH"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Rabat %"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Prodejní cena"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Min. stav"),
        QT_TRANSLATE_NOOP("karmo::StockStatements", "Jedn./balení"),
    };
    for (int column = 0; column < 12; ++column)
        sheet.writeText(1, column, StockStatements::tr(headings[column]), {.bottomBorder = true});

    int row = 2;
    for (const Row& c : cards) {
        // The first four columns of the statement are those of the sheet, in the same order; the
        // numbers further on are not.
        for (int column = 0; column < 4; ++column)
            sheet.writeText(row, column, c.value(column).toString());
        // The cell of a card that does not expire is left unwritten, so 1.1.1900 does not appear
        // as a date.
        if (stockTakingHasExpiry(c.value(4)))
            sheet.writeText(row, 4, c.value(4).toDate().toString(QStringLiteral("d.M.yyyy")));
        // stock, purchase price, VAT rate, discount, sale price, minimum, units per package
        const int sources[] = {5, 6, 8, 9, 7, 10, 11};
        // Sheet column 5 + i takes the statement's column sources[i]. With i = 4 the sale price,
        // column 7 of the statement, lands in sheet column 9 after the discount, as the headings
        // have it.
        for (int i = 0; i < 7; ++i)
            sheet.writeNumber(row, 5 + i, c.value(sources[i]).toDouble());
        ++row;
    }
    return sheet.save(path, error);
}

// Kept apart from the saving, which may run on another thread, so that the message is shown by the
// calling one. RunStockTaking passes the final file name, not the temporary one.
void reportStockTakingSheetError(Session& session, const QString& path, const QString& error) {
    session.ui.message(Severity::Error, StockStatements::tr("Chyba při zápisu souboru %1: %2")
                                            .arg(QDir::toNativeSeparators(path), error));
}

}  // namespace

// Writes straight to `path` and includes cards with zero stock, unlike the text list. The error
// text is filled by the save and shown only here.
bool WriteStockTakingSheet(Session& session, const QString& storeTable, const QDate& day, const QString& path) {
    if (!FindStoreTable(storeTable))
        return false;
    const auto cards = session.db.select(stockTakingCards(storeTable, false));
    if (!cards)
        return false;
    QString error;
    if (!saveStockTakingSheet(*cards, day, path, &error)) {
        reportStockTakingSheetError(session, path, error);
        return false;
    }
    return true;
}

namespace {

bool writeStockTakingText(Session& session, const QString& path, const QStringList& lines) {
    // The exact length, with two characters per line for the CR LF, is counted first so that the
    // text is allocated once.
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size() + 2;
    QString text;
    text.reserve(length);
    for (const QString& line : lines) {
        text.append(line);
        text.append(QLatin1String("\r\n"));
    }
    const QByteArray bytes = text.toUtf8();
    QFile file(path);
    // The file is opened without the Text flag, since the lines already end in CR LF and Windows
    // would otherwise double the CR. A short write counts as a failure, and the flush brings out
    // errors of buffered data, such as a full disk, while they can still be reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        session.ui.message(Severity::Error, StockStatements::tr("Chyba při zápisu souboru %1: %2")
                                                .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    return true;
}

}  // namespace

bool RunStockTaking(Session& session, const QString& storeTable, const PeriodQuestion& askPeriod) {
    const QString question =
        StockStatements::tr("Inventarizace skladových zásob slouží k uchování aktuálního stavu skladu") + u'\n' +
        StockStatements::tr("pro budoucí použití jako je sestavování účetních uzávěrek nebo daňového přiznání.") +
        u'\n' +
        StockStatements::tr("Před softwarovou inventarizací doporučujeme provést fyzickou inventarizaci všech karet") +
        u'\n' +
        StockStatements::tr(
            "a opravit stavy na všech skladových kartách na skutečné hodnoty! Jinak bude inventura nepřesná.") +
        u'\n' +
        StockStatements::tr("Proveďte pak archivaci databáze a soubor archivace pečlive uschovejte!") +
        QStringLiteral("\n\n") +
        StockStatements::tr(
            "Provedou se sestavy učetní uzávěrky aktuálního skladu, uložení inventury zásob skladu,") +
        u'\n' +
        StockStatements::tr(
            "export inventury skladových karet ve formátu XLS a vše se uloží do adresáře Karmo\\Sklady.") +
        u'\n' + StockStatements::tr("Přejete si pokračovat?");
    // Any answer but Yes ends here, before a folder or file is touched.
    if (session.ui.ask(question, {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return false;

    const QString folder = stockTakingFolder(session);
    // mkpath also creates missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        session.ui.message(Severity::Error, StockStatements::tr("Nemohu vytvořit ") + QDir::toNativeSeparators(folder));
        return false;
    }
    // An archive of a stale or foreign closing statement would mislead: without a period confirmed
    // and its statement written, nothing is archived.
    const auto period = askPeriod();
    if (!period)
        return false;
    // Set only after the period dialog has closed and ended before the result is checked, so no
    // path leaves the program busy.
    session.ui.setBusy(true);
    const bool closed = WriteClosingStatement(session, storeTable, period->first, period->second);
    session.ui.setBusy(false);
    if (!closed)
        return false;

    // The day is read once, so the file names and the headings of both card lists agree even when
    // the work runs past midnight.
    const QDate today = session.clock.today();
    const StockTakingFiles files = StockTakingFileNames(session, storeTable, today);
    const QString closing = session.paths.tempFolder() + QLatin1String(kClosingStatementFile);
    // QFile::copy does not overwrite, so a copy from earlier the same day has to go first. The
    // result is not needed: a missing file is normal, and one that cannot be removed makes the
    // copy fail.
    QFile::remove(files.closing);
    if (!QFile::copy(closing, files.closing)) {
        session.ui.message(Severity::Error, StockStatements::tr("Uzávěrku skladu se nepodařilo zkopírovat do souboru ") +
                                                QDir::toNativeSeparators(files.closing));
        return false;
    }

    session.ui.setBusy(true);
    // The spreadsheet of all cards takes longest to write and needs the database only to read them:
    // it is saved beside its name while the list is read and written, and takes its name after the
    // list, so that a failure leaves the files written before it as when they come one by one.
    const QString sheetBeside = files.sheet + QStringLiteral(".new");
    // Read here on the calling thread, so the task gets finished rows and does not use the
    // database connection.
    std::optional<Rows> sheetCards;
    if (FindStoreTable(storeTable))
        sheetCards = session.db.select(stockTakingCards(storeTable, false));
    // Must be declared before the future. The task writes to it by reference, and on an early exit
    // the future, destroyed first, waits for a running task while this string still exists. It is
    // read only after get().
    QString sheetError;
    std::future<bool> sheetSaved;
    // The rows are moved into the task, which then owns them. With both launch flags the library
    // may put the work off until get(), in which case it runs on the calling thread with the same
    // result.
    if (sheetCards)
        sheetSaved = std::async(std::launch::async | std::launch::deferred,
                                [cards = std::move(*sheetCards), today, sheetBeside, &sheetError] {
                                    return saveStockTakingSheet(cards, today, sheetBeside, &sheetError);
                                });
    const auto lines = StockTakingListLines(session, storeTable, today);
    // The list is written only when its lines could be read; writeStockTakingText reports its own
    // failure.
    const bool listed = lines && writeStockTakingText(session, files.list, *lines);
    // get() comes before every return below, so the task has finished with the temporary file by
    // the time it is removed or renamed. Without cards no task was started, and valid() keeps
    // get() from being called.
    const bool sheetWritten = sheetSaved.valid() && sheetSaved.get();
    session.ui.setBusy(false);
    // `sheetCards` still tells whether the read succeeded: moving the rows out leaves the optional
    // itself filled. The list is checked before the sheet, so when both fail the sheet's error is
    // not shown.
    if (!listed || !sheetCards) {
        QFile::remove(sheetBeside);
        return false;
    }
    // The list and the copied closing statement stay in the folder; only the unfinished sheet is
    // removed.
    if (!sheetWritten) {
        QFile::remove(sheetBeside);
        reportStockTakingSheetError(session, files.sheet, sheetError);
        return false;
    }
    // With an error code the rename reports a failure without throwing. Unlike QFile::rename it
    // replaces an existing file, so the sheet of an earlier run that day gives way only once the
    // new one is complete.
    std::error_code moved;
    std::filesystem::rename(QFile::encodeName(sheetBeside).toStdString(), QFile::encodeName(files.sheet).toStdString(),
                            moved);
    if (moved) {
        QFile::remove(sheetBeside);
        reportStockTakingSheetError(session, files.sheet, QString::fromLocal8Bit(moved.message()));
        return false;
    }

    const QString done =
        StockStatements::tr("Inventarizační sestavy byly uloženy do adresáře ") +
        QDir::toNativeSeparators(folder + u'/') + u'\n' +
        StockStatements::tr("Inventarizační soubory spolu se souborem archivace pečlivě uschovejte!") +
        QStringLiteral("\n\n") + StockStatements::tr("Přejete si je nyní prohlížet?");
    // Opens the folder, not a single file. The answer does not affect the result, as all three
    // files are in place by now.
    if (session.ui.ask(done, {Answer::Yes, Answer::No}, Severity::Information) == Answer::Yes)
        session.ui.openWithAssociatedProgram(folder);
    return true;
}

}  // namespace karmo
