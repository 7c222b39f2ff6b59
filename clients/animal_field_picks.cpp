#include "clients/animal_field_picks.h"

#include "clients/breeds_form.h"
#include "clients/postcodes_form.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"

namespace karmo {

std::optional<QString> PickBreed(Session& session, QWidget* parent, const QString& species) {
    TfPlemena breeds(session, parent, species);
    breeds.PickMode = true;
    breeds.FormShow();
    session.ui.runModal(breeds);
    std::optional<QString> picked;
    if (session.DialogOk)
        picked = session.DialogText;
    session.DialogOk = false;
    return picked;
}

std::optional<CadastralPick> PickCadastralArea(Session& session, QWidget* parent, const QString& code,
                                               const QString& name) {
    const QString preset = CadastralPreset(code, name);
    session.DialogText = preset;
    session.DialogOk = false;
    TfCisKatastru areas(session, parent);
    areas.PickMode = true;
    areas.FormShow();
    session.ui.runModal(areas);
    std::optional<CadastralPick> picked;
    if (session.DialogOk && !session.DialogText.isEmpty() && session.DialogText != preset)
        picked = CadastralFromPick(session.DialogText);
    session.DialogOk = false;
    return picked;
}

std::optional<PostcodePick> PickPostcode(Session& session, QWidget* parent) {
    session.DialogOk = false;
    TfCisPSC postcodes(session, parent);
    postcodes.PickMode = true;
    postcodes.FormShow();
    session.ui.runModal(postcodes);
    std::optional<PostcodePick> picked;
    if (!session.DialogText.isEmpty())
        picked = PostcodeFromPick(session.DialogText);
    session.DialogOk = false;
    return picked;
}

QString PickCalendarDay(Session& session, QWidget* parent) {
    session.CalendarCaller.clear();
    TfKalendar calendar(session, parent);
    return calendar.run();
}

}  // namespace karmo
