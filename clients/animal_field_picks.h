#pragma once

#include <QString>
#include <optional>

#include "clients/new_patient.h"

class QWidget;

namespace karmo {

class Session;

// The pickers behind the buttons of an animal's fields, shared by the new-patient card and the
// patient card (and, as typed windows, by other windows). Each shows its list modally.

// The breed picked from the breeds of `species`; none when nothing was picked.
std::optional<QString> PickBreed(Session& session, QWidget* parent, const QString& species);
// The cadastral area picked, the list opened on the one of `code` and `name`; none when nothing
// or the same area was picked.
std::optional<CadastralPick> PickCadastralArea(Session& session, QWidget* parent, const QString& code,
                                               const QString& name);
// The postcode picked; none when nothing was picked.
std::optional<PostcodePick> PickPostcode(Session& session, QWidget* parent);
// The day picked in the calendar, "dd.mm.yyyy"; empty when none was.
QString PickCalendarDay(Session& session, QWidget* parent);

}  // namespace karmo
