#include "clients/card_index.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/base/session.h"
#include "core/routines/routines.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The most owners the window keeps; beyond it the far end is dropped.
constexpr int kOwnerWindowMax = 600;

const QString kOwnerSelect = QStringLiteral(
    "SELECT id, prijmeni, sprijmeni, jmeno, titul, ulice, cp, psc, obec, typ, kateg, tel1, tel2, fax, "
    "evidovan, neuhrady, ico, dic, email, sleva, dodatek1, dodatek2, kredit, bonita FROM majitel");

QString cardFieldText(const Row& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

int cardFieldInt(const Row& row, const char* field) {
    return row.value(QLatin1String(field)).toInt();
}

QString cardFieldDate(const Row& row, const char* field) {
    const QVariant value = row.value(QLatin1String(field));
    return value.isNull() ? QString() : value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

QString OwnerPhoneText(const QString& tel1, const QString& tel2, const QString& fax) {
    QString phones;
    if (!tel1.isEmpty())
        phones += tel1 + QStringLiteral(", ");
    if (!tel2.isEmpty())
        phones += tel2 + QStringLiteral(", ");
    if (!fax.isEmpty())
        phones += QStringLiteral("fax: ") + fax;
    else if (phones.size() > 2)
        phones.chop(2);
    return phones;
}

QString CardIndexStatusText(const Session& s) {
    return s.CurrentOwner.Surname + QLatin1Char(' ') + s.CurrentOwner.FirstName + QStringLiteral(": ") +
           s.CurrentPatient.Species + QStringLiteral(", ") + s.CurrentPatient.Breed +
           QCoreApplication::translate("karmo::CardIndex", " př: ") + s.CurrentCase.Name;
}

bool SearchTextFits(const QString& typed, const QString& upperSurname) {
    return upperSurname.startsWith(UpperCaseCzech(typed));
}

QString SearchTextAfterKey(const QString& text, int key, const QString& typed, bool* consumed) {
    bool used = true;
    QString result = text;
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

const QStringList& PatientFields() {
    static const QStringList fields{"ID",      "MAJITEL",  "DRUH",     "RASA",     "JMENO", "DT_NAR",
                                    "POHLAVI", "ANAMNEZA", "BARVA",    "TETOVANI", "RFID",  "LYSS",
                                    "PAS",     "ZIVCISLO", "UMISTENI", "RFID_I",   "DEAD",  "PRODANO"};
    return fields;
}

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
    return Sql(QStringLiteral("SELECT id, majitel, druh, rasa, jmeno, dt_nar, pohlavi, anamneza, barva, "
                              "tetovani, rfid, lyss, pas, zivcislo, umisteni, rfid_i, dead, prodano "
                              "FROM pacient WHERE majitel = :majitel ORDER BY dead, prodano, ") +
               field + (descending ? QStringLiteral(" DESC") : QString()))
        .bind(QStringLiteral("majitel"), ownerId);
}

Sql CaseListQuery(int patientId, CaseOrder order) {
    return Sql(QStringLiteral("SELECT id, pacient, otevreno, uzavreno, nazev, typ, referent, ident, organy, "
                              "zavreno FROM pripady WHERE pacient = :pacient ORDER BY ") +
               (order == CaseOrder::ByClosing ? QStringLiteral("zavreno, id DESC")
                                              : QStringLiteral("typ DESC, zavreno, id DESC")))
        .bind(QStringLiteral("pacient"), patientId);
}

Sql FirstOwnersQuery(int count) {
    return Sql(kOwnerSelect + QStringLiteral(" ORDER BY prijmeni, jmeno, id ROWS ") + QString::number(count));
}

Sql OwnerPrefixQuery(const QString& prefix, int count) {
    return Sql(kOwnerSelect + QStringLiteral(" WHERE prijmeni >= :p ORDER BY prijmeni, jmeno, id ROWS ") +
               QString::number(count))
        .bind(QStringLiteral("p"), prefix);
}

Sql OwnerRangeQuery(const QVariant& surname, const QVariant& firstName, int id, bool forward, bool inclusive,
                    int count) {
    // The owners after (before) the key in the order surname, first name, id. Empty names sort
    // first. The leading range on the surname lets the engine walk its index in order and stop
    // after `count` rows; the rest of the condition only drops the rows up to the key.
    const bool surnameNull = surname.isNull();
    const bool nameNull = firstName.isNull();
    auto beyond = [forward](const QString& column, const QString& param, bool isNull) {
        if (forward)
            return isNull ? column + QStringLiteral(" IS NOT NULL") : column + QStringLiteral(" > :") + param;
        return isNull ? QStringLiteral("1 = 0")
                      : QStringLiteral("(") + column + QStringLiteral(" < :") + param +
                            QStringLiteral(" OR ") + column + QStringLiteral(" IS NULL)");
    };
    auto same = [](const QString& column, const QString& param, bool isNull) {
        return isNull ? column + QStringLiteral(" IS NULL") : column + QStringLiteral(" = :") + param;
    };
    QString lead;
    if (!surnameNull)
        lead = forward ? QStringLiteral("prijmeni >= :p AND ") : QStringLiteral("prijmeni <= :p AND ");
    const QString idCompare = forward ? (inclusive ? QStringLiteral(">=") : QStringLiteral(">"))
                                      : (inclusive ? QStringLiteral("<=") : QStringLiteral("<"));
    const QString condition =
        QStringLiteral("(") + beyond(QStringLiteral("prijmeni"), QStringLiteral("p"), surnameNull) +
        QStringLiteral(" OR (") + same(QStringLiteral("prijmeni"), QStringLiteral("p"), surnameNull) +
        QStringLiteral(" AND (") + beyond(QStringLiteral("jmeno"), QStringLiteral("j"), nameNull) +
        QStringLiteral(" OR (") + same(QStringLiteral("jmeno"), QStringLiteral("j"), nameNull) +
        QStringLiteral(" AND id ") + idCompare + QStringLiteral(" :id))))");
    const QString order = forward ? QStringLiteral("prijmeni, jmeno, id")
                                  : QStringLiteral("prijmeni DESC, jmeno DESC, id DESC");
    Sql sql(kOwnerSelect + QStringLiteral(" WHERE ") + lead + condition + QStringLiteral(" ORDER BY ") +
            order + QStringLiteral(" ROWS ") + QString::number(count));
    if (!surnameNull)
        sql.bind(QStringLiteral("p"), surname);
    if (!nameNull)
        sql.bind(QStringLiteral("j"), firstName);
    sql.bind(QStringLiteral("id"), id);
    return sql;
}

void MoveColumnToFront(QList<GridColumnLayout>& columns, int position) {
    if (position <= 0 || position >= columns.size())
        return;
    const GridColumnLayout moved = columns.at(position);
    for (int i = position; i > 0; --i)
        columns[i] = columns[i - 1];
    columns[0] = moved;
}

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
    look.underline = cardFieldInt(owner, "bonita") < 100;
    look.bold = !cardFieldText(owner, "kateg").isEmpty();
    return look;
}

CardIndexRowLook PatientRowLook(const Row& patient, bool highlighted) {
    CardIndexRowLook look;
    if (cardFieldInt(patient, "dead") == 1)
        look.text = Qt::gray;
    else
        look.text = highlighted ? Qt::white : Qt::black;
    look.strikeOut = cardFieldInt(patient, "prodano") == 1;
    return look;
}

CardIndexRowLook CaseRowLook(const Row& pripad, bool highlighted) {
    CardIndexRowLook look;
    if (cardFieldText(pripad, "uzavreno").isEmpty())
        look.text = highlighted ? QColor(Qt::green) : QColor(0, 128, 0);
    else
        look.text = highlighted ? Qt::white : Qt::black;
    return look;
}

// ---- CardIndex ---------------------------------------------------------------------------------

CardIndex::CardIndex(Session& session, QObject* parent) : QObject(parent), session_(session) {}

CardIndex::OwnerKey CardIndex::keyOf(const Row& row) {
    return {row.value(QStringLiteral("prijmeni")), row.value(QStringLiteral("jmeno")),
            row.value(QStringLiteral("id")).toInt()};
}

std::optional<Rows> CardIndex::readFirstOwners(int count) {
    return session_.db.select(FirstOwnersQuery(count));
}

std::optional<Rows> CardIndex::readOwners(Direction direction, const OwnerKey& key, bool inclusive,
                                          int count) {
    const bool forward = direction == Direction::Forward;
    const bool surnameNull = key.surname.isNull();
    const Sql sql = OwnerRangeQuery(key.surname, key.firstName, key.id, forward, inclusive, count);
    auto rows = session_.db.select(sql);
    if (!rows || forward || surnameNull || rows->size() >= count)
        return rows;
    // Owners without a surname come first in the list; the range above cannot reach them.
    auto unnamed = session_.db.select(
        Sql(kOwnerSelect + QStringLiteral(" WHERE prijmeni IS NULL ORDER BY jmeno DESC, id DESC ROWS ") +
            QString::number(count - rows->size())));
    if (!unnamed)
        return std::nullopt;
    rows->append(*unnamed);
    return rows;
}

void CardIndex::setOwnerWindow(Rows rows, int current, bool startReached, bool endReached) {
    owners_ = std::move(rows);
    ownerRow_ = owners_.isEmpty() ? -1 : std::clamp(current, 0, static_cast<int>(owners_.size()) - 1);
    ownersStartReached_ = startReached;
    ownersEndReached_ = endReached;
    Q_EMIT ownersChanged();
}

bool CardIndex::openOwners() {
    caseOrder_ = session_.Settings.OrderCasesByKind == 1 ? CaseOrder::ByClosing : CaseOrder::ByKind;
    auto rows = readFirstOwners(kOwnerPage);
    if (!rows) {
        ownersOpen_ = false;
        setOwnerWindow({}, -1, true, true);
        ownerChanged();
        return false;
    }
    ownersOpen_ = true;
    const bool end = rows->size() < kOwnerPage;
    setOwnerWindow(std::move(*rows), 0, true, end);
    ownerChanged();
    return true;
}

std::optional<Row> CardIndex::currentOwner() const {
    if (ownerRow_ < 0 || ownerRow_ >= owners_.size())
        return std::nullopt;
    return owners_.at(ownerRow_);
}

void CardIndex::extendOwners(Direction direction) {
    if (owners_.isEmpty())
        return;
    if (direction == Direction::Forward) {
        if (ownersEndReached_)
            return;
        auto rows = readOwners(Direction::Forward, keyOf(owners_.last()), false, kOwnerPage);
        if (!rows)
            return;
        ownersEndReached_ = rows->size() < kOwnerPage;
        owners_.append(*rows);
        const int excess = static_cast<int>(owners_.size()) - kOwnerWindowMax;
        if (excess > 0 && ownerRow_ - excess >= 0) {
            owners_.remove(0, excess);
            ownerRow_ -= excess;
            ownersStartReached_ = false;
        }
    } else {
        if (ownersStartReached_)
            return;
        auto rows = readOwners(Direction::Backward, keyOf(owners_.first()), false, kOwnerPage);
        if (!rows)
            return;
        ownersStartReached_ = rows->size() < kOwnerPage;
        std::reverse(rows->begin(), rows->end());
        owners_ = *rows + owners_;
        ownerRow_ += static_cast<int>(rows->size());
        const int excess = static_cast<int>(owners_.size()) - kOwnerWindowMax;
        if (excess > 0 && ownerRow_ < owners_.size() - excess) {
            owners_.remove(owners_.size() - excess, excess);
            ownersEndReached_ = false;
        }
    }
    Q_EMIT ownersChanged();
}

bool CardIndex::setOwnerRow(int row) {
    if (row < 0 || row >= owners_.size())
        return false;
    const bool moved = row != ownerRow_;
    ownerRow_ = row;
    // Near an end of the window the next owners are read, so that moving on never waits at it.
    if (ownerRow_ >= owners_.size() - 3 && !ownersEndReached_)
        extendOwners(Direction::Forward);
    if (ownerRow_ < 3 && !ownersStartReached_)
        extendOwners(Direction::Backward);
    if (moved)
        ownerChanged();
    return true;
}

void CardIndex::moveOwner(int delta) {
    if (owners_.isEmpty())
        return;
    int target = ownerRow_ + delta;
    if (target < 0 && !ownersStartReached_) {
        const int before = ownerRow_;
        extendOwners(Direction::Backward);
        target = ownerRow_ - before + target;
    }
    if (target >= owners_.size() && !ownersEndReached_)
        extendOwners(Direction::Forward);
    setOwnerRow(std::clamp(target, 0, static_cast<int>(owners_.size()) - 1));
}

bool CardIndex::locateOwner(int id) {
    for (int i = 0; i < owners_.size(); ++i) {
        if (owners_.at(i).value(QStringLiteral("id")).toInt() == id) {
            if (i != ownerRow_)
                return setOwnerRow(i);
            return true;
        }
    }
    if (!ownersOpen_)
        return false;
    const auto key =
        session_.db.selectFirst(Sql("SELECT prijmeni, jmeno, id FROM majitel WHERE id = :id").bind("id", id));
    if (!key || !*key)
        return false;
    auto rows = readOwners(Direction::Forward, keyOf(**key), true, kOwnerPage);
    if (!rows || rows->isEmpty())
        return false;
    const bool end = rows->size() < kOwnerPage;
    setOwnerWindow(std::move(*rows), 0, false, end);
    ownerChanged();
    return true;
}

bool CardIndex::locateSurname(const QString& prefix) {
    if (!ownersOpen_)
        return false;
    if (prefix.isEmpty()) {
        if (ownersStartReached_ && !owners_.isEmpty())
            return setOwnerRow(0);
        return openOwners() && !owners_.isEmpty();
    }
    if (prefix.size() > 35)  // longer than any surname
        return false;
    auto startsWithPrefix = [&prefix](const Rows& rows) {
        return !rows.isEmpty() && rows.first()
                                      .value(QStringLiteral("prijmeni"))
                                      .toString()
                                      .startsWith(prefix, Qt::CaseInsensitive);
    };
    // In the list's (Czech) order the surnames that begin with the prefix follow one another from
    // the first one not before it. The one exception is "ch", a letter of its own after "h": when
    // no surname goes on from a final "c" with anything else, those going on with "h" stand there.
    auto rows = session_.db.select(OwnerPrefixQuery(prefix, kOwnerPage));
    if (!rows)
        return false;
    if (!startsWithPrefix(*rows)) {
        if (!prefix.endsWith(QLatin1Char('c'), Qt::CaseInsensitive))
            return false;
        rows = session_.db.select(OwnerPrefixQuery(prefix + QLatin1Char('h'), kOwnerPage));
        if (!rows || !startsWithPrefix(*rows))
            return false;
    }
    const bool end = rows->size() < kOwnerPage;
    setOwnerWindow(std::move(*rows), 0, false, end);
    ownerChanged();
    return true;
}

void CardIndex::setSearchText(const QString& text) {
    if (text == searchText_)
        return;
    searchText_ = text;
    Q_EMIT searchTextChanged(searchText_);
}

void CardIndex::clearOwner() {
    session_.CurrentOwner = tmajitel{};
}

void CardIndex::clearPatient() {
    session_.CurrentPatient = tpacient{};
}

void CardIndex::clearCase() {
    session_.CurrentCase = tpripad{};
}

void CardIndex::ownerChanged() {
    const auto owner = currentOwner();
    if (!SearchTextFits(searchText_, owner ? cardFieldText(*owner, "sprijmeni") : QString()))
        setSearchText(QString());
    if (!owner) {
        patients_.clear();
        patientRow_ = -1;
        cases_.clear();
        caseRow_ = -1;
        clearOwner();
        clearPatient();
        clearCase();
        Q_EMIT patientsChanged();
        Q_EMIT casesChanged();
        Q_EMIT selectionChanged();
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
        patients_.clear();
        patientRow_ = -1;
        cases_.clear();
        caseRow_ = -1;
        clearPatient();
        clearCase();
        Q_EMIT patientsChanged();
        Q_EMIT casesChanged();
        Q_EMIT selectionChanged();
        return;
    }
    patientChanged();
}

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
        c.VisitUserId = 0;
        c.VisitWeight = 0;
    }
    Q_EMIT selectionChanged();
}

