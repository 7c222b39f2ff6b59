/*
 * Creates, opens, labels, deletes and marks the owners and animals selected in the card index. The
 * commands that change data check the write right themselves, even though the popup states already
 * use the same check to enable their items. A deletion first runs a chain of existence queries,
 * then asks the user, and only then opens its transaction. After a change the lists are read again
 * and a row is selected, so the grids follow the database and not a patched copy. A cancelled,
 * refused or failed command returns false.
 */
#include "clients/owner_patient_commands.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "clients/card_index.h"
#include "clients/new_patient_form.h"
#include "clients/owner_card_form.h"
#include "clients/owner_reports.h"
#include "clinical/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/output/document_template.h"
#include "core/plugin/commands.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

class OwnerPatientTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::OwnerPatientTexts)
};

const QString kOpcLineBreak = QStringLiteral("\r\n");

// Creating, deleting and changing owners and animals is for any account but the read-only one.
bool opcMayWrite(const Session& session) {
    return !session.ReadOnlyUser && RightsGrant(session.CurrentUser.Rights, 0);
}

QString opcText(const QSqlRecord& row, const char* name) {
    return row.value(QLatin1String(name)).toString();
}

QString opcWithoutLeadingBlanks(const QString& text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ')
        ++blanks;
    return text.mid(blanks);
}

// Gives 0 when there is no row, and the callers take 0 as nothing selected. A null id also
// converts to 0.
int opcId(const std::optional<Row>& row) {
    return row ? row->value(QStringLiteral("id")).toInt() : 0;
}

// The whole owner record of the card index's selection; none without a selection or when the
// statement failed (reported).
std::optional<Row> opcSelectedOwner(Session& session, const CardIndex& index) {
    const int id = opcId(index.currentOwner());
    if (id == 0)
        return std::nullopt;
    const auto row = session.db.selectFirst(Sql("SELECT * FROM majitel WHERE id = :id").bind("id", id));
    // The result has two levels: the outer one is empty when the statement failed, the inner one
    // when no row has this id. Both must be tested before the double dereference below.
    if (!row || !*row)
        return std::nullopt;
    return **row;
}

std::optional<Row> opcSelectedPatient(const CardIndex& index) {
    // Both ends are checked: a negative row means no selection, and a row at or past the size
    // would read outside the list.
    if (index.patientRow() < 0 || index.patientRow() >= index.patients().size())
        return std::nullopt;
    return index.patients().at(index.patientRow());
}

// Whether a statement counting rows finds any: nullopt when it failed (reported).
std::optional<bool> opcAnyRows(Session& session, const QString& table, const QString& column, int id) {
    // `table` and `column` come from the fixed lists of the deletions below.
    const auto row = session.db.selectFirst(Sql(QStringLiteral("SELECT FIRST 1 1 AS found FROM ") + table +
                                                QStringLiteral(" WHERE ") + column + QStringLiteral(" = :id"))
                                                .bind("id", id));
    // A failure has to stay distinct from "no rows". The deletions stop on nullopt, whereas false
    // would let them carry on and delete a card whose records were not checked.
    if (!row)
        return std::nullopt;
    return row->has_value();
}

// Reads the owner list again and selects the owner `id` (a failure leaves the first owner).
void opcShowOwner(CardIndex& index, int id) {
    if (!index.openOwners())
        return;
    // With id 0 the selection stays as openOwners left it.
    if (id != 0)
        index.locateOwner(id);
}

}  // namespace

bool NewOwnerFromCardIndex(Session& session, QWidget* parent, CardIndex& index) {
    if (!opcMayWrite(session))
        return false;
    // Id 0 opens the card for an owner not yet stored; the id that comes back is the one to select
    // in the list.
    const auto id = RunOwnerCard(session, parent, 0);
    if (!id)
        return false;
    opcShowOwner(index, *id);
    return true;
}

