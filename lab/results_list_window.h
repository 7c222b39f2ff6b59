#pragma once

#include <QSqlRecord>
#include <optional>

#include "core/dialogs/period_list_window.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace karmo {

struct CommandContext;

// "Seznam výsledků": the examination results of one year or of every year with their owner and
// patient, read a window at a time. A click on a column title moves the column to the front and
// orders and searches by it; with the owner or the patient first, two typed words search the
// surname and first name (species and breed). "Výsledek" shows the text panel, where the text is
// corrected ("&Uložit změnu") or replaced by an imported DASTA result ("Import výsledku"). The
// grid's menu shows, corrects (the result dialog) and deletes a result; "Náhled" prints it, or
// opens the file of a result kept in a file. Results in a file are drawn green.
class TfVysledky : public PeriodListWindow {
    Q_OBJECT

  public:
    TfVysledky(CommandContext& context, QWidget* parent = nullptr);

    // Shows the current year's results by date and name; the text panel hidden.
    void FormShow();

    void PopupMenu1Popup();
    void ZobrazNalez();
    void OpravNalez();
    void DelNalez();
    void NalezBtnClick();
    void NahledBtnClick();
    void ObtnClick();
    void BitBtn1Click();
    void SpeedButton1Click();
    void HelpBtnClick();
    // The row a typed search leads to (found in the database; the list moves there), nothing when
    // no row of the list begins so.
    std::optional<int> locateRow(const QString& text);

    QWidget* textPanel() const { return PanelNalez; }
    QPlainTextEdit* memo() const { return Memo1; }
    QMenu* popupMenu() const { return PopupMenu1; }

  protected:
    void retranslate() override;
    void rowChanged() override;

  private:
    void setTexts();
    void reopenOn(const QVariant& id);
    int currentId() const;
    bool currentInFile() const;

    CommandContext& context_;
    QWidget* PanelNalez;
    QPlainTextEdit* Memo1;
    QPushButton* NalezBtn;
    QPushButton* OBtn;
    QMenu* PopupMenu1;
    QAction* Item1;
    QAction* item2;
    QAction* Item3;
};

}  // namespace karmo
