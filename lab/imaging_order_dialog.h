#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "lab/pacs_request.h"
#include "lab/ui_imaging_order_dialog.h"

namespace karmo {

class Session;

// "Objednávka DICOM vyšetření": an imaging examination ordered from the PACS for the current patient.
// "Odeslat" records the request and the image of the study and writes the request file into the
// folder the PACS reads; an order already sent is shown and cannot be sent again.
class TfJivex : public UiFormDialog<Ui::TfJivex> {
    Q_OBJECT

  public:
    explicit TfJivex(Session& session, QWidget* parent = nullptr);

    // Set by the caller before FormShow: 0 a new order, else the sent request's id.
    int RequestId = 0;
    QString CaseIdent;
    // The new request's id after a send.
    std::optional<int> SavedId;

    // Prepares the form; false when it cannot be shown (a statement failed: reported).
    bool FormShow();

    void UlozitBtnClick();
    void OpenBtnClick();
    void HelpBtnClick();

    ImagingOrderInput order() const;

  private:
    Session& session_;
};

}  // namespace karmo
