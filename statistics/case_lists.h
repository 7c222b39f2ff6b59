#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"

// The cases opened in a period, as a text file and as a spreadsheet, and the journal of visit
// items corrected or cancelled after they had been booked.
namespace karmo {

class Session;
struct CommandContext;
struct ListPeriod;

struct CaseListTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::CaseListTexts)
};

// Every case opened in the period with its owner and animal, by identifier (cases without one
// first), then by opening date.
Sql CaseListStatement(const ListPeriod& period);
// Every journal entry of the period whose user, owner, animal and case still exist, by time.
Sql ItemLogStatement(const ListPeriod& period);

// The lines of the case list's text file, head included; nullopt when the statement failed
// (reported).
std::optional<QStringList> CaseListTextLines(Session& session, const ListPeriod& period);
// "Seznam případů" > "textový soubor": temp/sestava.txt, opened without a message.
bool ExportCaseListText(Session& session, const ListPeriod& period);
// "Seznam případů" > "XLS soubor": the spreadsheet, landscape.
bool ExportCaseListSpreadsheet(Session& session, const ListPeriod& period);
// "Seznam oprav položek": the journal of corrected and cancelled items as a spreadsheet.
bool ExportItemLog(Session& session, const ListPeriod& period);

// The menu handlers: each checks its right, asks for the period and writes its file.
void PripadyTextClick(CommandContext& c);
void PripadyExcelClick(CommandContext& c);
void LogyPolozekClick(CommandContext& c);

}  // namespace karmo
