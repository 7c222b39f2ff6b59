/*
 * Reads and writes the rows of the X-ray book, fills the lists and captions its form offers, and
 * builds the texts that leave the form: the packed transfer text and the printed protocol.
 * Functions returning an optional use nullopt for a failed statement, so a caller can tell a
 * failure from an empty result. Inserts and updates run through xraySaveUnit, which wraps the work
 * in one transaction and turns a key clash into the duplicate message. The picture number is
 * proposed from the counter in config, and the counter moves on in the transaction that inserts
 * the record.
 */
#include "clinical/xray_record.h"

#include <QCoreApplication>
#include <QDir>

#include "clinical/options.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/code_list_store.h"
#include "core/output/document_template.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kXrayCrLf = QStringLiteral("\r\n");

// The context carries the dialog's class name, so the messages shown from here are looked up among
// the dialog's own translations.
QString xrayText(const char* text) {
    return QCoreApplication::translate("karmo::TfSkiagraf", text);
}

// Columns are read by name, so their order in the table does not matter to SELECT *. Nulls turn
// into 0 or empty text; for pripad that 0 is the value that means no case, which InsertXrayEntry
// turns back into null.
XrayEntry xrayEntryFromRow(const Row& r) {
    XrayEntry e;
    e.number = r.value("id").toLongLong();
    e.study = r.value("studie").toInt();
    e.date = r.value("datum").toDate();
    e.ownerId = r.value("majitel").toInt();
    e.patientId = r.value("pacient").toInt();
    e.caseId = r.value("pripad").toInt();
    e.diagnosis = r.value("dg").toString();
    e.region = r.value("krajina").toString();
    e.finding = r.value("nalez").toString();
    e.count = r.value("pocet").toInt();
    e.machine = r.value("druhRTG").toString();
    e.film = r.value("rozmer").toString();
    e.grid = r.value("clona").toString();
    e.kv = r.value("kv").toDouble();
    e.mas = r.value("mas").toDouble();
    e.ma = r.value("ma").toDouble();
    e.focus = r.value("ohnisko").toDouble();
    e.screen = r.value("folie").toString();
    e.present = r.value("pritomni").toString();
    e.performedBy = r.value("provedl").toInt();
    return e;
}

// The values every save writes, bound by their column names.
Sql& bindXrayValues(Sql& sql, const XrayEntry& e) {
    // The id, owner, patient and case are left out because the update must not bind the last three
    // and needs the id twice under different names. The insert and the update both carry a
    // placeholder for each of these 16 names, so a new column has to be added here and in both
    // statements.
    return sql.bind("studie", e.study)
        .bind("datum", e.date)
        .bind("dg", e.diagnosis)
        .bind("krajina", e.region)
        .bind("nalez", e.finding)
        .bind("pocet", e.count)
        .bind("druhRTG", e.machine)
        .bind("rozmer", e.film)
        .bind("clona", e.grid)
        .bind("kv", e.kv)
        .bind("mas", e.mas)
        .bind("ma", e.ma)
        .bind("ohnisko", e.focus)
        .bind("folie", e.screen)
        .bind("pritomni", e.present)
        .bind("provedl", e.performedBy);
}

// Shared by the check before saving and by the save itself, so a taken number reads the same
// whichever of them finds it.
void showXrayDuplicate(Session& s, qint64 number) {
    s.ui.message(Severity::Warning, xrayText("Snímek s číslem ") + QString::number(number) +
                                        xrayText(" už existuje.") + kXrayCrLf + xrayText("Opravte!"));
}

// Runs a save; a key the number violates gives the duplicate message instead of the error box.
XraySaveResult xraySaveUnit(Session& s, qint64 number, const std::function<bool()>& work) {
    bool ok = false;
    {
        // The guard lives just for this block, so a duplicate key is expected during the
        // transaction and nowhere else. The message further down is shown after the transaction
        // has ended, and no transaction stays open while the user reads it.
        Database::Expecting duplicates(s.db, SqlFailure::DuplicateKey);
        ok = s.db.transaction(work);
    }
    if (ok)
        return XraySaveResult::Saved;
    // The work may also return false without a failed statement, as the update does for a vanished
    // record; the recorded failure is what separates a taken number from the other reasons.
    if (s.db.lastFailure() == SqlFailure::DuplicateKey) {
        showXrayDuplicate(s, number);
        return XraySaveResult::Duplicate;
    }
    return XraySaveResult::Failed;
}

// Indexed by the value of XrayTextList, so the order must match the enum: Screens is 3 and gives
// RTGfolie. The array below follows XrayNumberList in the same way, where Focus is 3 and gives
// RTGf.
const char* const kXrayTextLists[] = {"RTGpristroje", "RTGfilmy", "RTGclony", "RTGfolie"};
const char* const kXrayNumberLists[] = {"RTGkv", "RTGmas", "RTGma", "RTGf"};

