/*
 * Moves requests of both kinds between their `zadanky` rows and StateLabRequest, and prepares
 * values for their printed sheets. ReadStateLabRequest does the reading, and the shown and opened
 * variants wrap it so that a caller gets either a request or nothing. Saving builds one INSERT or
 * UPDATE, chosen by the id, and runs it as the callback of SaveNumberedRequest. The session
 * supplies the database, the case and visit of a new row, and the patient whose herd is printed.
 * The remaining functions turn single values into box texts, fonts and lines.
 */
#include "lab/state_lab.h"

#include <QLocale>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"
#include "lab/laboratories.h"

namespace karmo {

namespace {

// Strips only the blank U+0020 at the front; tabs and trailing blanks stay, unlike with trimmed().
// A text of blanks alone becomes empty.
QString slWithoutLeadingBlanks(const QString& text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ')
        ++blanks;
    return text.mid(blanks);
}

// A valid date is bound as midnight of that day, an invalid one as a null that still carries the
// date-time type. ReadStateLabRequest takes the date part back, so "no date" survives a save and a
// reload as an invalid QDate.
QVariant slDateValue(const QDate& date) {
    return date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime));
}

}  // namespace

QString StateLabTitle(StateLabKind kind) {
    return kind == StateLabKind::Request ? QStringLiteral("ŽÁDANKA O VETERINÁRNÍ LABORATORNÍ VYŠETŘENÍ")
                                         : QStringLiteral("OBJEDNÁVKA LABORATORNÍHO VYŠETŘENÍ");
}

std::optional<std::optional<StateLabRequest>> ReadStateLabRequest(Session& session, int id) {
    const auto row = ReadStoredRequest(session, id);
    if (!row)
        return std::nullopt;
    // The inner optional has to be spelled out here: a plain std::nullopt would empty the outer
    // one and report a missing row as a failed statement.
    if (!row->has_value())
        return std::optional<StateLabRequest>();
    const Row& r = **row;
    StateLabRequest q;
    q.id = id;
    q.number = r.value("cislo").toInt();
    q.labId = r.value("lab_id").toInt();
    // The four masks come from vysetreni0 to vysetreni3; vysetreni4 and vysetreni5 are not read,
    // and a new row gets 0 in both.
    for (int n = 0; n < 4; ++n)
        q.masks[size_t(n)] = r.value(QStringLiteral("vysetreni%1").arg(n)).toInt();
    q.jine = r.value("jine").toString();
    // For the choice columns NULL has to become -1. A bare toInt() would turn it into 0, which is
    // the index of the first choice.
    const auto index = [&r](const char* column) {
        const QVariant v = r.value(column);
        return v.isNull() ? -1 : v.toInt();
    };
    q.duvod = index("duvod");
    q.plati = index("plati");
    q.platce = r.value("platce").toString();
    q.material = r.value("material").toString();
    q.bse = r.value("bse").toInt();
    q.zpplatby = index("zpplatby");
    q.cena = r.value("cena").toDouble();
    q.poslat = r.value("poslat").toInt();
    q.ovs = r.value("ovs").toString();
    q.poslats = r.value("poslats").toString();
    q.misto = r.value("misto").toString();
    q.datum = r.value("datum").toDateTime().date();
    q.text = r.value("text").toString();
    q.anamnesa = r.value("anamnesa").toString();
    return std::optional<StateLabRequest>(q);
}

