#pragma once

#include <QStringList>
#include <optional>

// "Kalkulace tržby": the statement of the logged-in user over the whole database. How much cash he
// still has to hand over to the cash book, his last hand-overs, his visits not billed yet, his
// documents still owed, and the billed services removed from visits later with what the visits
// carry now.
namespace karmo {

class Session;

// The lines of the statement; nothing after a failed statement (reported).
std::optional<QStringList> UserTakingsLines(Session& session);

// Writes the statement to temp/sestava.txt, announces and opens it. False when nothing was
// written.
bool WriteUserTakings(Session& session);

}  // namespace karmo
