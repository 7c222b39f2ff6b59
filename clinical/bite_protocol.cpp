/*
 * Holds the data side of the bite protocol: the proposed values of a new one, the limits and
 * checks of its entries, and the reading and writing of its rows in the table protokoly. Values
 * travel as texts in BiteProtocolValues, and BiteProtocolField names the single entries so that
 * width, value and date kind can be looked up by field. SaveBiteProtocol checks the rights, then
 * the values through CheckBiteProtocol, and only then writes. A new row takes its owner, patient,
 * visit and case from the session, so these must be current when saving.
 */
#include "clinical/bite_protocol.h"

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

// The free functions here have no tr() of their own, so they look their texts up in the
// translation context of the protocol window.
QString bpTr(const char* text) {
    return QCoreApplication::translate("karmo::TfProtokol", text);
}

const QString kBpDateFormat = QStringLiteral("dd.MM.yyyy");

// The stored date column as the entry shows it; an empty entry for none.
QString bpDateText(const QVariant& value) {
    // A NULL column or a value that cannot be read as a date gives an invalid date, and so the
    // empty text.
    const QDate date = value.toDate();
    return date.isValid() ? date.toString(kBpDateFormat) : QString();
}

// A date entry as its DATE column takes it; null when empty (the save checked the rest).
QVariant bpDateValue(const QString& text) {
    const QDate date = DateFromText(text);
    // The null carries the date type, so the parameter stays a date even without a value. A text
    // that is no date would end up as NULL too, which is why CheckBiteProtocol has to run before
    // any binding.
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDate));
}

// The text columns in the order of the entries; the two date columns are bound apart.
Sql bpBindTexts(Sql sql, const BiteProtocolValues& v) {
    // The INSERT and the UPDATE share these bindings, so a column added here needs its placeholder
    // in both statements. Only poranen and datum1 are converted to dates; prohlidka2, ockovano,
    // datum2, uzaveraK and datum3 are stored as typed although they are checked as dates.
    sql.bind("pokousany", v.pokousany)
        .bind("poranen", bpDateValue(v.poranen))
        .bind("misto", v.misto)
        .bind("katastr", v.katastr)
        .bind("uzavera", v.uzavera)
        .bind("OVS", v.OVS)
        .bind("prohlidka2", v.prohlidka2)
        .bind("kde", v.kde)
        .bind("datum1", bpDateValue(v.datum1))
        .bind("ockovano", v.ockovano)
        .bind("datum2", v.datum2)
        .bind("uzaveraK", v.uzaveraK)
        .bind("datum3", v.datum3);
    return sql;
}

}  // namespace

// The longest text for each entry, also used to cut the proposed values. The default of 10 is
// exactly the length of a date such as 01.03.2024, and a field added without its own case gets it
// as well.
int BiteProtocolFieldWidth(BiteProtocolField field) {
    switch (field) {
        case BiteProtocolField::InjuredPerson:
            return 55;
        case BiteProtocolField::Place:
        case BiteProtocolField::Authority:
            return 40;
        case BiteProtocolField::Confinement:
            return 50;
        case BiteProtocolField::ExaminationPlace:
            return 30;
        default:
            return 10;  // the cadastral code and the dates
    }
}

// Returns a reference into v, so the caller can read or change the entry, and it is valid only as
// long as v is. The last field is answered after the switch, which gives every path a return
// value.
QString& BiteProtocolFieldValue(BiteProtocolValues& v, BiteProtocolField field) {
    switch (field) {
        case BiteProtocolField::InjuredPerson:
            return v.pokousany;
        case BiteProtocolField::InjuryDate:
            return v.poranen;
        case BiteProtocolField::Place:
            return v.misto;
        case BiteProtocolField::Cadastre:
            return v.katastr;
        case BiteProtocolField::Confinement:
            return v.uzavera;
        case BiteProtocolField::Authority:
            return v.OVS;
        case BiteProtocolField::SecondExamination:
            return v.prohlidka2;
        case BiteProtocolField::ExaminationPlace:
            return v.kde;
        case BiteProtocolField::ExaminationDate:
            return v.datum1;
        case BiteProtocolField::Vaccination:
            return v.ockovano;
        case BiteProtocolField::SectionBDate:
            return v.datum2;
        case BiteProtocolField::ConfinementEnd:
            return v.uzaveraK;
        case BiteProtocolField::SectionCDate:
            break;
    }
    return v.datum3;
}

// Tells which entries CheckBiteProtocol has to read as dates. This is about the text typed, not
// the column type: only two of these fields go into date columns.
bool IsBiteProtocolDate(BiteProtocolField field) {
    switch (field) {
        case BiteProtocolField::InjuryDate:
        case BiteProtocolField::SecondExamination:
        case BiteProtocolField::ExaminationDate:
        case BiteProtocolField::Vaccination:
        case BiteProtocolField::SectionBDate:
        case BiteProtocolField::ConfinementEnd:
        case BiteProtocolField::SectionCDate:
            return true;
        default:
            return false;
    }
}