bool OpenOwnerFromCardIndex(Session& session, QWidget* parent, CardIndex& index) {
    const int id = opcId(index.currentOwner());
    if (id == 0) {
        session.ui.message(Severity::Error, OwnerPatientTexts::tr("Kartu musíte nejdříve založit!"));
        return false;
    }
    if (!RunOwnerCard(session, parent, id))
        return false;
    // The list is read again because the card may have changed the surname or first name, and with
    // them the owner's place in the order.
    opcShowOwner(index, id);
    return true;
}

QStringList OwnerAddressLabelLines(const QSqlRecord& owner, bool herd) {
    if (!herd)
        return OwnerLabelLines(owner);
    // An empty first part leaves its separator at the front, which is cut off: no street and
    // number 12 give " 12" and then "12". The town line works the same way, so a missing postcode
    // does not indent the town.
    const QString street = opcWithoutLeadingBlanks(opcText(owner, "ulice") + u' ' + opcText(owner, "cp"));
    const QString town =
        opcWithoutLeadingBlanks(opcText(owner, "psc") + QStringLiteral("  ") + opcText(owner, "obec"));
    const QString surname = opcWithoutLeadingBlanks(opcText(owner, "prijmeni"));
    const QString firstName = opcText(owner, "jmeno");
    if (!firstName.isEmpty())
        return {surname, opcWithoutLeadingBlanks(firstName), street, town};
    // The trailing empty line keeps the herd label at four lines, the same count as with a first
    // name.
    return {surname, street, town, QString()};
}

bool PrintOwnerAddressLabel(Session& session, const CardIndex& index) {
    const auto owner = opcSelectedOwner(session, index);
    if (!owner)
        return false;
    // Without a template the user is not asked for the label's place.
    const QString path = LabelTemplatePath(session);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return PrintLabels(session, 1, {});
    int place = 1;
    if (!AskInteger(session, QString(), OwnerPatientTexts::tr("Zadejte pořadové číslo štítku"), place))
        return false;
    // The layout depends on the selected animal, not on the owner: "chov" in its druh, in upper or
    // lower case, gives the herd lines. With no animal selected the ordinary lines are used.
    const auto patient = opcSelectedPatient(index);
    const bool herd =
        patient && opcText(*patient, "druh").compare(QLatin1String("chov"), Qt::CaseInsensitive) == 0;
    return PrintLabels(session, place, {OwnerAddressLabelLines(*owner, herd)});
}

bool WriteSelectedOwnerBusinessCard(Session& session, const CardIndex& index) {
    const auto owner = opcSelectedOwner(session, index);
    return owner && WriteOwnerBusinessCard(session, *owner);
}

OwnerPopupItems OwnerPopupState(const Session& session, const CardIndex& index) {
    OwnerPopupItems items;
    items.deleteOwner = opcMayWrite(session) && index.currentOwner().has_value();
    items.mergeOwners = HasRight(session, RightCancelCaseOrVisit) && index.owners().size() > 1;
    return items;
}

