#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "certificates/older_certificate.h"

namespace karmo {

class Session;

// ---- The print of the type-0 certificate ---------------------------------------------------------
//
// The practice's RTF template of the first page ("VETERINÁRNÍ OSVĚDČENÍ A1.rtf") or of all pages
// ("VETERINÁRNÍ OSVĚDČENÍ A.rtf") in Sablony/ is filled with the certificate as the form shows it.
// Placeholders are matched exactly, case included ("<a1>" is a health check, "<A1>" an animal).
// Boxed values are written one character per tab stop: their characters with a TAB between them.

QString Certificate0TemplateName(bool allPages);

// The placeholders with their values as RTF text, in the order they are filled: every value
// escaped for RTF in the template's code page, the TABs of the boxed values kept.
QList<QPair<QString, QString>> Certificate0TemplateValues(const OlderCertificate& certificate);

// Fills the template of the range, writes temp/sestava.rtf and opens it. A missing template shows
// "Soubor šablony nenalezen!" and writes nothing. Nothing is saved.
bool PrintCertificate0(Session& session, const OlderCertificate& certificate, bool allPages);

}  // namespace karmo