bool CardIndex::setPatientRow(int row) {
    if (row < 0 || row >= patients_.size())
        return false;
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

bool CardIndex::locatePatient(int id) {
    for (int i = 0; i < patients_.size(); ++i) {
        if (cardFieldInt(patients_.at(i), "id") == id)
            return setPatientRow(i);
    }
    return false;
}

bool CardIndex::locateCase(int id) {
    for (int i = 0; i < cases_.size(); ++i) {
        if (cardFieldInt(cases_.at(i), "id") == id)
            return setCaseRow(i);
    }
    return false;
}

void CardIndex::setPatientOrder(const QString& field, bool descending) {
    const QString upper = field.toUpper();
    patientOrderField_ = PatientFields().contains(upper) ? upper : QStringLiteral("RFID");
    patientDescending_ = descending;
}

bool CardIndex::reorderPatients(const QString& field, bool descending) {
    setPatientOrder(field, descending);
    if (!currentOwner())
        return true;
    if (!readPatients()) {
        patients_.clear();
        patientRow_ = -1;
        Q_EMIT patientsChanged();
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
    if (!session_.db.execute(Sql("UPDATE config SET OrderPripad = :v").bind("v", value)))
        return false;
    caseOrder_ = next;
    session_.Settings.OrderCasesByKind = value;
    if (patientRow_ >= 0) {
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
    // The selection to keep is the current owner, patient and case. They are those of the selected
    // rows, unless a command has just made another one current (a new case, say) and asks for
    // the reload to show it.
    const int ownerId = session_.CurrentOwner.Id;
    const int patientId = session_.CurrentPatient.Id;
    const int caseId = session_.CurrentCase.Id;
    // The window is read again from its first owner, so the selected one stays in view.
    std::optional<Rows> rows;
    if (!owners_.isEmpty() && !ownersStartReached_)
        rows = readOwners(Direction::Forward, keyOf(owners_.first()), true,
                          std::max(kOwnerPage, static_cast<int>(owners_.size())));
    else
        rows = readFirstOwners(std::max(kOwnerPage, static_cast<int>(owners_.size())));
    if (!rows)
        return;
    const bool start = owners_.isEmpty() || ownersStartReached_;
    const int count = static_cast<int>(rows->size());
    const bool end = count < std::max(kOwnerPage, static_cast<int>(owners_.size()));
    int row = 0;
    for (int i = 0; i < count; ++i) {
        if (cardFieldInt(rows->at(i), "id") == ownerId) {
            row = i;
            break;
        }
    }
    ownersOpen_ = true;
    setOwnerWindow(std::move(*rows), row, start, end);
    ownerChanged();
    if (ownerId != 0 && !locateOwner(ownerId))
        return;
    if (patientId != 0 && !locatePatient(patientId))
        return;
    if (caseId != 0)
        locateCase(caseId);
}

}  // namespace karmo
