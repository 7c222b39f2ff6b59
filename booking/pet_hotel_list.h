#pragma once

#include <QSqlRecord>

#include "core/dialogs/list_window.h"

class QAction;
class QMenu;
class QPushButton;

namespace karmo {

struct CommandContext;

// "SEZNAM UBYTOVANÝCH ZVÍŘAT" (fHotel): the animals boarded now, read a window at a time. A click
// on a column title moves the column to the front and orders the list by its first three columns;
// typed letters search the first one. Exports the list as text or as a spreadsheet in its current
// order, and opens the animal's card or its case (popup menu).
class TfHotel : public ListWindow {
    Q_OBJECT

  public:
    TfHotel(CommandContext& context, QWidget* parent = nullptr);

    void FormShow();
    void ExportBtnClick();
    void XLSBtnClick();
    void OtevritKartuClick();
    void OtevritPripadClick();
    void HelpBtnClick();

    QMenu* popupMenu() const { return popup_; }

  protected:
    void retranslate() override;

  private:
    void setTexts();
    // Reads the list again and stands on the stay `id` again (when it is still listed).
    void reopenOn(const QVariant& id);

    CommandContext& context_;
    QPushButton* export_;
    QPushButton* xls_;
    QPushButton* help_;
    QMenu* popup_;
    QAction* card_;
    QAction* case_;
};

}  // namespace karmo
