#pragma once

#include "core/dialogs/list_window.h"

namespace karmo {

class Session;
enum class StockClassChange;

// The list of the stock classes with "N", "O" and "X".
class TfCisSklKlas : public ListWindow {
    Q_OBJECT

  public:
    TfCisSklKlas(Session& session, QWidget* parent = nullptr);

    // Set when a class was added, renamed or deleted since the window was shown.
    bool ListChanged = false;

    void FormShow();
    void NewClick();
    void EditClick();
    void DeleteClick();

  private:
    // After an addition or a renaming: a duplicate name is told, the list shows the class `id`.
    void showChange(StockClassChange change, int id);

    QPushButton* deleteButton_;
};

}  // namespace karmo
