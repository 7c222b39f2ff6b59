#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

#include "clients/ui_owner_card.h"
#include "core/base/form_dialog.h"

class QWidget;

namespace karmo {

class Database;
class Session;

// The colour value `barva` holds for the normal window-text colour (a system colour, not RGB).
inline constexpr int kWindowTextColourValue = static_cast<int>(0x80000008u);
// A stored note colour as a colour: 0x00BBGGRR, or the window-text colour for a system value.
QColor NoteColour(int value);
// A chosen colour as the stored 0x00BBGGRR value.
int NoteColourValue(const QColor& colour);

// What the postcode list's pick gives the owner card: the postcode "ddd dd" and the town.
struct PickedPostcode {
    QString postcode;
    QString town;
};
// Reads a postcode pick (postcode 5, place 45, post office 45, district 25 characters): the
// postcode as its first three characters, a blank and the next two, the town from the place
// name, both without trailing blanks. nullopt for an empty text.
std::optional<PickedPostcode> ParsePostcodePick(const QString& pickText);

// The values of the owner card by lower-case column of `majitel`: text columns as QString,
// `kredit` as double, `bonita`, `sleva` and `barva` as int.
using OwnerValues = QHash<QString, QVariant>;

// The values of a `majitel` row as the card holds them (`evidovan` excluded).
OwnerValues OwnerValuesFromRow(const QSqlRecord& row);

// What the saving user may write, checked when the save runs.
struct OwnerSaveRights {
    bool readOnly = false;        // writes nothing
    bool mayRate = false;         // `bonita`
    bool creditUnlocked = false;  // the credit edit was unlocked by a user with the accounting right
};
OwnerSaveRights OwnerSaveRightsOf(const Session& session, bool creditUnlocked);

// Inserts a new owner registered on `registered`; `sprijmeni` and `sjmeno` are computed. Without
// the credit unlocked the credit is 0, without the rating right the rating 100. The new id, or
// nullopt when the statement failed (reported).
std::optional<int> InsertOwner(Database& db, const OwnerValues& values, const QDate& registered,
                               const OwnerSaveRights& rights);
// Updates owner `id` with the columns whose value differs from `loaded` (the values the card was
// filled with); `kredit` and `bonita` only as `rights` allow, `evidovan` never. False when the
// statement failed (reported). Nothing changed: no statement, true.
bool UpdateOwner(Database& db, int id, const OwnerValues& loaded, const OwnerValues& values,
                 const OwnerSaveRights& rights);

// The owner card "fMajitel": IsNew 1 creates an owner, else it edits the owner of the row given to
// fillFromRow before it is shown. A save gives the owner's id (savedOwnerId()); "Storno" and Esc
// give nothing.
class TfMajitel : public UiFormDialog<Ui::TfMajitel> {
    Q_OBJECT

  public:
    explicit TfMajitel(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;

    // Fills the controls from a `majitel` row (an edit of that owner).
    void fillFromRow(const QSqlRecord& row);
    // The id of the owner the last save wrote; nothing until a save.
    std::optional<int> savedOwnerId() const { return saved_; }
    // The values as the controls hold them.
    OwnerValues values() const;

    void FormShow();
    void UlozitClick();
    void StornoClick();
    void ChKreditBtnClick();
    void SpeedButton2MouseUp();
    void PSCBtnClick();
    void HelpBtnClick();

  protected:
    void firstShow() override;
    void retranslate() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setNoteColour(int value);

    Session& session_;
    bool prepared_ = false;
    bool creditUnlocked_ = false;
    int noteColour_ = kWindowTextColourValue;
    OwnerValues loaded_;
    int ownerId_ = 0;
    std::optional<int> saved_;
};

// Opens the owner card for a new owner (ownerId 0) or for the owner `ownerId`; the saved owner's
// id, nothing when it was closed without saving or the owner does not exist.
std::optional<int> RunOwnerCard(Session& session, QWidget* parent, int ownerId);

}  // namespace karmo
