/*
 * Decides which menu items and controls are enabled or visible for the current login.
 * RightsContext::of copies the needed values out of the session, and UserRightsAccess looks a name
 * up in a fixed table of rules and evaluates its condition against that copy. ApplyUserRights does
 * the same for a list of names and returns the states; no widget is touched here, so the caller
 * has to apply them. Before login a separate short list of recovery items replaces the enabled
 * result of the table.
 */
#include "core/users/user_rights.h"

#include <functional>
#include <vector>

#include "core/base/session.h"
#include "core/users/rights_check.h"

namespace karmo {

namespace {

using Condition = std::function<bool(const RightsContext&)>;

// Tells which field of ItemAccess the rule's result goes to; the other field keeps its default.
enum class Sets { Enabled, Visible, EnabledAndVisible };

// The condition gets the context on each query, so one table serves every login and change of
// settings.
struct Rule {
    Sets sets;
    Condition condition;
};

// The mask goes to has() as a whole, so a mask of several bits is judged in one call, not bit by
// bit as in anyOf.
Condition right(int mask) {
    return [mask](const RightsContext& c) { return c.has(mask); };
}
Condition anyOf(std::initializer_list<int> masks) {
    // The masks are copied because the array behind an initializer_list does not outlive the call,
    // while the returned condition lives as long as the table. An empty list would never grant.
    std::vector<int> list(masks);
    return [list](const RightsContext& c) {
        for (int mask : list)
            if (c.has(mask))
                return true;
        return false;
    };
}

// The table of the enabling: which condition governs which item or control.
const QHash<QString, Rule>& rules() {
    // Built on the first call and kept for the life of the program. The lambda is called on the
    // spot, so the finished table can be const.
    static const QHash<QString, Rule> table = [] {
        QHash<QString, Rule> t;
        // Every name gets its own copy of the condition. QHash::insert replaces an existing key,
        // so a name listed in two calls would follow just the later rule.
        auto add = [&t](const QStringList& names, Condition condition, Sets sets = Sets::Enabled) {
            for (const QString& name : names)
                t.insert(name, Rule{sets, condition});
        };
        // This asks for nothing but a login, so a read-only account passes too, whereas has()
        // turns such an account away.
        const Condition everyone = [](const RightsContext& c) { return c.loggedIn; };
        const Condition anyUser = [](const RightsContext& c) { return c.anyUser(); };

        add({"mProgram", "mRegistrace", "mHelp", "Oprogramu", "ZmenaUzivatele", "Konec", "SeznamMaP",
             "SeznamPaM", "VyhledaniPacienta", "VyhledaniPacienta1", "Obsah", "Metodika"},
            everyone);
        add({"SeznamNavstev",
             "Pokousani",
             "SeznamOsvedceni",
             "KnihaRTG",
             "SeznamObrazku",
             "SeznamVysledku",
             "AnalyzaDiagnoz",
             "SeznamPasu",
             "miSeznamRFID",
             "SeznamExitu",
             "miHospSeznam",
             "miSeznamIdentu",
             "RegistrMajitelu",
             "ZmenaMajitele",
             "VyhledaniPacienta2",
             "VyhledaniPacienta3",
             "LokalizaceRFID",
             "VyhledaniPripadu",
             "Sklad0",
             "Sklad1",
             "Sklad2",
             "Sklad3",
             "SkladP",
             "mUcetnictvi",
             "Stvrzenka",
             "Upominka",
             "KalkulaceTrzby",
             "mTisky",
             "PozvankyNaVakcinaci",
             "SeznamPozvanek",
             "Neprisli",
             "SeznamPokousanych",
             "PokousaniTisk",
             "PokousaniExcel",
             "Recept",
             "Revers",
             "RegKarta",
             "ZadostPasu",
             "chovy_tisk",
             "chovy_text",
             "ChovyRTF",
             "RefreshKaret",
             "RefreshObjednavek",
             "RefreshObou",
             "ConnectUsersLog"},
            anyUser);
        // Governs visibility alone: while someone is logged in, the enabled state stays at its
        // default.
        add({"SeznamLysetek"}, anyUser, Sets::Visible);
        add({"Jazyk"}, [](const RightsContext& c) { return c.anyUser() && c.institutionMode == 1; });
        add(
            {"SeznamvysledkuCKL"},
            [](const RightsContext& c) { return c.anyUser() && c.institutionMode == 1; }, Sets::Visible);

        add({"DruhyZvirat", "CiselnikPlemen", "CiselnikPohlavi", "CiselnikUcelu", "CiselnikLaboratori",
             "CiselnikLeku", "CiselnikDiagnoz", "CiselnikVysledku", "CiselnikKreseb", "CiselnikKatastru",
             "CiselnikSmeru", "CiselnikUceluJizd", "CiselnikMagistraliter", "SeznamReferentu",
             "CiselnikUmisteni", "CiselnikMistPuvodu", "CiselnikDuvodu"},
            right(RightCodeLists));
        // Wider than the rule above: with the accounting right alone mCiselnky is enabled while
        // DruhyZvirat stays disabled.
        add({"mCiselnky"}, anyOf({RightCodeLists, RightAccounting}));

        add({"SkladoveKarty", "Dodavatele", "SeznamDodavek", "Dodavka", "StavZasob", "SkladStav",
             "SkladStav1", "SkladMinStav", "SkladExp", "SkladExp1", "Uzaverka", "Inventura", "Odpisy",
             "miPrevodka", "miPrevodkaIN", "SeznamPrevodu"},
            right(RightStock));
        // The right to order from stock opens these two names and nothing of the stock list above.
        add({"mSklad", "Objednavka"}, anyOf({RightStock, RightStockOrder}));

        add({"miStatistikaDG",
             "CiselnikUkonu",
             "CiselnikPZT",
             "PreddefUkony",
             "SeznamDodaku",
             "NeNavstevy",
             "PlatbyPrevodem",
             "PlatbyKartou",
             "PlatbyHotove",
             "Trzba",
             "TrzbaP",
             "KnihaNavstev",
             "DokladyMajitele",
             "DohledaniDokladu",
             "KalkulReferentu",
             "Pokladna",
             "SmazaneUkony",
             "miKalkulNExcel",
             "KalkulPrijmuProdejek",
             "KalkulHotovosti",
             "SeznamDluzniku",
             "Vakcinace",
             "CenikLeku",
             "CenikLekuTisk",
             "CenikLekuExcel",
             "CenikUkonu",
             "CenikUkonuTisk",
             "CenikUkonuExcel",
             "StatniZakazky",
             "SeznamChovu",
             "KalkulFarem",
             "UkonyFarmy",
             "Statistiky",
             "miVykazLeku",
             "VykazLeku",
             "SpotrebaLeku",
             "VykazLeku1",
             "miVykazUkonu",
             "miVykazUkonu1",
             "VykazVakcinaci",
             "VykazVakcinaci1",
             "miProdaneLeky",
             "ProdanyLek",
             "ProdejeZeSkladu",
             "miKalkulNavstev",
             "HodnoceniKlientu",
             "VykazSkupinySkl",
             "miPrehledTrzeb"},
            right(RightAccounting));
        // Without the accounting right this item is hidden as well as disabled; the long list
        // above it is merely disabled.
        add({"KalkulaceUkonu"}, right(RightAccounting), Sets::EnabledAndVisible);
        // The owner popup's invoicing history and payment reminders.
        add({"PrehledFakturace", "PrvniVyzva", "DruhaVyzva"}, right(RightAccounting));
        // Both parts must hold: the accounting right of the user and the VAT flag of the practice.
        add({"ZaznamyDPH", "KontrolaDokladu"},
            [](const RightsContext& c) { return c.has(RightAccounting) && c.practiceVatPayer; });
        // Tests bit 6 of configBits: a value of 64 passes, 63 does not. The item is hidden, not
        // disabled, when the condition fails.
        add(
            {"miLogyPolozek"},
            [](const RightsContext& c) { return c.has(RightAccounting) && ((c.configBits >> 6) & 1u); },
            Sets::Visible);
        add({"miGenerator"}, anyOf({RightAccounting, RightSettings}));
        add({"SeznamDokladu"}, anyOf({RightAccounting, RightChangeRecentDocuments}));
        add({"KalkulPrijmuNavstev", "miKalkulNTisk"}, anyOf({RightAccounting, RightIncomeCalculation}));
        // One combined mask, unlike the anyOf rules around it: the answer comes from a single
        // RightsGrant call with both bits set.
        add({"Priplatky"}, right(RightAccounting | RightSettings));

        add({"RegistraUdaje",   "TypUctenky",     "LekZaznam",
             "RabataDPH",       "CenaPZTVakcin",  "FormatPozvanky",
             "DnyVolna",        "SablonaStitku",  "GlobalniNastaveni",
             "TiskPozvanky",    "HromadneVybery", "DatumPripadu",
             "DatumNavstevy",   "UcetNaKoruny",   "TiskTiraz",
             "ProdejkySklad",   "UzivSklad",      "SledovatPrichody",
             "HnedUctovat",     "miVyzvaAmbHosp", "miLogPolozek",
             "miSledovatTrias", "AutoRefresh",    "ZamekNavstevy",
             "VynulovatZamky",  "ZamekUzivatele", "SpoolDirectory",
             "ZmenaDB",         "Servis",         "ServisiSQL"},
            right(RightSettings));
        add({"FormatCislaUctenky"},
            [](const RightsContext& c) { return c.has(RightSettings) && c.institutionMode == 0; });
        add({"PoklDokl", "CisloFaktury", "CisloKartou", "CDodacihoListu"},
            anyOf({RightSettings, RightBilling}));
        add({"CisloProdejky"}, anyOf({RightSettings, RightShop, RightBilling}));
        add({"CisloRTG"}, anyOf({RightTreat, RightSettings}));
        // The broadest of the settings rules. A user with just the treating right gets mNastaveni
        // and CisloRTG, but none of the items that need RightSettings.
        add({"mNastaveni"}, anyOf({RightTreat, RightSettings, RightAuthorisationSetup}));
        add({"AutorizaceNavstev"}, anyOf({RightSettings, RightAuthorisationSetup}));
        add({"KnihaJizd"}, right(RightLogbook));
        add({"mArchivace", "ArchivaceDB", "ObnovaDB"}, right(RightBackup));
        add({"UmisteniDB"}, [](const RightsContext& c) { return c.has(RightBackup) && c.networkDatabase; });
        // Applies to a logged-in user. Before login mLAN is a recovery item and is enabled whether
        // or not the database is on a network.
        add({"mLAN"}, [](const RightsContext& c) { return c.anyUser() && c.networkDatabase; });
        add({"mProdejna", "Prodejka"}, right(RightShop));
        add({"Zalohy", "SFaktura"}, right(RightBilling));
        add({"PrijemHotovosti"}, right(RightCashCalculation));
        add({"KalkulaceDPH"}, right(RightVatCalculation));

        // These depend on an option alone; a read-only account still gets none of them, so that it
        // reaches only the basic lists of the card index.
        add({"miVazeni"},
            [](const RightsContext& c) { return c.anyUser() && (c.admissionMode || c.earNumberMode); });
        // The boarding windows: the services menu and the list of the animals boarded now.
        add({"mSluzby", "miUbytovani"},
            [](const RightsContext& c) { return c.anyUser() && c.boardingServices; });
        // Switching the store by hand makes sense only while the store is not bound to the user,
        // hence the negated option.
        add({"AktualniSklad", "ZmenaSkladu"},
            [](const RightsContext& c) { return c.anyUser() && !c.storePerUser; });

        // The names of this rule and the next are the ones RightsControlledControls returns; a
        // control added here belongs in that list too.
        add({"mNovy", "pNovy", "ObjednavkyButton", "PopupMenu3", "PopupMenu4"}, anyUser);
        add({"NovyPripBtn", "NavstevaBtn", "KartaPripBtn", "NovaStZakBtn", "PopupMenu1"}, right(RightTreat));
        // Never granted to a logged-in user. As it is also a recovery item, it can be used before
        // login and at no other time.
        add({"Reindexace"}, [](const RightsContext&) { return false; });
        return t;
    }();
    return table;
}

// What may be used before anyone is logged in: enough to reach another database or repair this one.
bool isRecoveryItem(const QString& name) {
    // ZmenaDB1, ZmenaDB2, Inventarizace and HelpBtn have no rule in the table, so this list
    // matters to them before login only. Names are compared exactly, including case.
    static const QStringList items{"mProgram", "Oprogramu",     "Reindexace", "Konec", "mLAN",
                                   "ZmenaDB",  "ZmenaDB1",      "ZmenaDB2",   "mHelp", "Obsah",
                                   "Metodika", "Inventarizace", "HelpBtn"};
    return items.contains(name);
}

}  // namespace

// Takes a snapshot: after a login, a user switch or a change of settings a new context is needed,
// as an old one keeps answering with the former values.
RightsContext RightsContext::of(const Session& session) {
    RightsContext c;
    c.loggedIn = session.LoggedIn;
    c.rights = session.CurrentUser.Rights;
    // Either sign is enough, the session's own flag or the special rights value, so a session can
    // be read-only even for a user with full rights.
    c.readOnly = session.ReadOnlyUser || session.CurrentUser.Rights == kReadOnlyRights;
    c.institutionMode = session.Settings.InstitutionMode;
    c.practiceVatPayer = session.CurrentUser.PracticeVatPayer;
    c.configBits = session.Settings.ConfigBits;
    c.networkDatabase = session.Workstation.NetworkDatabase;
    c.admissionMode = session.Settings.AdmissionMode;
    c.earNumberMode = session.Settings.EarNumberMode;
    c.boardingServices = session.Settings.BoardingServices;
    c.storePerUser = session.Settings.StorePerUser;
    return c;
}

// The first two tests come before the rights number, so bits left in it grant nothing without a
// login or to a read-only account.
bool RightsContext::has(int mask) const {
    return loggedIn && !readOnly && RightsGrant(rights, mask);
}

ItemAccess UserRightsAccess(const QString& name, const RightsContext& context) {
    ItemAccess access;
    // A name without a rule is not refused: after login it keeps the defaults of ItemAccess. A
    // misspelt name therefore escapes control without notice.
    const auto rule = rules().constFind(name);
    if (rule != rules().constEnd()) {
        const bool granted = rule->condition(context);
        // Sets::Enabled passes this test alone, Sets::Visible the next one alone, and
        // Sets::EnabledAndVisible both.
        if (rule->sets != Sets::Visible)
            access.enabled = granted;
        if (rule->sets != Sets::Enabled)
            access.visible = granted;
    }
    // Must come after the rule, as it overrides it. For Reindexace before login the rule gives
    // false and this line makes it true; for Recept it stays false. Visibility is left as the rule
    // set it.
    if (!context.loggedIn)
        access.enabled = isRecoveryItem(name);
    return access;
}

// The result has one entry per distinct name, including names without a rule, and no defined
// order. An empty list gives an empty hash.
QHash<QString, ItemAccess> ApplyUserRights(const RightsContext& context, const QStringList& names) {
    QHash<QString, ItemAccess> states;
    for (const QString& name : names)
        states.insert(name, UserRightsAccess(name, context));
    return states;
}

// Gives the names governed by the last anyUser and RightTreat rules of the table, for use as the
// names argument of ApplyUserRights. The list is kept by hand, so it has to change together with
// those rules.
QStringList RightsControlledControls() {
    return {"mNovy",        "pNovy",        "ObjednavkyButton", "NovyPripBtn", "NavstevaBtn",
            "KartaPripBtn", "NovaStZakBtn", "PopupMenu1",       "PopupMenu3",  "PopupMenu4"};
}

}  // namespace karmo
