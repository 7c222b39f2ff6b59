#pragma once

#include <QSqlRecord>
#include <optional>

#include "core/dialogs/period_list_window.h"

class QPushButton;
class QWidget;

namespace karmo {

struct CommandContext;

// "Seznam výsledků" of the in-house laboratory: its requests of one year or of every year across
// all patients with their case identifier and patient, read a window at a time. A click on a
// column title moves it to the front and orders and searches by it ("Pacient" by the case
// identifier). "Výsledek", a double click and Enter print the request's sheet. It only reads.
class TfVysledkyCKL : public PeriodListWindow {
    Q_OBJECT

  public:
    TfVysledkyCKL(CommandContext& context, QWidget* parent = nullptr);

    void NalezBtnClick();
    void HelpBtnClick();
    // The row a typed search leads to (found in the database), nothing when none begins so.
    std::optional<int> locateRow(const QString& text);

  protected:
    void retranslate() override;
    void rowChanged() override;

  private:
    void setTexts();

    CommandContext& context_;
    QPushButton* NalezBtn;
};

}  // namespace karmo
