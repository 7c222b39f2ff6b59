/*
 * Carries out the choices of the settings menus: switches stored in `config`, switches and copy
 * counts stored in Karmo.ini, and the label template. Two fixed tables tie menu items to a column
 * or to a bit number, so a simple switch needs a table row and no code of its own. A change runs
 * from the session's current value to the store and then back into the session. Every function
 * here that sets a session field does so after its write succeeded, so a failed write leaves the
 * session at its old value.
 */
#include "core/settings/option_toggles.h"

#include <QFileInfo>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

void reportIniFailure(Session& session, const IniFile& ini) {
    session.ui.message(Severity::Error, tr("Nastavení se nepodařilo uložit do souboru %1.").arg(ini.path()));
}

// Writes an integer key of [settings], creating a missing Karmo.ini; false (reported) when it
// failed.
bool writeSettingsKey(Session& session, const QString& key, int value) {
    IniFile ini(session.paths.iniFile());
    if (ini.writeInteger(QStringLiteral("settings"), key, value))
        return true;
    reportIniFailure(session, ini);
    return false;
}

// A macro, because `field` is pasted as a member path: Settings.AskCaseDate becomes
// s.Settings.AskCaseDate in both lambdas. The lambdas must capture nothing, or they would no
// longer convert to the plain function pointers of ColumnToggle.
#define KARMO_FLAG_TOGGLE(item, column, field)                          \
    ColumnToggle {                                                      \
        item, column, [](const Session& s) -> bool { return s.field; }, \
            [](Session& s, bool on) { s.field = on; }                   \
    }
// For integer fields: any value other than 0 reads as ticked, but ticking stores exactly 1. A
// field holding 2 therefore becomes 0 after one flip and 1 after the next.
#define KARMO_NUMBER_TOGGLE(item, column, field)                             \
    ColumnToggle {                                                           \
        item, column, [](const Session& s) -> bool { return s.field != 0; }, \
            [](Session& s, bool on) { s.field = on ? 1 : 0; }                \
    }

}  // namespace

// Built once, on the first call; later calls return the same vector, so references to its rows
// stay valid.
const std::vector<ColumnToggle>& ColumnToggles() {
    static const std::vector<ColumnToggle> toggles = [] {
        std::vector<ColumnToggle> t{
            KARMO_FLAG_TOGGLE("HromadneVybery", "multi", Settings.BulkPickEnabled),
            KARMO_FLAG_TOGGLE("DatumPripadu", "DatPripadu", Settings.AskCaseDate),
            KARMO_FLAG_TOGGLE("DatumNavstevy", "DatNavstevy", Settings.AskVisitDate),
            KARMO_FLAG_TOGGLE("AutorizaceNavstev", "Autorizace", Settings.VisitAuthorisation),
            KARMO_FLAG_TOGGLE("UcetNaKoruny", "NaKoruny", Settings.RoundBillToCrowns),
            KARMO_FLAG_TOGGLE("ProdejkySklad", "ProdSklad", Settings.SlipsFromSeparateStore),
            KARMO_FLAG_TOGGLE("UzivSklad", "SkladUser", Settings.StorePerUser),
            KARMO_FLAG_TOGGLE("SledovatPrichody", "SledujDoch", Settings.TrackAttendance),
            KARMO_NUMBER_TOGGLE("HnedUctovat", "HnedUcto", Settings.BillAtOnce),
            KARMO_NUMBER_TOGGLE("miVyzvaAmbHosp", "AmbHosp", Settings.AskCaseKind),
            KARMO_FLAG_TOGGLE("ZamekNavstevy", "PripadZamek", Settings.VisitLocksOn),
        };
        // Ticked, concurrent logins are allowed: the column holds the lock, 0.
        ColumnToggle concurrentLogins{"ZamekUzivatele", "UsersZamek",
                                      [](const Session& s) -> bool { return s.Settings.UsersLock == 0; },
                                      [](Session& s, bool on) { s.Settings.UsersLock = on ? 0 : 1; }};
        // Makes stored() agree with the two lambdas. With UsersLock at 1 the item is unticked; a
        // flip gives ticked = true, stored(true) = false, so 0 goes to the column and 0 to
        // UsersLock.
        concurrentLogins.inverse = true;
        t.push_back(concurrentLogins);
        return t;
    }();
    return toggles;
}

// The numbers are bit positions, not masks: 3 stands for the value 8 and 8 for the value 256.
const std::vector<BitToggle>& BitToggles() {
    static const std::vector<BitToggle> toggles{
        {"miNeuzavrenePripady", 3}, {"miLogPolozek", 6}, {"miSledovatTrias", 7}, {"miRazeni", 8}};
    return toggles;
}

