#pragma once

#include <optional>

#include "core/dialogs/list_window.h"
#include "sales/takings.h"

class QLabel;
class QPushButton;

namespace karmo {

struct CommandContext;

// "Pokladna": the cash book a window at a time in the order of the entries' time, opened on its
// last row, with the balance of the whole book below. "N", "O" and "X" (also as keys) add, edit
// and delete entries; the takings buttons take the users' cash takings in, top up what is
// outstanding and consolidate a period; "Přehled" and "Sumarizace" report the takings; "Heslo"
// sets the access password that guards the book.
class TfPokladna : public ListWindow {
    Q_OBJECT

  public:
    explicit TfPokladna(CommandContext& context);

    // Reads the book again from its last row, and its balance.
    void FormShow();
    // The balance as shown ("%12.2f").
    QString balanceText() const;

    void ZBtnClick();
    void SumaceBtnClick();
    void DoplatekBtnClick();
    void DoplatkyBtnClick();
    void TrzbaBtnClick();
    void TrzbyBtnClick();
    void HesloBtnClick();
    void HelpBtnClick();
    void PrehledBtnClick();
    void SumarizaceBtnClick();

  protected:
    void firstShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    // The book's keys: N, O and X run their buttons; other letters search nothing here.
    bool bookKey(QKeyEvent* event);
    // Reads the book again and makes its last row current.
    void goToLast();
    // After a run over the users: the book shows the last entry when one was written, and what
    // was left out is told.
    void showRun(const std::optional<TakingsRun>& run);
    // The lines of an overview into the text report file, when they were read.
    void saveLines(const std::optional<QStringList>& lines);
    void showBalance();
    // Reads the book again on the row `id` (the last row when it is gone).
    void reopenOn(const QVariant& id);
    // An active user picked in the choice of users; none after a cancel, an unknown name or a
    // failed read.
    std::optional<TakingsUser> pickActiveUser();

    CommandContext& context_;
    QLabel* balanceCaption_;
    QLabel* balance_;
    bool holdBalance_ = false;
    bool shown_ = false;
};

}  // namespace karmo