bool DeleteSelectedOwner(Session& session, CardIndex& index) {
    // A copy taken before anything is deleted. Its surname and first name are needed after the
    // deletion to find the neighbouring owner.
    const std::optional<Row> owner = index.currentOwner();
    const int id = opcId(owner);
    if (id == 0 || !opcMayWrite(session))
        return false;
    const auto refuse = [&session](const QString& first, const QString& second) {
        session.ui.message(Severity::Information, first + kOpcLineBreak + second);
        return false;
    };
    // The checks run from animals to accounting documents to other records, and the first hit
    // decides which advice the user gets. For the first two he can remove the obstacle himself;
    // for the last group only a merge is left.
    const auto animals = opcAnyRows(session, QStringLiteral("pacient"), QStringLiteral("majitel"), id);
    if (!animals)
        return false;
    if (*animals)
        return refuse(OwnerPatientTexts::tr("Na majitele jsou vázáni pacienti."),
                      OwnerPatientTexts::tr("Pokud chcete kartu smazat, smažte nejdříve jeho pacienty."));
    const auto documents = opcAnyRows(session, QStringLiteral("uhrady"), QStringLiteral("majitel"), id);
    if (!documents)
        return false;
    if (*documents)
        return refuse(OwnerPatientTexts::tr("Na majitele jsou vázány vystavené účetní doklady."),
                      OwnerPatientTexts::tr("Pokud chcete kartu smazat, zrušte nejdříve jejich zaúčtování."));
    // Records that keep naming him after his animals moved to another owner.
    for (const char* table : {"pripady", "navsteva", "osvedceni", "protokoly"}) {
        // A hit in one of the four tables is enough to refuse, and a failed query ends the
        // deletion as well.
        const auto found = opcAnyRows(session, QLatin1String(table), QStringLiteral("majitel"), id);
        if (!found)
            return false;
        if (*found)
            return refuse(OwnerPatientTexts::tr(
                              "Na majitele jsou vázány záznamy (případy, návštěvy, osvědčení, protokoly)."),
                          OwnerPatientTexts::tr("Kartu nelze smazat, lze ji jen sloučit s jinou kartou."));
    }
    // Asked only after the checks have found nothing, so the user does not confirm a deletion that
    // is then refused.
    if (session.ui.ask(OwnerPatientTexts::tr("Chcete opravdu smazat kartu vybraného majitele?"),
                       {Answer::Yes, Answer::No}) != Answer::Yes)
        return false;
    const bool deleted = session.db.transaction([&session, id] {
        return session.db.execute(Sql("DELETE FROM majitel WHERE id = :id").bind("id", id)).has_value();
    });
    if (!deleted)
        return false;
    // The owner after him in the list's order becomes current; after the last one, the first.
    const Row& r = *owner;
    // The search starts from the deleted owner's own surname, first name and id, so it does not
    // need his row to exist any more. One row is enough, as only the direct neighbour is wanted.
    const auto next = session.db.selectFirst(OwnerRangeQuery(
        r.value(QStringLiteral("prijmeni")), r.value(QStringLiteral("jmeno")), id, true, false, 1));
    // A failed query and an empty result both pass 0, which leaves the choice of row to the
    // reopened list. The deletion itself is done by then, so the method still returns true.
    opcShowOwner(index, next && *next ? (*next)->value(QStringLiteral("id")).toInt() : 0);
    return true;
}

bool NewPatientFromCardIndex(CommandContext& context, CardIndex& index) {
    Session& session = context.session;
    if (!opcMayWrite(session))
        return false;
    if (!index.currentOwner()) {
        session.ui.message(Severity::Error,
                           OwnerPatientTexts::tr("Před zapsáním nového pacienta vyberte nejdříve majitele."));
        return false;
    }
    // The index is only asked whether an owner is selected; his id and name come from the session,
    // so session.CurrentOwner has to be in step with the selected row here.
    const int ownerId = session.CurrentOwner.Id;
    const QString ownerName = session.CurrentOwner.Surname + u' ' + session.CurrentOwner.FirstName;
    std::optional<int> id;
    // Both ways of entering an animal deliver an optional id, so the code after the branch does
    // not care which one ran.
    if (session.Settings.AdmissionMode) {
        clinical::AdmissionRequest admission;
        admission.isNew = true;
        admission.ownerId = ownerId;
        admission.ownerName = ownerName;
        id = context.windows.open(clinical::Admission, context, admission);
    } else {
        id = OpenNewPatientCard(context, {ownerId, ownerName});
    }
    // Nothing returned and an id of 0 or less are treated alike: no new animal, and the index
    // stays as it is.
    if (!id || *id <= 0)
        return false;
    // The id has to be set before the reload, because nothing afterwards locates the new animal in
    // the list.
    session.CurrentPatient.Id = *id;
    index.reload();
    return true;
}

PatientPopupItems PatientPopupState(const Session& session, const CardIndex& index) {
    PatientPopupItems items;
    const auto patient = opcSelectedPatient(index);
    const bool write = opcMayWrite(session) && patient.has_value();
    items.deletePatient = write;
    items.sold = write;
    items.mergePatients = HasRight(session, RightCancelCaseOrVisit) && index.patients().size() > 1;
    const bool sold = patient && patient->value(QStringLiteral("prodano")).toInt() != 0;
    // The caption names the state a click leads to, not the present one: a sold animal offers
    // "Neprodané zvíře".
    items.soldCaption =
        sold ? OwnerPatientTexts::tr("Neprodané zvíře") : OwnerPatientTexts::tr("Prodané zvíře");
    return items;
}

