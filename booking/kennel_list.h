#pragma once

#include <QList>
#include <optional>

#include "booking/kennels.h"
#include "booking/ui_kennel_list.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;

// "Seznam kotců" (fKotce): the kennels of the pet hotel, each row on its kennel's colour, kept
// through the kennel dialog; in pick mode a double click, Enter or "Vybrat" gives the kennel's
// number back and closes the list.
class TfKotce : public UiFormDialog<Ui::TfKotce> {
    Q_OBJECT

  public:
    TfKotce(CommandContext& context, QWidget* parent = nullptr);

    bool PickMode = false;

    // Reads the kennels, as showing the list does.
    void FormShow();
    // The number picked in pick mode.
    std::optional<QString> picked() const { return picked_; }
    // The kennels shown, in the grid's order.
    const QList<KennelRow>& kennels() const { return kennels_; }

    void NBtnClick();
    void OBtnClick();
    void XBtnClick();
    void SchemaBtnClick();
    void VybratBtnClick();
    void HelpBtnClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Reads the kennels again and makes the kennel `id` (or the row `row` when it is gone) current.
    void reload(int id, int row = 0);
    // The double click: picks in pick mode, opens the row for a change otherwise.
    void activate();
    const KennelRow* current() const;

    CommandContext& context_;
    QList<KennelRow> kennels_;
    std::optional<QString> picked_;
};

}  // namespace karmo
