#pragma once

#include <QDate>
#include <optional>

#include "booking/ui_order_calendar_dialog.h"
#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"

namespace karmo {

class RowsModel;

// The day view TfOrderKalendar ("Kalendář objednávek"): one day of the book by workplace; gives
// the day shown when the user confirms it.
class TfOrderKalendar : public UiFormDialog<Ui::TfOrderKalendar> {
    Q_OBJECT

  public:
    TfOrderKalendar(const CommandContext& context, QWidget* parent);

    // Shows today's book: the day confirmed with "OK" or Enter, nothing after "Storno" or Esc.
    std::optional<QDate> run();
    // Shows the book of `day`.
    void showDay(const QDate& day);
    QDate day() const;
    RowsModel* model() const { return model_; }

  private:
    void KalendarBtnClick();
    void helpClicked();

    CommandContext context_;
    RowsModel* model_;
};

}  // namespace karmo
