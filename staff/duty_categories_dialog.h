#pragma once

#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"
#include "staff/duty_roster.h"
#include "staff/ui_duty_categories_dialog.h"
#include "staff/windows.h"

class QLineEdit;

namespace karmo {

// The duty categories' editor TfSluzbyK ("Nastavení kategorií služeb"): ten rows of name (in the
// category's colour), tariff, start, pause, end of the pause, end and the day mask. Alt+C (or a
// click on the hint panel) changes the colour of the focused name; "Uložit" rewrites all ten.
class TfSluzbyK : public UiFormDialog<Ui::TfSluzbyK> {
    Q_OBJECT

  public:
    TfSluzbyK(Session& session, QWidget* parent);

    // Shows the editor; something when it saved.
    static std::optional<staff::DutyCategoriesSaved> run(Session& session, QWidget* parent);

    // The ten rows as they stand; nothing when a time field does not hold a time (the first such
    // field is told about and takes the focus).
    std::optional<QList<DutyCategory>> categories();
    void ChColor(QWidget* focused);
    void OkBtnClick();
    bool saved() const { return saved_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* nameEdit(int row) const;
    QLineEdit* timeEdit(int column, int row) const;  // column 0 start .. 3 end
    void setColour(int row, int value);
    // Tries the modified fields of a time column in row order; false at the first refused one.
    bool checkColumn(int column);

    Session& session_;
    QList<int> colours_;
    bool saved_ = false;
    bool checking_ = false;
};

}  // namespace karmo
