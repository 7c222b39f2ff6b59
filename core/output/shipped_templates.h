#pragma once

#include <QString>
#include <QStringList>

namespace karmo {

// The templates the program ships with, as paths relative to the home folder's Sablony/: the
// practice's prescription, the rabies-antibody request, the admission form of a boarding stay,
// the cost estimate and its contract, the X-ray exposure protocol, the label sheet, the
// confirmations of an advance received and returned, a table of measured values and the image
// list's label sheet, the two pages of the veterinary certificate, the texts of the vaccination
// invitations (the letter's and the card's body, the note under them and the e-mail's appendix),
// the first and second payment reminders, the two registration cards of a chipped animal, the
// application for a pet passport and the notification of bite incidents. Each is a small, complete
// template the practice may replace.
QStringList ShippedTemplateNames();

// The label sheet read when Karmo.ini names none ([settings] Stitky blank or missing).
inline constexpr const char* kShippedLabelTemplate = "Stitky.rtf";

// The table of measured values a home folder without any value template (Sablony/*.xls) gets.
inline constexpr const char* kShippedValueTemplate = "Teplota.xls";

// When `path` is one of the shipped templates inside `templatesFolder` and the file is missing,
// writes the shipped template there (the folders are created). A file that exists is never
// touched, so a template the practice replaced stays. False only when the copy failed.
//
// A home folder is wherever the practice puts it (--home, KARMO_HOME, the program's folder), so
// no set-up script sees every one: the program itself gives a home folder a template the first
// time a command reads it, and the command works on a new practice's first day.
bool ProvideShippedTemplate(const QString& templatesFolder, const QString& path);

}  // namespace karmo
