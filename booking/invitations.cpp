/*
 * Finds the vaccinations whose protection ends in a period and turns them into owner and animal
 * texts, e-mails, labels and spreadsheet rows. The statements share one text for the period and
 * one for what counts as a later vaccination, so the list, the quick check and the later
 * vaccinations follow the same rules. A row travels as an InvitationRow from the database readers
 * to the functions that format it. The readers return nullopt when a statement fails, which
 * differs from an empty list. The practice's order sits as bits in config, the workstation's
 * layout in the ini file.
 */
#include "booking/invitations.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/mail/send_mail.h"
#include "core/mail/smtp_settings.h"
#include "core/output/document_template.h"
#include "core/output/shipped_templates.h"
#include "core/output/spreadsheet_writer.h"
#include "core/routines/routines.h"
#include "core/routines/text_codec.h"
#include "core/settings/ini_file.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

const QString kInvDateFormat = QStringLiteral("dd.MM.yyyy");

// The fields of an invitation row. The owner's and the animal's names are both `jmeno`: each gets
// its own alias.
const char* const kInvitationFields =
    "SELECT o.id, o.pacient, o.datum, o.popis, o.exp, "
    "m.titul, m.prijmeni, m.jmeno AS majitel_jmeno, m.ulice, m.cp, m.psc, m.obec, m.tel1, m.tel2, m.email, "
    "m.typ, p.druh, p.rasa, p.jmeno AS pacient_jmeno, p.pohlavi, p.dt_nar "
    "FROM ockovani o JOIN pacient p ON p.id = o.pacient JOIN majitel m ON m.id = p.majitel ";

// A later vaccination of the row `o`: the same animal, from the day after its vaccination to the
// end of today.
const char* const kInvLaterCondition =
    "l.pacient = o.pacient AND l.datum >= DATEADD(1 DAY TO CAST(o.datum AS DATE)) AND l.datum <= :today_end";

QString invString(const Row& r, const char* field) {
    return r.value(QLatin1String(field)).toString();
}

// Columns are found by name, so the order in kInvitationFields is free, but each name or alias
// used here must occur there. `later` stays empty; ReadInvitations fills it afterwards.
InvitationRow invRowFrom(const Row& r) {
    InvitationRow row;
    row.id = r.value(QStringLiteral("id")).toInt();
    row.patientId = r.value(QStringLiteral("pacient")).toInt();
    row.datum = r.value(QStringLiteral("datum")).toDateTime();
    row.exp = r.value(QStringLiteral("exp")).toDateTime();
    row.vaccine = invString(r, "popis");
    row.title = invString(r, "titul");
    row.surname = invString(r, "prijmeni");
    row.firstName = invString(r, "majitel_jmeno");
    row.street = invString(r, "ulice");
    row.houseNo = invString(r, "cp");
    row.postCode = invString(r, "psc");
    row.town = invString(r, "obec");
    row.phone1 = invString(r, "tel1");
    row.phone2 = invString(r, "tel2");
    row.email = invString(r, "email");
    row.note = invString(r, "typ");
    row.species = invString(r, "druh");
    row.breed = invString(r, "rasa");
    row.name = invString(r, "pacient_jmeno");
    row.sex = invString(r, "pohlavi");
    row.birthDate = r.value(QStringLiteral("dt_nar")).toDate();
    return row;
}

QString invTrimLeft(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

// The period's condition on `o`, `p` and `m`.
QString invPeriodCondition() {
    // Names just `o` and `p`, so LaterVaccinationsStatement can use it without joining majitel. A
    // null in pozvat, exp, dead or prodano makes its comparison unknown, and SQL then drops the
    // row. The blank at the end separates whatever the caller appends.
    return QStringLiteral(
        "WHERE o.pozvat = 1 AND o.exp >= :od AND o.exp <= :do AND p.dead = 0 AND p.prodano = 0 ");
}

}  // namespace

std::optional<InvitationOrder> ReadInvitationOrder(Session& session) {
    const auto row = session.db.selectFirst(Sql(QStringLiteral("SELECT pozvanky FROM config")));
    // Two levels: the outer optional is empty after a failed statement, the inner one when config
    // has no row, which counts as bits 0. Of the stored values, 3 or 6 gives ByExpiry, 0, 1 or 4
    // gives BySurname.
    if (!row)
        return std::nullopt;
    const int bits = *row ? (*row)->value(0).toInt() : 0;
    return (bits & kInvitationChronologicalBit) ? InvitationOrder::ByExpiry : InvitationOrder::BySurname;
}

