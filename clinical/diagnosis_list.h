#pragma once

#include <optional>

#include "core/dialogs/list_window.h"

class QLabel;

namespace karmo {

// "Seznam diagnóz": the practice's diagnoses kept up to date from the menu (new, edit and delete
// through TfCis_DG) and, opened with PickMode, the picker of a diagnosis name for the case card,
// the X-ray records and the health certificates. A click on a column title sorts by that column
// (then by the name) and makes it the column typed letters search; "Třídění dle:" names it.
// A read-only user cannot change the list, also while picking.
class TfCisDG : public ListWindow {
    Q_OBJECT

  public:
    explicit TfCisDG(Session& session, QWidget* parent = nullptr);

    // Result: set when a diagnosis was picked; its name is pickedName().
    bool Picked = false;
    QString pickedName() const;

    // Shows the list: nothing picked, sorted by name, "Vybrat" only when picking; the row of the
    // diagnosis named `current` (the caller's text) becomes current when the list holds it.
    void FormShow(const QString& current = {});
    // Shows the list modally through the session's interaction; returns when it closes.
    void run(const QString& current = {});
    void HelpBtnClick();

    QLabel* sortLabel() const { return trida_; }

  protected:
    void retranslate() override;

  private:
    static ListDefinition definition();
    std::optional<QVariant> editDiagnosis(const QSqlRecord* record);
    void showSortTitle();

    QLabel* trida_;
};

}  // namespace karmo
