/*
 * Writes the lists of the animal register. A menu handler checks the right, gets a period where
 * the list has one and calls an export. The four text exports gather all their lines first and
 * hand them to OpenTextList, while the case list goes row by row into a spreadsheet. The
 * statements and the field helpers share aliases, such as mjmeno for the owner's first name and
 * pjmeno for the animal's, so they must change together. A failed statement gives up the whole
 * list, rows already read included.
 */
#include "statistics/registry_lists.h"

#include <functional>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/grid/rows_model.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"
#include "statistics/prints_menu.h"

namespace karmo {

namespace {

// An empty string stands for a null value and also for a column the statement did not select, so a
// helper used with the wrong statement leaves blanks and raises no error.
QString regField(const Row& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

// A date of the list "dd.mm.yyyy"; empty when the row has none.
QString regDate(const Row& row, const char* name) {
    // The text lists print their date unpadded and count on its ten characters. Their period
    // conditions see to it that there is one: a null date fails the comparison with the bounds, so
    // such a row never arrives.
    const QVariant value = row.value(QLatin1String(name));
    return value.isNull() ? QString() : value.toDateTime().toString(QStringLiteral("dd.MM.yyyy"));
}

// The birth date as the animal's card shows it.
QString regBirthText(const Row& row) {
    return ListFieldText(row.value(QStringLiteral("dt_nar")));
}

// Species, breed, name and sex joined by blanks.
QString regAnimal(const Row& row) {
    // The blanks are written even beside an empty field, so a missing breed leaves two in a row.
    return regField(row, "druh") + u' ' + regField(row, "rasa") + u' ' + regField(row, "pjmeno") + u' ' +
           regField(row, "pohlavi");
}

// Surname, first name, street, house number and town joined by blanks.
QString regOwner(const Row& row) {
    // A statement whose list shows the owner through this helper has to select all five columns,
    // the first name under the alias mjmeno.
    return regField(row, "prijmeni") + u' ' + regField(row, "mjmeno") + u' ' + regField(row, "ulice") + u' ' +
           regField(row, "cp") + u' ' + regField(row, "obec");
}

// Day and month have no leading zeros here: 5 March 2024 reads 5.3.2024, while the rows of the
// lists show 05.03.2024.
QString regToday(const Session& session) {
    return session.clock.now().date().toString(QStringLiteral("d.M.yyyy"));
}

QString regPeriodLine(const ListPeriod& period) {
    return RegistryListTexts::tr("za období: ") + period.fileText();
}

// Reads the list's rows into `lines` while the wait cursor shows.
bool regReadLines(Session& session, const Sql& sql, const std::function<void(const Row&)>& line) {
    // Success and failure both pass the second setBusy() call before returning. On failure the
    // callback may already have run for some rows, so the callers have to drop what they gathered
    // when this returns false.
    session.ui.setBusy(true);
    const bool ok = session.db.forEachRow(sql, [&](const Row& row) {
        line(row);
        return true;
    });
    session.ui.setBusy(false);
    return ok;
}

}  // namespace

// The id settles the order of animals that carry the same tag, so they keep one order from run to
// run. An animal without an owner row is left out by the inner join.
Sql RabiesTagListStatement() {
    // An empty tag and no tag at all are the same: neither passes "<> ''".
    return Sql(QStringLiteral(
        "SELECT p.lyss, m.prijmeni, m.jmeno AS mjmeno, m.ulice, m.cp, m.obec, p.druh, p.rasa, p.jmeno AS pjmeno, "
        "p.pohlavi FROM pacient p JOIN majitel m ON p.majitel = m.id WHERE p.lyss <> '' ORDER BY p.lyss, p.id"));
}

// A row needs both a passport number and an issue date within the period, both end days included.
// Passports issued on the same date are ordered by the animal's id.
Sql PassportListStatement(const ListPeriod& period) {
    return ListPeriodSql(period, QStringLiteral(
        "SELECT p.pas, p.vydan, p.rfid, p.tetovani, p.dt_nar, m.prijmeni, m.jmeno AS mjmeno, m.ulice, m.cp, "
        "m.obec, p.druh, p.rasa, p.jmeno AS pjmeno, p.pohlavi FROM pacient p JOIN majitel m ON p.majitel = m.id "
        "WHERE p.pas <> '' AND p.vydan >= :od AND p.vydan <= :do ORDER BY p.vydan, p.id"));
}

// Only the chipping date decides. Unlike the passport list there is no test of the number itself,
// so an animal with a date but no rfid is listed with that column blank.
Sql ChippedListStatement(const ListPeriod& period) {
    return ListPeriodSql(period, QStringLiteral(
        "SELECT p.rfid, p.cipovan, p.dt_nar, p.druh, p.rasa, p.jmeno AS pjmeno, p.pohlavi, m.prijmeni, "
        "m.jmeno AS mjmeno, m.ulice, m.cp, m.obec FROM pacient p JOIN majitel m ON p.majitel = m.id "
        "WHERE p.cipovan >= :od AND p.cipovan <= :do ORDER BY p.cipovan, p.id"));
}

// The value 2 is exitus and 3 euthanasia, as DeathListLines reads them. The brackets matter: AND
// binds tighter than OR, so without them euthanasias of any date would pass. Rows are visits, so
// an animal with two such visits appears twice.
Sql DeathListStatement(const ListPeriod& period) {
    return ListPeriodSql(period, QStringLiteral(
        "SELECT n.datum, n.hodnoceni, c.nazev, m.prijmeni, m.jmeno AS mjmeno, m.titul, m.ulice, m.cp, m.psc, "
        "m.obec, p.druh, p.rasa, p.jmeno AS pjmeno, p.pohlavi, p.dt_nar, p.id "
        "FROM navsteva n JOIN pripady c ON n.pripad = c.id JOIN majitel m ON n.majitel = m.id "
        "JOIN pacient p ON n.pacient = p.id "
        "WHERE n.datum >= :od AND n.datum <= :do AND (n.hodnoceni = 2 OR n.hodnoceni = 3) "
        "ORDER BY n.datum, n.id"));
}

// Only the opening date is held against the period; the closing date is selected for display and
// may lie outside it or be empty.
Sql IdentCaseListStatement(const ListPeriod& period) {
    return ListPeriodSql(period, QStringLiteral(
        "SELECT c.ident, c.otevreno, c.uzavreno, c.nazev, c.typ, m.prijmeni, m.jmeno AS mjmeno, m.titul, m.ulice, "
        "m.cp, m.psc, m.obec, m.tel1, m.tel2, p.jmeno AS pjmeno, p.pohlavi, p.rasa, p.barva "
        "FROM pripady c JOIN majitel m ON c.majitel = m.id JOIN pacient p ON c.pacient = p.id "
        "WHERE c.ident <> '' AND c.otevreno >= :od AND c.otevreno <= :do ORDER BY c.otevreno, c.ident, c.id"));
}

// The pads of 12, 50 and 40 below repeat the column widths drawn in the title and dash lines of
// this head, so a new width has to be set in all three.
std::optional<QStringList> RabiesTagListLines(Session& session) {
    QStringList lines{QString(), RegistryListTexts::tr("Seznam vydaných lysetek"),
                      RegistryListTexts::tr("lysetka      majitel                                            pacient"),
                      QStringLiteral("------------+--------------------------------------------------+---------------"
                                     "-------------------------|")};
    const bool ok = regReadLines(session, RabiesTagListStatement(), [&](const Row& row) {
        lines << PadRight(regField(row, "lyss"), 12, u' ') + u' ' + PadRight(regOwner(row), 50, u' ') + u' ' +
                     PadRight(regAnimal(row), 40, u' ');
    });
    if (!ok)
        return std::nullopt;
    lines << QString() << RegistryListTexts::tr("aktualizace k ") + regToday(session);
    return lines;
}

std::optional<QStringList> PassportListLines(Session& session, const ListPeriod& period) {
    QStringList lines{RegistryListTexts::tr("Seznam vydaných pasů"), regPeriodLine(period),
                      RegistryListTexts::tr("č.pasu         vydán      RFID/tetování    zvíře"),
                      QStringLiteral("--------------+----------+----------------+---------------------------------"
                                     "------->")};
    // Counts animals, not lines: each row adds two lines, so 10 animals fill 20 lines and the
    // total says 10.
    int count = 0;
    const bool ok = regReadLines(session, PassportListStatement(period), [&](const Row& row) {
        // An animal without a chip shows its tattoo.
        QString mark = regField(row, "rfid");
        if (mark.isEmpty())
            mark = regField(row, "tetovani");
        // The animal comes last and is not padded, so a long text can run past the dash line
        // without pushing another column aside.
        lines << PadRight(regField(row, "pas"), 14, u' ') + u' ' + regDate(row, "vydan") + u' ' +
                     PadRight(mark, 16, u' ') + u' ' + regAnimal(row) + RegistryListTexts::tr(", nar.") +
                     regBirthText(row);
        lines << RegistryListTexts::tr("   majitel: ") + regOwner(row);
        ++count;
    });
    if (!ok)
        return std::nullopt;
    lines << QString() << RegistryListTexts::tr("celkem: ") + QString::number(count)
          << RegistryListTexts::tr("Poznámka: Zvířata s vydaným pasem jsou ta, která mají vyplněn údaj \"vydal "
                                   "jsem\" na kartě zvířete.")
          << RegistryListTexts::tr("aktualizace k ") + regToday(session);
    return lines;
}

std::optional<QStringList> ChippedListLines(Session& session, const ListPeriod& period) {
    QStringList lines{RegistryListTexts::tr("Seznam čipovaných zvířat"), regPeriodLine(period),
                      RegistryListTexts::tr("čipováno   RFID             zvíře"),
                      QStringLiteral("----------+----------------+-----------------------------------------------"
                                     ">")};
    int count = 0;
    // The owner goes on a second line, which leaves the first one open-ended after the date and
    // the chip number, padded to 16 as in the head.
    const bool ok = regReadLines(session, ChippedListStatement(period), [&](const Row& row) {
        lines << regDate(row, "cipovan") + u' ' + PadRight(regField(row, "rfid"), 16, u' ') + u' ' +
                     regAnimal(row) + RegistryListTexts::tr(", nar.") + regBirthText(row);
        lines << RegistryListTexts::tr("   majitel: ") + regOwner(row);
        ++count;
    });
    if (!ok)
        return std::nullopt;
    lines << QString() << RegistryListTexts::tr("celkem: ") + QString::number(count)
          << RegistryListTexts::tr("Poznámka: Čipovaná zvířata jsou ta, která mají vyplněn údaj \"čipoval jsem\" "
                                   "na kartě zvířete.")
          << RegistryListTexts::tr("aktualizace k ") + regToday(session);
    return lines;
}

std::optional<QStringList> DeathListLines(Session& session, const ListPeriod& period) {
    QStringList lines{RegistryListTexts::tr("Seznam exitů a eutanasií"), regPeriodLine(period),
                      RegistryListTexts::tr("datum      typ umrtí diagnóza                            zvíře"),
                      QStringLiteral("----------+---------+-----------------------------------+-------------------"
                                     "---------------->")};
    int exits = 0, euthanasias = 0;
    const bool ok = regReadLines(session, DeathListStatement(period), [&](const Row& row) {
        // A value other than 2 is taken for euthanasia, which holds only as long as the statement
        // lets through nothing but 2 and 3. A further value in its condition would need its own
        // branch and counter here.
        const bool exit = row.value(QStringLiteral("hodnoceni")).toInt() == 2;
        (exit ? exits : euthanasias)++;
        const QString kind = exit ? RegistryListTexts::tr("exitus") : RegistryListTexts::tr("eutanasie");
        lines << regDate(row, "datum") + u' ' + PadRight(kind, 9, u' ') + u' ' +
                     PadRight(regField(row, "nazev"), 35, u' ') + u' ' + regAnimal(row) +
                     RegistryListTexts::tr(" nar.:") + regBirthText(row) + QStringLiteral(", ID:") +
                     regField(row, "id");
        // regOwner() leaves out the title, so it is put in front here; among the text lists only
        // this one's statement selects titul.
        lines << RegistryListTexts::tr("   majitel: ") + regField(row, "titul") + u' ' + regOwner(row);
    });
    if (!ok)
        return std::nullopt;
    lines << QString() << RegistryListTexts::tr("exitů:     ") + QString::number(exits)
          << RegistryListTexts::tr("eutanasií: ") + QString::number(euthanasias) << QString()
          << RegistryListTexts::tr("Poznámka: Exity a eutanasie jsou ta zvířata, která mají návštěvu zhodnocenou "
                                   "jako exitus resp. eutanasie.")
          << RegistryListTexts::tr("Aktualizace k ") + regToday(session);
    return lines;
}

// The lines are complete before OpenTextList() is called. A failed statement reaches it as
// nullopt, so no half list can be written. The three exports below work the same way.
bool ExportRabiesTagList(Session& session) {
    return OpenTextList(session, RabiesTagListLines(session));
}

bool ExportPassportList(Session& session, const ListPeriod& period) {
    return OpenTextList(session, PassportListLines(session, period));
}

bool ExportChippedList(Session& session, const ListPeriod& period) {
    return OpenTextList(session, ChippedListLines(session, period));
}

bool ExportDeathList(Session& session, const ListPeriod& period) {
    return OpenTextList(session, DeathListLines(session, period));
}

bool ExportIdentCaseList(Session& session, const ListPeriod& period) {
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    // Titles and cells match by position alone: both lists hold eleven entries in the same order,
    // and an entry added to one has to be added to the other at the same place.
    const QList<ListSheetColumn> columns{{RegistryListTexts::tr("identifikátor"), 9},
                                         {RegistryListTexts::tr("otevřeno"), 8},
                                         {RegistryListTexts::tr("uzavřeno"), 8},
                                         {RegistryListTexts::tr("diagnóza"), 20},
                                         {RegistryListTexts::tr("typ"), 2},
                                         {RegistryListTexts::tr("jméno zvířete"), 20},
                                         {RegistryListTexts::tr("pohlaví"), 20},
                                         {RegistryListTexts::tr("plemeno"), 20},
                                         {RegistryListTexts::tr("barva"), 20},
                                         {RegistryListTexts::tr("jméno klienta"), 20},
                                         {RegistryListTexts::tr("adresa klienta"), 30}};
    // This call has to come before the loop, which writes the titles again into row 1; in the
    // reverse order the centred ones would not be the last written.
    StartListSheet(sheet, RegistryListTexts::tr("Seznam případů dle identifikátorů za období ") + period.fileText(),
                   columns);
    // This list centres its headers.
    for (int c = 0; c < columns.size(); ++c)
        sheet.writeText(1, c, columns[c].title,
                        {.align = SheetAlign::Center, .bottomBorder = true, .numberFormat = QStringLiteral("General")});
    int r = kListSheetFirstRow;
    const bool ok = session.db.forEachRow(IdentCaseListStatement(period), [&](const Row& row) {
        // The cells are all texts, the dates too. Labels and separators are joined in whatever the
        // data holds, so a client without phone numbers still gets ", tel.:, " at the end of the
        // address.
        const QStringList cells{
            regField(row, "ident"),
            regDate(row, "otevreno"),
            regField(row, "uzavreno"),
            regField(row, "nazev"),
            regField(row, "typ"),
            regField(row, "pjmeno"),
            regField(row, "pohlavi"),
            regField(row, "rasa"),
            regField(row, "barva"),
            regField(row, "prijmeni") + u' ' + regField(row, "mjmeno") + u' ' + regField(row, "titul"),
            regField(row, "ulice") + u' ' + regField(row, "cp") + QStringLiteral(", ") + regField(row, "psc") + u' ' +
                regField(row, "obec") + RegistryListTexts::tr(", tel.:") + regField(row, "tel1") +
                QStringLiteral(", ") + regField(row, "tel2")};
        // Column 4 is the case type, the only one centred in the rows. The number has to follow
        // when columns are moved.
        for (int c = 0; c < cells.size(); ++c)
            sheet.writeText(r, c, cells[c], c == 4 ? SheetCellStyle{.align = SheetAlign::Center} : SheetCellStyle{});
        ++r;
        return true;
    });
    if (!ok)
        return false;  // the workbook is dropped unsaved
    return file.finish();
}

void SeznamLysetekClick(CommandContext& c) {
    // Every logged-in user; the list has no period.
    if (MayRunList(c.session, 0))
        ExportRabiesTagList(c.session);
}

// The list runs only when a period comes back; without one the handler ends before any statement
// is run. The handlers below follow the same pattern.
void SeznamPasuClick(CommandContext& c) {
    if (const std::optional<ListPeriod> period = AskListPeriodWithRight(c, 0))
        ExportPassportList(c.session, *period);
}

void SeznamRfidClick(CommandContext& c) {
    if (const std::optional<ListPeriod> period = AskListPeriodWithRight(c, 0))
        ExportChippedList(c.session, *period);
}

void SeznamExituClick(CommandContext& c) {
    if (const std::optional<ListPeriod> period = AskListPeriodWithRight(c, 0))
        ExportDeathList(c.session, *period);
}

void SeznamIdentuClick(CommandContext& c) {
    if (const std::optional<ListPeriod> period = AskListPeriodWithRight(c, 0))
        ExportIdentCaseList(c.session, *period);
}

// The command names cannot be derived from the handlers: two of them start with "mi" and the
// others do not. Each is the key its handler is registered under, so renaming a function leaves it
// as it is.
KARMO_REGISTER_COMMANDS(Subsystem::Statistics, [](SubsystemCommands& r) {
    r.add("SeznamLysetek", SeznamLysetekClick);
    r.add("SeznamPasu", SeznamPasuClick);
    r.add("miSeznamRFID", SeznamRfidClick);
    r.add("SeznamExitu", SeznamExituClick);
    r.add("miSeznamIdentu", SeznamIdentuClick);
});

}  // namespace karmo
