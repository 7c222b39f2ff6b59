/*
 * Keeps the service and material price lists: it saves and reprices rows, exports the lists,
 * reports on the log of changed billed services and copies picked rows into booking forms. The two
 * lists live in separate tables, and the functions that serve both take a PriceListKind to choose
 * the table, the columns and the rounding of counts. Database work goes through session.db, and a
 * failed statement comes back as nullopt or false, which the callers must test. The text reports
 * are built as plain lines first, so that reading the data stays apart from writing a file.
 */
#include "items/price_lists.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <cmath>
#include <memory>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/count_price_vat_dialog.h"
#include "core/dialogs/date_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/dialogs/period_dialog.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/dialogs/text_box_dialog.h"
#include "core/output/output_files.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The initialisers follow the field order of PriceListTraits: kind, table, hasCode, countDecimals,
// menuNeedsRights, keepOrderOnShow, helpTopic. Services are therefore counted in whole numbers and
// materials to 3 decimals. A field inserted in the middle of the struct shifts the values here.
const PriceListTraits kServiceTraits{
    PriceListKind::Services, QStringLiteral("cis_vykonu"), true, 0, true, false, 30};
const PriceListTraits kMaterialTraits{
    PriceListKind::Materials, QStringLiteral("cis_pzt"), false, 3, false, true, 31};

// A report line field: `text` cut or padded to `width`.
QString reportCell(const QString& text, int width) {
    return PadRight(text, width, u' ');
}

}  // namespace

// The reference points to a constant that lives as long as the program, so it may be kept. A kind
// other than Services gets the material traits.
const PriceListTraits& PriceListTraitsOf(PriceListKind kind) {
    return kind == PriceListKind::Services ? kServiceTraits : kMaterialTraits;
}

// The rate is a percentage, not a fraction: 99.90 at 21 gives 120.879, rounded to 120.88.
double PriceWithVat(double price, double vat) {
    return RoundToHundredth(price * (1 + vat / 100));
}

// Rounding makes this only an approximate inverse of PriceWithVat: 100 at 21 gives 82.64, and
// PriceWithVat turns 82.64 back into 99.99.
double PriceWithoutVat(double withVat, double vat) {
    return RoundToHundredth(withVat / (1 + vat / 100));
}

std::optional<int> SavePriceListRow(Session& session, PriceListKind kind, const PriceListRow& row,
                                    std::optional<int> id) {
    const PriceListTraits& traits = PriceListTraitsOf(kind);
    QString text;
    // Both tables are spelled out here instead of using traits.table, because their column lists
    // differ. A new column has to be added to the matching UPDATE and INSERT and to the bindings
    // below.
    if (id) {
        text = traits.hasCode ? QStringLiteral(
                                    "UPDATE cis_vykonu SET nazev = :nazev, kod = :kod, cena = :cena, "
                                    "dph = :dph, typ = :typ, pozn = :pozn WHERE id = :id")
                              : QStringLiteral(
                                    "UPDATE cis_pzt SET nazev = :nazev, cena = :cena, dph = :dph, "
                                    "typ = :typ, pozn = :pozn WHERE id = :id");
    } else {
        text = traits.hasCode ? QStringLiteral(
                                    "INSERT INTO cis_vykonu (nazev, kod, cena, dph, typ, pozn) "
                                    "VALUES (:nazev, :kod, :cena, :dph, :typ, :pozn) RETURNING id")
                              : QStringLiteral(
                                    "INSERT INTO cis_pzt (nazev, cena, dph, typ, pozn) "
                                    "VALUES (:nazev, :cena, :dph, :typ, :pozn) RETURNING id");
    }
    Sql sql(text);
    sql.bind("nazev", row.name)
        .bind("cena", row.price)
        .bind("dph", row.vat)
        .bind("typ", row.type)
        .bind("pozn", row.note);
    // The material statements have no :kod placeholder, so the code is bound for services alone
    // and a material's row.code is ignored.
    if (traits.hasCode)
        sql.bind("kod", row.code);
    if (id) {
        sql.bind("id", *id);
        if (!session.db.execute(sql))
            return std::nullopt;
        return id;
    }
    const auto newId = session.db.insertReturningId(sql);
    if (!newId)
        return std::nullopt;
    return static_cast<int>(*newId);
}