Sql InvitationStatement(const Session& session, const InvitationSelection& selection) {
    QString text = QLatin1String(kInvitationFields) + invPeriodCondition();
    switch (selection.leaveOut) {
        case LaterVaccinationTest::None:
            break;
        case LaterVaccinationTest::SameVaccine:
            // A row vaccinated on 10.5.2023 is left out by the same vaccine given from 11.5.2023
            // up to today, but not by a second entry of 10.5.2023, because the test begins on the
            // next day. A null popis equals nothing, so such a row stays.
            text += QStringLiteral("AND NOT EXISTS (SELECT 1 FROM ockovani l WHERE ") +
                    QLatin1String(kInvLaterCondition) + QStringLiteral(" AND l.popis = o.popis) ");
            break;
        case LaterVaccinationTest::AnyVaccine:
            text += QStringLiteral("AND NOT EXISTS (SELECT 1 FROM ockovani l WHERE ") +
                    QLatin1String(kInvLaterCondition) + QStringLiteral(") ");
            break;
    }
    // The rows of one expiry or one surname keep a fixed order by the vaccination's id.
    text += selection.order == InvitationOrder::ByExpiry ? QStringLiteral("ORDER BY o.exp, o.id")
                                                         : QStringLiteral("ORDER BY m.prijmeni, o.exp, o.id");
    Sql sql(text);
    sql.bind("od", QDateTime(selection.from, QTime(0, 0))).bind("do", EndOfDay(selection.to));
    // The text holds :today_end only when a subquery was added above, so it is bound under the
    // same condition.
    if (selection.leaveOut != LaterVaccinationTest::None)
        sql.bind("today_end", EndOfDay(session.clock.today()));
    return sql;
}

// Gives one record per pair of a due and a later vaccination, so three later ones mean three
// records. ReadInvitations takes the columns by position: id, date, vaccine. leaveOut plays no
// part here, so ids that the list left out can occur.
Sql LaterVaccinationsStatement(const Session& session, const InvitationSelection& selection) {
    Sql sql(QStringLiteral("SELECT o.id, l.datum, l.popis FROM ockovani o JOIN pacient p ON p.id = o.pacient "
                           "JOIN ockovani l ON ") +
            QLatin1String(kInvLaterCondition) + QLatin1Char(' ') + invPeriodCondition() +
            QStringLiteral("ORDER BY o.id, l.datum DESC, l.id DESC"));
    sql.bind("today_end", EndOfDay(session.clock.today()))
        .bind("od", QDateTime(selection.from, QTime(0, 0)))
        .bind("do", EndOfDay(selection.to));
    return sql;
}

// Joins majitel although no column of it is read: a vaccination whose animal has no owner row must
// not count, because the list would not show it either.
std::optional<bool> AnyInvitationDue(Session& session, const QDate& from, const QDate& to) {
    Sql sql(QStringLiteral("SELECT FIRST 1 o.id FROM ockovani o JOIN pacient p ON p.id = o.pacient "
                           "JOIN majitel m ON m.id = p.majitel ") +
            invPeriodCondition());
    sql.bind("od", QDateTime(from, QTime(0, 0))).bind("do", EndOfDay(to));
    const auto row = session.db.selectFirst(sql);
    if (!row)
        return std::nullopt;
    return row->has_value();
}

// Reads the rows first, then attaches the later vaccinations in memory by id. If the second
// statement fails, the rows already read are discarded, so no list goes out with `later` half
// filled.
std::optional<QList<InvitationRow>> ReadInvitations(Session& session, const InvitationSelection& selection) {
    QList<InvitationRow> rows;
    if (!session.db.forEachRow(InvitationStatement(session, selection), [&](const Row& r) {
            rows.append(invRowFrom(r));
            return true;
        }))
        return std::nullopt;
    if (!selection.withLater || rows.isEmpty())
        return rows;

    // The later vaccinations of the whole period in one statement, newest first per row.
    QHash<int, qsizetype> position;
    for (qsizetype i = 0; i < rows.size(); ++i)
        position.insert(rows.at(i).id, i);
    if (!session.db.forEachRow(LaterVaccinationsStatement(session, selection), [&](const Row& r) {
            const auto it = position.constFind(r.value(0).toInt());
            // An id can be missing from the map because the leaveOut test removed its row; its
            // later vaccinations are passed over. Appending in statement order keeps each list
            // newest first.
            if (it != position.constEnd())
                rows[*it].later.append({r.value(1).toDateTime(), r.value(2).toString()});
            return true;
        }))
        return std::nullopt;
    return rows;
}

