#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>

#include "clients/windows.h"
#include "core/dialogs/list_window.h"

class QLabel;
class QPushButton;

namespace karmo {

class Session;
struct CommandContext;

// The one-line description a pick of an owner returns: title, first name, surname, ", ", street,
// house number, ", ", postcode and town, without leading blanks.
QString OwnerPickText(const QSqlRecord& row);

// The colour and font of an owner's row in the register: the credit colour of the card index,
// underlined below a rating of 100.
void OwnersListRowLook(const QSqlRecord& row, bool highlighted, ListRowLook& look);

// The register of owners "fMajitele": every owner, read a window at a time, sorted by the first
// three columns (a clicked title moves its column to the front), searched by typing in the first, filtered
// through the filter builder, with new and edit through the owner card, the lists, exports, business card and
// (maintenance only) labels of the selected rows. Picking (PickMode) gives the owner's row with
// OwnerPickText as its text.
class TfMajitele : public ListWindow {
    Q_OBJECT

  public:
    explicit TfMajitele(Session& session, QWidget* parent = nullptr);

    void FormShow();
    // The whole records of the rows selected in the grid (of the rows read), in the list's order,
    // read from the database.
    QList<QSqlRecord> selectedRecords();

    void NajdiClick();
    void VIPBtnClick();
    void KatBtnClick();
    void FiltrBtnClick();
    void NulBtnClick();
    void ExportBtnClick();
    void XLSExportBtnClick();
    void VizitkaBtnClick();
    void HelpBtnClick();

    QLabel* selectedLabel() const { return selected_; }

  protected:
    void firstShow() override;
    void retranslate() override;

  private:
    void editOwner(const QSqlRecord* row);
    void showSelectedCount();

    QLabel* selected_;
    QPushButton* labels_;
    bool shown_ = false;
};

// The register for one opening from `c`, a child of c.parent, owned by the caller until
// ReleaseOwnerRegister: built while the program was idle where it could be (core/plugin/built_ahead.h),
// so an opening only reads and shows it.
TfMajitele* OwnerRegisterForOpening(CommandContext& c);
// After an opening: frees the register and has the next one built at idle.
void ReleaseOwnerRegister(CommandContext& c, TfMajitele* list);

// Opens the register for picking: the picked owner, nothing when the register was closed.
std::optional<clients::PickedOwner> RunOwnerPick(CommandContext& c);

}  // namespace karmo
