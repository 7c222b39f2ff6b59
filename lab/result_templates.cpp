/*
 * Reads and changes the rows of `typ_vysledku`, one statement per call, keeping no state between
 * calls. The reader gives nullopt on failure, while the three writers answer with a
 * TemplateChange, so that the form can tell a failed statement from a name already taken or a row
 * that is gone. A typed name goes through ResultTemplateName before AddResultTemplate compares and
 * stores it; a text goes through StoredLines when it is saved.
 */
#include "lab/result_templates.h"

#include <QCoreApplication>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/users/rights_check.h"
#include "lab/text_records.h"

namespace karmo {

std::optional<QList<ResultTemplate>> ReadResultTemplates(Session& session) {
    const auto rows = session.db.select(Sql("SELECT typ, sablona FROM typ_vysledku ORDER BY typ"));
    if (!rows)
        return std::nullopt;
    QList<ResultTemplate> templates;
    for (const Row& row : *rows)
        templates.append({row.value("typ").toString(), row.value("sablona").toString()});
    return templates;
}

QString ResultTemplateName(const QString& typed) {
    qsizetype start = 0;
    while (start < typed.size() && typed[start] == u' ')
        ++start;
    // Input of blanks only leaves start at the size, and mid then gives an empty name, which the
    // form takes as no name. Blanks after the name are kept and count towards the 25.
    return typed.mid(start, 25);
}

QString ResultTemplateExistsText(const QString& name) {
    return QCoreApplication::translate("karmo::TfLabSablony", "Vyšetření %1 už existuje.").arg(name) +
           QStringLiteral("\r\n") + QCoreApplication::translate("karmo::TfLabSablony", "Zadejte jiný název!");
}

TemplateChange AddResultTemplate(Session& session, const QString& name, const QList<ResultTemplate>& shown) {
    for (const ResultTemplate& t : shown)
        if (t.typ == name)
            return TemplateChange::Exists;
    // Another workstation may have added the name since the list was read: the key refuses it.
    const Database::Expecting duplicate(session.db, SqlFailure::DuplicateKey);
    const auto added = session.db.execute(
        Sql("INSERT INTO typ_vysledku (typ, sablona) VALUES (:typ, '')").bind("typ", name));
    if (added)
        return TemplateChange::Done;
    // Only the duplicate key means a taken name; every other failure must stay Failed.
    return session.db.lastFailure() == SqlFailure::DuplicateKey ? TemplateChange::Exists
                                                                : TemplateChange::Failed;
}

TemplateChange SaveResultTemplateText(Session& session, const QString& typ, const QString& text) {
    const auto changed = session.db.execute(Sql("UPDATE typ_vysledku SET sablona = :sablona WHERE typ = :typ")
                                                .bind("sablona", StoredLines(text))
                                                .bind("typ", typ));
    if (!changed)
        return TemplateChange::Failed;
    // The statement succeeds even when no row has the name, so the row count alone shows a
    // vanished template.
    return *changed == 0 ? TemplateChange::Missing : TemplateChange::Done;
}

TemplateChange DeleteResultTemplate(Session& session, const QString& typ) {
    const auto deleted =
        session.db.execute(Sql("DELETE FROM typ_vysledku WHERE typ = :typ").bind("typ", typ));
    if (!deleted)
        return TemplateChange::Failed;
    return *deleted == 0 ? TemplateChange::Missing : TemplateChange::Done;
}

bool MayMaintainResultTemplates(const Session& session) {
    return HasRight(session, 1);
}

}  // namespace karmo
