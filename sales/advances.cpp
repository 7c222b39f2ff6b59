/*
 * Lists, searches, saves, returns and prints the advances in zalohy. AdvancesRowsQuery builds the
 * list of one year or of all; its rows feed the display texts, AdvanceOfRow and the printout, and
 * FirstAdvanceMatching narrows the same query to its first hit. An advance still held carries
 * AdvanceHeldDate in vracena, and AdvanceHeld is the test for it. The search exists twice, on
 * values already read (AdvanceValueMatches) and in SQL (FirstAdvanceMatching), so a change to one
 * needs the same change in the other. SaveAdvance does not call RefuseAdvance; the caller has to
 * ask it first.
 */
#include "sales/advances.h"

#include <QDir>
#include <QLocale>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/output/document_template.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Without an am/pm mark hh runs from 00 to 23, as EXTRACT(HOUR) does in sqlDateTimeText; the two
// must give the same text for the searches to agree.
const QString kAdvanceDateTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm");

// The text of a date and time column in SQL, as the list shows it ("dd.mm.yyyy hh:mm").
QString sqlDateTimeText(const QString& column) {
    // EXTRACT gives bare numbers, so each part is padded with zeros to its width: day 7 becomes
    // "07", minute 5 becomes "05".
    auto part = [&column](const char* what, int width) {
        return QStringLiteral("LPAD(CAST(EXTRACT(%1 FROM %2) AS VARCHAR(4)), %3, '0')")
            .arg(QLatin1String(what), column)
            .arg(width);
    };
    return part("DAY", 2) + QStringLiteral(" || '.' || ") + part("MONTH", 2) + QStringLiteral(" || '.' || ") +
           part("YEAR", 4) + QStringLiteral(" || ' ' || ") + part("HOUR", 2) + QStringLiteral(" || ':' || ") +
           part("MINUTE", 2);
}

// Case is ignored by raising both sides with UpperCaseCzech; an empty text matches every value.
bool advanceStartsWith(const QString& value, const QString& text) {
    return UpperCaseCzech(value).startsWith(UpperCaseCzech(text));
}

// Only the first letter counts: "k" or "K" asks for "kartou", any other text, also an empty one,
// for cash.
bool advanceCardForm(const QString& text) {
    return text.startsWith(u'K') || text.startsWith(u'k');
}

}  // namespace

// SaveAdvance writes this moment into new rows and the searches compare with it, so another value
// here would make the held advances already stored look returned.
QDateTime AdvanceHeldDate() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// An invalid date counts as held too, which covers a NULL in vracena.
bool AdvanceHeld(const QDateTime& returned) {
    return !returned.isValid() || returned == AdvanceHeldDate();
}

QString AdvanceAllYears() {
    return tr("vše");
}

// The years rise from 2007 to the current one, and the entry for all years comes last.
QStringList AdvanceYears(const QDate& today) {
    QStringList years;
    for (int year = 2007; year <= today.year(); ++year)
        years << QString::number(year);
    years << AdvanceAllYears();
    return years;
}

// The names :od and :do are bound by AdvanceYearValues and must stay the same in both. Both limits
// are inclusive, which is why the upper one is the end of a day.
QString AdvanceYearCondition() {
    return QStringLiteral("z.datum >= :od AND z.datum <= :do");
}

// "2015" gives 1 January to the end of 31 December 2015. A text that is no number, such as
// AdvanceAllYears(), gives the range 2000 to 2100, so the condition keeps one form for both cases.
QList<QPair<QString, QVariant>> AdvanceYearValues(const QString& year) {
    bool isYear = false;
    const int y = year.toInt(&isYear);
    const int first = isYear ? y : 2000;
    const int last = isYear ? y : 2100;
    return {{QStringLiteral("od"), QDateTime(QDate(first, 1, 1), QTime(0, 0))},
            {QStringLiteral("do"), EndOfDay(QDate(last, 12, 31))}};
}

