#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

// The documents of the prints menu for the owner and animal selected in the card index: the
// prescription of one drug and the request for a pet passport, each filled into its template of
// Sablony/ and opened.
namespace karmo {

class Session;
struct CommandContext;

struct AnimalDocumentTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::AnimalDocumentTexts)
};

// The extension of the filled templates when it names a document; otherwise nothing, after the
// message "Nepodporovaná přípona šablon: " + the extension. A filled copy is opened with its
// program, so an extension that would run it is refused.
std::optional<QString> DocumentTemplateExtension(Session& session);

// The prescription of `drug` (empty: none picked) in `count` packages on Sablony/Recept.<extension>:
// line 1 filled from the selected owner and animal and the user, the other lines emptied, written
// to temp/Recept.<extension> and opened without a message. A missing template only shows its
// message.
bool WritePrescription(Session& session, const QString& drug, int count);
// "Recept": the drug picked from the drug code list and its count, or, with no drug picked and the
// user's consent, an empty prescription.
void ReceptClick(CommandContext& c);

// The pet-passport request, Sablony/ZadostPasu.<extension> filled with today's date as its free
// text, written to temp/sestava.<extension> and opened.
bool WritePassportRequest(Session& session);
// "Žádost o vydání PET pasu".
void ZadostPasuClick(CommandContext& c);

}  // namespace karmo
