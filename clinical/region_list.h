#pragma once

#include <optional>

#include "core/dialogs/list_window.h"

class QLabel;

namespace karmo {

// The list of X-rayed body regions: kept up to date (new and edit through an input box, delete
// after a question) and, opened with PickMode, the picker of one or more regions (Ctrl or Shift
// with the mouse) whose names come back joined by ", " in the list's order. Texts are Czech only.
class TfKrajiny : public ListWindow {
    Q_OBJECT

  public:
    explicit TfKrajiny(Session& session, QWidget* parent = nullptr);

    // Result of a pick: the names of the selected rows joined; nothing when the window was closed
    // without picking.
    std::optional<QString> pickedRegions() const { return picked_; }

    void FormShow();
    // Shows the list modally through the session's interaction; returns when it closes.
    void run();

    // The status bar's second panel.
    QLabel* selectedLabel() const { return vybrano_; }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    static ListDefinition definition();
    std::optional<QVariant> editRegion(const QSqlRecord* record);
    bool pick();
    void showSelected();

    QLabel* vybrano_;
    std::optional<QString> picked_;
    int countBeforeDelete_ = -1;  // set when the last row is being deleted
};

}  // namespace karmo