// Fills in what the session already knows. The injured person and the injury date stay empty, so
// CheckBiteProtocol refuses the proposal until the user has entered both.
BiteProtocolValues NewBiteProtocolValues(const Session& session) {
    const tmajitel& o = session.CurrentOwner;
    BiteProtocolValues v;
    // The place of confinement starts as the owner's address, cut to 50 characters. The separators
    // are added even for missing parts, so an owner without any address yields a text of blanks
    // and a comma, not an empty one.
    v.uzavera = TruncateText(o.Street + u' ' + o.HouseNo + QStringLiteral(", ") + o.PostCode + u' ' + o.Town,
                             BiteProtocolFieldWidth(BiteProtocolField::Confinement));
    v.OVS =
        TruncateText(session.CurrentUser.PracticeName, BiteProtocolFieldWidth(BiteProtocolField::Authority));
    const IniFile ini(session.paths.iniFile());
    // Without the settings file the place of examination simply stays empty.
    if (ini.exists())
        v.kde = TruncateText(ini.readString(QStringLiteral("settings"), QStringLiteral("misto")),
                             BiteProtocolFieldWidth(BiteProtocolField::ExaminationPlace));
    const QString today = session.clock.today().toString(kBpDateFormat);
    v.datum1 = today;
    v.datum2 = today;
    return v;
}

// Works out the dates that follow from the injury: an injury on 28.01. gives 02.02., 03.02. and
// again 02.02., with the month change handled by addDays. An empty or invalid date gives nothing,
// so there is nothing to fill in.
std::optional<BiteInjuryDates> DatesAfterInjury(const QString& injuryDate) {
    const QDate injured = DateFromText(injuryDate);
    if (!injured.isValid())
        return std::nullopt;
    const QString second = injured.addDays(5).toString(kBpDateFormat);
    return BiteInjuryDates{second, injured.addDays(6).toString(kBpDateFormat), second};
}

QString BiteProtocolDateMessage(const QString& text) {
    return text + bpTr(" neni platné datum (dd.mm.rrrr)");
}

// Returns the first gap only, with the field and the message to show. The three required entries
// come first, then the form of all dates in the order of the enumeration.
std::optional<BiteProtocolGap> CheckBiteProtocol(const BiteProtocolValues& values) {
    // A working copy, because BiteProtocolFieldValue hands out a changeable reference and cannot
    // take the constant values.
    BiteProtocolValues v = values;
    // Leading blanks do not make a name.
    if (v.pokousany.trimmed().isEmpty())
        return BiteProtocolGap{BiteProtocolField::InjuredPerson, bpTr("Zadejte poraněnou osobu!")};
    if (v.poranen.trimmed().isEmpty())
        return BiteProtocolGap{BiteProtocolField::InjuryDate, bpTr("Zadejte datum poranění!")};
    if (v.datum1.trimmed().isEmpty())
        return BiteProtocolGap{BiteProtocolField::ExaminationDate, bpTr("Zadejte datum vyšetření!")};
    // The loop counts through the enumeration, so InjuredPerson must stay first, SectionCDate last
    // and the numbers between them without holes. An injury date of 31.02.2024 passes the test for
    // emptiness above and is refused here, while an optional date left blank is skipped.
    for (int f = int(BiteProtocolField::InjuredPerson); f <= int(BiteProtocolField::SectionCDate); ++f) {
        const auto field = BiteProtocolField(f);
        const QString& text = BiteProtocolFieldValue(v, field);
        if (IsBiteProtocolDate(field) && !text.trimmed().isEmpty() && !DateFromText(text).isValid())
            return BiteProtocolGap{field, BiteProtocolDateMessage(text)};
    }
    return std::nullopt;
}

// Joining keeps the place of empty parts: an animal without a breed reads "species, , colour" and
// so on, so the positions stay fixed.
QString BiteProtocolAnimalLine(const tpacient& p) {
    return QStringList{p.Species, p.Breed, p.Colour, p.Sex, p.BirthDate, p.Name}.join(QStringLiteral(", "));
}

QString BiteProtocolOwnerLine(const tmajitel& o) {
    return o.Surname + u' ' + o.FirstName + QStringLiteral(", ") + o.Street + u' ' + o.HouseNo +
           QStringLiteral(", ") + o.PostCode + u' ' + o.Town;
}

