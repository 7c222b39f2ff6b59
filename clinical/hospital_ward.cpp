/*
 * Supplies the SQL pieces and the text forms of the ward, on top of the helpers for animal wards
 * in general. Paging, condition, values and sort expressions are separate parts of one statement:
 * they share the table names pripady and pacient and the placeholder `typ`, so they have to change
 * together. The row functions turn a fetched record into cell texts for the lists. Both exports
 * run the statement they are given, so their rows follow the order and filter it carries, and they
 * take their fields from each row by name.
 */
#include "clinical/hospital_ward.h"

#include <QHash>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/grid/animal_ward.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

QString wardField(const QSqlRecord& row, const char* field) {
    return AnimalWardField(row, field);
}

}  // namespace

// The case columns and the additional patient columns are passed apart; the helper builds the
// joined statement from them. A column that a cell or an export reads has to come from one of
// these lists or from the helper's own.
ListPaging WardPaging() {
    return AnimalWardPaging(
        QStringLiteral("pripady"),
        QStringLiteral("pripady.id, pripady.pacient, pripady.majitel, pripady.typ, "
                       "pripady.nazev, pripady.otevreno, pripady.uzavreno, pripady.zavreno, "
                       "pripady.zalohy, pripady.referent, pripady.organy, pripady.ident"),
        QStringLiteral("pacient.rfid_i, pacient.umisteni"));
}

// The placeholder :typ is filled by WardValues. A case whose zavreno is NULL does not satisfy the
// comparison with 0 and so is not listed.
QString WardCondition() {
    return QStringLiteral("pripady.typ = :typ AND pripady.zavreno = 0");
}

QList<QPair<QString, QVariant>> WardValues() {
    return {{QStringLiteral("typ"), QStringLiteral("H")}};
}

// The field is looked up in upper case, so "otevreno" and "OTEVRENO" give the same expression.
// Fields of the case and the ward's additions are found here; the rest, such as the owner's, are
// left to the general helper.
QString WardSortExpression(const QString& field) {
    static const QHash<QString, QString> expressions = {
        {QStringLiteral("OTEVRENO"), QStringLiteral("pripady.otevreno")},
        {QStringLiteral("NAZEV"), QStringLiteral("pripady.nazev")},
        {QStringLiteral("IDENT"), QStringLiteral("pripady.ident")},
        {QStringLiteral("UMISTENI"), QStringLiteral("pacient.umisteni")},
        {QStringLiteral("RFID_I"), QStringLiteral("pacient.rfid_i")},
        // Days from the birth to a day far ahead: ascending, the youngest first.
        {QStringLiteral("SSTARI"),
         QStringLiteral("DATEDIFF(DAY FROM pacient.dt_nar TO TIMESTAMP '2999-12-31 00:00:00')")},
    };
    return expressions.value(field.toUpper(), AnimalWardSortExpression(field));
}

QString WardBirthDate(const QVariant& value, const QString& format) {
    return AnimalWardDate(value.toDate(), format);
}

// Whole weeks, the remainder dropped: 20 days since birth give 20 / 7 = 2. An animal without a
// birth date counts as 0 weeks, the same as one born this week.
int WardAgeInWeeks(const QVariant& birth, const QDate& today) {
    const QDate born = birth.toDate();
    if (!born.isValid())
        return 0;
    return int(born.daysTo(today) / 7);
}

// The separators are fixed, so an owner without either phone number still ends in ", tel:,".
// Leading blanks are removed from the surname alone.
QString WardOwnerText(const QSqlRecord& row) {
    return AnimalWardLeftTrimmed(wardField(row, "PRIJMENI")) + u' ' + wardField(row, "MJMENO") + u' ' +
           wardField(row, "TITUL") + QStringLiteral(", tel:") + wardField(row, "TEL1") + u',' +
           wardField(row, "TEL2");
}