// Selects by id without the period's condition, so a row is found even if its animal has been
// marked dead meanwhile. An empty id list runs no statement and gives an empty result.
std::optional<QList<InvitationRow>> ReadInvitationsById(Session& session, const QList<int>& ids) {
    QList<InvitationRow> rows;
    // In parts small enough for one statement's parameters.
    constexpr int kChunk = 500;
    // 1200 ids give three statements with 500, 500 and 200 parameters.
    for (qsizetype first = 0; first < ids.size(); first += kChunk) {
        const QList<int> part = ids.mid(first, kChunk);
        QStringList names;
        for (qsizetype i = 0; i < part.size(); ++i)
            names << QStringLiteral(":id%1").arg(i);
        Sql sql(QLatin1String(kInvitationFields) + QStringLiteral("WHERE o.id IN (") + names.join(QLatin1Char(',')) +
                QLatin1Char(')'));
        for (qsizetype i = 0; i < part.size(); ++i)
            sql.bind(QStringLiteral("id%1").arg(i), part.at(i));
        if (!session.db.forEachRow(sql, [&](const Row& r) {
                rows.append(invRowFrom(r));
                return true;
            }))
            return std::nullopt;
    }
    // The statements have no ORDER BY and cover one part each, so the whole list is sorted here.
    // Equal expiries fall back to the id, matching the ByExpiry order of InvitationStatement.
    std::stable_sort(rows.begin(), rows.end(), [](const InvitationRow& a, const InvitationRow& b) {
        return a.exp != b.exp ? a.exp < b.exp : a.id < b.id;
    });
    return rows;
}

QString InvitationOwnerText(const InvitationRow& row) {
    return row.surname + QLatin1Char(' ') + row.firstName + QStringLiteral(", ") + row.street + QLatin1Char(' ') +
           row.houseNo + QStringLiteral(", ") + row.town + QStringLiteral(",  ") + row.postCode;
}

QString InvitationAnimalText(const InvitationRow& row) {
    return QStringList{row.species, row.breed, row.name, row.sex}.join(QStringLiteral(", "));
}

// Returns four entries even when some are empty, so each keeps its index. The trimming removes the
// joining blank that an empty first part leaves: without a street, " 12" becomes "12".
QStringList InvitationAddress(const InvitationRow& row) {
    return {invTrimLeft(row.title + QLatin1Char(' ') + row.firstName + QLatin1Char(' ') + row.surname),
            invTrimLeft(row.street + QLatin1Char(' ') + row.houseNo), invTrimLeft(row.town),
            invTrimLeft(row.postCode)};
}

QStringList LaterVaccinationTexts(const QList<LaterVaccination>& later) {
    QStringList texts;
    for (const LaterVaccination& v : later)
        texts << v.datum.date().toString(kInvDateFormat) + QLatin1Char(' ') + v.vaccine;
    return texts;
}

// The comparison is exact, so a difference in case or a blank at the end makes it another vaccine.
QList<LaterVaccination> OtherVaccinesAfter(const InvitationRow& row) {
    QList<LaterVaccination> other;
    for (const LaterVaccination& v : row.later)
        if (v.vaccine != row.vaccine)
            other.append(v);
    return other;
}