// Parameters count from 1 here, while the form counts its buttons from 0 and adds 1. Any other
// number gives a null pointer, which both callers test before use.
const Option<QString>* xrayParameterOption(int parameter) {
    switch (parameter) {
        case 1:
            return &rtg1;
        case 2:
            return &rtg2;
        case 3:
            return &rtg3;
    }
    return nullptr;
}

}  // namespace

std::optional<std::optional<XrayEntry>> ReadXrayEntry(Session& s, qint64 number) {
    const auto row = s.db.selectFirst(Sql("SELECT * FROM skiagrafie WHERE id = :id").bind("id", number));
    if (!row)
        return std::nullopt;
    // The typed empty optional becomes the content of the outer one. A plain std::nullopt here
    // would empty the outer optional and look like a failed statement.
    if (!*row)
        return std::optional<XrayEntry>();
    return std::optional<XrayEntry>(xrayEntryFromRow(**row));
}

std::optional<qint64> LastXrayNumber(Session& s) {
    const auto row = s.db.selectFirst(Sql("SELECT skiagraf FROM config"));
    if (!row)
        return std::nullopt;
    // Without a config row the last number counts as 0, so the form proposes 1.
    return *row ? (*row)->value(0).toLongLong() : 0;
}

std::optional<int> CurrentStudyNumber(Session& s) {
    const auto row = s.db.selectFirst(Sql("SELECT studie FROM config"));
    if (!row)
        return std::nullopt;
    const int study = *row ? (*row)->value(0).toInt() : 0;
    // A negative or missing number becomes 0, the value a record uses for no examination.
    return study >= 1 ? study : 0;
}

// An early check that spares the user a failed save. It reserves nothing: another workstation can
// take the number before the insert, and then the key stops it. For the same reason a failed
// statement may answer false here, since the insert still decides.
bool IsXrayNumberUsed(Session& s, qint64 number) {
    const auto row = s.db.selectFirst(Sql("SELECT id FROM skiagrafie WHERE id = :id").bind("id", number));
    if (!row || !*row)
        return false;
    showXrayDuplicate(s, number);
    return true;
}

// Inserts the row first and then moves the counter, both in one unit, so a failure of either makes
// the whole save fail. With proposal 121 and 121 saved, the counter goes from 120 to 121. If the
// user typed 500 instead, the row is stored and the counter stays at 120.
XraySaveResult InsertXrayEntry(Session& s, const XrayEntry& e, qint64 proposedNumber) {
    return xraySaveUnit(s, e.number, [&] {
        Sql insert(
            "INSERT INTO skiagrafie (id, studie, datum, majitel, pacient, pripad, dg, krajina, pocet, "
            "druhRTG, "
            "rozmer, clona, kv, mas, ma, ohnisko, folie, pritomni, provedl, nalez) "
            "VALUES (:id, :studie, :datum, :majitel, :pacient, :pripad, :dg, :krajina, :pocet, :druhRTG, "
            ":rozmer, :clona, :kv, :mas, :ma, :ohnisko, :folie, :pritomni, :provedl, :nalez)");
        // These four values are bound here because bindXrayValues leaves them out. A case of 0
        // needs a typed null, as a plain 0 would be stored as a case number.
        insert.bind("id", e.number)
            .bind("majitel", e.ownerId)
            .bind("pacient", e.patientId)
            .bind("pripad", e.caseId > 0 ? QVariant(e.caseId) : QVariant(QMetaType(QMetaType::Int)));
        if (!s.db.execute(bindXrayValues(insert, e)))
            return false;
        // The counter follows only the number it proposed, and only from where it stood.
        if (e.number != proposedNumber)
            return true;
        // When another workstation has already moved the counter, the condition matches no row.
        // That still counts as success, because has_value asks whether the statement ran and not
        // how many rows it changed.
        return s.db
            .execute(Sql("UPDATE config SET skiagraf = :n WHERE skiagraf = :previous")
                         .bind("n", e.number)
                         .bind("previous", e.number - 1))
            .has_value();
    });
}

