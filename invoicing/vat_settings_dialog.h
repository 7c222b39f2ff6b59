#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "invoicing/ui_vat_settings_dialog.h"
#include "invoicing/vat_agendas.h"
#include "invoicing/vat_settings.h"

namespace karmo {

class RowsModel;
class Session;

// "Nastavení rabatu a DPH": the practice's rebate, item VAT presets, current rates, monitoring,
// rate texts, debt days and euro rate, and the history of its VAT regime (účetní agendy) with
// "N", "O" (or a double click) and "X". "Uložit" and Enter anywhere save and close; Esc closes.
// The rate edits and the monitoring are open only to a practice registered as a VAT payer.
class TfDPH : public UiFormDialog<Ui::TfDPH> {
    Q_OBJECT

  public:
    explicit TfDPH(Session& session, QWidget* parent = nullptr);

    // Reads the settings and the history.
    void FormShow();
    // The settings as the edits hold them.
    VatSettingsValues edited() const;
    // The history row selected; none in an empty list.
    std::optional<VatAgenda> selectedAgenda() const;

    void OKbuttonClick();
    void NbtnClick();
    void ObtnClick();
    void ZbtnClick();
    void SledujDPHClick();
    // Leaving a current rate: equal rates are warned of and the focus returns to the edit left.
    void SazbaExit(QWidget* left);
    void HelpBtnClick();

  protected:
    void retranslate() override;

  private:
    void fillRateChoice();
    void showValues(const VatSettingsValues& values);
    // Reads the history again and selects the row `id`, else the row at `index`, else the first.
    void readAgendas(int id, int index = 0);
    void selectRow(int row);

    Session& session_;
    RowsModel* agendas_;
    VatSettingsValues shown_;
};

}  // namespace karmo
