#pragma once

#include <memory>
#include <optional>

#include "core/dialogs/list_window.h"

class QLabel;

namespace karmo {

class Session;
class WindowHost;
class TFnpNumericEdit;

// The list of procedure packages of the current store. From the menu it maintains them; opened to
// pick (PickMode), "Vybrat" books the chosen package onto the current visit (ApplyToVisit) or gives
// its contents back for the cost estimate (ContentsText). The counts "Počet úkonů", "Počet léků" and
// "Počet PZT" multiply the services, the drug quantities and the material quantities.
class TfUkony : public ListWindow {
    Q_OBJECT
  public:
    // Opened to pick (`pickMode`), "Vybrat" books onto the visit (`applyToVisit`) or hands the
    // contents over; the list holds the packages of the store current now.
    TfUkony(Session& session, bool pickMode, bool applyToVisit, QWidget* parent = nullptr);
    ~TfUkony() override;

    const bool ApplyToVisit;
    // Where the editor's stock picks find the stock register (none: one per pick).
    WindowHost* host = nullptr;
    // Result of "Vybrat": the package booked or handed over, and its contents when handed over.
    std::optional<int> PickedId;
    QString ContentsText;

    // Shows the packages of the current store (of type "S" only while picking), the counts at 1.
    void FormShow();
    // "Vybrat": true when the package was booked or handed over (the window then closes).
    bool OkBtnClick();

    TFnpNumericEdit* servicesEdit() const { return poc_; }
    TFnpNumericEdit* drugsEdit() const { return mn_; }
    TFnpNumericEdit* materialsEdit() const { return pzt_; }

  private:
    TFnpNumericEdit* poc_ = nullptr;
    TFnpNumericEdit* mn_ = nullptr;
    TFnpNumericEdit* pzt_ = nullptr;
};

// Opens the package editor for a new package (`id` 0) or for the package `id` in its own store;
// the saved package's id, nothing when it was not saved.
std::optional<int> RunPackageEditor(Session& session, QWidget* parent, int id, WindowHost* host = nullptr);

}  // namespace karmo