// Other functions here read the rows by these column names. The user's name comes as uzivatel
// because jmeno is the client's first name, and the client's id as klient because id is the
// advance's.
ListRowsQuery AdvancesRowsQuery(const QString& year) {
    ListRowsQuery q;
    q.list = QStringLiteral("fZalohy");
    // Every advance is listed, also one whose payer or receiver is gone: the money is held all the same.
    q.paging = ListPaging{.columns = QStringLiteral(
                              "z.id, z.datum, z.majitel, z.zaloha, z.vracena, z.forma, z.userid, z.vratil, "
                              "m.prijmeni, m.jmeno, m.titul, m.ulice, m.cp, m.psc, m.obec, m.id AS klient, "
                              "u.jmeno AS uzivatel"),
                          .from = QStringLiteral("zalohy z LEFT JOIN majitel m ON m.id = z.majitel "
                                                 "LEFT JOIN users u ON u.id = z.userid"),
                          .id = QStringLiteral("z.id"),
                          .idNamesRow = true};
    q.condition = AdvanceYearCondition();
    q.values = AdvanceYearValues(year);
    // Newest first, by the index zalohy_poradi read backward.
    q.order = {QStringLiteral("z.datum DESC"), QStringLiteral("z.id DESC")};
    return q;
}

QStringList AdvanceColumnFields() {
    return {QStringLiteral("DATUM"),  QStringLiteral("SFORMA"),   QStringLiteral("SKLIENT"),
            QStringLiteral("ZALOHA"), QStringLiteral("SVRACENA"), QStringLiteral("UZIVATEL")};
}

// Each name from AdvanceColumnFields has its expression here; an unknown one gives an empty text.
// By SVRACENA, rows holding AdvanceHeldDate come before the returned ones, as their date is
// earlier.
QString AdvanceSortExpression(const QString& field) {
    const QString f = field.toUpper();
    if (f == QLatin1String("DATUM"))
        return QStringLiteral("z.datum DESC");
    if (f == QLatin1String("SFORMA"))
        return QStringLiteral("z.forma");
    if (f == QLatin1String("SKLIENT"))
        return QStringLiteral("m.prijmeni, m.jmeno");
    if (f == QLatin1String("ZALOHA"))
        return QStringLiteral("z.zaloha");
    if (f == QLatin1String("SVRACENA"))
        return QStringLiteral("z.vracena");
    if (f == QLatin1String("UZIVATEL"))
        return QStringLiteral("u.jmeno");
    return {};
}

QString AdvanceClientText(const Row& row) {
    auto v = [&row](const char* field) { return row.value(QString::fromLatin1(field)).toString(); };
    QString name = v("prijmeni") + u' ' + v("jmeno") + u' ' + v("titul");
    // An empty title would leave a blank before the comma.
    while (name.endsWith(u' '))
        name.chop(1);
    return TruncateText(
        name + QStringLiteral(", ") + v("ulice") + u' ' + v("cp") + QStringLiteral(", ") + v("obec"), 55);
}

// Only 1 means card; NULL and every other number show as cash, and both searches split the forms
// in the same way.
QString AdvanceFormText(const QVariant& form) {
    return form.toInt() == 1 ? tr("kartou") : tr("hotově");
}

QString AdvanceDateText(const QVariant& at) {
    return at.toDateTime().toString(kAdvanceDateTimeFormat);
}

bool AdvanceReturned(const Row& row) {
    return !AdvanceHeld(row.value(QStringLiteral("vracena")).toDateTime());
}

// The cell of a held advance stays empty instead of showing 30.12.1899 00:00.
QString AdvanceReturnedText(const Row& row) {
    return AdvanceReturned(row) ? AdvanceDateText(row.value(QStringLiteral("vracena"))) : QString();
}

// Group separators are taken out so that a typed amount can match from its first digits: with a
// decimal comma 12500 gives "12500,00".
QString AdvanceAmountText(const QVariant& amount) {
    return QLocale().toString(amount.toDouble(), 'f', 2).remove(QLocale().groupSeparator());
}

