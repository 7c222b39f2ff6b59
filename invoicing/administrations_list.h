#pragma once

#include <optional>

#include "core/dialogs/list_window.h"
#include "invoicing/windows.h"

class QLabel;

namespace karmo {

// The list of veterinary administrations "Seznam veterinárních správ": kept up to date from the
// menu (new, edit and delete through the address editor TfOVSka) and, opened with PickMode, the
// picker of the payer of a state-paid document. Sorted by the column whose title was clicked
// (shown after "Třídění dle:"), then by the first; typed letters search the sort column.
class TfOVSky : public ListWindow {
    Q_OBJECT

  public:
    explicit TfOVSky(Session& session, QWidget* parent = nullptr);

    // Result: set when a row was picked.
    bool Picked = false;
    // The picked administration; nothing until a pick.
    std::optional<invoicing::AdministrationPick> pick() const;

    // Shows the list: nothing picked, sorted by the first column, "Vybrat" only when picking.
    void FormShow();
    // Shows the list modally through the session's interaction; returns when it closes.
    void run();
    void HelpBtnClick();

    QLabel* trida() const { return trida_; }

  protected:
    void firstShow() override;
    void retranslate() override;

  private:
    static ListDefinition definition();
    std::optional<QVariant> editAdministration(const QSqlRecord* record);
    bool mayDelete(const QSqlRecord& record);
    void showSortTitle();
    void enablePick();

    QLabel* trida_;
    bool shown_ = false;
};

}  // namespace karmo