// The callback tells SaveNumberedRequest one of three things: nullopt when the statement failed, 0
// when the update met no row, else the id of the written row.
RequestSaveResult SaveStateLabRequest(Session& session, StateLabKind kind, const StateLabRequest& q) {
    const bool herd = kind == StateLabKind::HerdOrder;
    return SaveNumberedRequest(session, q.number, q.id, [&]() -> std::optional<int> {
        // Id 0 marks a request not yet stored, so it is inserted under the session's current case
        // and visit. The update below leaves `pripad` and `navsteva` alone, so a stored request
        // stays with its own case whichever one is open.
        if (q.id == 0) {
            const auto id = session.db.insertReturningId(
                Sql("INSERT INTO zadanky (pripad, navsteva, cislo, kod, lab_id, typ, vysetreni0, vysetreni1, "
                    "vysetreni2, vysetreni3, vysetreni4, vysetreni5, jine, duvod, plati, platce, material, "
                    "bse, "
                    "zpplatby, cena, poslat, ovs, poslats, misto, datum, text, anamnesa) VALUES (:pripad, "
                    ":navsteva, :cislo, :kod, :lab_id, :typ, :m0, :m1, :m2, :m3, 0, 0, :jine, :duvod, "
                    ":plati, "
                    ":platce, :material, :bse, :zpplatby, :cena, :poslat, :ovs, :poslats, :misto, :datum, "
                    ":text, "
                    ":anamnesa) RETURNING id")
                    .bind("pripad", session.CurrentCase.Id)
                    .bind("navsteva", session.CurrentVisitId)
                    .bind("cislo", q.number)
                    .bind("kod", StateLabTitle(kind))
                    .bind("lab_id", q.labId)
                    .bind("typ", int(kind))
                    .bind("m0", q.masks[0])
                    .bind("m1", herd ? q.masks[1] : 0)
                    .bind("m2", herd ? q.masks[2] : 0)
                    .bind("m3", herd ? q.masks[3] : 0)
                    .bind("jine", q.jine)
                    .bind("duvod", herd ? q.duvod : -1)
                    .bind("plati", q.plati)
                    .bind("platce", herd ? q.platce : QString())
                    .bind("material", q.material)
                    .bind("bse", herd ? q.bse : 0)
                    .bind("zpplatby", q.zpplatby)
                    .bind("cena", q.cena)
                    .bind("poslat", herd ? q.poslat : 0)
                    .bind("ovs", herd ? q.ovs : QString())
                    .bind("poslats", herd ? q.poslats : QString())
                    .bind("misto", q.misto)
                    .bind("datum", slDateValue(q.datum))
                    .bind("text", q.text)
                    .bind("anamnesa", q.anamnesa));
            if (!id)
                return std::nullopt;
            return int(*id);
        }
        // The column list is put together in pieces: the columns both kinds share, then those of
        // the herd order, then the WHERE clause, which must come last.
        QString sql = QStringLiteral(
            "UPDATE zadanky SET kod = :kod, cislo = :cislo, lab_id = :lab_id, typ = :typ, plati = :plati, "
            "vysetreni0 = :m0, material = :material, cena = :cena, zpplatby = :zpplatby, misto = :misto, "
            "datum = :datum, jine = :jine, text = :text, anamnesa = :anamnesa");
        // This condition has to match the one around the second group of binds below, since each
        // placeholder added here gets its value there. A column added to one needs its counterpart
        // in the other.
        if (herd)
            sql += QStringLiteral(
                ", vysetreni1 = :m1, vysetreni2 = :m2, vysetreni3 = :m3, duvod = :duvod, platce = :platce, "
                "bse = :bse, poslat = :poslat, ovs = :ovs, poslats = :poslats");
        sql += QStringLiteral(" WHERE id = :id");
        Sql update(sql);
        update.bind("kod", StateLabTitle(kind))
            .bind("cislo", q.number)
            .bind("lab_id", q.labId)
            .bind("typ", int(kind))
            .bind("plati", q.plati)
            .bind("m0", q.masks[0])
            .bind("material", q.material)
            .bind("cena", q.cena)
            .bind("zpplatby", q.zpplatby)
            .bind("misto", q.misto)
            .bind("datum", slDateValue(q.datum))
            .bind("jine", q.jine)
            .bind("text", q.text)
            .bind("anamnesa", q.anamnesa)
            .bind("id", q.id);
        if (herd)
            update.bind("m1", q.masks[1])
                .bind("m2", q.masks[2])
                .bind("m3", q.masks[3])
                .bind("duvod", q.duvod)
                .bind("platce", q.platce)
                .bind("bse", q.bse)
                .bind("poslat", q.poslat)
                .bind("ovs", q.ovs)
                .bind("poslats", q.poslats);
        const auto changed = session.db.execute(update);
        if (!changed)
            return std::nullopt;
        // No changed row means the request has disappeared since it was opened. 0 cannot be
        // mistaken for its id, because an id of 0 took the insert branch above.
        return *changed == 0 ? 0 : q.id;
    });
}

// Folds the two empty cases of ReadStateLabRequest into one. A missing row is announced here; a
// failed statement returns without a second message. The caller needs no message of its own and
// cannot tell the two apart.
std::optional<StateLabRequest> ReadShownStateLabRequest(Session& session, int id) {
    const auto stored = ReadStateLabRequest(session, id);
    if (!stored)
        return std::nullopt;
    if (!stored->has_value()) {
        session.ui.message(Severity::Error, RecordGoneText());
        return std::nullopt;
    }
    return **stored;
}

// The `number` counts only for a new request; a stored one keeps the number in its row.
std::optional<StateLabRequest> OpenStateLabRequest(Session& session, StateLabKind kind, int id, int number) {
    if (id != 0)
        return ReadShownStateLabRequest(session, id);
    StateLabRequest request;
    request.number = number;
    // A herd order keeps the default -1 and so opens with no payer chosen.
    if (kind == StateLabKind::Request)
        request.plati = 0;
    request.misto = StateLabPlacePreset(session);
    request.datum = NewStateLabDate(session);
    return request;
}