bool DeleteSelectedPatient(Session& session, CardIndex& index) {
    const int id = opcId(opcSelectedPatient(index));
    if (id == 0 || !opcMayWrite(session))
        return false;
    const auto refuse = [&session](const QString& first, const QString& second) {
        session.ui.message(Severity::Information, first + kOpcLineBreak + second);
        return false;
    };
    // Cases and accounting documents are checked first because the user can clear them and try
    // again; each has its own message saying how.
    const auto cases = opcAnyRows(session, QStringLiteral("pripady"), QStringLiteral("pacient"), id);
    if (!cases)
        return false;
    if (*cases)
        return refuse(
            OwnerPatientTexts::tr("Na pacienta jsou vázány případy."),
            OwnerPatientTexts::tr("Pokud chcete kartu smazat, smažte nejdříve pacientovy případy."));
    const auto documents = opcAnyRows(session, QStringLiteral("uhrady"), QStringLiteral("pacient"), id);
    if (!documents)
        return false;
    if (*documents)
        return refuse(OwnerPatientTexts::tr("Na pacienta jsou vázány vystavené účetní doklady."),
                      OwnerPatientTexts::tr("Pokud chcete kartu smazat, zrušte nejdříve jejich zaúčtování."));
    // Records of the animal's history outlive a deletion only as part of a merge.
    for (const char* table : {"protokoly", "skiagrafie", "ockovani", "odcerveni", "osvedceni", "ochrana"}) {
        const auto found = opcAnyRows(session, QLatin1String(table), QStringLiteral("pacient"), id);
        if (!found)
            return false;
        if (*found)
            return refuse(
                OwnerPatientTexts::tr(
                    "Na pacienta jsou vázány záznamy (RTG, protokoly, očkování, osvědčení, ochranné lhůty)."),
                OwnerPatientTexts::tr("Kartu nelze smazat, lze ji jen sloučit s jinou kartou."));
    }
    if (session.ui.ask(OwnerPatientTexts::tr("Chcete opravdu smazat vybraného pacienta?"),
                       {Answer::Yes, Answer::No}) != Answer::Yes)
        return false;
    // The dependent rows go first and the pacient row last. The first failing statement returns
    // false and ends the sequence, so the animal's own row is not deleted when one of its
    // dependent rows could not be.
    const bool deleted = session.db.transaction([&session, id] {
        // The animal's own sale slips, herd records and appointments go with it.
        for (const char* table : {"prodejky", "chovy", "chovypopis", "schedule"}) {
            if (!session.db.execute(Sql(QStringLiteral("DELETE FROM ") + QLatin1String(table) +
                                        QStringLiteral(" WHERE pacient = :id"))
                                        .bind("id", id)))
                return false;
        }
        return session.db.execute(Sql("DELETE FROM pacient WHERE id = :id").bind("id", id)).has_value();
    });
    if (!deleted)
        return false;
    // The deleted animal is no longer there: the owner's first animal becomes current.
    index.reload();
    return true;
}

bool ToggleSelectedPatientSold(Session& session, CardIndex& index) {
    const auto patient = opcSelectedPatient(index);
    const int id = opcId(patient);
    if (id == 0 || !opcMayWrite(session))
        return false;
    // A stored 1 becomes 0; a 0, or a null that reads as 0, becomes 1.
    const int sold = patient->value(QStringLiteral("prodano")).toInt() == 1 ? 0 : 1;
    if (!session.db.execute(
            Sql("UPDATE pacient SET prodano = :prodano WHERE id = :id").bind("prodano", sold).bind("id", id)))
        return false;
    index.reload();
    // If the animal cannot be located after the reload, the last row is selected instead, for
    // example row 4 of five animals. An empty list is skipped, since its size minus one would give
    // row -1.
    if (!index.locatePatient(id) && !index.patients().isEmpty())
        index.setPatientRow(static_cast<int>(index.patients().size()) - 1);
    return true;
}

}  // namespace karmo