// The old number finds the row and the entry's number replaces it, hence the two placeholders id
// and newid. Changing 120 to 125 updates the row with id 120, and if 125 is taken, the duplicate
// message names 125.
XraySaveResult UpdateXrayEntry(Session& s, qint64 number, const XrayEntry& e) {
    bool gone = false;
    const XraySaveResult result = xraySaveUnit(s, e.number, [&] {
        Sql update(
            "UPDATE skiagrafie SET id = :newid, studie = :studie, datum = :datum, dg = :dg, krajina = "
            ":krajina, "
            "nalez = :nalez, pocet = :pocet, druhRTG = :druhRTG, rozmer = :rozmer, clona = :clona, kv = :kv, "
            "mas = :mas, ma = :ma, ohnisko = :ohnisko, folie = :folie, pritomni = :pritomni, provedl = "
            ":provedl "
            "WHERE id = :id");
        update.bind("newid", e.number).bind("id", number);
        const auto changed = s.db.execute(bindXrayValues(update, e));
        // A failed statement leaves gone false, because it was reported already and must not bring
        // up the message below as well. A statement that ran but changed 0 rows sets gone and
        // makes the work return false.
        gone = changed && *changed == 0;
        return changed && !gone;
    });
    // Another workstation deleted the record while it was open: nothing to save it into.
    if (gone)
        s.ui.message(Severity::Warning, xrayText("Záznam již v databázi neexistuje."));
    return result;
}

// The reader finds the parts by position, so the widths must hold: 1 + 10 + 10 + 1 + 30 + 1 = 53
// characters stand before the finding. Number 121 and examination 7 give the flag, 121 with 7
// blanks, then 7 with 9 blanks, and the region flag lands at position 22. The form keeps its texts
// within these widths; the finding comes last because its length is free.
QString XrayTransferText(const XrayTransferChoice& choice, const QString& number, const QString& study,
                         const QString& region, const QString& finding) {
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return flag(choice.number) + PadRight(number, 10, u' ') + PadRight(study, 10, u' ') +
           flag(choice.region) + PadRight(region, 30, u' ') + flag(choice.finding) + finding;
}

QString XrayOwnerLine(const QString& surname, const QString& firstName, const QString& street,
                      const QString& houseNo, const QString& town) {
    return surname + u' ' + firstName + QStringLiteral(", ") + street + u' ' + houseNo +
           QStringLiteral(", ") + town;
}

QString XrayPatientLine(const QString& species, const QString& breed, const QString& name,
                        const QString& birthDate) {
    return species + QStringLiteral(", ") + breed + QStringLiteral(", ") + name + xrayText(", nar.") +
           birthDate;
}

