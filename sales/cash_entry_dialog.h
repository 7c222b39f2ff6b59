#pragma once

#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "sales/cash_book.h"
#include "sales/ui_cash_entry_dialog.h"

namespace karmo {

class Session;

// "Pokladní doklad": one entry of the cash book, new or edited. The amount's sign makes it an
// income or an expense; "Tržba" records the takings of a user handed in, with their receipt.
// Enter saves, Esc closes.
class TfPoklDoklad : public UiFormDialog<Ui::TfPoklDoklad> {
    Q_OBJECT

  public:
    TfPoklDoklad(Session& session, QWidget* parent = nullptr);

    // Edits `entry` (id 0: a new entry, as FormShow presets it) recorded by `recorderName`; the
    // saved entry's id, nothing when the dialog was closed without saving.
    static std::optional<int> run(Session& session, QWidget* parent, const CashEntry& entry,
                                  const QString& recorderName);

    // Fills the dialog: a new entry with now, no text and no amount, recorded by the current user;
    // an entry to edit as it is stored.
    void FormShow(const CashEntry& entry, const QString& recorderName);
    std::optional<int> savedId() const { return savedId_; }

    void CheckBox1Click();
    // A user picked in the list: his outstanding takings become the amount.
    void ComboBox1Change(int index);
    void TiskBtnClick();
    void BtnOKClick();
    void HelpBtnClick();

  private:
    bool isNew() const { return entry_.id == 0; }
    // Shows the user list and the receipt button while "Tržba" is ticked; a new entry's takings are
    // dated now, and its date and time stay so while ticked (an entry edited keeps its date free).
    void showTakings();
    void setDateEditable(bool editable);
    void setNow();
    int pickedUser() const;

    Session& session_;
    CashEntry entry_;
    QList<TakingsUser> users_;
    std::optional<int> savedId_;
};

}  // namespace karmo
