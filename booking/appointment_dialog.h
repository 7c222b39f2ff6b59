#pragma once

#include <QList>
#include <QSet>
#include <optional>

#include "booking/appointment.h"
#include "booking/ui_appointment_dialog.h"
#include "booking/workplaces.h"
#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"

class QRadioButton;

namespace karmo {

// The booking dialog fOrder ("Objednávka"): lives as long as the program (kept by the window
// host) and is shown for each booking; the decisions are in appointment.h.
class TfOrder : public UiFormDialog<Ui::TfOrder> {
    Q_OBJECT

  public:
    TfOrder(const CommandContext& context, QWidget* parent);

    // Shows the dialog for one booking: what was saved, nothing when it was closed without saving.
    // The book is read again when the save asks for it.
    std::optional<SavedAppointment> run(const AppointmentSetup& setup);

    // The captions and colours of the ten workplace buttons (after the workplaces' save too).
    void setWorkplaces(const QList<Workplace>& workplaces);
    // What the fields hold.
    AppointmentEntry entry() const;
    // The selected workplace (1..10); 1 when none is.
    int workplace() const;

    void OKBtnClick();
    void KalendarBtnClick();
    void SeznamPracovistClick();
    // The appointment notice of the entries as they stand.
    void TiskBtnClick();

  private:
    void showEntry(const AppointmentEntry& entry);
    void colourDate();
    QRadioButton* prac(int number) const;
    void helpClicked();

    CommandContext context_;
    AppointmentSetup setup_;
    QSet<QDate> nonWorkingDays_;
    std::optional<SavedAppointment> saved_;
};

// Opens the long-lived booking dialog for `setup`.
std::optional<SavedAppointment> OpenAppointmentDialog(CommandContext& c, const AppointmentSetup& setup);

}  // namespace karmo