// The two levels of the result keep two cases apart: an empty outer value means that the statement
// failed, an empty inner one that no row has this id.
std::optional<std::optional<BiteProtocolValues>> LoadBiteProtocol(Session& session, int id) {
    const auto row = session.db.selectFirst(
        Sql("SELECT pokousany, poranen, misto, katastr, uzavera, OVS, prohlidka2, kde, datum1, ockovano, "
            "datum2, uzaveraK, datum3 FROM protokoly WHERE id = :id")
            .bind("id", id));
    if (!row)
        return std::nullopt;
    // The statement ran but found nothing, so the outer value is filled and the inner one is
    // empty.
    if (!*row)
        return std::optional<BiteProtocolValues>();
    const Row& r = **row;
    BiteProtocolValues v;
    v.pokousany = r.value("pokousany").toString();
    // The two date columns are turned into the text form of the entries; the other dates are
    // already stored as text and are taken over unchanged.
    v.poranen = bpDateText(r.value("poranen"));
    v.misto = r.value("misto").toString();
    v.katastr = r.value("katastr").toString();
    v.uzavera = r.value("uzavera").toString();
    v.OVS = r.value("OVS").toString();
    v.prohlidka2 = r.value("prohlidka2").toString();
    v.kde = r.value("kde").toString();
    v.datum1 = bpDateText(r.value("datum1"));
    v.ockovano = r.value("ockovano").toString();
    v.datum2 = r.value("datum2").toString();
    v.uzaveraK = r.value("uzaveraK").toString();
    v.datum3 = r.value("datum3").toString();
    return std::optional<BiteProtocolValues>(v);
}

// Writes a new protocol for id 0, otherwise changes the row with that id, and returns the id of
// the row. Nothing comes back when the user may only browse, an entry is refused or the statement
// fails.
std::optional<int> SaveBiteProtocol(Session& session, const BiteProtocolValues& values, int id) {
    // The rights are those of the user who saves, whatever the window showed.
    if (session.ReadOnlyUser) {
        session.ui.message(Severity::Warning, ReadOnlyRefusalText());
        return std::nullopt;
    }
    // This has to precede the binding, where an unreadable injury or examination date would
    // silently become NULL.
    if (const auto gap = CheckBiteProtocol(values)) {
        session.ui.message(Severity::Information, gap->message);
        return std::nullopt;
    }
    if (id == 0) {
        const auto inserted = session.db.insertReturningId(
            bpBindTexts(
                Sql("INSERT INTO protokoly (majitel, pacient, navsteva, pripad, pokousany, poranen, misto, "
                    "katastr, uzavera, OVS, prohlidka2, kde, datum1, ockovano, datum2, uzaveraK, datum3, "
                    "userID) VALUES (:majitel, :pacient, :navsteva, :pripad, :pokousany, :poranen, "
                    ":misto, :katastr, :uzavera, :OVS, :prohlidka2, :kde, :datum1, :ockovano, :datum2, "
                    ":uzaveraK, :datum3, :userID) RETURNING id"),
                values)
                .bind("majitel", session.CurrentOwner.Id)
                .bind("pacient", session.CurrentPatient.Id)
                .bind("navsteva", session.CurrentVisitId)
                .bind("pripad", session.CurrentCase.Id)
                .bind("userID", session.CurrentUser.UserId));
        if (!inserted)
            return std::nullopt;
        // The id given by the database lets the caller save again as an update instead of adding a
        // second row.
        return int(*inserted);
    }
    // Only the entries are rewritten. The owner, patient, visit, case and user recorded at the
    // insert stay, whatever is current in the session now.
    const auto updated = session.db.execute(
        bpBindTexts(
            Sql("UPDATE protokoly SET pokousany = :pokousany, poranen = :poranen, misto = :misto, katastr = "
                ":katastr, "
                "uzavera = :uzavera, OVS = :OVS, prohlidka2 = :prohlidka2, kde = :kde, datum1 = :datum1, "
                "ockovano = :ockovano, datum2 = :datum2, uzaveraK = :uzaveraK, datum3 = :datum3 WHERE id = "
                ":id"),
            values)
            .bind("id", id));
    if (!updated)
        return std::nullopt;
    return id;
}

// Checks the rights again just before deleting, as the save does. The result tells whether the
// statement ran; the number of rows removed is not looked at.
bool DeleteBiteProtocol(Session& session, int id) {
    if (session.ReadOnlyUser) {
        session.ui.message(Severity::Warning, ReadOnlyRefusalText());
        return false;
    }
    return session.db.execute(Sql("DELETE FROM protokoly WHERE id = :id").bind("id", id)).has_value();
}

// The text is looked up in the main window's translation context, so one translation there serves
// the refusals of both saving and deleting.
QString ReadOnlyRefusalText() {
    return QCoreApplication::translate("karmo::Tfmain", "Nemáte oprávnění pro tuto operaci!");
}

}  // namespace karmo
