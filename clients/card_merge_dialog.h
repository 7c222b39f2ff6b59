#pragma once

#include <functional>
#include <optional>

#include "clients/card_merge.h"
#include "clients/ui_card_merge_dialog.h"
#include "core/base/form_dialog.h"
#include "core/db/database.h"
#include "core/grid/rows_model.h"

class QTableView;

namespace karmo {

class Session;
struct CommandContext;

// A column of the merge and register lists: the field's value without its surrounding blanks or,
// with a `dateFormat`, the date written so (nothing for none).
GridColumn RowListColumn(const QString& title, const QString& field, const QString& dateFormat = {});
// Shows the rows in the list (a RowsModel's view), the first one current.
void ShowListRows(QTableView& list, Rows rows);
// The `id` of the list's current row; 0 when there is none.
int CurrentRowId(const QTableView& list);
// Makes the row of that id current; false when no row has it.
bool LocateRowId(QTableView& list, int id);

// The two lists of the patient and case merges: the kept card is the left list's current row,
// the merged card the right list's.
class CardListsMergeForm : public UiFormDialog<Ui::TfSlouceniSeznamy> {
    Q_OBJECT

  public:
    bool Merged() const { return merged_; }

    QTableView* DBGrid1() const { return ui.DBGrid1; }
    QTableView* DBGrid2() const { return ui.DBGrid2; }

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
        GridColumnsDeclaration keptColumns;
        GridColumnsDeclaration mergedColumns;
        // The rows both lists show.
        std::function<std::optional<Rows>(Session&)> read;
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
bool RunPatientMerge(CommandContext& context);
bool RunCaseMerge(CommandContext& context);

}  // namespace karmo
