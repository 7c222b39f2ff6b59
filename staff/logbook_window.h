#pragma once

#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"
#include "staff/staff_list_model.h"
#include "staff/ui_logbook_window.h"

class QTableView;

namespace karmo {

// The vehicle logbook TfKnihaJizd ("Kniha jízd"): the trips of one vehicle in one calendar year,
// with the vehicles' and trips' dialogs, the recount and zeroing of the year's odometer readings,
// the print and the spreadsheet export of a period, and a date locator.
class TfKnihaJizd : public UiFormDialog<Ui::TfKnihaJizd> {
    Q_OBJECT

  public:
    TfKnihaJizd(const CommandContext& context, QWidget* parent);
    ~TfKnihaJizd() override;

    // Opens the logbook for a user with the logbook right, whoever asks; refused with a message
    // otherwise.
    static void show(CommandContext& context);

    void ComboBox1Change();
    void RokBoxChange();
    void NAutoClick();
    void OAutoClick();
    void XAutoBtnClick();
    void NbtnClick();
    void ObtnClick();
    void ZbtnClick();
    void StavyBtnClick();
    void NulujBtnClick();
    void TiskBtnClick();
    void ExportBtnClick();
    // The spin button of the date locator: a day forward (1) or back (-1).
    void stepDate(int days);
    void DatumChange();
    void countRecords();

    int vehicleId() const;
    int year() const;
    int currentRow() const;
    // The rows read so far, and the current row set by its number (as a click on it does).
    int count() const;
    void setCurrentRow(int row);
    QTableView* grid() const { return ui.DBGrid1; }
    StaffListModel* model() const { return model_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void retranslate() override;

  private:
    void fillVehicles(int chooseId);
    bool openList();
    void reopenAt(int id);
    void goToLast();
    void selectRow(int row);
    void afterOpen();
    void currentRowChanged();
    int currentTripId() const;
    void openTrip(bool isNew);

    CommandContext context_;
    StaffListModel* model_;
    StaffListCount recordCount_;
    bool locating_ = false;
};

}  // namespace karmo
