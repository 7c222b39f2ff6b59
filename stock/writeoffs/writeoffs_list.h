#pragma once

#include <QDate>
#include <optional>
#include <utility>

#include "core/dialogs/list_window.h"

class QLabel;
class QPushButton;

namespace karmo {

class Session;
class WindowHost;

// The write-offs of stock cards ("fOdpisy"): every quantity written off a card, read a window at a
// time, sorted by a click on a column title (the title shown after "Třídění dle:") and searched in
// that column. "X" returns the selected write-off onto its card; the period's write-offs are
// exported as text or as a spreadsheet, and the employees' take-offs as text.
class TfOdpisy : public ListWindow {
    Q_OBJECT

  public:
    // `host` keeps the period dialog between uses (none: the window asks with one of its own).
    TfOdpisy(Session& session, WindowHost* host, QWidget* parent = nullptr);

    // Shows the list from its start in the order of the write-offs' time.
    void FormShow();
    QString sortText() const;

    // "X": the selected write-off back onto its card.
    void VratitClick();
    // "Export" (text), "Export" (spreadsheet), "Odběry", help.
    void ExportBtnClick();
    void XLSBtnClick();
    void OdberyBtnClick();
    void HelpBtnClick();

  protected:
    void retranslate() override;

  private:
    void setTexts();
    void showSort();
    std::optional<std::pair<QDate, QDate>> askPeriod();

    WindowHost* host_;
    QLabel* sortLabel_;
    QPushButton* export_;
    QPushButton* xls_;
    QPushButton* takeOffs_;
    QPushButton* help_;
};

}  // namespace karmo
