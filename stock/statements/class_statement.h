#pragma once

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

namespace karmo {

class Session;

// "Výkaz skupiny skl.položek": the consumption of a period by stock class, from the drug and
// material lines of all visits (billed or not) and the sales-slip lines of every store. A line
// whose card had no class, or a class no longer registered, counts in no class.

// The statement's lines, head to closing lines; `progress` is given the percentage of classes done
// after each class. Nothing when a statement failed (reported).
std::optional<QStringList> ClassStatementLines(Session& session, const QDate& from, const QDate& to,
                                               const std::function<void(int)>& progress = {});

// Writes temp/sestava.txt, announces and opens it. When a statement failed, the file keeps the
// head and the closing lines and is neither announced nor opened. The gauge shows the progress
// while it runs (`gauge` with -1 hides it).
bool WriteClassStatement(Session& session, const QDate& from, const QDate& to, const std::function<void(int)>& gauge);

}  // namespace karmo
