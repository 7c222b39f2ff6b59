#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"
#include "core/grid/keyset_reader.h"
#include "core/settings/window_layout_text.h"

namespace karmo {

class Session;

// The two orders of a patient's cases: open before closed, newest first; or by case type first.
enum class CaseOrder { ByClosing, ByKind };

// The text of the status bar's selection panel: "surname first: species, breed př: case".
QString CardIndexStatusText(const Session& session);

// Whether the typed search text still fits the owner: its Czech upper case is a prefix of the
// owner's upper-cased search key (`sprijmeni`).
bool SearchTextFits(const QString& typed, const QString& upperSurname);

// The search text after a key typed on the main window: Backspace removes the last character,
// Esc clears it, a printable character is appended; other keys leave it. `consumed` tells whether
// the key was one of these.
QString SearchTextAfterKey(const QString& text, int key, const QString& typed, bool* consumed = nullptr);

// The fields the patient list may be ordered by (the columns of its query), upper case.
const QStringList& PatientFields();
// The fields of the case list's query, upper case.
const QStringList& CaseFields();

// The statements of the three lists. The patient order field must be one of PatientFields();
// any other falls back to the chip number.
Sql PatientListQuery(int ownerId, const QString& orderField, bool descending);
Sql CaseListQuery(int patientId, CaseOrder order);

// The owner list is read a window at a time in the order surname, first name, id: the first
// `count` owners; those after (`forward`) or before the row with this key (with it when
// `inclusive`), nearest first; and those from a surname prefix on.
Sql FirstOwnersQuery(int count);
Sql OwnerRangeQuery(const QVariant& surname, const QVariant& firstName, int id, bool forward, bool inclusive,
                    int count);
Sql OwnerPrefixQuery(const QString& prefix, int count);
// How many owners are read at a time.
inline constexpr int kOwnerPage = 60;

// Moves the column at `position` to the front; the columns before it shift one place right.
void MoveColumnToFront(QList<GridColumnLayout>& columns, int position);

// How a row of the card index is drawn: its text colour and font style.
struct CardIndexRowLook {
    QColor text;
    bool bold = false;
    bool underline = false;
    bool strikeOut = false;
};
// The text colour of an owner's row wherever owners are listed: red in debt, green in credit.
// `highlighted`: the row is the selected one and its grid has the focus.
QColor OwnerCreditColour(double credit, bool highlighted);
CardIndexRowLook OwnerRowLook(const Row& owner, bool highlighted);
CardIndexRowLook PatientRowLook(const Row& patient, bool highlighted);
CardIndexRowLook CaseRowLook(const Row& pripad, bool highlighted);

// The card index of owners, their patients and the cases of the selected patient (QueryK1..3),
// without widgets. Selecting a row fills the session's current owner, patient and case.
//
// The owners are many (a large practice has hundreds of thousands), so the owner list holds only a
// window of them in the list's order (surname, first name, id), read by key from an anchor row and
// extended when the selection reaches one of its ends; it never reads or counts the whole table.
class CardIndex : public QObject {
    Q_OBJECT

  public:
    explicit CardIndex(Session& session, QObject* parent = nullptr);

    Session& session() const { return session_; }

    // Opens the owner list at its first owner. False when its statement failed (reported).
    bool openOwners();
    bool ownersOpen() const { return ownersOpen_; }

    // The owners read so far and the current one's position among them (-1 for an empty list).
    const Rows& owners() const { return owners_.rows(); }
    int ownerRow() const { return ownerRow_; }
    std::optional<Row> currentOwner() const;
    // Moves to the owner at that position of the window (reading more owners when it is near an
    // end of the window); false for a position outside it.
    bool setOwnerRow(int row);
    // Moves by `delta` owners (negative: up), reading beyond the window as needed.
    void moveOwner(int delta);
    bool atFirstOwner() const { return ownerRow_ <= 0 && owners_.startReached(); }
    bool atLastOwner() const { return ownerRow_ >= owners().size() - 1 && owners_.endReached(); }

    const Rows& patients() const { return patients_; }
    int patientRow() const { return patientRow_; }
    bool setPatientRow(int row);
    const Rows& cases() const { return cases_; }
    int caseRow() const { return caseRow_; }
    bool setCaseRow(int row);

    // Locates an id in a list (exact match); each success re-reads the lists below it. False when
    // the id is not in the list or the statement failed; the selection then stays.
    bool locateOwner(int id);
    bool locatePatient(int id);
    bool locateCase(int id);

    // The first owner whose surname begins with the text, ignoring case; an empty text selects the
    // first owner. False when none does (the selection stays).
    bool locateSurname(const QString& prefix);

    // The type-ahead text (LocateT). Cleared whenever the current owner's surname no longer starts
    // with it.
    QString searchText() const { return searchText_; }
    void setSearchText(const QString& text);

    // The patient order: the first column's field and the "sestupně" box. Re-reads the patients
    // when the owner list is not empty; false when that failed.
    QString patientOrderField() const { return patientOrderField_; }
    bool patientDescending() const { return patientDescending_; }
    void setPatientOrder(const QString& field, bool descending);
    bool reorderPatients(const QString& field, bool descending);

    CaseOrder caseOrder() const { return caseOrder_; }
    // "Řadit dle …": switches the practice-wide case order (config.OrderPripad) and re-reads the
    // cases. Refused (false, nothing changed) when the user may not use the case menu or the
    // update failed.
    bool switchCaseOrder();

    // Re-reads the three lists and locates the session's current owner, patient and case in them
    // (the selected rows, or the records a command has just made current); a record no longer
    // there leaves the first row of its list.
    void reload();

  Q_SIGNALS:
    void ownersChanged();
    void patientsChanged();
    void casesChanged();
    // The current owner, patient or case changed (the status text follows).
    void selectionChanged();
    void searchTextChanged(const QString& text);

  private:
    void setOwnerWindow(Rows rows, int current, bool startReached, bool endReached);
    void extendOwners(KeysetReader::Direction direction);
    void ownerChanged();
    void patientChanged();
    void caseChanged();
    void clearOwner();
    void clearPatient();
    void clearCase();
    // The owner's animals and cases are no longer shown, nor a current patient or case.
    void forgetPatients();
    bool readPatients();
    bool readCases();

    Session& session_;
    bool ownersOpen_ = false;
    KeysetReader owners_;
    int ownerRow_ = -1;
    Rows patients_;
    int patientRow_ = -1;
    Rows cases_;
    int caseRow_ = -1;
    QString searchText_;
    QString patientOrderField_ = QStringLiteral("RFID");
    bool patientDescending_ = false;
    CaseOrder caseOrder_ = CaseOrder::ByKind;
};

}  // namespace karmo