// Maps a list column to the query's column. SKLIENT is tested by the surname alone, not by the
// whole text shown. An unknown field falls to uzivatel here, but AdvanceValueMatches then answers
// false for it.
bool AdvanceMatches(const Row& row, const QString& field, const QString& text) {
    const QString f = field.toUpper();
    const char* value = f == QLatin1String("SFORMA")     ? "forma"
                        : f == QLatin1String("SKLIENT")  ? "prijmeni"
                        : f == QLatin1String("DATUM")    ? "datum"
                        : f == QLatin1String("ZALOHA")   ? "zaloha"
                        : f == QLatin1String("SVRACENA") ? "vracena"
                                                         : "uzivatel";
    return AdvanceValueMatches(field, row.value(QString::fromLatin1(value)), text);
}

bool AdvanceValueMatches(const QString& field, const QVariant& value, const QString& text) {
    const QString f = field.toUpper();
    // Two yes/no answers are compared: "k" matches form 1, "h" matches every other form.
    if (f == QLatin1String("SFORMA"))
        return advanceCardForm(text) == (value.toInt() == 1);
    if (f == QLatin1String("SKLIENT") || f == QLatin1String("UZIVATEL"))
        return advanceStartsWith(value.toString(), text);
    if (f == QLatin1String("DATUM"))
        return AdvanceDateText(value).startsWith(text);
    if (f == QLatin1String("ZALOHA"))
        return AdvanceAmountText(value).startsWith(text);
    // A held advance has an empty cell and so matches nothing, not even an empty text.
    if (f == QLatin1String("SVRACENA"))
        return !AdvanceHeld(value.toDateTime()) && AdvanceDateText(value).startsWith(text);
    return false;
}

// Adds one test to the list's own query, so the first hit follows the list's condition and order.
// The answer is nullopt when the statement failed, a null QVariant when nothing matches or the
// field is unknown, otherwise the id of the advance.
std::optional<QVariant> FirstAdvanceMatching(Database& db, const ListRowsQuery& query, const QString& field,
                                             const QString& text) {
    ListRowsQuery list = query;
    const QString f = field.toUpper();
    QString test;
    QVariant value = text;
    if (f == QLatin1String("SFORMA")) {
        // In SQL NULL <> 1 is not true, so rows without a form need their own test to count as
        // cash.
        test = advanceCardForm(text) ? QStringLiteral("z.forma = 1")
                                     : QStringLiteral("(z.forma <> 1 OR z.forma IS NULL)");
    } else if (f == QLatin1String("SKLIENT")) {
        test = QStringLiteral("UPPER(m.prijmeni) STARTING WITH :hledat");
        value = UpperCaseCzech(text);
    } else if (f == QLatin1String("DATUM")) {
        test = sqlDateTimeText(QStringLiteral("z.datum")) + QStringLiteral(" STARTING WITH :hledat");
    } else if (f == QLatin1String("ZALOHA")) {
        // The amount as the list shows it, with the workstation's decimal separator.
        test = QStringLiteral(
            "REPLACE(CAST(CAST(z.zaloha AS NUMERIC(18, 2)) AS VARCHAR(24)), '.', :oddelovac) "
            "STARTING WITH :hledat");
        list.values.append({QStringLiteral("oddelovac"), QLocale().decimalPoint()});
    } else if (f == QLatin1String("SVRACENA")) {
        // Held rows are shut out first; otherwise typing "30" would find them by the stored
        // 30.12.1899.
        test = QStringLiteral("z.vracena <> :nevracena AND ") + sqlDateTimeText(QStringLiteral("z.vracena")) +
               QStringLiteral(" STARTING WITH :hledat");
        list.values.append({QStringLiteral("nevracena"), AdvanceHeldDate()});
    } else if (f == QLatin1String("UZIVATEL")) {
        test = QStringLiteral("UPPER(u.jmeno) STARTING WITH :hledat");
        value = UpperCaseCzech(text);
    } else {
        return QVariant();
    }
    // The test for SFORMA has no :hledat, so there is nothing to bind the text to.
    if (test.contains(QLatin1String(":hledat")))
        list.values.append({QStringLiteral("hledat"), value});
    // The brackets keep the list's condition together: without them an OR inside it would let rows
    // through that fail the new test.
    list.condition =
        list.condition.isEmpty() ? test : u'(' + list.condition + QStringLiteral(") AND ") + test;
    const Sql whole = list.whole();
    // ROWS 1 has to follow the complete statement, ordering included. The new Sql is made from
    // text alone, so the values are bound to it again.
    Sql sql(whole.text() + QStringLiteral(" ROWS 1"));
    for (const auto& [name, v] : whole.values())
        sql.bind(name, v);
    const auto row = db.selectFirst(sql);
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(QStringLiteral("id")) : QVariant();
}

