/*
 * Lets the user choose one of five print layouts and the order of the lists, with a small painted
 * sketch that follows the choice. A layout's number is also its button's id in the group and its
 * index in the arrays of radio buttons, so the three must keep the same order. FormShow fills the
 * buttons from the stored settings and has to succeed before the dialog is shown. Saving closes
 * the dialog only after both writes have succeeded.
 */
#include "booking/invitation_format_dialog.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "booking/invitations.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"

namespace karmo {

namespace {

constexpr int kInvitationFormatHelp = 103;

// A sketch of the sheet and where the invitation lands on it.
QPixmap fmtLayoutPicture(int layout) {
    QPixmap picture(120, 150);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    if (layout == kLayoutCardA6) {
        p.drawRect(10, 45, 100, 70);
        p.fillRect(15, 50, 40, 5, Qt::darkGray);
        p.fillRect(65, 75, 35, 15, Qt::gray);
    } else if (layout == kLayoutLabels) {
        p.drawRect(10, 5, 100, 140);
        // The last label starts at 14 + 2 * 31 = 76 across and 9 + 6 * 19 = 123 down, so it ends
        // at 104 and 139, inside the sheet's frame.
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(14 + col * 31, 9 + row * 19, 28, 16);
    } else {
        p.drawRect(10, 5, 100, 140);
        if (layout == kLayoutLetter) {
            p.fillRect(60, 25, 40, 15, Qt::gray);
            p.fillRect(20, 55, 80, 30, Qt::darkGray);
        } else {
            // At 25 the 70 wide card has its middle at 60, which is also the middle of the sheet
            // drawn from 10 to 110.
            const int left = layout == kLayoutCardCentred ? 25 : 12;
            p.drawRect(left, 8, 70, 50);
            p.fillRect(left + 40, 25, 25, 12, Qt::gray);
        }
    }
    return picture;
}

}  // namespace

TfFormPozv::TfFormPozv(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    auto* layouts = new QButtonGroup(this);
    QRadioButton* const choices[] = {ui.Layout0, ui.Layout1, ui.Layout2, ui.Layout3, ui.Layout4};
    for (int i = 0; i <= kLayoutLabels; ++i)
        layouts->addButton(choices[i], i);
    // idClicked comes only from a user's click, not from setChecked, which is why setLayout
    // repaints the sketch itself.
    connect(layouts, &QButtonGroup::idClicked, this, [this](int) { ShowLayoutPicture(); });
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfFormPozv::UlozitBtnClick);
    connect(ui.ZavritBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, kInvitationFormatHelp); });
}

int TfFormPozv::layout() const {
    QRadioButton* const choices[] = {ui.Layout0, ui.Layout1, ui.Layout2, ui.Layout3, ui.Layout4};
    for (int i = 0; i <= kLayoutLabels; ++i)
        if (choices[i]->isChecked())
            return i;
    return kLayoutLetter;
}

void TfFormPozv::setLayout(int layout) {
    QRadioButton* const choices[] = {ui.Layout0, ui.Layout1, ui.Layout2, ui.Layout3, ui.Layout4};
    // A number out of range is clamped so that it cannot index past the array: -1 selects layout 0
    // and 9 selects layout 4.
    choices[qBound(0, layout, int(kLayoutLabels))]->setChecked(true);
    ShowLayoutPicture();
}

void TfFormPozv::ShowLayoutPicture() {
    ui.Image->setPixmap(fmtLayoutPicture(layout()));
}

bool TfFormPozv::FormShow() {
    setLayout(ReadInvitationLayout(session_.paths));
    const auto order = ReadInvitationOrder(session_);
    if (!order)
        return false;
    (*order == InvitationOrder::ByExpiry ? ui.Chronologicky : ui.Abecedne)->setChecked(true);
    return true;
}

void TfFormPozv::UlozitBtnClick() {
    if (!WriteInvitationLayout(session_.paths, layout())) {
        session_.ui.message(Severity::Error, tr("Nastavení nelze uložit do souboru Karmo.ini."));
        return;
    }
    if (!WriteInvitationOrder(session_,
                              ui.Chronologicky->isChecked() ? InvitationOrder::ByExpiry : InvitationOrder::BySurname))
        return;
    accept();
}

}  // namespace karmo
