/*
 * Runs the modal lists for picking a breed, a cadastral area or a postcode, and the calendar, and
 * returns the choice as plain values. The list functions set PickMode, call FormShow(), run the
 * window and read picked() while the window still exists. The registration offers the three lists
 * as typed windows, turning their results into the types other windows ask for and passing a
 * missing pick on as nullopt.
 */
#include "clients/animal_field_picks.h"

#include "clients/breeds_form.h"
#include "clients/postcodes_form.h"
#include "clients/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/plugin/commands.h"

namespace karmo {

// With an empty species TfPlemena adds no condition, so the breeds of all species are offered. The
// returned text is the breed's name alone, as the list's pickText gives it.
std::optional<QString> PickBreed(Session& session, QWidget* parent, const QString& species) {
    TfPlemena breeds(session, parent, species);
    breeds.PickMode = true;
    breeds.FormShow();
    session.ui.runModal(breeds);
    if (!breeds.picked())
        return std::nullopt;
    return breeds.picked()->text;
}

std::optional<CadastralPick> PickCadastralArea(Session& session, QWidget* parent, const QString& code,
                                               const QString& name) {
    const QString preset = CadastralPreset(code, name);
    TfCisKatastru areas(session, parent);
    areas.PickMode = true;
    areas.FormShow();
    session.ui.runModal(areas);
    const auto& pick = areas.picked();
    // A pick equal to the text made from the present code and name counts as none, so the caller
    // leaves its fields untouched.
    if (!pick || pick->text.isEmpty() || pick->text == preset)
        return std::nullopt;
    return CadastralFromPick(pick->text);
}

std::optional<PostcodePick> PickPostcode(Session& session, QWidget* parent) {
    TfCisPSC postcodes(session, parent);
    postcodes.PickMode = true;
    postcodes.FormShow();
    session.ui.runModal(postcodes);
    const auto& pick = postcodes.picked();
    // An empty text is turned away here, before PostcodeFromPick() takes it apart.
    if (!pick || pick->text.isEmpty())
        return std::nullopt;
    return PostcodeFromPick(pick->text);
}

KARMO_REGISTER_WINDOWS(Subsystem::Clients, [](SubsystemWindows& w) {
    w.add<clients::BreedPickRequest, QString>(clients::BreedList,
                                              [](CommandContext& c, const clients::BreedPickRequest& r) {
                                                  return PickBreed(c.session, c.parent, r.species);
                                              });
    w.add<Nothing, clients::PickedPostcode>(
        clients::PostcodeList,
        [](CommandContext& c, const Nothing&) -> std::optional<clients::PickedPostcode> {
            const auto pick = PickPostcode(c.session, c.parent);
            if (!pick)
                return std::nullopt;
            return clients::PickedPostcode{pick->postcode, pick->place};
        });
    w.add<clients::CadastralPickRequest, clients::PickedCadastralArea>(
        clients::CadastralList,
        [](CommandContext& c,
           const clients::CadastralPickRequest& r) -> std::optional<clients::PickedCadastralArea> {
            const auto pick = PickCadastralArea(c.session, c.parent, r.code, r.name);
            if (!pick)
                return std::nullopt;
            return clients::PickedCadastralArea{pick->code, pick->name, pick->region};
        });
});

QString PickCalendarDay(Session& session, QWidget* parent) {
    // The field is shared by the whole session, so it is cleared first to keep a value left by an
    // earlier use from applying to this calendar.
    session.CalendarCaller.clear();
    TfKalendar calendar(session, parent);
    return calendar.run();
}

}  // namespace karmo
