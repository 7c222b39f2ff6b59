#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"

// The lists of the animal register: the issued rabies tags, the passports issued and the animals
// chipped in a period, the deaths and euthanasias of a period (text files) and the cases that carry
// an identifier (a spreadsheet).
namespace karmo {

class Session;
struct CommandContext;
struct ListPeriod;

struct RegistryListTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::RegistryListTexts)
};

// Every animal with a rabies tag, living or not, by tag.
Sql RabiesTagListStatement();
// The animals whose passport was issued in the period, by issue date.
Sql PassportListStatement(const ListPeriod& period);
// The animals chipped in the period, by chipping date.
Sql ChippedListStatement(const ListPeriod& period);
// Every visit of the period judged exitus or euthanasia, with its case, owner and animal, by date.
Sql DeathListStatement(const ListPeriod& period);
// The cases opened in the period that carry an identifier, by opening date and identifier.
Sql IdentCaseListStatement(const ListPeriod& period);

// The lines of each text list, head and closing lines included; nullopt when the statement failed
// (reported).
std::optional<QStringList> RabiesTagListLines(Session& session);
std::optional<QStringList> PassportListLines(Session& session, const ListPeriod& period);
std::optional<QStringList> ChippedListLines(Session& session, const ListPeriod& period);
std::optional<QStringList> DeathListLines(Session& session, const ListPeriod& period);

// Each writes temp/sestava.txt and opens it without a message; false when the statement failed or
// the file could not be written (nothing opened).
bool ExportRabiesTagList(Session& session);
bool ExportPassportList(Session& session, const ListPeriod& period);
bool ExportChippedList(Session& session, const ListPeriod& period);
bool ExportDeathList(Session& session, const ListPeriod& period);
// "Seznam případů dle identifikátorů": the spreadsheet, announced and opened.
bool ExportIdentCaseList(Session& session, const ListPeriod& period);

// The menu handlers of the register menu: each checks its right, asks for the period where the
// list has one and writes its file.
void SeznamLysetekClick(CommandContext& c);
void SeznamPasuClick(CommandContext& c);
void SeznamRfidClick(CommandContext& c);
void SeznamExituClick(CommandContext& c);
void SeznamIdentuClick(CommandContext& c);

}  // namespace karmo
