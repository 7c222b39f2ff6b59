#pragma once

#include <QString>
#include <functional>

namespace karmo {

// A list read whole must stay small: past this many rows a list over a table that grows with the
// practice has to page by a key instead (the first screen of a practice's owner or animal list must
// not wait for every row).
inline constexpr qsizetype kUnkeyedListLimit = 5000;

// Called by every list that reads its statement whole, with the rows it read. Past the limit it
// writes a warning naming the list and tells the handler (the test runs fail on it).
void CheckWholeListSize(const QString& list, qsizetype rows);

// What else happens when a list read whole is too large; none in the program. Returns the previous
// handler.
using WholeListHandler = std::function<void(const QString& list, qsizetype rows)>;
WholeListHandler SetWholeListHandler(WholeListHandler handler);

}  // namespace karmo