Advance AdvanceOfRow(const Row& row) {
    Advance a;
    a.id = row.value(QStringLiteral("id")).toInt();
    a.received = row.value(QStringLiteral("datum")).toDateTime();
    a.ownerId = row.value(QStringLiteral("majitel")).toInt();
    a.ownerText = AdvanceClientText(row);
    a.amount = row.value(QStringLiteral("zaloha")).toDouble();
    a.form = row.value(QStringLiteral("forma")).toInt();
    a.receiverName = row.value(QStringLiteral("uzivatel")).toString();
    const QDateTime returned = row.value(QStringLiteral("vracena")).toDateTime();
    // A NULL date becomes AdvanceHeldDate, the form to which SaveAdvance also brings its input. An
    // untouched held advance therefore shows no difference there and its vracena is not written.
    a.returned = AdvanceHeld(returned) ? AdvanceHeldDate() : returned;
    a.returnerName = row.value(QStringLiteral("vratil")).toString();
    return a;
}

// Gives the first field to correct, the payer before the amount, with the message for it; nullopt
// means that neither check objects.
std::optional<AdvanceRefusal> RefuseAdvance(const Advance& advance) {
    // An advance without its payer would be money held for nobody, missing from every list.
    if (advance.ownerId <= 0)
        return AdvanceRefusal{AdvanceField::Payer, tr("Vyberte plátce zálohy tlačítkem Adresář.")};
    if (advance.amount == 0)
        return AdvanceRefusal{AdvanceField::Amount, tr("Zadejte výši zálohy.")};
    return std::nullopt;
}

std::optional<int> SaveAdvance(Session& session, const Advance& advance,
                               const std::optional<Advance>& original) {
    Database& db = session.db;
    const QDateTime returned = AdvanceHeld(advance.returned) ? AdvanceHeldDate() : advance.returned;
    // Without an original there is nothing to compare with, so that case inserts as well, even
    // when the id is set.
    if (advance.id == 0 || !original) {
        // A new row starts as held: vracena gets AdvanceHeldDate and vratil stays empty, whatever
        // the passed advance holds in them.
        const auto id = db.insertReturningId(
            Sql("INSERT INTO zalohy (datum, majitel, zaloha, vracena, forma, userid, vratil) "
                "VALUES (:datum, :majitel, :zaloha, :vracena, :forma, :userid, '') RETURNING id")
                .bind("datum", advance.received)
                .bind("majitel", advance.ownerId)
                .bind("zaloha", advance.amount)
                .bind("vracena", AdvanceHeldDate())
                .bind("forma", advance.form)
                .bind("userid", session.CurrentUser.UserId));
        if (!id)
            return std::nullopt;
        return static_cast<int>(*id);
    }
    // The receiving user is who took the money; an edit changes only what was changed.
    QStringList sets;
    QList<QPair<QString, QVariant>> values;
    // The column name also serves as the placeholder: a changed amount and form give "zaloha =
    // :zaloha, forma = :forma", with both values kept for binding below.
    auto set = [&](const char* column, bool changed, const QVariant& value) {
        if (!changed)
            return;
        const QString name = QString::fromLatin1(column);
        sets << name + QStringLiteral(" = :") + name;
        values.append({name, value});
    };
    set("datum", advance.received != original->received, advance.received);
    set("majitel", advance.ownerId != original->ownerId, advance.ownerId);
    set("zaloha", advance.amount != original->amount, advance.amount);
    set("forma", advance.form != original->form, advance.form);
    set("vracena", returned != original->returned, returned);
    set("vratil", advance.returnerName != original->returnerName, TruncateText(advance.returnerName, 35));
    // With nothing changed the SET list would be empty, which is not valid SQL; the id is returned
    // without a statement.
    if (sets.isEmpty())
        return advance.id;
    Sql sql(QStringLiteral("UPDATE zalohy SET ") + sets.join(QStringLiteral(", ")) +
            QStringLiteral(" WHERE id = :id"));
    for (const auto& [name, value] : values)
        sql.bind(name, value);
    if (!db.execute(sql.bind("id", advance.id)))
        return std::nullopt;
    return advance.id;
}

