#pragma once

#include <QChar>
#include <optional>

#include "certificates/places.h"
#include "certificates/ui_place_dialog.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;
struct CommandContext;

// "Adresa umístění": one address of the place code list, laid out for its kind. A new place
// (IsNew) starts empty with the prefix "CZ"; "PSČ" and "Katastry >" fill the postcode and place,
// the cadastral code and region from their lists. "Uložit" (Enter) saves and closes; "Storno" and
// Esc close without saving.
class TfCis_Umisteni : public UiFormDialog<Ui::TfCis_Umisteni> {
    Q_OBJECT

  public:
    // `context` opens the postcode and cadastral lists (none: their buttons stay disabled).
    TfCis_Umisteni(Session& session, CommandContext* context, QWidget* parent = nullptr);

    bool IsNew = true;
    QChar PlaceKind = karmo::PlaceKind::Destination;

    // The place an edit starts from (its id is the row's).
    void setPlace(const Place& place);
    Place place() const;

    void FormShow();
    // Shows the dialog modally: the saved place's id, nothing when closed without a save.
    std::optional<int> run();

    void OKbtnClick();
    void PSCBtnClick();
    void KatastryBtnClick();

  protected:
    void retranslate() override;

  private:
    void layOut();

    Session& session_;
    CommandContext* context_;
    int placeId_ = 0;
    std::optional<int> saved_;
};

}  // namespace karmo
