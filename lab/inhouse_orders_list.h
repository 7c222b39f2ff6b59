#pragma once

#include <QSqlRecord>
#include <optional>

#include "core/dialogs/list_window.h"

class QComboBox;
class QPushButton;
class QWidget;

namespace karmo {

struct CommandContext;

// "Seznam výsledků" of the in-house laboratory: its requests of one year or of every year across
// all patients with their case identifier and patient, read a window at a time. A click on a
// column title moves it to the front and orders and searches by it ("Pacient" by the case
// identifier). "Výsledek", a double click and Enter print the request's sheet. It only reads.
class TfVysledkyCKL : public ListWindow {
    Q_OBJECT

  public:
    TfVysledkyCKL(CommandContext& context, QWidget* parent = nullptr);

    void FormShow();
    int year() const;

    void RokBoxChange();
    void ColumnTitleClick(int position);
    void NalezBtnClick();
    void HelpBtnClick();
    void countPeriod();
    // The row a typed search leads to (found in the database), nothing when none begins so.
    std::optional<int> locateRow(const QString& text);

    QComboBox* yearBox() const { return RokBox; }
    QString countText() const;

  protected:
    void retranslate() override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void setTexts();
    void rowChanged();

    CommandContext& context_;
    QComboBox* RokBox;
    QPushButton* NalezBtn;
    bool filling_ = false;
};

}  // namespace karmo
