#pragma once

// What other parts of the program call of the clients' logic. No widget header here; everything
// else in this folder is private to it.

#include <QString>
#include <optional>

class QWidget;

namespace karmo {

class Session;

// True when the lower-cased species marks a herd.
bool IsHerdSpecies(const QString& species);

// Shows the description of the current patient's herd to pick one animal from it: the picked
// animal's text (number 10, identification 20, description 20 characters); nothing when the list
// was closed without a pick.
std::optional<QString> PickHerdAnimalText(Session& session, QWidget* parent);

}  // namespace karmo
