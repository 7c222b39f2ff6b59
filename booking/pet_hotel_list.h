#pragma once

#include <QSqlRecord>

#include "core/dialogs/period_list_window.h"

class QPushButton;

namespace karmo {

struct CommandContext;

// "SEZNAM UBYTOVANÝCH ZVÍŘAT" (fHotel): the animals boarded now, read a window at a time. A click
// on a column title moves the column to the front and orders the list by its first three columns;
// typed letters search the first one. Exports the list as text or as a spreadsheet in its current
// order, and opens the animal's card or its case (popup menu).
class TfHotel : public PeriodListWindow {
    Q_OBJECT

  public:
    TfHotel(CommandContext& context, QWidget* parent = nullptr);

    void FormShow();
    void ExportBtnClick();
    void XLSBtnClick();
    void OtevritKartuClick();
    void OtevritPripadClick();
    void HelpBtnClick();

  protected:
    void retranslate() override;

  private:
    void setTexts();

    CommandContext& context_;
    QPushButton* help_;
};

}  // namespace karmo