QString ReadInvitationText(const Paths& paths, const QString& name) {
    const QString folder = paths.templatesFolder();
    const QString path = folder + name;
    // Must run before the file is opened, so that a freshly provided template is read in this same
    // call.
    ProvideShippedTemplate(folder, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() works lazily: the bytes are converted when the result becomes a QString, so
    // hasError() means something only after this assignment. In a Windows-1250 file "á" is the
    // single byte E1, which followed by a plain letter is not valid UTF-8 and leads to the second
    // decoding.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = DecodeCp1250(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Takes the text by value, so the caller's template stays unchanged and can be filled again for
// the next row. <jmeno> is the animal's name, not the owner's.
QString FillInvitationBody(QString text, const InvitationRow& row) {
    ReplaceAll(QStringLiteral("<revakcinace>"), row.exp.date().toString(QStringLiteral("d.M.yyyy")), text);
    ReplaceAll(QStringLiteral("<zvire>"), InvitationAnimalText(row), text);
    ReplaceAll(QStringLiteral("<druh>"), row.species, text);
    ReplaceAll(QStringLiteral("<rasa>"), row.breed, text);
    ReplaceAll(QStringLiteral("<jmeno>"), row.name, text);
    ReplaceAll(QStringLiteral("<pohlavi>"), row.sex, text);
    ReplaceAll(QStringLiteral("<vakcina>"), row.vaccine, text);
    return text;
}

int ReadInvitationLayout(const Paths& paths) {
    const IniFile ini(paths.iniFile());
    if (!ini.exists())
        return kLayoutLetter;
    const int layout = ini.readInteger(QStringLiteral("settings"), QStringLiteral("pozvanky"), kLayoutLetter);
    // A stored number outside 0 to 4, such as 7, falls back to the letter, so callers can branch
    // without a range check.
    return layout >= kLayoutLetter && layout <= kLayoutLabels ? layout : kLayoutLetter;
}

bool WriteInvitationLayout(const Paths& paths, int layout) {
    IniFile ini(paths.iniFile());
    return ini.writeInteger(QStringLiteral("settings"), QStringLiteral("pozvanky"), layout);
}

// Clears both order bits and sets one. A stored 5 (offer and alphabetical) changed to ByExpiry
// loses bits 2 and 4, leaving 1, and then gains 2, giving 3. A null column counts as 0 and becomes
// 2. Without a WHERE the statement applies to every row of config.
bool WriteInvitationOrder(Session& session, InvitationOrder order) {
    const int bit = order == InvitationOrder::ByExpiry ? kInvitationChronologicalBit : kInvitationAlphabeticalBit;
    // Only the order bits change: the start-up bit another workstation may have set stays.
    return session.db
        .execute(Sql(QStringLiteral("UPDATE config SET pozvanky = "
                                    "BIN_OR(BIN_AND(COALESCE(pozvanky, 0), CAST(:keep AS INTEGER)), CAST(:bit AS INTEGER))"))
                     .bind("keep", ~(kInvitationChronologicalBit | kInvitationAlphabeticalBit))
                     .bind("bit", bit))
        .has_value();
}

// Empty and nullopt differ: empty is an accepted removal of the mark, nullopt a refusal. " x "
// gives "x", blanks alone give empty, "xx" is refused.
std::optional<QString> CheckInvitationMark(const QString& typed) {
    const QString mark = typed.trimmed();
    if (mark.isEmpty() || mark == QLatin1String("x") || mark == QLatin1String("X"))
        return mark;
    return std::nullopt;
}

bool IsInvitationMarked(const QString& cell) {
    const QString mark = cell.trimmed();
    return mark == QLatin1String("x") || mark == QLatin1String("X");
}

QString InvitationMailText(const Session& session, const InvitationMailRow& row, const QString& appendix) {
    const tuser& u = session.CurrentUser;
    const QStringList lines{tr("Vážená chovatelko, Vážený chovateli,"),
                            QString(),
                            tr("Vzhledem k tomu, že dne ") + row.expiry,
                            tr("vyprší (vypršela) ochranná doba očkování vašeho zvířete:"),
                            row.animal,
                            tr("vakcínou: ") + row.vaccine + QLatin1Char(','),
                            tr("dovoluji si vás pozvat na přeočkování."),
                            u.UserName,
                            QString(),
                            u.PracticeName,
                            u.PracticeStreet,
                            u.PracticeStreet2,
                            u.PracticeTown,
                            tr("tel.: ") + u.PracticePhone,
                            QString(),
                            appendix};
    return lines.join(QStringLiteral("\r\n"));
}

// Sorts out the rows without an address before sending, so that count is complete even when the
// run stops early. sent, withoutAddress and notSent together add up to the number of rows.
InvitationMailRun SendInvitationMails(const Session& session, const TSMTPrecord& settings,
                                      const QList<InvitationMailRow>& rows, const QString& appendix,
                                      const MailTransmitter& transmit) {
    InvitationMailRun run;
    QList<const InvitationMailRow*> addressed;
    for (const InvitationMailRow& row : rows) {
        if (row.email.contains(QLatin1Char('@')))
            addressed.append(&row);
        else
            ++run.withoutAddress;
    }
    const QString subject = tr("Pozvánka na přeočkování");
    for (qsizetype k = 0; k < addressed.size(); ++k) {
        const InvitationMailRow& row = *addressed.at(k);
        const QString recipient = row.email.trimmed();
        QString reason;
        if (const auto problem = CheckMailInput(settings, recipient, subject, QStringLiteral("-")))
            reason = problem->message;
        else
            reason = transmit(recipient, ComposeMailMessage(settings, recipient, subject,
                                                            InvitationMailText(session, row, appendix),
                                                            session.clock.now()));
        if (!reason.isEmpty()) {
            run.failure = recipient + QStringLiteral(": ") + reason;
            // With five addressed rows and a failure at k = 2, two were sent and 5 - 2 = 3 remain,
            // the failed one included.
            run.notSent = int(addressed.size() - k);
            break;
        }
        ++run.sent;
    }
    return run;
}

// The failure text is appended with + and not put through arg(), so a percent sign in the reason
// stays as it is.
QString InvitationMailSummary(const InvitationMailRun& run) {
    QString text = tr("Odesláno e-mailů: %1. Bez e-mailové adresy: %2.").arg(run.sent).arg(run.withoutAddress);
    if (!run.failure.isEmpty())
        text += QLatin1Char('\n') + tr("Neodesláno: %1.").arg(run.notSent) + QLatin1Char('\n') + run.failure;
    return text;
}

// If the sheet had 24 slots, a start at 20 would leave 24 - 20 + 1 = 5 free, and 8 labels would
// give 3 over. A first slot below 1 counts as 1; one beyond the sheet leaves none free, so the
// whole count is returned.
int LabelsWithoutSlot(int firstSlot, int count) {
    const int free = qMax(0, kLabelSlots - qMax(firstSlot, 1) + 1);
    return qMax(0, count - free);
}

bool PrintInvitationLabelRows(Session& session, const QList<InvitationRow>& rows, int firstSlot) {
    QList<QStringList> labels;
    for (const InvitationRow& row : rows)
        labels.append(InvitationAddress(row));
    if (!PrintLabels(session, firstSlot, labels))
        return false;
    const int lost = LabelsWithoutSlot(firstSlot, int(labels.size()));
    if (lost > 0)
        session.ui.message(Severity::Warning, tr("Na arch se nevešlo štítků: %1.").arg(lost));
    return true;
}

bool MayChangeInvitationFormat(Session& session) {
    if (HasRight(session, RightSettings))
        return true;
    session.ui.message(Severity::Warning, tr("Nemáte oprávnění pro tuto operaci."));
    return false;
}

// Looks for the sheet before asking for the slot, so the user is not asked for a number without
// use.
void PrintInvitationLabels(Session& session, const QList<InvitationRow>& rows) {
    const QString path = LabelTemplatePath(session);
    if (!QFile::exists(path)) {
        session.ui.message(Severity::Information,
                           tr("Soubor šablony štítků ") + QDir::toNativeSeparators(path) + tr(" nenalezen!"));
        return;
    }
    int first = 1;
    if (!AskInteger(session, tr("Štítky"), tr("Zadejte pořadové číslo prvního štítku"), first))
        return;
    PrintInvitationLabelRows(session, rows, first);
}

void FillInvitationSpreadsheet(SpreadsheetWriter& sheet, const QList<InvitationRow>& rows, const QDate& from,
                               const QDate& to) {
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    const double widths[] = {2, 40, 10, 10, 15, 20, 30, 20, 10};
    // Nine columns: this loop, the header loop and both arrays must agree when a column is added.
    for (int col = 0; col < 9; ++col)
        sheet.setColumnWidth(col, widths[col]);
    SheetCellStyle title;
    title.fontSize = 9;
    title.bold = true;
    sheet.writeText(0, 0,
                    tr("Pozvánky na přeočkování za období ") + from.toString(kInvDateFormat) + QStringLiteral(" - ") +
                        to.toString(kInvDateFormat),
                    title);
    const char* const headers[] = {
        QT_TRANSLATE_NOOP("karmo", "č."),       QT_TRANSLATE_NOOP("karmo", "majitel"),
        QT_TRANSLATE_NOOP("karmo", "telefon"),  QT_TRANSLATE_NOOP("karmo", "mobil"),
        QT_TRANSLATE_NOOP("karmo", "poznámka"), QT_TRANSLATE_NOOP("karmo", "e-mail"),
        QT_TRANSLATE_NOOP("karmo", "pacient"),  QT_TRANSLATE_NOOP("karmo", "vakcína"),
        QT_TRANSLATE_NOOP("karmo", "expirace")};
    SheetCellStyle head;
    head.bottomBorder = true;
    for (int col = 0; col < 9; ++col)
        sheet.writeText(1, col, tr(headers[col]), head);
    SheetCellStyle red;
    red.fontColor = 0xFF0000;
    int line = 2;
    int number = 0;
    for (const InvitationRow& row : rows) {
        sheet.writeNumber(line, 0, ++number);
        sheet.writeText(line, 1, InvitationOwnerText(row));
        sheet.writeText(line, 2, row.phone1);
        sheet.writeText(line, 3, row.phone2);
        sheet.writeText(line, 4, row.note);
        sheet.writeText(line, 5, row.email);
        sheet.writeText(line, 6, InvitationAnimalText(row));
        sheet.writeText(line, 7, row.vaccine);
        sheet.writeText(line, 8, row.exp.date().toString(kInvDateFormat));
        ++line;
        for (const QString& text : LaterVaccinationTexts(OtherVaccinesAfter(row)))
            sheet.writeText(line++, 7, text, red);
    }
}

}  // namespace karmo
