#pragma once

#include <QList>
#include <QString>
#include <optional>

// The practice's result templates (`typ_vysledku`): a named examination with a prepared result
// text, which the result dialog copies into a new result when its name is chosen. A template is
// found by its name, compared exactly (letter case counts); its text has CR LF line ends.
namespace karmo {

class Session;

struct ResultTemplate {
    QString typ;
    QString sablona;  // CR LF line ends
};

// The templates in the order of their names; nullopt when the statement failed (reported).
std::optional<QList<ResultTemplate>> ReadResultTemplates(Session& session);

// The name a typed answer gives: without its leading blanks, cut to 25 characters.
QString ResultTemplateName(const QString& typed);
// "Vyšetření <name> už existuje." CR LF "Zadejte jiný název!"
QString ResultTemplateExistsText(const QString& name);

enum class TemplateChange {
    Done,
    Exists,   // a template of that name exists (in the list shown, or saved meanwhile elsewhere)
    Missing,  // the template was deleted meanwhile
    Failed,   // a statement failed (reported)
};
// Adds an empty template of that name (already cut) unless `shown` or the table has it.
TemplateChange AddResultTemplate(Session& session, const QString& name, const QList<ResultTemplate>& shown);
// Writes the template's text (editor lines are stored with CR LF).
TemplateChange SaveResultTemplateText(Session& session, const QString& typ, const QString& text);
// Removes the template of exactly that name.
TemplateChange DeleteResultTemplate(Session& session, const QString& typ);

// Whether the user may change the templates (the code-list right).
bool MayMaintainResultTemplates(const Session& session);

}  // namespace karmo
