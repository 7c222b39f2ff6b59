#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "core/base/form_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/ui_period_dialog.h"
#include "core/dialogs/ui_period_times_dialog.h"

class QLineEdit;

namespace karmo {

class Session;
class TfKalendar;

// ---- TfObdobi: a period of two dates --------------------------------------------------------
// Long-lived and created with today in both dates: its dates stay from one use to the next, so the
// next report offers the last period.
// The calendar buttons write the chosen day into their edit. Enter is OK wherever the focus is,
// Esc Storno.
class TfObdobi : public UiFormDialog<Ui::TfObdobi> {
    Q_OBJECT

  public:
    TfObdobi(Session& session, TfKalendar& calendar, QWidget* parent = nullptr);

    // Shows the dialog modally; true (and confirmed()) after an OK with two valid dates. The order
    // of the two dates is not checked.
    bool run();
    bool confirmed() const { return confirmed_; }

    QString edit1() const;  // from date, "dd.mm.yyyy"
    QString edit2() const;  // to date
    void setEdit1(const QString& date);
    void setEdit2(const QString& date);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void okClicked();
    void pickDate(QLineEdit* edit, const QString& caller);

    Session& session_;
    TfKalendar& calendar_;
    bool confirmed_ = false;
};

// ---- TfObcasi: a period of two dates with times ----------------------------------------------
// Long-lived like TfObdobi; created with today 00:00:00 to today 23:59:59. Callers build the
// bounds as date + " " + time. Enter and Esc as in TfObdobi.
class TfObcasi : public UiFormDialog<Ui::TfObcasi> {
    Q_OBJECT

  public:
    TfObcasi(Session& session, TfKalendar& calendar, QWidget* parent = nullptr);

    // Shows the dialog modally; true (and confirmed()) after an OK with valid dates and times.
    bool run();
    bool confirmed() const { return confirmed_; }

    QString datum1() const;  // "dd.mm.yyyy"
    QString cas1() const;    // "hh:mm:ss"
    QString datum2() const;
    QString cas2() const;
    void setDatum1(const QString& date);
    void setCas1(const QString& time);
    void setDatum2(const QString& date);
    void setCas2(const QString& time);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void okClicked();
    void pickDate(QLineEdit* edit);

    Session& session_;
    TfKalendar& calendar_;
    bool confirmed_ = false;
};

}  // namespace karmo