// A negative percent lowers the price. With whole crowns, 50 raised by 25 is 62.5 and becomes 62,
// while 54 becomes 67.5 and then 68; without them, 123.4 raised by 10 is 135.74 and becomes 135.7.
// The rounding applies at 0 percent too.
double RepricedPrice(double price, double percent, bool wholeCrowns) {
    const double repriced = price * (1 + percent / 100);
    // std::nearbyint rounds halves to the even number in the default rounding mode.
    return wholeCrowns ? std::nearbyint(repriced) : RoundToTenth(repriced);
}

// Reads all the prices first and then updates row by row, since the rounding is done by
// RepricedPrice and not in SQL. Running it again works on the already changed prices, so a step is
// not undone by its opposite: 100 raised by 10 percent is 110, and lowered by 10 percent it is 99.
bool RepriceAll(Session& session, PriceListKind kind, double percent, bool wholeCrowns) {
    // A table name cannot be bound as a parameter, so the fixed name from the traits is put into
    // the text; the price and id are bound.
    const QString table = PriceListTraitsOf(kind).table;
    return session.db.transaction([&] {
        const auto rows = session.db.select(Sql(QStringLiteral("SELECT id, cena FROM %1").arg(table)));
        if (!rows)
            return false;
        for (const Row& row : *rows) {
            // The first failed update ends the loop with false, which makes the transaction drop
            // the rows already changed, so the list is not left half repriced.
            if (!session.db.execute(
                    Sql(QStringLiteral("UPDATE %1 SET cena = :cena WHERE id = :id").arg(table))
                        .bind("cena", RepricedPrice(row.value("cena").toDouble(), percent, wholeCrowns))
                        .bind("id", row.value("id"))))
                return false;
        }
        return true;
    });
}

bool RepriceOne(Session& session, PriceListKind kind, int id, double percent, bool wholeCrowns) {
    const QString table = PriceListTraitsOf(kind).table;
    return session.db.transaction([&] {
        const auto row = session.db.selectFirst(
            Sql(QStringLiteral("SELECT cena FROM %1 WHERE id = :id").arg(table)).bind("id", id));
        // The outer optional is empty when the read failed, the inner one when there is no row
        // with this id. The first is a failure; the second counts as success with nothing to
        // change.
        if (!row)
            return false;
        if (!*row)
            return true;
        return session.db
            .execute(Sql(QStringLiteral("UPDATE %1 SET cena = :cena WHERE id = :id").arg(table))
                         .bind("cena", RepricedPrice((*row)->value("cena").toDouble(), percent, wholeCrowns))
                         .bind("id", id))
            .has_value();
    });
}

// Each line holds the name in 50 characters, a blank and the price right-aligned in 9, so 12.5 is
// printed as four blanks and 12.50. These widths belong to the heading and ruler below and must
// change together with them.
std::optional<QStringList> ServicePriceListLines(Session& session) {
    const auto rows = session.db.select(Sql("SELECT nazev, cena FROM cis_vykonu ORDER BY nazev"));
    if (!rows)
        return std::nullopt;
    QStringList lines{session.CurrentUser.PracticeName,
                      QString(),
                      karmo::tr("      C E N Í K  V E T E R I N Á R N Í CH  Z Á K R O K U"),
                      QString(),
                      karmo::tr("název                                                  cena   "),
                      QStringLiteral("--------------------------------------------------+---------+")};
    for (const Row& row : *rows)
        lines.append(reportCell(row.value("nazev").toString(), 50) + u' ' +
                     QString::asprintf("%9.2f", row.value("cena").toDouble()));
    return lines;
}

bool ExportServicePriceListText(Session& session) {
    const auto lines = ServicePriceListLines(session);
    // The lines are read before the report file is set up, so a failed query starts no report.
    if (!lines)
        return false;
    const QString fileName = QStringLiteral("Sestava.txt");
    TextReportFile file(session, fileName);
    file.addLines(*lines);
    return file.finish(karmo::tr("Ceník zákroků byl uložen do souboru ") +
                       ShownTempPath(session.paths, fileName));
}

