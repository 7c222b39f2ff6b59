#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"
#include "staff/ui_trip_dialog.h"
#include "staff/windows.h"

namespace karmo {

// The trip dialog TfJizda ("Jízda"): creates or corrects a trip of the logbook. It helps with the
// odometer arithmetic and takes the distance of a destination written "Jihlava (30)" as the
// business kilometres.
class TfJizda : public UiFormDialog<Ui::TfJizda> {
    Q_OBJECT

  public:
    TfJizda(const CommandContext& context, const staff::TripEditRequest& request, QWidget* parent);
    ~TfJizda() override;

    static std::optional<staff::TripEditSaved> run(CommandContext& context, const staff::TripEditRequest& request);

    void UlozitBtnClick();
    // Leaving the destination box, or picking a destination of the list.
    void applyDestination();
    // Leaving the end reading: the business kilometres from the readings.
    void endReadingLeft();
    // Leaving the business kilometres: the end reading from the start and the kilometres.
    void businessLeft();
    std::optional<staff::TripEditSaved> saved() const { return saved_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    CommandContext context_;
    staff::TripEditRequest request_;
    std::optional<staff::TripEditSaved> saved_;
};

}  // namespace karmo
