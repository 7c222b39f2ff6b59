#pragma once

#include <QDate>

#include "core/dialogs/list_window.h"

class QPushButton;

namespace karmo {

class Session;

// The delivery notes issued in a period ("fDodaky"): the visits that carry a number, read a window
// at a time in the order of their time and number, billed ones in grey. A note still unbilled can
// be cancelled; a note prints again alone ("Duplikát", a double click), all notes of the period
// print in the layout of the selected one ("Duplikáty"), and the period's notes print day by day
// ("Denní přehled").
class TfDodaky : public ListWindow {
    Q_OBJECT

  public:
    TfDodaky(Session& session, const QDate& from, const QDate& to, QWidget* parent = nullptr);

    const QDate& from() const { return from_; }
    const QDate& to() const { return to_; }

    void ZrusitBtnClick();
    void DuplikatBtnClick();
    void DuplikatyBtnClick();
    void Button1Click();
    void HelpBtnClick();

  protected:
    void retranslate() override;

  private:
    void setTexts();
    // The copies of a delivery note the workstation prints.
    int copies();

    QDate from_, to_;
    QPushButton* help_;
    QPushButton* cancel_;
    QPushButton* duplicate_;
    QPushButton* duplicates_;
    QPushButton* daily_;
};

}  // namespace karmo
