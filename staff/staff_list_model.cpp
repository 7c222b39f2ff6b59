/*
 * Drives the record count label of a list: reset forgets the number without touching the label,
 * count fetches a new one, and show draws the current state.
 */
#include "staff/staff_list_model.h"

#include <QLabel>

#include "core/base/interaction.h"

namespace karmo {

bool StaffListCount::reset(bool opened) {
    opened_ = opened;
    count_.reset();
    return opened;
}

void StaffListCount::count(Interaction& ui) {
    if (!opened_)
        return;
    ui.setBusy(true);
    const auto counted = model_->count();
    ui.setBusy(false);
    // A failed count leaves the previous state, so an unknown number stays "?".
    if (counted)
        count_ = *counted;
    show();
}

void StaffListCount::show() {
    if (!opened_)
        label_->setText(QStringLiteral("  ") + tr("0 záznamů"));
    else
        label_->setText(tr(" Počet záznamů: ") + (count_ ? QString::number(*count_) : QStringLiteral("?")));
    label_->setToolTip(count_ || !opened_ ? QString() : tr("Počet záznamů zjistíte kliknutím"));
}

}  // namespace karmo
