#pragma once

#include <QSqlRecord>
#include <QVariant>
#include <optional>

#include "core/dialogs/list_window.h"

namespace karmo {

// The list of suppliers "Seznam dodavatelů", read whole and ordered by name: new, edit (also a
// double click or Enter) and delete of a supplier no store card, delivery or received invoice
// names. Its texts are Czech only.
class TfDodavatele : public ListWindow {
    Q_OBJECT

  public:
    explicit TfDodavatele(Session& session, QWidget* parent = nullptr);

    // Shows the list modally through the session's interaction; returns when it closes.
    void run();
    // "X": the delete of the current supplier, after the checks and the question.
    void XBtnClick();

  private:
    static ListDefinition definition();
    std::optional<QVariant> editSupplier(const QSqlRecord* record);
};

}  // namespace karmo
