#pragma once

#include "core/base/form_dialog.h"
#include "core/dialogs/ui_date_dialog.h"

namespace karmo {

class Session;
class TfKalendar;

// One date and time, asked once: the caller creates it, sets the caption (windowTitle), the date
// "dd.mm.yyyy" and the time "hh:mm", usually presets session.DialogText with the same date and time,
// and runs it. Confirmed, session.DialogId is 1 and session.DialogText holds the date text followed
// directly by the time text (characters 1-10 the date, 11-15 the time); otherwise DialogId is 0
// and DialogText keeps what the caller put there. Enter is OK, Esc Storno.
class TfDatum : public UiFormDialog<Ui::TfDatum> {
    Q_OBJECT

  public:
    TfDatum(Session& session, TfKalendar& calendar, QWidget* parent = nullptr);

    // Shows the dialog modally; true when confirmed.
    bool run();
    bool confirmed() const { return confirmed_; }

    QString datum() const;  // "dd.mm.yyyy"
    QString cas() const;    // "hh:mm"
    void setDatum(const QString& date);
    void setCas(const QString& time);

  protected:
    void showEvent(QShowEvent* event) override;
    void retranslate() override;

  private:
    void okClicked();
    void pickDate();

    Session& session_;
    TfKalendar& calendar_;
    bool confirmed_ = false;
};

}  // namespace karmo
