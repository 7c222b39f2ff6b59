#pragma once

#include <QSqlRecord>

#include "core/dialogs/period_list_window.h"

class QPushButton;

namespace karmo {

struct CommandContext;

// The columns both ward lists build from (field, title, width): the sort expression of the ward
// and, where the field is computed, its cell text (the age in weeks counted to `today`).
ListColumn WardColumn(const char* field, const QString& title, int width, const QDate& today);

// "SEZNAM HOSPITALIZOVANÝCH ZVÍŘAT" (fHospital): the animals in hospital now, read a window at a
// time. A click on a column title moves the column to the front and orders the list by its first
// three columns; typed letters search the first one. Exports the list as text or as a spreadsheet,
// opens the animal's card or its case (popup menu) and, in a practice that admits animals, admits
// a new one (its button or Insert).
class TfHospital : public PeriodListWindow {
    Q_OBJECT

  public:
    TfHospital(CommandContext& context, QWidget* parent = nullptr);

    void FormShow();
    void ExportBtnClick();
    void XLSBtnClick();
    void PrijemBtnClick();
    void OtevritKartuClick();
    void OtevritPripadClick();
    void HelpBtnClick();

  protected:
    void retranslate() override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void setTexts();

    CommandContext& context_;
    QPushButton* admission_;
    QPushButton* help_;
};

}  // namespace karmo
