#pragma once

#include <QList>

#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"
#include "staff/duty_roster.h"
#include "staff/ui_duty_roster_dialog.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace karmo {

class TDutyLine;

// The duty roster TfSluzby ("Přehled služeb"): one staff member's month as 31 duty lines with the
// hours per category, the wage estimate and the month lock, and the editor of one day below.
// Users with the settings or accounting right may plan and lock for everyone; the others see and
// edit their own roster only.
class TfSluzby : public UiFormDialog<Ui::TfSluzby> {
    Q_OBJECT

  public:
    TfSluzby(const CommandContext& context, QWidget* parent);

    void MesicBoxChange();
    void UsersBoxChange();
    void Tarif1BoxChange();
    void denChange();
    // A spin button or arrow key on time field `field` (1..4).
    void stepTime(int field, bool up);
    void OkBtnClick();
    void ChkZamekClick();
    void SeznamTarifuClick();
    void RozpisDneBtnClick();
    void RozpisMesiceBtnClick();
    void RozpisyMesiceBtnClick();

    // The month load: draws the shown user's month and gives its lock flag.
    bool LoadMonth();

    int year() const;
    int month() const;
    QDate editedDay() const;
    int selectedUserId() const;
    const DutyTimes& times() const { return times_; }
    bool monthLocked() const { return locked_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void readCategories();
    bool mayPlanForOthers() const;
    void ClearMonthGrid();
    void ClearCategoryHours();
    void DrawDay(const DutyRow& row);
    void MarkDays();
    void ShowWageEstimate();
    // The four fields, the edited day's bars and its length from times_.
    void showTimes();
    QColor categoryColour(int number) const;
    int selectedPercent() const;
    QLineEdit* timeField(int field) const;

    CommandContext context_;
    QList<DutyCategory> categoryList_;
    DutyCategoryTable categories_;
    DutyHourSums hours_;
    DutyTimes times_;
    bool locked_ = false;
    QList<TDutyLine*> lines_;        // [0] unused, then days 1..31
    QList<QLabel*> dayLabels_;       // LD
    QList<QLabel*> hourLabels_;      // h
    QList<QLabel*> legendNames_;     // Lprac
    QList<QFrame*> legendSwatches_;  // ShPrac
    QList<QLabel*> legendHours_;     // A
    TDutyLine* dayLine_ = nullptr;
};

}  // namespace karmo
