#pragma once

#include <QList>

#include "core/base/form_dialog.h"
#include "staff/duty_roster.h"
#include "staff/ui_duty_day_dialog.h"

class QLabel;

namespace karmo {

class TDutyLine;

// The day overview TfSluzbyDen ("Přehled služeb na den"): who is on duty on one day, as bars on
// twelve duty lines, with the day's hours and wage estimate. Only reads. The hours and the wage
// count every duty of the day, also those beyond the twelve lines.
class TfSluzbyDen : public UiFormDialog<Ui::TfSluzbyDen> {
    Q_OBJECT

  public:
    static constexpr int kRows = 12;

    TfSluzbyDen(Session& session, const QDate& day, QWidget* parent);

    void DatumChange();
    // The spin button and the arrow keys in Datum: a day forward or back.
    void step(int days);
    void KalendarBtnClick();

    QDate shownDay() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ClearDayOverview();

    Session& session_;
    DutyCategoryTable categories_;
    QList<TDutyLine*> lines_;  // [0] unused, rows 1..12
    QList<QLabel*> lengths_;   // h
    QList<QLabel*> names_;     // J
};

}  // namespace karmo
