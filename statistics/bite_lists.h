#pragma once

#include <QCoreApplication>
#include <QString>

#include "core/db/database.h"

// The bite incidents of a period for the authorities: the spreadsheet list of the protocols, the
// notification filled from its workbook template and the list of rabies examinations with the
// counts of every examination up to the end of the period. The bite-protocol list runs the first
// and the last by their menu items' names.
namespace karmo {

class Session;
struct CommandContext;
struct ListPeriod;

struct BiteListTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::BiteListTexts)
};

// The protocols of the period with their owner and animal, by date, then by the owner's name.
Sql BiteListStatement(const ListPeriod& period);
// The protocols of the period with their animal, by date.
Sql BiteNotificationStatement(const ListPeriod& period);
// The protocols of the period with their animal and owner, by date.
Sql BiteExaminationStatement(const ListPeriod& period);
// The number of examinations and of animals examined, from the first protocol ever recorded up to
// the end of the period.
Sql BiteExaminationCountStatement(const ListPeriod& period);

// "Seznam pokousaných" > "XLS soubor".
bool ExportBiteList(Session& session, const ListPeriod& period);
// The notification's workbook template, Sablony/HL_Pokousani.xls (given to the home folder when
// missing there).
QString BiteNotificationTemplatePath(const Session& session);
// Whether the template can be read; otherwise shows "Soubor šablony hlášenky <path> nenalezen!".
bool BiteNotificationTemplateReady(Session& session);
// "Hlášenka": the first sheet of the template with the user, the practice's registration number,
// the period and the protocols of the period filled in, written as temp/sestava.xlsx (the
// template stays as it is), announced and opened.
bool ExportBiteNotification(Session& session, const ListPeriod& period);
// "Seznam vyšetření": the examinations of the period and the counts up to its end.
bool ExportBiteExaminations(Session& session, const ListPeriod& period);

void PokousaniExcelClick(CommandContext& c);
void PokousaniHlasClick(CommandContext& c);
void PokousaniSeznamClick(CommandContext& c);

}  // namespace karmo
