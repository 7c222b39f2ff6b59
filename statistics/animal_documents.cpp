/*
 * Turns two templates of the prints menu, the prescription and the passport request, into filled
 * copies. Both paths first put the configured template extension through DocumentTemplateExtension
 * and stop when it gives nothing. The prescription is then loaded, filled, saved and opened here,
 * each step running only if the one before succeeded, while the passport request hands its
 * template path and today's date to FillDocumentTemplate. The click handlers collect what the user
 * chooses; the writing functions need only the session and their arguments.
 */
#include "statistics/animal_documents.h"

#include <QDir>

#include "casecard/api.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/output/document_template.h"
#include "core/plugin/commands.h"
#include "core/plugin/windows.h"
#include "items/windows.h"

namespace karmo {

std::optional<QString> DocumentTemplateExtension(Session& session) {
    static const QStringList documents{QStringLiteral("rtf"), QStringLiteral("txt"),  QStringLiteral("odt"),
                                       QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("html")};
    const QString extension = GetTemplateExtension(session.paths);
    // The check ignores case, but the extension is returned as configured, because it becomes part
    // of the file name: "DOCX" passes and leads to "Recept.DOCX".
    if (documents.contains(extension.toLower()))
        return extension;
    session.ui.message(Severity::Warning, AnimalDocumentTexts::tr("Nepodporovaná přípona šablon: ") + extension);
    return std::nullopt;
}

bool WritePrescription(Session& session, const QString& drug, int count) {
    const std::optional<QString> extension = DocumentTemplateExtension(session);
    if (!extension)
        return false;
    const QString path = session.paths.templatesFolder() + QStringLiteral("Recept.") + *extension;
    auto form = DocumentTemplate::load(path, session.paths.templatesFolder(), *extension);
    if (!form) {
        session.ui.message(Severity::Information, AnimalDocumentTexts::tr("Soubor šablony receptu %1 nenalezen!")
                                                      .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // One line is handed over even when no drug was picked; it then carries an empty name and the
    // count 0.
    FillPrescriptionSlots(*form, session, {PrescriptionLine{drug, double(count), QString()}},
                          session.clock.now().date());
    const QString fileName = QStringLiteral("Recept.") + *extension;
    if (!form->save(session, fileName))
        return false;
    // The copy is opened from the temp folder under the name given to save, so both must use the
    // same fileName.
    ShellOpen(session, session.paths.tempFolder() + fileName);
    return true;
}

void ReceptClick(CommandContext& c) {
    Session& session = c.session;
    // A setting that would open the prescription with a program is refused before anything is asked.
    if (!DocumentTemplateExtension(session))
        return;
    QString drug;
    int count = 0;
    if (const auto picked = c.windows.open(items::DrugCodeList, c, Nothing{})) {
        drug = picked->name;
        // One package is the proposed count; declining the question ends the command before
        // anything is written.
        count = 1;
        if (!AskInteger(session, AnimalDocumentTexts::tr("Počet"), AnimalDocumentTexts::tr("Zadejte počet"), count))
            return;
    } else {
        const QString question = AnimalDocumentTexts::tr("Nebyl vybrán žádný lék pro předpis.") +
                                 QStringLiteral("\r\n") +
                                 AnimalDocumentTexts::tr("Chcete pokračovat v sestavování receptu?");
        if (session.ui.ask(question, {Answer::Yes, Answer::No}) != Answer::Yes)
            return;
    }
    WritePrescription(session, drug, count);
}

bool WritePassportRequest(Session& session) {
    const std::optional<QString> extension = DocumentTemplateExtension(session);
    if (!extension)
        return false;
    const QString path = session.paths.templatesFolder() + QStringLiteral("ZadostPasu.") + *extension;
    return FillDocumentTemplate(session, path, session.clock.now().date().toString(QStringLiteral("dd.MM.yyyy")));
}

void ZadostPasuClick(CommandContext& c) {
    WritePassportRequest(c.session);
}

KARMO_REGISTER_COMMANDS(Subsystem::Statistics, [](SubsystemCommands& r) {
    r.add("Recept", ReceptClick);
    r.add("ZadostPasu", ZadostPasuClick);
});

}  // namespace karmo
