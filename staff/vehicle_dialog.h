#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"
#include "staff/ui_vehicle_dialog.h"
#include "staff/windows.h"

namespace karmo {

// The vehicle dialog TfVozidlo ("Popis vozidla"): creates or corrects a vehicle of the logbook with
// the rate and VAT rate its billed travel is charged at. The VAT rate is asked of a VAT payer only.
class TfVozidlo : public UiFormDialog<Ui::TfVozidlo> {
    Q_OBJECT

  public:
    TfVozidlo(Session& session, const staff::VehicleEditRequest& request, QWidget* parent);

    static std::optional<staff::VehicleEditSaved> run(CommandContext& context, const staff::VehicleEditRequest& request);

    void UlozitBtnClick();
    std::optional<staff::VehicleEditSaved> saved() const { return saved_; }

  protected:
    void retranslate() override;

  private:
    Session& session_;
    staff::VehicleEditRequest request_;
    std::optional<staff::VehicleEditSaved> saved_;
};

}  // namespace karmo
