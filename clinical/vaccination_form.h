#pragma once

#include <QString>

#include "clinical/ui_vaccination_form.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;
class RowsModel;
class Session;

// The vaccination (or deworming) packages of the current store: picks one to book at the visit the
// case card works on, or to hand over to the cost estimate. N, O and X maintain the packages
// through the package editor. Rows whose drugs are all on stock are black, the others silver.
class TfOckovani : public UiFormDialog<Ui::TfOckovani> {
    Q_OBJECT

  public:
    TfOckovani(CommandContext& context, QWidget* parent = nullptr);
    ~TfOckovani() override;

    // Set by the caller before FormShow.
    bool Deworming = false;
    bool BookAtVisit = true;  // else "Vyber" hands the package over and books nothing
    QString Record;           // the visit's record text; after a booking with the package's line

    // Results of "Vyber": whether the package was booked, or the handed-over package's text.
    bool Booked = false;
    QString PackageText;

    void FormShow();
    // "Vyber": true when the package was booked or handed over and the form closed.
    bool UlozBtnClick();
    void DBGrid1DblClick();
    void NbtnClick();
    void ObtnClick();
    void ZbtnClick();
    void KalendarBtnClick();
    void HelpBtnClick();

    // The row of the list that is current, -1 for none.
    int currentRow() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

  private:
    class RowDelegate;

    // Reads the list again (the stock sweep runs first) and makes the package `id` current, else
    // the last package (`lastWhenMissing`) or the first.
    void openList(int id, bool lastWhenMissing = false);
    void selectRow(int row);
    void rowChanged();
    void stepExp(int direction);
    // The grid's typed search; true when the key was taken.
    bool typeAhead(QKeyEvent* event);
    QDate visitDay() const;
    int rowId(int row) const;
    void showTexts();

    CommandContext& context_;
    Session& session_;
    RowsModel* model_ = nullptr;
    QString locate_;
};

}  // namespace karmo