// Gathers the whole export in memory before anything is written. The dashes of the heading, 15 and
// 12 wide with a plus sign between, match the padding of the first two fields below.
std::optional<QStringList> HospitalTextLines(Session& session, const Sql& rows) {
    QStringList lines{QStringLiteral("SEZNAM HOSPITALIZOVANÝCH ZVÍŘAT"), QString(),
                      QStringLiteral("umístění        identifikace zvíře"),
                      QString(15, u'-') + u'+' + QString(12, u'-') + u'+' + QString(75, u'-')};
    // Each animal takes three lines: its own data, its owner, and a line with a single blank that
    // sets it off from the next.
    const bool ok = session.db.forEachRow(rows, [&lines](const Row& r) {
        lines << PadRight(wardField(r, "UMISTENI"), 15, u' ') + u' ' +
                     PadRight(wardField(r, "IDENT"), 12, u' ') + u' ' + wardField(r, "RASA") + u' ' +
                     wardField(r, "JMENO") + u' ' + wardField(r, "POHLAVI") + QStringLiteral(" nar.") +
                     WardBirthDate(r.value(QStringLiteral("DT_NAR"))) + u' ' + wardField(r, "BARVA");
        QString owner = QStringLiteral(" majitel: ") + AnimalWardLeftTrimmed(wardField(r, "PRIJMENI")) +
                        u' ' + wardField(r, "MJMENO");
        // The phone label is added with the number, so an owner without TEL1 gets no dangling
        // "tel:".
        if (!wardField(r, "TEL1").isEmpty())
            owner += QStringLiteral(", tel: ") + wardField(r, "TEL1");
        lines << owner << QStringLiteral(" ");
        return true;
    });
    // A reading that fails midway gives up the lines gathered so far, so a shortened list is not
    // passed off as the whole ward.
    if (!ok)
        return std::nullopt;
    return lines;
}

// The optional is passed on as it is, so a failed reading reaches the export helper as nothing and
// not as an empty list.
bool ExportHospitalText(Session& session, const Sql& rows) {
    return ExportAnimalWardText(session, HospitalTextLines(session, rows));
}

// The titles and the values are matched by position, twelve of each, so a column has to be added
// or moved in both lists. QT_TRANSLATE_NOOP only marks the titles for translation; it leaves them
// untranslated here.
bool ExportHospitalSpreadsheet(Session& session, const Sql& rows) {
    return ExportAnimalWardSheet(
        session, rows,
        {.title = tr("Seznam hospitalizovaných pacientů k ") +
                  session.clock.today().toString(QStringLiteral("dd.MM.yyyy")),
         .titleStyle = {.fontSize = 9, .bold = true},
         .columns = {{QT_TRANSLATE_NOOP("karmo", "Umístění"), 10},
                     {QT_TRANSLATE_NOOP("karmo", "Identifikace"), 10},
                     {QT_TRANSLATE_NOOP("karmo", "Přijat"), 8},
                     {QT_TRANSLATE_NOOP("karmo", "Dg."), 20},
                     {QT_TRANSLATE_NOOP("karmo", "RFID"), 10},
                     {QT_TRANSLATE_NOOP("karmo", "Druh"), 20},
                     {QT_TRANSLATE_NOOP("karmo", "Plemeno"), 20},
                     {QT_TRANSLATE_NOOP("karmo", "Pohlaví"), 20},
                     {QT_TRANSLATE_NOOP("karmo", "Barva"), 20},
                     {QT_TRANSLATE_NOOP("karmo", "Narozen"), 8},
                     {QT_TRANSLATE_NOOP("karmo", "Jméno"), 15},
                     {QT_TRANSLATE_NOOP("karmo", "Majitel"), 30}},
         .columnTitleStyle = {.align = SheetAlign::Center, .bottomBorder = true},
         .values = [](const Row& r) {
             // The dates use a month without a leading zero: 5 March 2024 is written "05.3.2024".
             // An empty admission date gives an empty cell, while the birth date goes through
             // WardBirthDate, which has its own text for a missing day.
             return QStringList{
                 wardField(r, "UMISTENI"),
                 wardField(r, "IDENT"),
                 r.value(QStringLiteral("OTEVRENO")).toDate().toString(QStringLiteral("dd.M.yyyy")),
                 wardField(r, "NAZEV"),
                 wardField(r, "RFID"),
                 wardField(r, "DRUH"),
                 wardField(r, "RASA"),
                 wardField(r, "POHLAVI"),
                 wardField(r, "BARVA"),
                 WardBirthDate(r.value(QStringLiteral("DT_NAR")), QStringLiteral("dd.M.yyyy")),
                 wardField(r, "JMENO"),
                 wardField(r, "PRIJMENI") + u' ' + wardField(r, "MJMENO") + u' ' + wardField(r, "TITUL")};
         }});
}

}  // namespace karmo
