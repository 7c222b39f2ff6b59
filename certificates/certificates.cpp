/*
 * Holds the queries and value rules of the `osvedceni` register that the list window and the
 * schema registration build on. One column table yields the sort expressions, the field list and
 * the indexed orders, so a change there reaches all three. Nothing is kept between calls: the
 * functions that read or write the database take the session as an argument. A failed query comes
 * back as an empty optional, and a failed deletion as false. The year report is first collected as
 * text lines and written only when every row was read.
 */
#include "certificates/certificates.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The list's columns as the window opens them, with the order each sorts by (fixed texts).
struct CertificateSortColumn {
    const char* field;
    const char* expression;
};
// The sequence matters: CertificateListIndexedOrders fills each order from the front of this
// table, and CertificateListInitialOrder repeats the first three expressions by hand, so the two
// must be changed together. `ucel` is a computed column and sorts by the raw `P9`. A further entry
// also means a further indexed order.
constexpr CertificateSortColumn kCertificateColumns[] = {
    {"CISLO", "cislo"},       {"P1", "P1"},   {"DATUM", "datum"}, {"P4", "P4"},   {"ucel", "P9"},
    {"PLATNOST", "platnost"}, {"P13", "P13"}, {"P12", "P12"},     {"TYP", "typ"},
};

}  // namespace

// Reads the value through its text, so a number and a numeric string decode alike: " 1 " gives
// Older1, while "3", "-1" and "x" give nothing.
std::optional<CertificateType> CertificateTypeOf(const QVariant& typ) {
    if (typ.isNull() || typ.toString().trimmed().isEmpty())
        return CertificateType::Older0;
    bool ok = false;
    const int value = typ.toString().trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 2)
        return std::nullopt;
    // The range check above keeps the cast within the three enumerators; a new type has to widen
    // both.
    return static_cast<CertificateType>(value);
}

QString CertificatePurposeName(int bit) {
    // The position in the array is the bit number, so the sequence must follow
    // CertificatePurposeBit. The texts are only marked for translation here and translated when a
    // name is asked for.
    static const char* const names[kCertificatePurposeCount] = {
        QT_TRANSLATE_NOOP("karmo", "do jiného hospodářství"),
        QT_TRANSLATE_NOOP("karmo", "volně žijícího zvířete k chovu"),
        QT_TRANSLATE_NOOP("karmo", "ryb k zarybňování"),
        QT_TRANSLATE_NOOP("karmo", "pokusného zvířete"),
        QT_TRANSLATE_NOOP("karmo", "na svod"),
        QT_TRANSLATE_NOOP("karmo", "do zoologické zahrady"),
        QT_TRANSLATE_NOOP("karmo", "na jatky"),
        QT_TRANSLATE_NOOP("karmo", "do shromažďovacího střediska"),
        QT_TRANSLATE_NOOP("karmo", "na nutnou porážku"),
    };
    return bit >= 0 && bit < kCertificatePurposeCount ? tr(names[bit]) : QString();
}

QString CertificatePurpose(int purposeBits, const QString& otherPurpose) {
    QString purpose = otherPurpose;
    // Runs from the lowest bit up and overwrites, so the highest set bit wins: 5 (bits 0 and 2)
    // gives the name of bit 2. With 0, or only bits above 8 such as 512, `otherPurpose` stays.
    for (int bit = 0; bit < kCertificatePurposeCount; ++bit) {
        if (purposeBits & (1 << bit))
            purpose = CertificatePurposeName(bit);
    }
    return purpose;
}

