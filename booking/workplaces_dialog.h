#pragma once

#include <QList>

#include "booking/ui_workplaces_dialog.h"
#include "booking/workplaces.h"
#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"

class QLineEdit;

namespace karmo {

class TfOrder;

// The workplaces' editor TfPracoviste ("Nastavení pracovišť"): ten names, each in its colour;
// Alt+C (or a click on the colour panel) changes the colour of the focused name.
class TfPracoviste : public UiFormDialog<Ui::TfPracoviste> {
    Q_OBJECT

  public:
    // `booking`: the booking dialog whose workplace buttons follow a save (none: only the book).
    TfPracoviste(const CommandContext& context, TfOrder* booking);

    QList<Workplace> workplaces() const;
    // Asks for the colour of the name `edit` (one of the ten); nothing for any other widget.
    void changeColour(QWidget* edit);
    void UlozitBtnClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* edit(int number) const;
    void setColour(QLineEdit* edit, int value);
    void helpClicked();

    CommandContext context_;
    TfOrder* booking_;
    QList<int> colours_;
};

}  // namespace karmo