// Row 0 holds the title, row 1 the column heads and the data start at row 2. Services fill up to
// three columns and materials six, so widths, heads and written cells must be kept in step for
// each kind.
bool ExportPriceListSpreadsheet(Session& session, PriceListKind kind) {
    const bool services = kind == PriceListKind::Services;
    const auto rows =
        session.db.select(Sql(services ? "SELECT nazev, cena, dph FROM cis_vykonu ORDER BY nazev"
                                       : "SELECT nazev, cena, dph, pozn, typ FROM cis_pzt "
                                         "ORDER BY nazev"));
    if (!rows)
        return false;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setReportPage(false);
    const QList<double> widths = services ? QList<double>{30, 8, 6} : QList<double>{30, 8, 6, 8, 20, 3};
    for (int c = 0; c < widths.size(); ++c)
        sheet.setColumnWidth(c, widths[c]);
    SheetCellStyle title;
    title.fontSize = 9;
    title.bold = true;
    SheetCellStyle head;
    head.bottomBorder = true;
    SheetCellStyle headRight = head;
    headRight.align = SheetAlign::Right;
    // This flag matters for the service sheet only: a practice that does not pay VAT gets one
    // price column and an empty third one. The material sheet shows the rate and the price with
    // VAT in either case.
    const bool payer = session.CurrentUser.PracticeVatPayer;
    if (services) {
        sheet.setColumnNumberFormat(1, QStringLiteral("0.00"));
        sheet.setColumnNumberFormat(2, QStringLiteral("0.00"));
        sheet.writeText(0, 0, karmo::tr("Ceník úkonů"), title);
        sheet.writeText(1, 0, karmo::tr("název položky"), head);
        sheet.writeText(1, 1, payer ? karmo::tr("bez DPH") : karmo::tr("cena"), headRight);
        sheet.writeText(1, 2, payer ? karmo::tr("s DPH") : QString(), headRight);
        int r = 2;
        for (const Row& row : *rows) {
            const double price = row.value("cena").toDouble();
            sheet.writeText(r, 0, row.value("nazev").toString());
            // Service prices are rounded to tenths although the column shows two decimals. The
            // price with VAT starts from the unrounded price: 10.14 at 21 gives 12.2694 and shows
            // 12.30, whereas starting from the rounded 10.1 would show 12.20.
            sheet.writeNumber(r, 1, RoundToTenth(price));
            if (payer)
                sheet.writeNumber(r, 2, RoundToTenth(price * (1 + row.value("dph").toDouble() / 100)));
            ++r;
        }
    } else {
        // Columns 1 and 3 are amounts and get two decimals; column 2 is the VAT percentage and
        // keeps the default format.
        sheet.setColumnNumberFormat(1, QStringLiteral("0.00"));
        sheet.setColumnNumberFormat(3, QStringLiteral("0.00"));
        sheet.writeText(0, 0, karmo::tr("Seznam PZT a ostatních materiálů"), title);
        const QStringList heads{karmo::tr("Název položky"), karmo::tr("Cena"),     karmo::tr("DPH%"),
                                karmo::tr("Cena s DPH"),    karmo::tr("Poznámka"), karmo::tr("Typ")};
        for (int c = 0; c < heads.size(); ++c)
            sheet.writeText(1, c, heads[c], c >= 1 && c <= 3 ? headRight : head);
        SheetCellStyle centred;
        centred.align = SheetAlign::Center;
        int r = 2;
        for (const Row& row : *rows) {
            const double price = row.value("cena").toDouble();
            const double vat = row.value("dph").toDouble();
            sheet.writeText(r, 0, row.value("nazev").toString());
            sheet.writeNumber(r, 1, price);
            sheet.writeNumber(r, 2, vat);
            // Unlike the service sheet, this one writes the price as stored and rounds the price
            // with VAT to hundredths.
            sheet.writeNumber(r, 3, PriceWithVat(price, vat));
            sheet.writeText(r, 4, row.value("pozn").toString());
            sheet.writeText(r, 5, row.value("typ").toString(), centred);
            ++r;
        }
    }
    return file.finish();
}

