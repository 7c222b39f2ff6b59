#pragma once

#include <functional>
#include <optional>

#include "clients/card_merge.h"
#include "clients/ui_merge_forms_lists.h"
#include "clients/ui_merge_forms_owner.h"
#include "clients/windows.h"
#include "core/base/form_dialog.h"
#include "core/db/database.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace karmo {

class Session;
struct CommandContext;
struct tmajitel;

// Picks an owner from the owner list: his id and description, nothing when none was picked.
using OwnerPicker = std::function<std::optional<clients::PickedOwner>()>;

// The owner register opened for picking through the registered windows.
std::optional<clients::PickedOwner> PickOwnerFromList(CommandContext& context);

// "title first-name surname, street house-no, postcode town" with leading blanks removed.
QString OwnerAddressLine(const QString& title, const QString& firstName, const QString& surname,
                         const QString& street, const QString& houseNo, const QString& postCode,
                         const QString& town);
QString OwnerAddressLine(const tmajitel& owner);

// A column of a read-only list of rows: its title, the field shown and how a date is written
// (empty: the value as it is).
struct RowListColumn {
    QString title;
    QString field;
    QString dateFormat;
};
// Fills the list with the rows, keeping each row's `id` in its first cell (Qt::UserRole).
void FillRowList(QTableWidget& list, const QList<RowListColumn>& columns, const Rows& rows);
// The id of the list's current row; 0 when there is none.
int CurrentRowId(const QTableWidget& list);
// Makes the row of that id current; false when no row has it.
bool LocateRowId(QTableWidget& list, int id);

// "Sloučení majitelů": the owner selected in the card index is kept; the owner picked from the
// owner list is merged into it. Several merges can be done in one opening; Merged() tells whether
// any succeeded.
class TfSlouceniM : public UiFormDialog<Ui::TfSlouceniM> {
    Q_OBJECT

  public:
    TfSlouceniM(Session& session, QWidget* parent, OwnerPicker pickOwner);

    bool Merged() const { return merged_; }

    QLabel* OldMajitel() const { return ui.OldMajitel; }
    QLabel* OldID() const { return ui.OldID; }
    QLabel* NewMajitel() const { return ui.NewMajitel; }
    QLabel* NewID() const { return ui.NewID; }

    void FormShow();
    void NewMajitelBtnClick();
    void ZmenaClick();
    void HelpBtnClick();

  private:
    Session& session_;
    OwnerPicker pickOwner_;
    bool merged_ = false;
};

// The two lists of the patient and case merges: the kept card is the left list's current row,
// the merged card the right list's.
class CardListsMergeForm : public UiFormDialog<Ui::TfSlouceniSeznamy> {
    Q_OBJECT

  public:
    bool Merged() const { return merged_; }

    QTableWidget* DBGrid1() const { return ui.DBGrid1; }
    QTableWidget* DBGrid2() const { return ui.DBGrid2; }

    void ZmenaClick();
    void HelpBtnClick();

  protected:
    // What tells the two merges apart.
    struct Kind {
        QString objectName;
        QString caption;
        QString heading;
        QString keptHeading;
        QString mergedHeading;
        QList<RowListColumn> keptColumns;
        QList<RowListColumn> mergedColumns;
        Sql list{QString()};
        QString sameCardMessage;
        QString question;
        QString doneMessage;
        int helpContext = 0;
        MergeResult (*merge)(Session&, int kept, int merged) = nullptr;
    };

    CardListsMergeForm(Session& session, QWidget* parent, Kind kind);
    void FormShow();

    Session& session_;

  private:
    bool openLists();

    Kind kind_;
    bool merged_ = false;
};

// "Sloučení pacientů": two animals of the owner selected in the card index.
class TfSlouceniZ : public CardListsMergeForm {
    Q_OBJECT

  public:
    TfSlouceniZ(Session& session, QWidget* parent = nullptr);
};

// "Sloučení případů": two cases of the animal selected in the card index.
class TfSlouceniP : public CardListsMergeForm {
    Q_OBJECT

  public:
    TfSlouceniP(Session& session, QWidget* parent = nullptr);
};

// The merge dialogs as the card index opens them: created, centred, shown modally and freed.
// True when a merge succeeded, for the card index to reopen its list.
bool RunOwnerMerge(CommandContext& context);
bool RunPatientMerge(CommandContext& context);
bool RunCaseMerge(CommandContext& context);

}  // namespace karmo