// Looks the two rows up separately, so a deleted owner or patient leaves just its own line empty.
// Both statements must succeed, otherwise neither line is returned.
std::optional<QPair<QString, QString>> XrayAnimalLines(Session& s, int ownerId, int patientId) {
    const auto owner = s.db.selectFirst(
        Sql("SELECT prijmeni, jmeno, ulice, cp, obec FROM majitel WHERE id = :id").bind("id", ownerId));
    if (!owner)
        return std::nullopt;
    const auto patient = s.db.selectFirst(
        Sql("SELECT druh, rasa, jmeno, dt_nar FROM pacient WHERE id = :id").bind("id", patientId));
    if (!patient)
        return std::nullopt;
    QPair<QString, QString> lines;
    if (*owner) {
        const Row& o = **owner;
        lines.first =
            XrayOwnerLine(o.value("prijmeni").toString(), o.value("jmeno").toString(),
                          o.value("ulice").toString(), o.value("cp").toString(), o.value("obec").toString());
    }
    if (*patient) {
        const Row& p = **patient;
        const QDate born = p.value("dt_nar").toDate();
        // A missing birth date gives an empty text, and the line then ends with the label alone.
        lines.second = XrayPatientLine(
            p.value("druh").toString(), p.value("rasa").toString(), p.value("jmeno").toString(),
            born.isValid() ? born.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    }
    return lines;
}

std::optional<QList<XrayUser>> XrayUsers(Session& s) {
    const auto rows = s.db.select(Sql("SELECT id, jmeno FROM users ORDER BY id"));
    if (!rows)
        return std::nullopt;
    QList<XrayUser> users;
    for (const Row& r : *rows)
        users.append({r.value("id").toInt(), r.value("jmeno").toString()});
    return users;
}

QString XrayListTable(XrayTextList list) {
    return QString::fromLatin1(kXrayTextLists[static_cast<int>(list)]);
}

QString XrayListTable(XrayNumberList list) {
    return QString::fromLatin1(kXrayNumberLists[static_cast<int>(list)]);
}

std::optional<QStringList> XrayListItems(Session& s, XrayTextList list) {
    return LoadCodeList(s.db, XrayListTable(list), 0);
}

// Cells go from text to number and back, so entries typed in different ways look alike in the
// drop-down: 70 becomes 70.00 with three blanks in front to fill 8 characters. The form trims
// those blanks before it puts a value into an edit.
std::optional<QStringList> XrayNumberItems(Session& s, XrayNumberList list) {
    const auto cells = LoadValueList(s.db, XrayListTable(list));
    if (!cells)
        return std::nullopt;
    QStringList items;
    for (const QString& cell : *cells)
        items.append(FormatTwoDecimals(ParseFloatLenient(cell)));
    return items;
}

std::optional<QStringList> XrayRegionNames(Session& s) {
    const auto rows = s.db.select(Sql("SELECT krajina FROM krajiny ORDER BY krajina, id"));
    if (!rows)
        return std::nullopt;
    QStringList names;
    for (const Row& r : *rows)
        names.append(r.value(0).toString());
    return names;
}

// Reads the option held by the session and does not query the database, so it depends on
// RenameXrayParameter refreshing that option.
QString XrayParameterCaption(const Session& s, int parameter) {
    const Option<QString>* option = xrayParameterOption(parameter);
    return option ? option->value(s) : QString();
}

// An unknown parameter also returns nullopt, but without a message. The caption is cut before it
// is stored, and the cut text is returned so that the button shows what the table holds.
std::optional<QString> RenameXrayParameter(Session& s, int parameter, const QString& caption) {
    const Option<QString>* option = xrayParameterOption(parameter);
    if (!option)
        return std::nullopt;
    const QString stored = TruncateText(caption, 3);
    // The column comes from the option's declaration, never from the caller.
    if (!s.db.execute(Sql(QStringLiteral("UPDATE config SET %1 = :caption").arg(option->column()))
                          .bind("caption", stored)))
        return std::nullopt;
    // Refreshes the loaded option after the table has changed; without it XrayParameterCaption
    // would go on giving the old caption in this session. It comes after the UPDATE so that a
    // failed statement leaves the old caption in place.
    option->load(s, stored);
    return stored;
}

QString FindingWithRegions(const QString& finding, const QString& regions) {
    // The line goes into the stored finding, which always keeps the Czech text.
    const QString line = QStringLiteral("Snímkované krajiny: ") + regions;
    // An empty finding takes the line alone, without a trailing line break. Calling this again
    // puts a further line on top and does not merge it with the earlier one.
    return finding.isEmpty() ? line : line + u'\n' + finding;
}

QList<QPair<QString, QString>> XrayProtocolValues(const Session& s, const XrayProtocolTexts& t) {
    const tuser& u = s.CurrentUser;
    QString parameters;
    // Each value is followed by its caption and a comma: 70.00, 10.00 and 100.00 with kV, mAs and
    // mA give "70.00 kV, 10.00 mAs, 100.00 mA, ". A tab and the focus distance follow in the same
    // text, as the template has one placeholder for all four.
    for (int i = 0; i < 3; ++i)
        parameters += t.parameters[i] + u' ' + t.captions[i] + QStringLiteral(", ");
    parameters += u'\t' + xrayText("Ohnisková vzdálenost: ") + t.focus + QStringLiteral(" cm");
    return {
        {QStringLiteral("<firma>"),
         u.PracticeName + QStringLiteral(", ") + u.PracticeStreet + QStringLiteral(", ") + u.PracticeStreet2},
        {QStringLiteral("<rtgmajitel>"), t.ownerLine},
        {QStringLiteral("<rtgzvire>"), t.patientLine},
        {QStringLiteral("<rtgcislo>"), t.number},
        {QStringLiteral("<rtgpocet>"), t.count},
        {QStringLiteral("<rtgdatum>"), t.date},
        {QStringLiteral("<rtgkrajina>"), t.region},
        {QStringLiteral("<rtgnalez>"), t.finding},
        {QStringLiteral("<rtgpristroj>"), t.machine},
        {QStringLiteral("<rtgfilm>"), t.film},
        {QStringLiteral("<rtgclona>"), t.grid},
        {QStringLiteral("<rtgparam>"), parameters},
        {QStringLiteral("<rtgfolie>"), t.screen},
        {QStringLiteral("<rtgpritomni>"), t.present},
        {QStringLiteral("<doktor>"), t.doctor},
    };
}

// Loads the template, replaces the placeholders in the order of XrayProtocolValues, then saves and
// opens the result. Nothing is opened when saving fails. The output name is fixed, so each
// protocol goes to the same file in the temp folder.
bool WriteXrayProtocol(Session& s, const XrayProtocolTexts& texts) {
    const QString path = s.paths.templatesFolder() + QStringLiteral("RTGzaznam.rtf");
    auto protocol = DocumentTemplate::load(path, s.paths.templatesFolder(), QStringLiteral("rtf"));
    if (!protocol) {
        s.ui.message(Severity::Information,
                     xrayText("Soubor šablony ") + QDir::toNativeSeparators(path) + xrayText(" nenalezen!"));
        return false;
    }
    for (const auto& [placeholder, value] : XrayProtocolValues(s, texts))
        protocol->replace(placeholder, value);
    if (!protocol->save(s, QStringLiteral("sestava.rtf")))
        return false;
    // The result of opening does not affect the return value: true means the file was saved.
    ShellOpen(s, s.paths.tempFolder() + QStringLiteral("sestava.rtf"));
    return true;
}

}  // namespace karmo