bool FlipColumnOption(Session& session, const ColumnToggle& toggle) {
    // The new state is the opposite of what this session holds, not of what the column holds now.
    const bool ticked = !toggle.get(session);
    // The column comes from the fixed table above.
    const Sql update(QStringLiteral("UPDATE config SET %1 = :value").arg(QLatin1String(toggle.column)));
    if (!session.db.execute(Sql(update).bind("value", toggle.stored(ticked) ? 1 : 0)))
        return false;
    toggle.set(session, ticked);
    return true;
}

bool SetConfigBit(Session& session, int bit, bool on, const std::function<void()>& beforeApplied) {
    // Bit 3 gives 8. The session keeps its bits in 32 bits, so a position above 31 would be cut
    // off by the casts below.
    const qint64 value = qint64(1) << bit;
    // The database combines the bits itself, and a NULL column counts as 0. With 72 stored (bits 3
    // and 6), clearing bit 3 leaves 64.
    const Sql update(
        on ? QStringLiteral("UPDATE config SET binsets = BIN_OR(COALESCE(binsets, 0), :bit)")
           : QStringLiteral("UPDATE config SET binsets = BIN_AND(COALESCE(binsets, 0), BIN_NOT(:bit))"));
    if (!session.db.execute(Sql(update).bind("bit", value)))
        return false;
    // The callback still sees the old bits in the session; after a failed write it does not run.
    if (beforeApplied)
        beforeApplied();
    quint32& bits = session.Settings.ConfigBits;
    bits = on ? (bits | quint32(value)) : (bits & ~quint32(value));
    return true;
}

bool SetInvitationsBit(Session& session, bool on) {
    // -2 has every bit set except bit 0, so 7 becomes 6 and the higher bits stay.
    const Sql update(on ? QStringLiteral("UPDATE config SET pozvanky = BIN_OR(COALESCE(pozvanky, 0), 1)")
                        : QStringLiteral("UPDATE config SET pozvanky = BIN_AND(COALESCE(pozvanky, 0), -2)"));
    if (!session.db.execute(update))
        return false;
    int& invitations = session.Settings.Invitations;
    invitations = on ? (invitations | 1) : (invitations & ~1);
    return true;
}

bool SetIniSwitch(Session& session, const QString& key, bool& field, bool on) {
    if (!writeSettingsKey(session, key, on ? 1 : 0))
        return false;
    field = on;
    return true;
}

namespace {

// Stores the copy count; the session keeps the old one when Karmo.ini refused it.
void storeCopies(Session& session, int copies) {
    if (writeSettingsKey(session, QStringLiteral("kopie"), copies))
        session.Workstation.PrintCopies = copies;
}

}  // namespace

void AskDeliveryNoteCopies(Session& session) {
    int copies = session.Workstation.PrintCopies;
    // PrintCopies packs two counts into one number: 203 means 2 invoice copies and 3 delivery
    // notes. The remainder 3 is offered here; an answer of 5 gives 203 / 100 * 100 + 5 = 205.
    int value = copies % 100;
    if (AskInteger(session, tr("Počet kopíí DL"), tr("Zadejte nastavení počtu kopíí DL"), value) && value > 0)
        copies = copies / 100 * 100 + value;
    storeCopies(session, copies);
}

void AskInvoiceCopies(Session& session) {
    int copies = session.Workstation.PrintCopies;
    // The hundreds of the same number: 203 offers 2, and an answer of 4 gives 3 + 400 = 403.
    int value = copies / 100;
    if (AskInteger(session, tr("Počet kopíí faktur"), tr("Zadejte nastavení počtu kopíí faktur"), value) &&
        value > 0)
        copies = copies % 100 + value * 100;
    storeCopies(session, copies);
}

void ChooseLabelTemplate(Session& session) {
    IniFile ini(session.paths.iniFile());
    const QString preset = ini.readString(QStringLiteral("settings"), QStringLiteral("Stitky"));
    const auto chosen = session.ui.openFileName(
        tr("Šablona štítků"), session.paths.templatesFolder() + QStringLiteral("Stitky"),
        QFileInfo(preset).fileName(), tr("Soubory RTF (*.rtf);;Soubory DOC (*.doc);;Všechny soubory (*)"));
    if (!chosen)
        return;
    // The folder is dropped and the name alone stored; the next call offers that name again in the
    // templates' folder.
    if (!ini.writeString(QStringLiteral("settings"), QStringLiteral("Stitky"), QFileInfo(*chosen).fileName()))
        reportIniFailure(session, ini);
}

}  // namespace karmo
