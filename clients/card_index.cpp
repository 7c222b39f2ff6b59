/*
 * Keeps three linked lists: a window of owners, the animals of the current owner and the cases of
 * the current animal. The selected rows are copied into the session. A change runs downwards:
 * ownerChanged() fills the owner and reads the animals, patientChanged() does the same for the
 * cases, and caseChanged() ends the chain with one selectionChanged. The list signals go out
 * before the session record of the new row is filled, so a slot on them may still see the previous
 * selection. openOwners() or a successful reload() has to come before a search outside the window.
 * The free functions build the statements and decide how rows are drawn.
 */
#include "clients/card_index.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The most owners the window keeps; beyond it the far end is dropped.
constexpr int kOwnerWindowMax = 600;

// The owner list in the order surname, first name, id (read by the index majitel_poradi, backward
// by majitel_poradi_zpet).
const KeysetQuery& OwnerKeyset() {
    // The id ends the key, so owners with the same surname and first name still have a fixed
    // order. ownerChanged() and OwnerRowLook() read the columns by name, so any they use must stay
    // in this list.
    static const KeysetQuery query{
        .columns =
            QStringLiteral("id, prijmeni, sprijmeni, jmeno, titul, ulice, cp, psc, obec, typ, kateg, tel1, "
                           "tel2, fax, evidovan, neuhrady, ico, dic, email, sleva, dodatek1, dodatek2, "
                           "kredit, bonita"),
        .from = QStringLiteral("majitel"),
        .condition = {},
        .values = {},
        .key = {QStringLiteral("prijmeni"), QStringLiteral("jmeno"), QStringLiteral("id")}};
    return query;
}

