#pragma once

#include <QCoreApplication>

namespace karmo {

class Session;
struct CommandContext;

struct SqlConsoleTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::SqlConsoleTexts)
};

// The console is for users with the accounting right (8) or the settings right (16); whether it
// may change data is the console's own decision (the settings right).
bool MayOpenSqlConsole(const Session& session);
// "Generátor sestav": the console (TfDBGrid) with an empty command, for as long as the user keeps it.
void GeneratorClick(CommandContext& c);

}  // namespace karmo