// Writes the return directly, without SaveAdvance and its comparison. The returner is kept as a
// name, while the receiver is a user id, so renaming the user later changes only the receiver
// shown. True says that the statement ran, not that a row was changed.
bool ReturnAdvance(Session& session, const QVariant& id, const QDateTime& at) {
    return session.db
        .execute(Sql("UPDATE zalohy SET vracena = :vracena, vratil = :vratil WHERE id = :id")
                     .bind("vracena", at)
                     .bind("vratil", TruncateText(session.CurrentUser.UserName, 35))
                     .bind("id", id))
        .has_value();
}

// Expects a row with the columns of AdvancesRowsQuery, since the payer's text and uzivatel come
// from its joins.
bool PrintAdvanceConfirmation(Session& session, const Row& row, AdvanceConfirmation kind) {
    // The file name is appended without a separator, so templatesFolder() has to end with one; the
    // same holds for tempFolder() below.
    const QString path = session.paths.templatesFolder() + (kind == AdvanceConfirmation::Receipt
                                                                ? QStringLiteral("ZalohaP.rtf")
                                                                : QStringLiteral("ZalohaV.rtf"));
    auto form = DocumentTemplate::load(path, session.paths.templatesFolder(), QStringLiteral("rtf"));
    if (!form) {
        session.ui.message(Severity::Warning, tr("Soubor šablony formuláře ") +
                                                  QDir::toNativeSeparators(path) + tr(" nenalezen!"));
        return false;
    }
    const QDateTime returned = row.value(QStringLiteral("vracena")).toDateTime();
    form->replace(QStringLiteral("<klient>"), AdvanceClientText(row));
    form->replace(QStringLiteral("<datum>"), AdvanceDateText(row.value(QStringLiteral("datum"))));
    form->replace(QStringLiteral("<forma>"), AdvanceFormText(row.value(QStringLiteral("forma"))));
    // The amount as it was received, not rounded.
    form->replace(QStringLiteral("<zaloha>"),
                  FormatTwoDecimals(row.value(QStringLiteral("zaloha")).toDouble()));
    form->replace(QStringLiteral("<prijal>"), row.value(QStringLiteral("uzivatel")).toString());
    form->replace(QStringLiteral("<vratil>"), row.value(QStringLiteral("vratil")).toString());
    // An invalid date would print as an empty text. It is replaced here, so a held advance prints
    // 30.12.1899 00:00 whether vracena is NULL or holds AdvanceHeldDate.
    form->replace(QStringLiteral("<vraceno>"),
                  (AdvanceHeld(returned) ? AdvanceHeldDate() : returned).toString(kAdvanceDateTimeFormat));
    // Both kinds of confirmation use this one name, and the same name is opened from tempFolder()
    // after a successful save.
    const QString fileName = QStringLiteral("sestava.rtf");
    if (!form->save(session, fileName))
        return false;
    return ShellOpen(session, session.paths.tempFolder() + fileName);
}

}  // namespace karmo
