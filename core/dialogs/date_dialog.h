#pragma once

#include "core/base/form_dialog.h"
#include "core/dialogs/ui_date_dialog.h"

#include <QDateTime>

namespace karmo {

class Session;
class TfKalendar;

// One date and time, asked once: the caller creates it, sets the caption (windowTitle), the date
// "dd.mm.yyyy" and the time "hh:mm", and runs it. When run() answers true the caller reads the
// confirmed texts (datum(), cas()) or both as one moment (dateTime()). Enter is OK, Esc Storno.
class TfDatum : public UiFormDialog<Ui::TfDatum> {
    Q_OBJECT

  public:
    TfDatum(Session& session, TfKalendar& calendar, QWidget* parent = nullptr);

    // Shows the dialog modally; true when confirmed.
    bool run();
    bool confirmed() const { return confirmed_; }

    QString datum() const;  // "dd.mm.yyyy"
    QString cas() const;    // "hh:mm"
    // The date and time shown as one moment; invalid when either text is no valid date or time.
    QDateTime dateTime() const;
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