std::optional<QStringList> DeletedServicesReportLines(Session& session, const QDate& from, const QDate& to) {
    // The inner joins leave out log entries whose user or owner row no longer exists. The user's
    // jmeno is renamed to uzivatel because the owner's column has the same name. The period runs
    // from midnight of the first day to the end of the last, and entries with the same time are
    // ordered by id.
    const auto rows = session.db.select(
        Sql("SELECT d.datum, d.pohyb, m.prijmeni, m.jmeno, m.titul, d.pacient, d.pripad, d.datumrel, "
            "d.nazev, "
            "d.celkem, d.doklad, u.jmeno AS uzivatel "
            "FROM vykonydel d JOIN users u ON d.userid = u.id JOIN majitel m ON d.majitel = m.id "
            "WHERE d.datum >= :od AND d.datum <= :do ORDER BY d.datum, d.id")
            .bind("od", QDateTime(from, QTime(0, 0)))
            .bind("do", EndOfDay(to)));
    if (!rows)
        return std::nullopt;
    const QString stamp = QStringLiteral("dd.MM.yyyy hh:mm");
    QStringList lines{
        session.CurrentUser.PracticeName,
        QString(),
        karmo::tr("Pohyby zaúčtovaných úkonů za období: ") + from.toString("dd.MM.yyyy") + " - " +
            to.toString("dd.MM.yyyy"),
        QString(),
        karmo::tr("datum změny      pohyb majitel              pacient  případ    návšteva      "
                  "úkon                    celkem     doklad    uživatel "),
        QStringLiteral("----------------+-----+--------------------+-------+-------+----------------"
                       "+--------------------+----------+------------+------------------------->")};
    for (const Row& row : *rows) {
        // Surname, first name and title are joined before cutting, so a long name loses its title
        // first once the 20 characters are used up.
        const QString owner = row.value("prijmeni").toString() + u' ' + row.value("jmeno").toString() + u' ' +
                              row.value("titul").toString();
        // The fields are joined in the order of the heading, with widths that match it. The pohyb
        // value is printed as stored; the legend at the end of the report explains it.
        lines.append(row.value("datum").toDateTime().toString(stamp) + u' ' + QStringLiteral("  ") +
                     row.value("pohyb").toString() + QStringLiteral("   ") + reportCell(owner, 20) + u' ' +
                     QString::asprintf("%7d", row.value("pacient").toInt()) + u' ' +
                     QString::asprintf("%7d", row.value("pripad").toInt()) + u' ' +
                     row.value("datumrel").toDateTime().toString(stamp) + u' ' +
                     reportCell(row.value("nazev").toString(), 20) + u' ' +
                     QString::asprintf("%10.2f", row.value("celkem").toDouble()) + u' ' +
                     reportCell(row.value("doklad").toString(), 12) + QStringLiteral("  ") +
                     row.value("uzivatel").toString());
    }
    lines.append(QString(119, u'-') + u'>');
    lines.append(QString());
    lines.append(karmo::tr("pohyby: 0: smazání na kartě případu"));
    lines.append(karmo::tr("        1: oprava  na kartě případu"));
    lines.append(karmo::tr("        2: zrušení návštěvy        "));
    lines.append(karmo::tr("        3: zrušení karty případu   "));
    return lines;
}

// The comparison is strict, so an entry logged exactly at `before` stays. True means that the
// statement ran, even if it found nothing to delete.
bool InitialiseDeletedServices(Session& session, const QDateTime& before) {
    return session.db.execute(Sql("DELETE FROM vykonydel WHERE datum < :pred").bind("pred", before))
        .has_value();
}

int BulkPickIntoBookingForm(Session& session, PriceListKind kind, PriceListBookingForm& form,
                            const PickedPriceListRow& row) {
    // Form lines are numbered from 1, which leaves 0 to mean that none was found. The search comes
    // before the question, so the user is not asked for a count that has nowhere to go.
    int line = 0;
    for (int n = 1; n <= form.lineCount() && line == 0; ++n) {
        if (form.lineIsFree(n))
            line = n;
    }
    if (line == 0)
        return 0;
    const double count = AskCount(session, PriceListTraitsOf(kind).countDecimals, 1);
    if (count == 0)
        return 0;
    PriceListBookingLine filled;
    filled.name = row.name;
    filled.code = kind == PriceListKind::Services ? row.code : QString();
    filled.count = count;
    filled.price = row.price;
    // A practice that does not pay VAT books at rate 0, whatever rate the price list row carries.
    filled.vat = session.CurrentUser.PracticeVatPayer ? row.vat : 0;
    // The total leaves VAT out and is not rounded here: 1.5 of an item at 33.33 gives 49.995.
    filled.total = count * row.price;
    form.fillLine(line, filled);
    // The form is notified after the line is filled, so whatever it works out from its lines can
    // include the new one.
    form.linesChanged();
    return line;
}

}  // namespace karmo
