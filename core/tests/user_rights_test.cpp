/*
 * Checks which menu items and buttons a user may use, given a RightsContext of login state, rights
 * bits and program options. Most tests build the context by hand with the small helpers below and
 * ask UserRightsAccess about one item name, or ApplyUserRights about a list of names. An answer
 * has two parts, enabled and visible, and the tables cover them separately. The last test fills a
 * Session and checks that RightsContext::of carries its fields over.
 */
#include <gtest/gtest.h>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/users/user_rights.h"
#include "testing/fixed_clock.h"
#include "testing/scripted_interaction.h"

namespace karmo {
namespace {

// A logged-in user with the given bits and the program options left at their defaults; user(0) is
// thus somebody logged in without a single right, not the same as nobody.
RightsContext user(int rights) {
    RightsContext c;
    c.loggedIn = true;
    c.rights = rights;
    return c;
}

// Sets both marks of the read-only account, the special rights value and the flag. The tests below
// also use each mark alone, since either one is enough to deny rights.
RightsContext readOnlyUser() {
    RightsContext c = user(kReadOnlyRights);
    c.readOnly = true;
    return c;
}

// Takes the context by value and returns the changed copy, so shared contexts such as none and
// admin stay as they are while the table of cases is built.
template <typename Change>
RightsContext with(RightsContext c, Change change) {
    change(c);
    return c;
}

TEST(UserRights, MaskNeedsEveryBitAndTheReadOnlyAccountHoldsNothing) {
    // An empty mask asks for no particular right, only for a logged-in user who is not read-only.
    // That is why user(0) passes here while readOnlyUser() and the default context below fail.
    EXPECT_TRUE(user(0).has(0));
    EXPECT_TRUE(user(RightTreat | RightLogbook).has(RightTreat | RightLogbook));
    // Holding one of two requested bits is not enough; has() wants the whole mask.
    EXPECT_FALSE(user(RightTreat).has(RightTreat | RightLogbook));
    EXPECT_FALSE(readOnlyUser().has(0));
    EXPECT_FALSE(user(kReadOnlyRights).has(RightTreat));  // -1 has every bit set, yet grants nothing
    RightsContext nobody;
    EXPECT_FALSE(nobody.has(0));
}

TEST(UserRights, ReadOnlyAccountReachesOnlyTheBasicListsAndHelp) {
    // Names that stay enabled for the read-only account although has(0) is false for it, so they
    // cannot depend on that check alone.
    const QStringList usable{"mProgram",           "mRegistrace",    "mHelp",
                             "Oprogramu",          "ZmenaUzivatele", "Konec",
                             "SeznamMaP",          "SeznamPaM",      "VyhledaniPacienta",
                             "VyhledaniPacienta1", "Obsah",          "Metodika"};
    const QStringList refused{"SeznamNavstev", "VyhledaniPacienta2", "RefreshKaret", "mTisky", "mUcetnictvi",
                              "Sklad0", "Jazyk", "mNovy", "pNovy", "ObjednavkyButton", "PopupMenu3",
                              "PopupMenu4", "NovyPripBtn", "PopupMenu1",
                              // options alone do not open anything to this account
                              "miVazeni", "mSluzby", "miUbytovani", "AktualniSklad", "ZmenaSkladu"};
    // Switches on options that open items to an ordinary user, such as admissionMode for miVazeni
    // and boardingServices for mSluzby. They are in the refused list, so the read-only state must
    // win over the options.
    const RightsContext c = with(readOnlyUser(), [](RightsContext& c) {
        c.admissionMode = true;
        c.boardingServices = true;
        c.institutionMode = 1;
        c.networkDatabase = true;
    });
    // SeznamLysetek is asked for in the same call but is in neither list, because its check
    // concerns visibility. It is hidden here, while the visibility test below shows it to a user
    // with rights 0 and no institution mode.
    const auto states = ApplyUserRights(c, usable + refused + QStringList{"SeznamLysetek"});
    for (const QString& name : usable)
        EXPECT_TRUE(states[name].enabled) << name.toStdString();
    for (const QString& name : refused)
        EXPECT_FALSE(states[name].enabled) << name.toStdString();
    EXPECT_EQ(states["SeznamLysetek"].visible, false);
}

TEST(UserRights, EnablingFollowsRightsAndOptions) {
    const RightsContext none = user(0);
    // 1 << 26 minus 1 sets bits 0 to 25, so this user holds all the rights as ordinary bits,
    // unlike -1, which marks the read-only account.
    const RightsContext admin = user((1 << 26) - 1);
    // Both helpers work on a copy, so the same starting context can be used with and without the
    // option.
    auto inInstitution = [](RightsContext c) {
        c.institutionMode = 1;
        return c;
    };
    auto onNetwork = [](RightsContext c) {
        c.networkDatabase = true;
        return c;
    };
    // Rows often come in pairs that differ in one thing. Priplatky needs settings and accounting
    // together, while either shop or billing opens CisloProdejky. A menu can be open although one
    // of its items is not: the stock order right enables mSklad but not SkladoveKarty. The admin
    // rows show that rights do not replace options: mLAN stays closed on a local database, and
    // ZmenaSkladu closes once stores are set per user.
    struct Case {
        const char* what;
        RightsContext context;
        const char* name;
        bool enabled;
    } cases[] = {
        {"settings only", user(RightSettings), "mNastaveni", true},
        {"settings only", user(RightSettings), "GlobalniNastaveni", true},
        {"settings only", user(RightSettings), "Priplatky", false},
        {"settings and accounting", user(RightSettings | RightAccounting), "Priplatky", true},
        {"settings only", user(RightSettings), "FormatCislaUctenky", true},
        {"settings in an institution", inInstitution(user(RightSettings)), "FormatCislaUctenky", false},
        {"authorisation set-up", user(RightAuthorisationSetup), "mNastaveni", true},
        {"authorisation set-up", user(RightAuthorisationSetup), "AutorizaceNavstev", true},
        {"no right", none, "mNastaveni", false},
        {"recent documents", user(RightChangeRecentDocuments), "SeznamDokladu", true},
        {"no right", none, "SeznamDokladu", false},
        {"shop", user(RightShop), "CisloProdejky", true},
        {"billing", user(RightBilling), "CisloProdejky", true},
        {"billing", user(RightBilling), "PoklDokl", true},
        {"treat", user(RightTreat), "CisloProdejky", false},
        {"treat", user(RightTreat), "CisloRTG", true},
        {"accounting", user(RightAccounting), "mCiselnky", true},
        {"accounting", user(RightAccounting), "DruhyZvirat", false},
        {"code lists", user(RightCodeLists), "DruhyZvirat", true},
        {"no right", none, "mCiselnky", false},
        {"stock order", user(RightStockOrder), "mSklad", true},
        {"stock order", user(RightStockOrder), "Objednavka", true},
        {"stock order", user(RightStockOrder), "SkladoveKarty", false},
        {"accounting, non-payer", user(RightAccounting), "ZaznamyDPH", false},
        {"accounting, VAT payer",
         with(user(RightAccounting), [](RightsContext& c) { c.practiceVatPayer = true; }), "ZaznamyDPH",
         true},
        {"income calculation", user(RightIncomeCalculation), "miKalkulNTisk", true},
        {"income calculation", user(RightIncomeCalculation), "miKalkulNExcel", false},
        {"VAT calculation", user(RightVatCalculation), "KalkulaceDPH", true},
        {"cash calculation", user(RightCashCalculation), "PrijemHotovosti", true},
        {"backup", user(RightBackup), "mArchivace", true},
        {"backup, local database", user(RightBackup), "UmisteniDB", false},
        {"backup, network database", onNetwork(user(RightBackup)), "UmisteniDB", true},
        {"administrator, local database", admin, "mLAN", false},
        {"any user, network database", onNetwork(none), "mLAN", true},
        {"administrator", admin, "Jazyk", false},
        {"user in an institution", inInstitution(none), "Jazyk", true},
        {"no admission or ear numbers", admin, "miVazeni", false},
        {"admission", with(none, [](RightsContext& c) { c.admissionMode = true; }), "miVazeni", true},
        {"ear numbers", with(none, [](RightsContext& c) { c.earNumberMode = true; }), "miVazeni", true},
        {"boarding services", with(none, [](RightsContext& c) { c.boardingServices = true; }), "mSluzby",
         true},
        {"no boarding services", admin, "mSluzby", false},
        {"store per user", with(admin, [](RightsContext& c) { c.storePerUser = true; }), "AktualniSklad",
         false},
        {"store per user", with(admin, [](RightsContext& c) { c.storePerUser = true; }), "ZmenaSkladu",
         false},
        {"store per workstation", none, "ZmenaSkladu", true},
        {"may not treat", none, "NovyPripBtn", false},
        {"may not treat", none, "PopupMenu1", false},
        {"may not treat", none, "PopupMenu4", true},
        {"may treat", user(RightTreat), "KartaPripBtn", true},
        {"boarding services", with(none, [](RightsContext& c) { c.boardingServices = true; }), "miUbytovani",
         true},
        {"no boarding services", admin, "miUbytovani", false},
        {"never after a login", admin, "Reindexace", false},
        {"untouched item", none, "CiselnikPSC", true},
        {"untouched item", none, "Inventarizace", true},
    };
    // The description is printed along with the item name because many rows share the same
    // description.
    for (const Case& c : cases)
        EXPECT_EQ(UserRightsAccess(c.name, c.context).enabled, c.enabled) << c.what << ": " << c.name;
}

TEST(UserRights, VisibilityFollowsRightsAndOptions) {
    const RightsContext none = user(0);
    RightsContext institution = none;
    institution.institutionMode = 1;
    // Two conditions are combined for miLogyPolozek: the accounting right alone leaves it hidden,
    // and bit 6 of the configuration (value 64) makes it visible.
    RightsContext accountantTracking = user(RightAccounting);
    accountantTracking.configBits = 1u << 6;

    // visible is optional, so comparing it with false asks for an item that is explicitly hidden;
    // a value left unset would not match.
    EXPECT_EQ(UserRightsAccess("SeznamvysledkuCKL", none).visible, false);
    EXPECT_EQ(UserRightsAccess("SeznamvysledkuCKL", institution).visible, true);
    EXPECT_EQ(UserRightsAccess("SeznamLysetek", none).visible, true);
    // Without the accounting right this item is both disabled and hidden, and with it both change
    // together, so the whole ItemAccess is compared at once.
    EXPECT_EQ(UserRightsAccess("KalkulaceUkonu", none), (ItemAccess{false, false}));
    EXPECT_EQ(UserRightsAccess("KalkulaceUkonu", user(RightAccounting)), (ItemAccess{true, true}));
    EXPECT_EQ(UserRightsAccess("miLogyPolozek", user(RightAccounting)).visible, false);
    EXPECT_EQ(UserRightsAccess("miLogyPolozek", accountantTracking).visible, true);
    EXPECT_EQ(UserRightsAccess("Konec", none).visible, std::nullopt);  // keeps its designed state
}

TEST(UserRights, BeforeALoginOnlyTheRecoveryCommandsAreEnabled) {
    // The default context is not logged in. The full rights set below must have no effect, because
    // the login state is decided before the bits are looked at.
    RightsContext nobody;
    nobody.rights = (1 << 26) - 1;  // left over from nobody: a login sets it
    nobody.networkDatabase = true;
    // Reindexace is enabled here, while the table above keeps it disabled even for an
    // administrator once he is logged in.
    for (const char* name : {"mProgram", "Oprogramu", "Reindexace", "Konec", "mLAN", "ZmenaDB", "ZmenaDB1",
                             "ZmenaDB2", "mHelp", "Obsah", "Metodika", "Inventarizace"})
        EXPECT_TRUE(UserRightsAccess(name, nobody).enabled) << name;
    // CiselnikPSC shows the difference a login makes: a logged-in user with rights 0 may use it,
    // but nobody may before a login, even with the full set of bits.
    for (const char* name : {"ZmenaUzivatele", "SeznamMaP", "RefreshKaret", "ConnectUsersLog", "mNastaveni",
                             "CiselnikPSC", "Pruvodci", "Servis", "Jazyk", "NovyPripBtn", "mNovy"})
        EXPECT_FALSE(UserRightsAccess(name, nobody).enabled) << name;
}

TEST(UserRights, ContextComesFromTheSession) {
    // Declared before the session that is built from them, so they are destroyed after it. The
    // database is not opened and the path need not exist, since only fields of the session are
    // used.
    Database db;
    testing::ScriptedInteraction ui;
    testing::FixedClock clock;
    Paths paths(QStringLiteral("/nonexistent"));
    Session session(db, ui, clock, paths);
    session.LoggedIn = true;
    session.CurrentUser.Rights = RightSettings;
    // Set together with a real right, so that the two contradict each other and the check below
    // shows which one decides.
    session.ReadOnlyUser = true;
    session.Settings.InstitutionMode = 1;
    // 64 is 1 << 6, the same bit that makes miLogyPolozek visible above.
    session.Settings.ConfigBits = 64;
    session.Settings.StorePerUser = true;
    session.CurrentUser.PracticeVatPayer = true;
    session.Workstation.NetworkDatabase = true;
    // Taken after the session is filled, because the context keeps its own values for the checks
    // that follow.
    const RightsContext c = RightsContext::of(session);
    EXPECT_TRUE(c.loggedIn);
    EXPECT_FALSE(c.has(RightSettings));  // the read-only flag wins over the bits
    EXPECT_EQ(c.institutionMode, 1);
    EXPECT_EQ(c.configBits, 64u);
    EXPECT_TRUE(c.storePerUser);
    EXPECT_TRUE(c.practiceVatPayer);
    EXPECT_TRUE(c.networkDatabase);
}

}  // namespace
}  // namespace karmo
