#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"
#include "staff/staff_list_model.h"
#include "staff/ui_attendance_window.h"

class QTableView;

namespace karmo {

// The attendance window TfDochazka ("Docházka"): the logged-in user's shifts with the arrival and
// leave buttons; a user with the settings right may show everyone's rows and create, correct and
// delete any of them. The two report buttons write temp/Dochazka.txt.
class TfDochazka : public UiFormDialog<Ui::TfDochazka> {
    Q_OBJECT

  public:
    TfDochazka(const CommandContext& context, QWidget* parent);
    ~TfDochazka() override;

    void PrichodBtnClick();
    void OdchodBtnClick();
    void ChkVseClick();
    void NbtnClick();
    void OBtnClick();
    void ZbtnClick();
    void TiskBtnClick();
    void GrafBtnClick();
    // Counts the list's rows into the status bar (a click on it).
    void countRecords();

    bool allMode() const;
    QTableView* grid() const { return ui.DBGrid1; }
    StaffListModel* model() const { return model_; }
    int currentRow() const;
    // The rows read so far, and the current row set by its number (as a click on it does).
    int count() const;
    void setCurrentRow(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

  private:
    bool openList();
    void afterOpen();
    void refreshPanel();
    void selectRow(int row);
    void reopenAt(int id);
    void openEditor(bool isNew);

    CommandContext context_;
    StaffListModel* model_;
    StaffListCount recordCount_;
};

}  // namespace karmo