QString RemoveSpaces(const QString& text) {
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

QString RemoveLeadingBlanks(const QString& text) {
    qsizetype at = 0;
    // Only the plain space counts, not a tab or a no-break space. A text of nothing but spaces
    // runs to its end and gives an empty result.
    while (at < text.size() && text.at(at) == QLatin1Char(' '))
        ++at;
    return text.mid(at);
}

// ---- Numbering ---------------------------------------------------------------------------------

std::optional<int> ProposeCertificateNumber(Session& session, int year) {
    const auto row =
        session.db.selectFirst(Sql("SELECT MAX(cislo) FROM osvedceni WHERE rok = :rok").bind("rok", year));
    if (!row)
        return std::nullopt;
    // MAX without GROUP BY yields a row even for a year without certificates; its NULL reads as 0,
    // which makes the proposal 1. Gaps are not filled: after 1, 2 and 5 comes 6. The outer
    // optional stands for the statement, the inner one for the row.
    return (*row ? (*row)->value(0).toInt() : 0) + 1;
}

std::optional<bool> CertificateNumberTaken(Session& session, int year, int number) {
    const auto row =
        session.db.selectFirst(Sql("SELECT id FROM osvedceni WHERE rok = :rok AND cislo = :cislo")
                                   .bind("rok", year)
                                   .bind("cislo", number));
    if (!row)
        return std::nullopt;
    // Past the failure check, the inner optional alone says whether a row was found.
    return row->has_value();
}

// ---- The certificate list ----------------------------------------------------------------------

ListPaging CertificateListPaging() {
    return {
        .columns = QStringLiteral("rok, cislo, id, typ, datum, platnost, P1, P4, P9, P11, P12, P13, majitel,"
                                  " pacient"),
        .from = QStringLiteral("osvedceni")};
}

QString CertificateListCondition() {
    return QStringLiteral("rok = :rok");
}

QString CertificateSortExpression(const QString& field) {
    for (const CertificateSortColumn& c : kCertificateColumns) {
        // Case is ignored because the grid's field names and the database's column names differ in
        // it.
        if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
            return QLatin1String(c.expression);
    }
    return {};
}

QStringList CertificateListFields() {
    QStringList fields;
    for (const CertificateSortColumn& c : kCertificateColumns)
        fields << QLatin1String(c.field);
    return fields;
}

QStringList CertificateListInitialOrder() {
    return {QStringLiteral("cislo"), QStringLiteral("P1"), QStringLiteral("datum")};
}

QList<QStringList> CertificateListIndexedOrders() {
    QList<QStringList> orders;
    QStringList initial;
    // Collects expressions rather than fields, since an index needs real columns: `ucel` enters as
    // `P9`.
    for (const CertificateSortColumn& c : kCertificateColumns)
        initial << QLatin1String(c.expression);
    for (const QString& clicked : initial) {
        QStringList order{clicked};
        for (const QString& other : initial) {
            // Three columns are what the list sorts by. A click on `P4` gives P4, cislo, P1; a
            // click on `datum` gives datum, cislo, P1; a click on `cislo` gives the initial order
            // again.
            if (order.size() == 3)
                break;
            if (other != clicked)
                order << other;
        }
        orders << order;
    }
    return orders;
}

QVariant CertificateSearchValue(const QString& field, const QString& text) {
    const QString f = field.toUpper();
    if (f == QLatin1String("DATUM") || f == QLatin1String("PLATNOST")) {
        const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        // Midnight is the earliest moment of the day, so certificates issued later that day
        // compare as greater than the value searched for.
        return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
    }
    if (f == QLatin1String("CISLO") || f == QLatin1String("P12") || f == QLatin1String("TYP")) {
        bool ok = false;
        const int number = text.trimmed().toInt(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    if (f == QLatin1String("UCEL"))
        return {};  // shown as a name, ordered by the purpose bits
    return text;
}

bool DeleteCertificate(Session& session, int certificateId) {
    return session.db.transaction([&] {
        // The animal lines go first, while the certificate they refer to still exists. If that
        // statement fails, `&&` skips the second one and the false is handed to transaction().
        return session.db.execute(Sql("DELETE FROM osvzvirata WHERE OSV = :id").bind("id", certificateId)) &&
               session.db.execute(Sql("DELETE FROM osvedceni WHERE id = :id").bind("id", certificateId));
    });
}

std::optional<QStringList> CertificateYearListLines(Session& session, int year) {
    QStringList lines{
        session.CurrentUser.PracticeName,
        QString(),
        tr("Seznam vydaných osvědčení za rok ") + QString::number(year),
        QString(),
        tr("číslo|č.osvědčení|vydáno    |účel vydání (přemístění)      |chovatel                 "
           "|osvědčeno"),
        QStringLiteral("-----+-----------+----------+------------------------------+"
                       "-------------------------+--------->")};
    // A running count of the printed lines, separate from `cislo`, which may have gaps.
    int line = 0;
    const bool ok = session.db.forEachRow(
        Sql("SELECT cislo, datum, P1, P9, P11, P13 FROM osvedceni WHERE rok = :rok ORDER BY rok, cislo")
            .bind("rok", year),
        [&](const Row& r) {
            const QDate issued = r.value(QStringLiteral("datum")).toDate();
            // The widths 5, 11, 10, 30 and 25 repeat those of the dashed header line, and the
            // single blanks between them fall under its `+` signs. A change to one needs the same
            // change in the other.
            lines << PadLeft(QString::number(++line), 5, u' ') + u' ' +
                         PadRight(r.value(QStringLiteral("cislo")).toString(), 11, u' ') + u' ' +
                         PadRight(
                             issued.isValid() ? issued.toString(QStringLiteral("dd.MM.yyyy")) : QString(), 10,
                             u' ') +
                         u' ' +
                         PadRight(CertificatePurpose(r.value(QStringLiteral("P9")).toInt(),
                                                     r.value(QStringLiteral("P11")).toString()),
                                  30, u' ') +
                         u' ' + PadRight(r.value(QStringLiteral("P1")).toString(), 25, u' ') + u' ' +
                         r.value(QStringLiteral("P13")).toString();
            return true;
        });
    // Lines gathered before a failure are dropped, so a caller does not get a partial year.
    if (!ok)
        return std::nullopt;
    return lines;
}

bool WriteCertificateYearList(Session& session, int year) {
    session.ui.setBusy(true);
    const auto lines = CertificateYearListLines(session, year);
    // Busy is switched off before the result is looked at, so the failure path leaves it off too.
    // A year without certificates is no failure: its report has the headings only.
    session.ui.setBusy(false);
    if (!lines)
        return false;
    TextReportFile file(session);
    file.addLines(*lines);
    return file.finish(tr("Seznam vydaných osvědčení byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

}  // namespace karmo
