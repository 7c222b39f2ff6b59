/*
 * Holds the decisions of the pet-passport registration form apart from its widgets: settings kept
 * in the ini file, values preset from the patient card and the owner, the checks before sending,
 * and the prefix search of the pick lists. The functions keep no state between calls; the form
 * passes in its texts and acts on the returned positions, results and messages.
 */
#include "lab/passport_registration.h"

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/output/document_template.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"

namespace karmo {

std::optional<PetpasSettings> ReadPetpasSettings(const Paths& paths) {
    IniFile ini(paths.iniFile());
    // Tells a missing ini file from empty settings: the form leaves its fields alone in the first
    // case and overwrites them in the second.
    if (!ini.exists())
        return std::nullopt;
    // The registry has no host of its own to fall back on: without a setting the address stays empty
    // and the form asks for one before anything is sent.
    return PetpasSettings{ini.readString(QStringLiteral("settings"), QStringLiteral("PetpasServer")),
                          ini.readString(QStringLiteral("settings"), QStringLiteral("PetpasLogin"))};
}

void SavePetpasSettings(const Paths& paths, const PetpasSettings& settings) {
    IniFile ini(paths.iniFile());
    if (!ini.exists())
        return;
    ini.writeString(QStringLiteral("settings"), QStringLiteral("PetpasServer"), settings.server);
    ini.writeString(QStringLiteral("settings"), QStringLiteral("PetpasLogin"), settings.login);
}

PassportRequestFields PassportOwnerPreset(const tmajitel& o) {
    PassportRequestFields f;
    f.degreeFront = o.Title;
    f.firstName = o.FirstName;
    f.surname = o.Surname;
    f.street = o.Street + u' ' + o.HouseNo;
    f.postal = o.PostCode;
    f.town = o.Town;
    return f;
}

int PassportSpeciesOfCard(const QString& species) {
    // Depends on the order of PassportSpeciesNames. The form fills its box from the same list, so
    // a position found here is also the box's index. The match is exact, letter case included.
    const QStringList taken = PassportSpeciesNames().mid(0, 3);  // "pes", "kočka", "fretka"
    return int(taken.indexOf(species));
}

int PassportSexOfCard(const QString& sex) {
    return int(PassportSexNames().indexOf(sex));
}

// The first failure wins. Either a chip or a tattoo is enough, and a server address made only of
// spaces counts as missing.
PassportCheck CheckPassportRegistration(const PassportRequestFields& f, const QString& server) {
    if (f.sex < 0)
        return PassportCheck::NoSex;
    if (f.chip.isEmpty() && f.tattoo.isEmpty())
        return PassportCheck::NoIdentification;
    if (server.trimmed().isEmpty())
        return PassportCheck::NoServer;
    return PassportCheck::Ok;
}

QString PassportCheckMessage(PassportCheck check) {
    switch (check) {
        case PassportCheck::Ok:
            return {};
        case PassportCheck::NoSex:
            return tr("Vyberte odpovídající pohlaví zvířete.");
        case PassportCheck::NoIdentification:
            return tr("Alespoň jeden způsob identifikace zvířete musí být zadán - RFID nebo pomocí tetování");
        case PassportCheck::NoServer:
            return tr("Zadejte adresu serveru registru.");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can point out a new value without a message.
    return {};
}

// Both sides are upper-cased, so "pra" finds "Praha". When several entries fit, the lowest
// position is returned, and an empty prefix fits the first entry.
int PassportListPosition(const QStringList& values, const QString& prefix) {
    const QString wanted = UpperCaseCzech(prefix);
    for (int i = 0; i < values.size(); ++i)
        if (UpperCaseCzech(values[i]).startsWith(wanted))
            return i;
    return -1;
}

// Must compare the same way as PassportListPosition, or a row found by typing would at once clear
// the search that found it.
bool PassportSearchFits(const QString& value, const QString& search) {
    return UpperCaseCzech(value).startsWith(UpperCaseCzech(search));
}

bool PrintPassportApplication(Session& session, const QString& chipPosition, const QString& chipDate) {
    // The file name is appended directly, so the folder text has to end with its separator.
    // Position and date form one text, joined by a comma and a space.
    return FillDocumentTemplate(session, session.paths.templatesFolder() + QStringLiteral("ZadostPasu.rtf"),
                                chipPosition + QStringLiteral(", ") + chipDate);
}

}  // namespace karmo
