/*
 * Edits one place in a form whose labels and fields depend on PlaceKind. The caller sets PlaceKind
 * and IsNew, and for an existing place calls setPlace, before run. FormShow prepares the fields,
 * place() collects them again and OKbtnClick saves; only a successful save sets saved_ and closes
 * the form, so run returns nothing after a cancel. The postcode and cadastral buttons fill fields
 * from other windows and need a context that has those windows.
 */
#include "certificates/place_dialog.h"

#include "certificates/certificates.h"
#include "clients/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

TfCis_Umisteni::TfCis_Umisteni(Session& session, CommandContext* context, QWidget* parent)
    : UiFormDialog(parent), session_(session), context_(context) {
    setEnterKey(EnterKey::DefaultButton);
    setEscapeKey(EscapeKey::Close);
    QPalette palette = ui.Edit1->palette();
    palette.setColor(QPalette::Base, QColor(Qt::yellow));
    palette.setColor(QPalette::Text, QColor(Qt::black));
    ui.Edit1->setPalette(palette);
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfCis_Umisteni::OKbtnClick);
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.PSCBtn, &QPushButton::clicked, this, &TfCis_Umisteni::PSCBtnClick);
    connect(ui.KatastryBtn, &QPushButton::clicked, this, &TfCis_Umisteni::KatastryBtnClick);
    // context_ may be null; the button then stays disabled, and its handler tests for it again.
    ui.PSCBtn->setEnabled(context_ && context_->windows.has(clients::PostcodeList));
    ui.KatastryBtn->setEnabled(context_ && context_->windows.has(clients::CadastralList));
}

void TfCis_Umisteni::setPlace(const Place& place) {
    // No field shows the id, so it is kept here for place() to hand back.
    placeId_ = place.id;
    ui.Edit1->setText(place.name);
    ui.Edit2->setText(place.address);
    ui.Edit3->setText(place.region);
    ui.Edit4->setText(place.postcode);
    ui.Edit5->setText(place.cadastre);
    ui.Edit6->setText(place.prefix);
    ui.Edit7->setText(place.regNo);
}

Place TfCis_Umisteni::place() const {
    Place p;
    // A new place goes out with id 0, whatever placeId_ still holds.
    p.id = IsNew ? 0 : placeId_;
    p.kind = PlaceKind;
    p.name = ui.Edit1->text();
    p.address = ui.Edit2->text();
    p.region = ui.Edit3->text();
    p.postcode = ui.Edit4->text();
    p.cadastre = ui.Edit5->text();
    p.prefix = ui.Edit6->text();
    p.regNo = ui.Edit7->text();
    return p;
}

void TfCis_Umisteni::retranslate() {
    UiFormDialog::retranslate();
    // Runs after the base call because the texts of Label3, Label5 and Label6 depend on the kind
    // and have to be set again in the new language.
    layOut();
}

void TfCis_Umisteni::layOut() {
    // The enum is written with its namespace because the member PlaceKind hides its name inside
    // the class. An origin shows all fields; a recipient uses Edit5 and Edit7 for other data and
    // has no prefix; any other kind has no postcode or cadastre.
    const bool origin = PlaceKind == karmo::PlaceKind::Origin;
    const bool recipient = PlaceKind == karmo::PlaceKind::Recipient;
    ui.Label3->setText(origin ? tr("Kraj") : QString());
    ui.Label4->setVisible(origin || recipient);
    ui.Edit4->setVisible(origin || recipient);
    ui.PSCBtn->setVisible(origin || recipient);
    ui.Label5->setVisible(origin || recipient);
    ui.Edit5->setVisible(origin || recipient);
    ui.Label5->setText(recipient ? tr("IČ") : tr("Katastr"));
    ui.KatastryBtn->setVisible(origin);
    ui.Edit6->setVisible(!recipient);
    ui.Label6->setText(recipient ? tr("Telef.") : tr("Reg.č."));
    // Qt also cuts text already in the field to the new limit.
    ui.Edit7->setMaxLength(recipient ? 14 : 12);
}

void TfCis_Umisteni::FormShow() {
    saved_.reset();
    // An existing place is not loaded here: the fields keep what setPlace put there before.
    if (IsNew) {
        setPlace({});
        ui.Edit6->setText(QStringLiteral("CZ"));
    }
    layOut();
    ui.Edit1->setFocus();
}

std::optional<int> TfCis_Umisteni::run() {
    FormShow();
    session_.ui.runModal(*this);
    return saved_;
}

void TfCis_Umisteni::OKbtnClick() {
    // Destinations and places of origin are the practice's code lists; recipients anyone keeps.
    if (PlaceKind != karmo::PlaceKind::Recipient && !HasRight(session_, RightCodeLists))
        return;
    Place p = place();
    const PlaceSaved saved = SavePlace(session_, p);
    // The edits show the texts as they were saved, without leading blanks.
    const int id = placeId_;
    setPlace(p);
    // setPlace has just overwritten placeId_ with p.id. For a new place the earlier value is put
    // back; otherwise p.id stays.
    placeId_ = IsNew ? id : p.id;
    switch (saved) {
        case PlaceSaved::NoName:
            session_.ui.message(Severity::Warning, tr("Zadejte název místa!"));
            ui.Edit1->setFocus();
            return;
        case PlaceSaved::Gone:
            session_.ui.message(Severity::Warning, tr("Záznam již v databázi neexistuje."));
            return;
        case PlaceSaved::Failed:
            // The form stays open with its contents, so the user can try again.
            return;
        case PlaceSaved::Saved:
            saved_ = p.id;
            accept();
            return;
    }
}

void TfCis_Umisteni::PSCBtnClick() {
    if (!context_)
        return;
    if (const auto picked = context_->windows.open(clients::PostcodeList, *context_)) {
        // Spaces go before the cut: "110 00" becomes "11000", whereas cutting to five first would
        // leave four digits.
        ui.Edit4->setText(RemoveSpaces(picked->postcode).left(5));
        ui.Edit2->setText(picked->place.trimmed());
    }
    // Reached after a cancelled pick too, which leaves both fields as they were.
    ui.Edit4->setFocus();
}

void TfCis_Umisteni::KatastryBtnClick() {
    if (!context_)
        return;
    if (const auto picked = context_->windows.open(clients::CadastralList, *context_, {})) {
        // The code is cut to ten characters, and the region of the picked entry replaces the text
        // in Edit3.
        ui.Edit5->setText(picked->code.trimmed().left(10));
        ui.Edit3->setText(picked->region.trimmed());
    }
    ui.Edit3->setFocus();
}

}  // namespace karmo
