#pragma once

#include <optional>

#include "items/windows.h"

#include "core/base/form_dialog.h"
#include "items/line_correction.h"
#include "items/ui_correction_form.h"

namespace karmo {

class Session;
struct CommandContext;

// The correction of one booked line: "TfLek" for a drug, "TfPZT" for a material and "TfVykon"
// for a service. It shows the line LineId, recomputes it while it is edited and OK saves it with its
// stock difference and journals (Corrected).
class TfLineCorrection : public UiFormDialog<Ui::TfLineCorrection> {
    Q_OBJECT

  public:
    TfLineCorrection(Session& session, CorrectedLineKind kind, QWidget* parent = nullptr);

    // Set by the caller before FormShow: the booked line (its `cis`).
    int LineId = 0;
    // Result: OK saved the corrected line.
    bool Corrected = false;

    // Reads the line; false when it is not there (billed or removed meanwhile).
    bool FormShow();
    const CorrectedLine& line() const { return line_; }

    // The handlers.
    void OKClick();
    void PocetExit();
    void CenaExit();
    void CelkemExit();
    void DPHExit();
    void RpClick();
    void OdpisClick();
    void SarzeBtnClick();
    void ChovBtnClick();

  protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The line as the controls show it.
    CorrectedLine edited() const;
    void showLine();

    Session& session_;
    CorrectedLineKind kind_;
    CorrectedLine line_;
};

// Opens the correction of the requested line modally: whether it was corrected; nothing when
// there is no such line.
std::optional<items::LineCorrectionResult> OpenLineCorrection(CommandContext& context, CorrectedLineKind kind,
                                                              const items::LineCorrectionRequest& request);

}  // namespace karmo