QString StateLabPlacePreset(const Session& session) {
    const IniFile ini(session.paths.iniFile());
    if (!ini.exists())
        return {};
    return ini.readString(QStringLiteral("settings"), QStringLiteral("misto"));
}

// WriteStateLabResult takes its time of day from the same NewRequestDateTime, so a request and its
// separate result follow one rule for dating.
QDate NewStateLabDate(const Session& session) {
    return NewRequestDateTime(session).date();
}

StateLabAddress ReadStateLabAddress(Session& session, int labId) {
    StateLabAddress address;
    const auto lab = ReadLaboratory(session, labId);
    // A failed read and an unknown laboratory end alike: `found` stays false and the four default
    // lines stay empty, so a sheet can still be laid out with blanks.
    if (!lab || !lab->has_value())
        return address;
    const Laboratory& l = **lab;
    address.found = true;
    address.lines = {slWithoutLeadingBlanks(l.name), l.address1, l.address2, l.address3};
    address.code = l.number;
    return address;
}

// At most one row is fetched. Without one the texts stay empty, and LeadingBoxes later turns them
// into blank boxes.
StateLabHerd ReadStateLabHerd(Session& session, int patientId) {
    StateLabHerd herd;
    const auto row = session.db.selectFirst(
        Sql("SELECT FIRST 1 farma, staj, kodstaj, jmenoKU, kodKU FROM chovy WHERE pacient = :p").bind("p", patientId));
    if (!row || !row->has_value())
        return herd;
    const Row& r = **row;
    herd.found = true;
    herd.farm = r.value("farma").toString();
    herd.stable = r.value("staj").toString();
    herd.stableCode = r.value("kodstaj").toString();
    herd.areaName = r.value("jmenoKU").toString();
    herd.areaCode = r.value("kodKU").toString();
    return herd;
}

// The herd belongs to the session's current patient, not to anything stored in the request. An
// empty `progress` is allowed and skipped.
StateLabSheetParties ReadStateLabSheetParties(Session& session, int labId, const ReportProgress& progress) {
    if (progress)
        progress(1);
    StateLabSheetParties parties;
    parties.herd = ReadStateLabHerd(session, session.CurrentPatient.Id);
    parties.lab = ReadStateLabAddress(session, labId);
    return parties;
}

QStringList RegistrationNumberBoxes(int number) {
    if (number == 0)
        return {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    // The precision pads with zeros to at least four digits: 57 gives "0057" and the boxes 0, 0,
    // 5, 7. A longer number loses its end, so 12345 prints as 1, 2, 3, 4.
    const QString text = QString::asprintf("%.4d", number).left(4);
    QStringList boxes;
    for (QChar c : text)
        boxes << QString(c);
    return boxes;
}

// The result has exactly `count` entries whatever the length of the text. With a count of 5, "
// AB1" gives A, B, 1 and two blanks, while "1234567" gives 1 to 5.
QStringList LeadingBoxes(const QString& text, int count) {
    const QString value = slWithoutLeadingBlanks(text).left(count).leftJustified(count, u' ');
    QStringList boxes;
    for (QChar c : value)
        boxes << QString(c);
    return boxes;
}

// The joining blanks are added even around empty parts. Without a surname the one in front is
// stripped again; without a title the line ends in a blank.
QString StateLabOwnerName(const tmajitel& owner) {
    return slWithoutLeadingBlanks(owner.Surname + u' ' + owner.FirstName + u' ' + owner.Title);
}

// With `chosen` 1 among three texts, index 1 is bold and 0 and 2 are struck out. The function is
// called once per text with the same `chosen`, and `plain` itself stays unchanged.
ReportFont StateLabChoiceFont(const ReportFont& plain, int chosen, int index) {
    ReportFont font = plain;
    if (chosen < 0)
        return font;
    if (chosen == index)
        font.bold = true;
    else
        font.strikeOut = true;
    return font;
}

QString StateLabCostText(double cost) {
    QString text = FormatRoundedTenth(cost);
    // The replacement looks for the decimal point of the default locale. Where that is a dot, a
    // text "12.5" becomes "12,5"; where it is a comma already, the text is left alone.
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String(","))
        text.replace(point, QStringLiteral(","));
    return text;
}

void AddImprintFooter(Report& report, const Session& session) {
    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("PageFooter"));
    // The name is set through the element addText returns, while the band is still local; after
    // the move below `footer` must not be used.
    footer.addText({0, 1.5, report.contentWidth(), 4}, session.ReportImprint, {.size = 6}, Qt::AlignHCenter)
        .name = QStringLiteral("Tiraz");
    report.setPageFooter(std::move(footer));
}

}  // namespace karmo