QString cardFieldText(const Row& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

// A null or non-numeric value becomes 0, so a null flag counts as not set and a null id as no id.
int cardFieldInt(const Row& row, const char* field) {
    return row.value(QLatin1String(field)).toInt();
}

// Drops the time of day and gives, for example, "05.03.2024"; a null date gives an empty text.
QString cardFieldDate(const Row& row, const char* field) {
    const QVariant value = row.value(QLatin1String(field));
    return value.isNull() ? QString() : value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

// The separators are written even when parts are empty. With all parts set it reads, for example,
// "Novák Jan: pes, jezevčík př: Kontrola".
QString CardIndexStatusText(const Session& s) {
    return s.CurrentOwner.Surname + QLatin1Char(' ') + s.CurrentOwner.FirstName + QStringLiteral(": ") +
           s.CurrentPatient.Species + QStringLiteral(", ") + s.CurrentPatient.Breed +
           QCoreApplication::translate("karmo::CardIndex", " př: ") + s.CurrentCase.Name;
}

// Only the typed text is converted, so the surname must come in upper case already: "nov" becomes
// "NOV" and fits "NOVÁK". An empty text fits every surname.
bool SearchTextFits(const QString& typed, const QString& upperSurname) {
    return upperSurname.startsWith(UpperCaseCzech(typed));
}

QString SearchTextAfterKey(const QString& text, int key, const QString& typed, bool* consumed) {
    bool used = true;
    QString result = text;
    // Backspace and Esc count as consumed even when the text is already empty; chop() then changes
    // nothing.
    if (key == Qt::Key_Backspace)
        result.chop(1);
    else if (key == Qt::Key_Escape)
        result.clear();
    else if (typed.size() == 1 && typed.at(0).isPrint())
        result += typed;
    else
        used = false;
    if (consumed)
        *consumed = used;
    return result;
}

// Doubles as the list of permitted sort fields for PatientListQuery() and setPatientOrder(). A
// column added to the query can be sorted by only once it is here too.
const QStringList& PatientFields() {
    static const QStringList fields{"ID",      "MAJITEL",  "DRUH",     "RASA",     "JMENO", "DT_NAR",
                                    "POHLAVI", "ANAMNEZA", "BARVA",    "TETOVANI", "RFID",  "LYSS",
                                    "PAS",     "ZIVCISLO", "UMISTENI", "RFID_I",   "DEAD",  "PRODANO"};
    return fields;
}

// Names the columns of CaseListQuery() in the same order; keep the two in step.
const QStringList& CaseFields() {
    static const QStringList fields{"ID",  "PACIENT",  "OTEVRENO", "UZAVRENO", "NAZEV",
                                    "TYP", "REFERENT", "IDENT",    "ORGANY",   "ZAVRENO"};
    return fields;
}

Sql PatientListQuery(int ownerId, const QString& orderField, bool descending) {
    // The order field becomes part of the statement, so only a column of the query is taken.
    QString field = orderField.toUpper();
    if (!PatientFields().contains(field))
        field = QStringLiteral("RFID");
    // DESC belongs to the last field only. The order by dead and prodano stays ascending in both
    // directions, so turning the sort round does not bring dead or sold animals to the top.
    return Sql(QStringLiteral("SELECT id, majitel, druh, rasa, jmeno, dt_nar, pohlavi, anamneza, barva, "
                              "tetovani, rfid, lyss, pas, zivcislo, umisteni, rfid_i, dead, prodano "
                              "FROM pacient WHERE majitel = :majitel ORDER BY dead, prodano, ") +
               field + (descending ? QStringLiteral(" DESC") : QString()))
        .bind(QStringLiteral("majitel"), ownerId);
}

// Both orders end with zavreno and then the higher id first; ByKind only puts typ in front of
// them. The sorting goes by zavreno, while CaseRowLook() judges by uzavreno, a separate column.
Sql CaseListQuery(int patientId, CaseOrder order) {
    return Sql(QStringLiteral("SELECT id, pacient, otevreno, uzavreno, nazev, typ, referent, ident, organy, "
                              "zavreno FROM pripady WHERE pacient = :pacient ORDER BY ") +
               (order == CaseOrder::ByClosing ? QStringLiteral("zavreno, id DESC")
                                              : QStringLiteral("typ DESC, zavreno, id DESC")))
        .bind(QStringLiteral("pacient"), patientId);
}

// This and the next two statements come from the same keyset as the reader in CardIndex, so their
// order cannot drift apart from the window's.
Sql FirstOwnersQuery(int count) {
    return OwnerKeyset().first(count);
}

Sql OwnerPrefixQuery(const QString& prefix, int count) {
    return OwnerKeyset().fromPrefix(prefix, count);
}

Sql OwnerRangeQuery(const QVariant& surname, const QVariant& firstName, int id, bool forward, bool inclusive,
                    int count) {
    // The values must stand in the order of the keyset's key: surname, first name, id.
    return OwnerKeyset().range({surname, firstName, id}, forward, inclusive, count);
}

// With columns A, B, C, D, position 2 gives C, A, B, D. Position 0 and positions outside the list
// leave it unchanged.
void MoveColumnToFront(QList<GridColumnLayout>& columns, int position) {
    if (position <= 0 || position >= columns.size())
        return;
    const GridColumnLayout moved = columns.at(position);
    // Runs from the back so that each column is copied before its place is overwritten; the moved
    // one was saved beforehand.
    for (int i = position; i > 0; --i)
        columns[i] = columns[i - 1];
    columns[0] = moved;
}

// Debt is red whether highlighted or not. A credit of exactly 0 takes the plain text colour, white
// on a highlighted row and black otherwise.
QColor OwnerCreditColour(double credit, bool highlighted) {
    if (credit < 0)
        return Qt::red;
    if (credit > 0)
        return highlighted ? QColor(Qt::green) : QColor(0, 128, 0);
    return highlighted ? Qt::white : Qt::black;
}

CardIndexRowLook OwnerRowLook(const Row& owner, bool highlighted) {
    CardIndexRowLook look;
    look.text = OwnerCreditColour(owner.value(QStringLiteral("kredit")).toDouble(), highlighted);
    // A null bonita reads as 0 and so is underlined as well.
    look.underline = cardFieldInt(owner, "bonita") < 100;
    look.bold = !cardFieldText(owner, "kateg").isEmpty();
    return look;
}

// Grey for a dead animal takes precedence over the highlight colour. The strike-out is decided
// separately, so an animal both dead and sold is grey and struck out.
CardIndexRowLook PatientRowLook(const Row& patient, bool highlighted) {
    CardIndexRowLook look;
    if (cardFieldInt(patient, "dead") == 1)
        look.text = Qt::gray;
    else
        look.text = highlighted ? Qt::white : Qt::black;
    look.strikeOut = cardFieldInt(patient, "prodano") == 1;
    return look;
}

// A case with an empty or null uzavreno is taken as open and drawn green.
CardIndexRowLook CaseRowLook(const Row& pripad, bool highlighted) {
    CardIndexRowLook look;
    if (cardFieldText(pripad, "uzavreno").isEmpty())
        look.text = highlighted ? QColor(Qt::green) : QColor(0, 128, 0);
    else
        look.text = highlighted ? Qt::white : Qt::black;
    return look;
}

// ---- CardIndex ---------------------------------------------------------------------------------

CardIndex::CardIndex(Session& session, QObject* parent)
    : QObject(parent), session_(session), owners_(session.db, OwnerKeyset()) {}

// Replaces the window and clamps the position into it: 50 in a window of 40 rows becomes 39, and
// an empty window gives -1. It leaves the session and the animals alone, so the caller must follow
// with ownerChanged().
void CardIndex::setOwnerWindow(Rows rows, int current, bool startReached, bool endReached) {
    owners_.setWindow(std::move(rows), startReached, endReached);
    const int size = static_cast<int>(owners().size());
    ownerRow_ = size == 0 ? -1 : std::clamp(current, 0, size - 1);
    Q_EMIT ownersChanged();
}

bool CardIndex::openOwners() {
    // The owners, the first owner's animals and their cases agree with each other.
    const Database::ReadScope reads(session_.db);
    // The value 1 means ByClosing and any other ByKind, the coding switchCaseOrder() writes. It is
    // set before ownerChanged() because the case query at the end of that chain uses it.
    caseOrder_ = session_.Settings.OrderCasesByKind == 1 ? CaseOrder::ByClosing : CaseOrder::ByKind;
    ownersOpen_ = owners_.openAtStart(kOwnerPage);
    ownerRow_ = owners().isEmpty() ? -1 : 0;
    Q_EMIT ownersChanged();
    ownerChanged();
    return ownersOpen_;
}

// Gives a copy of the row, which stays valid when the window is later replaced or trimmed.
std::optional<Row> CardIndex::currentOwner() const {
    if (ownerRow_ < 0 || ownerRow_ >= owners().size())
        return std::nullopt;
    return owners().at(ownerRow_);
}

// Adds a page at one end, trims the other end to the maximum and shifts ownerRow_ so that it still
// points at the same owner. Since the selection does not change, ownerChanged() is not called. A
// failed read leaves the window and the row as they were.
void CardIndex::extendOwners(KeysetReader::Direction direction) {
    if (owners().isEmpty())
        return;
    if (direction == KeysetReader::Direction::Forward) {
        if (owners_.endReached() || !owners_.extend(direction, kOwnerPage))
            return;
        const int excess = static_cast<int>(owners().size()) - kOwnerWindowMax;
        // Trims only if the current row survives. At row 597 of 600, a page of 60 makes 660 rows;
        // the first 60 go and the row becomes 537.
        if (excess > 0 && ownerRow_ - excess >= 0) {
            owners_.dropFirst(excess);
            ownerRow_ -= excess;
        }
    } else {
        if (owners_.startReached())
            return;
        const auto added = owners_.extend(direction, kOwnerPage);
        if (!added)
            return;
        // The new rows stand in front, so the current row moves down by their number. This must
        // precede the trimming test, which compares the new position with the rows that would
        // remain.
        ownerRow_ += *added;
        const int excess = static_cast<int>(owners().size()) - kOwnerWindowMax;
        if (excess > 0 && ownerRow_ < owners().size() - excess)
            owners_.dropLast(excess);
    }
    Q_EMIT ownersChanged();
}

bool CardIndex::setOwnerRow(int row) {
    if (row < 0 || row >= owners().size())
        return false;
    const Database::ReadScope reads(session_.db);
    // Decided before the reading below, which can renumber ownerRow_ without changing the owner.
    // ownerRow_ is likewise set first, so that extendOwners() shifts the new position and not the
    // old one.
    const bool moved = row != ownerRow_;
    ownerRow_ = row;
    // Near an end of the window the next owners are read, so that moving on never waits at it.
    if (ownerRow_ >= owners().size() - 3 && !owners_.endReached())
        extendOwners(KeysetReader::Direction::Forward);
    if (ownerRow_ < 3 && !owners_.startReached())
        extendOwners(KeysetReader::Direction::Backward);
    if (moved)
        ownerChanged();
    return true;
}

void CardIndex::moveOwner(int delta) {
    if (owners().isEmpty())
        return;
    int target = ownerRow_ + delta;
    if (target < 0 && !owners_.startReached()) {
        const int before = ownerRow_;
        extendOwners(KeysetReader::Direction::Backward);
        // Moves the target by as much as the current row was shifted. From row 1 with delta -5 the
        // target is -4; after 60 rows are read in front, the row is 61 and the target 56. If the
        // read fails, the target stays negative and is clamped to 0 below.
        target = ownerRow_ - before + target;
    }
    if (target >= owners().size() && !owners_.endReached())
        extendOwners(KeysetReader::Direction::Forward);
    // std::clamp needs an upper bound not below the lower one; the early return for an empty list
    // ensures that.
    setOwnerRow(std::clamp(target, 0, static_cast<int>(owners().size()) - 1));
}

// Looks in the window first, then reads a new window that begins with the owner sought. An owner
// that is already current gives true without reading its animals again. On failure the window and
// the selection stay.
bool CardIndex::locateOwner(int id) {
    const Database::ReadScope reads(session_.db);
    for (int i = 0; i < owners().size(); ++i) {
        if (owners().at(i).value(QStringLiteral("id")).toInt() == id) {
            if (i != ownerRow_)
                return setOwnerRow(i);
            return true;
        }
    }
    if (!ownersOpen_)
        return false;
    const auto key = owners_.readKeyOfId(id);
    // The optional is nested, so both layers are tested before the key is used.
    if (!key || !*key)
        return false;
    auto rows = owners_.readRange(KeysetReader::Direction::Forward, **key, true, kOwnerPage);
    if (!rows || rows->isEmpty())
        return false;
    // A page that is not full means the list ends here. A full one leaves the end open, and a
    // later extension finds out.
    const bool end = rows->size() < kOwnerPage;
    // The start is marked as not reached, because owners may precede the one found; the next move
    // near the top reads them.
    setOwnerWindow(std::move(*rows), 0, false, end);
    ownerChanged();
    return true;
}

bool CardIndex::locateSurname(const QString& prefix) {
    const Database::ReadScope reads(session_.db);
    if (!ownersOpen_)
        return false;
    if (prefix.isEmpty()) {
        // A window that already begins at the list's start only needs its first row selected;
        // otherwise the list is opened anew.
        if (owners_.startReached() && !owners().isEmpty())
            return setOwnerRow(0);
        return openOwners() && !owners().isEmpty();
    }
    if (prefix.size() > 35)  // longer than any surname
        return false;
    // Testing the first row is enough, since the rows are read in order from the prefix on.
    auto startsWithPrefix = [&prefix](const Rows& rows) {
        return !rows.isEmpty() && rows.first()
                                      .value(QStringLiteral("prijmeni"))
                                      .toString()
                                      .startsWith(prefix, Qt::CaseInsensitive);
    };
    // In the list's (Czech) order the surnames that begin with the prefix follow one another from
    // the first one not before it. The one exception is "ch", a letter of its own after "h": when
    // no surname goes on from a final "c" with anything else, those going on with "h" stand there.
    auto rows = owners_.readFromPrefix(prefix, kOwnerPage);
    if (!rows)
        return false;
    if (!startsWithPrefix(*rows)) {
        if (!prefix.endsWith(QLatin1Char('c'), Qt::CaseInsensitive))
            return false;
        // The result is still tested against the original prefix: for "c" the second read starts
        // at "ch", and "Chalupa" begins with "c" as well.
        rows = owners_.readFromPrefix(QString(prefix + QLatin1Char('h')), kOwnerPage);
        if (!rows || !startsWithPrefix(*rows))
            return false;
    }
    const bool end = rows->size() < kOwnerPage;
    // The window is replaced only once a match is certain, so each failure above leaves the
    // selection as it was.
    setOwnerWindow(std::move(*rows), 0, false, end);
    ownerChanged();
    return true;
}

void CardIndex::setSearchText(const QString& text) {
    // An unchanged text sends no signal.
    if (text == searchText_)
        return;
    searchText_ = text;
    Q_EMIT searchTextChanged(searchText_);
}

// Resets the whole record, including fields that ownerChanged() does not fill.
void CardIndex::clearOwner() {
    session_.CurrentOwner = tmajitel{};
}

void CardIndex::clearPatient() {
    session_.CurrentPatient = tpacient{};
}

void CardIndex::clearCase() {
    session_.CurrentCase = tpripad{};
}

// Empties both lists and both session records before the first signal, so that no slot sees half
// of the old state. The current owner is left alone: after a failed read it remains selected
// without animals.
void CardIndex::forgetPatients() {
    patients_.clear();
    patientRow_ = -1;
    cases_.clear();
    caseRow_ = -1;
    clearPatient();
    clearCase();
    Q_EMIT patientsChanged();
    Q_EMIT casesChanged();
    Q_EMIT selectionChanged();
}

// Must run after each change of the current owner. Typed text that no longer fits the new surname
// is dropped first; with no owner the surname is empty, so any typed text goes.
void CardIndex::ownerChanged() {
    const auto owner = currentOwner();
    if (!SearchTextFits(searchText_, owner ? cardFieldText(*owner, "sprijmeni") : QString()))
        setSearchText(QString());
    if (!owner) {
        clearOwner();
        forgetPatients();
        return;
    }
    // The owner is current before its animals are read, so that a failed read leaves no command
    // working on the owner selected before.
    const Row& r = *owner;
    tmajitel& o = session_.CurrentOwner;
    o.Id = cardFieldInt(r, "id");
    o.Surname = cardFieldText(r, "prijmeni");
    o.FirstName = cardFieldText(r, "jmeno");
    o.Title = cardFieldText(r, "titul");
    o.Street = cardFieldText(r, "ulice");
    o.HouseNo = cardFieldText(r, "cp");
    o.PostCode = cardFieldText(r, "psc");
    o.Town = cardFieldText(r, "obec");
    o.CompanyId = cardFieldText(r, "ico");
    o.VatId = cardFieldText(r, "dic");
    o.Phones = OwnerPhoneText(cardFieldText(r, "tel1"), cardFieldText(r, "tel2"), cardFieldText(r, "fax"));
    o.Email = cardFieldText(r, "email");
    o.Discount = cardFieldInt(r, "sleva");
    o.Note1 = cardFieldText(r, "dodatek1");
    o.Note2 = cardFieldText(r, "dodatek2");
    if (!readPatients()) {
        forgetPatients();
        return;
    }
    patientChanged();
}

// Selects the first animal, or -1 for none, but does not touch the session; patientChanged() must
// follow. On failure the previous list is still in place and the caller has to clear it.
bool CardIndex::readPatients() {
    auto rows = session_.db.select(
        PatientListQuery(session_.CurrentOwner.Id, patientOrderField_, patientDescending_));
    if (!rows)
        return false;
    patients_ = std::move(*rows);
    patientRow_ = patients_.isEmpty() ? -1 : 0;
    Q_EMIT patientsChanged();
    return true;
}

bool CardIndex::readCases() {
    // Reads by the session's patient and not by patientRow_, so patientChanged() fills the session
    // before calling this.
    auto rows = session_.db.select(CaseListQuery(session_.CurrentPatient.Id, caseOrder_));
    if (!rows)
        return false;
    cases_ = std::move(*rows);
    caseRow_ = cases_.isEmpty() ? -1 : 0;
    Q_EMIT casesChanged();
    return true;
}

void CardIndex::patientChanged() {
    if (patientRow_ < 0) {
        cases_.clear();
        caseRow_ = -1;
        clearPatient();
        clearCase();
        Q_EMIT casesChanged();
        Q_EMIT selectionChanged();
        return;
    }
    const Row& r = patients_.at(patientRow_);
    tpacient& p = session_.CurrentPatient;
    p.OwnerId = cardFieldInt(r, "majitel");
    p.Id = cardFieldInt(r, "id");
    p.Species = cardFieldText(r, "druh");
    p.Breed = cardFieldText(r, "rasa");
    p.Name = cardFieldText(r, "jmeno");
    p.BirthDate = cardFieldDate(r, "dt_nar");
    p.Sex = cardFieldText(r, "pohlavi");
    p.History = cardFieldText(r, "anamneza");
    p.Colour = cardFieldText(r, "barva");
    p.Tattoo = cardFieldText(r, "tetovani");
    p.Rfid = cardFieldText(r, "rfid");
    p.RabiesTag = cardFieldText(r, "lyss");
    p.Passport = cardFieldText(r, "pas");
    // A failed read empties the case list and the current case, so that cases of the previous
    // animal are not shown under this one. The animal itself stays current.
    if (!readCases()) {
        cases_.clear();
        caseRow_ = -1;
        clearCase();
        Q_EMIT casesChanged();
        Q_EMIT selectionChanged();
        return;
    }
    caseChanged();
}

void CardIndex::caseChanged() {
    if (caseRow_ < 0) {
        clearCase();
    } else {
        const Row& r = cases_.at(caseRow_);
        tpripad& c = session_.CurrentCase;
        c.Id = cardFieldInt(r, "id");
        c.Name = cardFieldText(r, "nazev");
        c.Opened = cardFieldDate(r, "otevreno");
        c.Closed = cardFieldText(r, "uzavreno");
        c.Kind = cardFieldText(r, "typ");
        c.Referent = cardFieldText(r, "referent");
        c.Organs = cardFieldInt(r, "organy");
        c.Ident = cardFieldText(r, "ident");
        // These two do not come from the case row; without the reset they would carry over from
        // the case selected before.
        c.VisitUserId = 0;
        c.VisitWeight = 0;
    }
    Q_EMIT selectionChanged();
}

bool CardIndex::setPatientRow(int row) {
    if (row < 0 || row >= patients_.size())
        return false;
    // Selecting the current row again succeeds without reading the cases anew.
    if (row != patientRow_) {
        patientRow_ = row;
        patientChanged();
    }
    return true;
}

bool CardIndex::setCaseRow(int row) {
    if (row < 0 || row >= cases_.size())
        return false;
    if (row != caseRow_) {
        caseRow_ = row;
        caseChanged();
    }
    return true;
}

// Searches only the animals already read, those of the current owner, so the owner has to be
// located first.
bool CardIndex::locatePatient(int id) {
    for (int i = 0; i < patients_.size(); ++i) {
        if (cardFieldInt(patients_.at(i), "id") == id)
            return setPatientRow(i);
    }
    return false;
}

// Likewise limited to the cases of the current animal.
bool CardIndex::locateCase(int id) {
    for (int i = 0; i < cases_.size(); ++i) {
        if (cardFieldInt(cases_.at(i), "id") == id)
            return setCaseRow(i);
    }
    return false;
}

// Only stores the order; the next readPatients() applies it. The field is checked here too, so
// that patientOrderField() reports the one really used.
void CardIndex::setPatientOrder(const QString& field, bool descending) {
    const QString upper = field.toUpper();
    patientOrderField_ = PatientFields().contains(upper) ? upper : QStringLiteral("RFID");
    patientDescending_ = descending;
}

bool CardIndex::reorderPatients(const QString& field, bool descending) {
    setPatientOrder(field, descending);
    // Without an owner there is nothing to read; the order is kept for the next one.
    if (!currentOwner())
        return true;
    if (!readPatients()) {
        patients_.clear();
        patientRow_ = -1;
        Q_EMIT patientsChanged();
        // With patientRow_ at -1 this also clears the cases and the session's patient and case.
        patientChanged();
        return false;
    }
    // The list is read anew: its first animal is current, as after any re-read.
    patientChanged();
    return true;
}

bool CardIndex::switchCaseOrder() {
    if (!UserRightsAccess(QStringLiteral("PopupMenu1"), RightsContext::of(session_)).enabled)
        return false;
    const CaseOrder next = caseOrder_ == CaseOrder::ByKind ? CaseOrder::ByClosing : CaseOrder::ByKind;
    const int value = next == CaseOrder::ByClosing ? 1 : 0;
    // The database is written first, so a failed update leaves the order in memory and in the
    // settings unchanged. The statement has no WHERE and so applies to every row of config.
    if (!session_.db.execute(Sql("UPDATE config SET OrderPripad = :v").bind("v", value)))
        return false;
    caseOrder_ = next;
    session_.Settings.OrderCasesByKind = value;
    if (patientRow_ >= 0) {
        // A failed read here empties the cases, but the method still returns true because the new
        // order is already stored. After a successful read the first case in the new order is
        // current.
        if (!readCases()) {
            cases_.clear();
            caseRow_ = -1;
            Q_EMIT casesChanged();
        }
        caseChanged();
    }
    return true;
}

void CardIndex::reload() {
    // The refresh reads the owners, animals and cases it shows in one snapshot.
    const Database::ReadScope reads(session_.db);
    // The selection to keep is the current owner, patient and case. They are those of the selected
    // rows, unless a command has just made another one current (a new case, say) and asks for
    // the reload to show it.
    const int ownerId = session_.CurrentOwner.Id;
    // The ids are copied now because ownerChanged() below overwrites the session's records with
    // those of the first rows.
    const int patientId = session_.CurrentPatient.Id;
    const int caseId = session_.CurrentCase.Id;
    // The window is read again from its first owner, so the selected one stays in view.
    const int wanted = std::max(kOwnerPage, static_cast<int>(owners().size()));
    const bool start = owners().isEmpty() || owners_.startReached();
    auto rows = start ? owners_.readFirst(wanted)
                      : owners_.readRange(KeysetReader::Direction::Forward,
                                          OwnerKeyset().keyOf(owners().first()), true, wanted);
    if (!rows)
        return;
    const int count = static_cast<int>(rows->size());
    const bool end = count < wanted;
    // The first row stands in if the owner is not among the rows read; locateOwner() below then
    // looks for it outside the window.
    int row = 0;
    for (int i = 0; i < count; ++i) {
        if (cardFieldInt(rows->at(i), "id") == ownerId) {
            row = i;
            break;
        }
    }
    // Must be set before locateOwner(), which refuses to read outside the window while the list is
    // not open. It also opens a list whose first opening failed.
    ownersOpen_ = true;
    setOwnerWindow(std::move(*rows), row, start, end);
    ownerChanged();
    // The order is owner, patient, case, since each step loads the list the next one searches. If
    // one is not found, the ids below it are not looked for, and the first rows stay selected.
    if (ownerId != 0 && !locateOwner(ownerId))
        return;
    if (patientId != 0 && !locatePatient(patientId))
        return;
    if (caseId != 0)
        locateCase(caseId);
}

}  // namespace karmo
