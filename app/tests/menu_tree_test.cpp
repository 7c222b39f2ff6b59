/*
 * Checks the main menu in two ways. The built menu is written out as indented text and compared
 * line by line with the designed one. The other tests set a user's rights straight into the
 * session, register small handlers and see which commands get through, with no window and no login
 * dialog. A command needs a handler from its own subsystem, the right login and rights for the
 * item and for the menus above it, and these are asked again when it runs. Enabling is only
 * refreshed by applyUserRights(), so several tests change the session without it to tell the two
 * apart.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/menu_tree.h"
#include "core/users/user_rights.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

using testing::TestDatabase;

// The main menu as designed: object name, caption and shortcut of every item in menu order,
// indented by level (separators left out).
const char* const kDesignedMenu = R"menu(
mProgram "&Program"
  Oprogramu "O programu ..."
  Jazyk "Jazyk"
    Cesky "Česky"
    English "English"
  ZmenaUzivatele "Změna uživatele" F8
  miZmenaHesla "Změna hesla"
  Dochazka "Docházka"
  RegistraUdaje "Registrační údaje"
  SeznamNavstev "Seznam návštěv"
  Pokousani "Seznam pokousaných"
  SeznamOsvedceni "Seznam osvědčení"
  KnihaJizd "Kniha jízd"
  KnihaRTG "Kniha RTG"
  SeznamObrazku "Seznam obrázků"
  SeznamVysledku "Seznam výsledků"
  SeznamvysledkuCKL "Seznam výsledků CKL"
  AnalyzaDiagnoz "Analýza diagnóz"
  miStatistikaDG "Statistika diagnóz"
  Sluzby "Služby"
  Reindexace "Kontrola databáze"
  Konec "Konec" Alt+F4
mRegistrace "&Registr"
  SeznamMaP "Seznam majitelů a pacientů"
  SeznamPaM "Seznam pacientů a majitelů"
  SeznamPasu "Seznam vydaných pasů"
  SeznamLysetek "Seznam lysetek"
  miSeznamRFID "Seznam čipovaných zvířat"
  SeznamExitu "Seznam zemřelých zvířat"
  miHospSeznam "Seznam hospitalizovaných pacientů" Ctrl+H
  miVazeni "Vážení" Ctrl+M
  miUbytovani "Seznam ubytovaných zvířat"
  miSeznamIdentu "Seznam případů dle identifikátorů"
  RegistrMajitelu "Registr majitelů"
  ZmenaMajitele "Změna majitele"
  VyhledaniPacienta "Vyhledání pacienta (RFID)" F2
  VyhledaniPacienta1 "Vyhledání pacienta (ID)" Shift+F2
  VyhledaniPacienta3 "Vyhledaní pacienta (životní č.)" Ctrl+F2
  VyhledaniPacienta2 "Vyhledání pacienta (č.pasu)"
  LokalizaceRFID "Lokalizace RFID" F3
  VyhledaniPripadu "Vyhledání případu (identifikátor)" F4
mCiselnky "Číselní&ky"
  DruhyZvirat "Číselník druhů zvířat"
  CiselnikPlemen "Číselník plemen"
  CiselnikPohlavi "Číselník kódů pohlaví"
  CiselnikUcelu "Číselník účelů lék.zpráv"
  CiselnikLaboratori "Číselník laboratoří"
  CiselnikLeku "Číselník léků"
  CiselnikUkonu "Číselník úkonů"
  CiselnikPZT "Číselník PZT"
  PreddefUkony "Číselník předdefinovaných úkonů"
  KalkulaceUkonu "Číselník kalkulací úkonů"
  CiselnikDiagnoz "Číselník diagnóz"
  CiselnikVysledku "Šablony lab. výsledků "
  CiselnikKreseb "Číselník kreseb"
  CiselnikKatastru "Číselník katastrů"
  CiselnikSmeru "Číselník směrů"
  CiselnikUceluJizd "Číselník účelů jízd"
  CiselnikMagistraliter "Číselník magistraliter"
  SeznamReferentu "Seznam referentů"
  CiselnikUmisteni "Číselník umístění"
  CiselnikMistPuvodu "Číselník míst původu"
  CiselnikDuvodu "Číselník důvodů odpisů"
  CiselnikPSC "Číselník PSČ"
  SablonyTextu "Šablony předdefinovaných textů"
  miOVSky "Veterinární správy"
mSklad "&Sklad"
  SkladoveKarty "Seznam skladových karet"
  Dodavatele "Seznam dodavatelů"
  SeznamDodavek "Seznam dodávek"
  Dodavka "Dodávka"
  Objednavka "Objednávka"
  StavZasob "Stav zásob"
    SkladStav "Přehled stavu zásob"
    SkladStav1 "Přehled stavu nenulových zásob"
    SkladMinStav "Minimální stavy"
    SkladExp "Podle expirací"
    SkladExp1 "Prošlé expirací"
  AktualniSklad "Aktuální sklad      0"
    Sklad0 "Sklad 0" [check]
    Sklad1 "Sklad 1" [check]
    Sklad2 "Sklad 2" [check]
    Sklad3 "Sklad 3" [check]
    SkladP "Sklad prodejna" [check]
  ZmenaSkladu "Přepnutí aktuálního skladu" F6
  Uzaverka "Uzávěrka aktuálního skladu"
  Inventura "Inventura aktuálního skladu"
  Odpisy "Odpisy"
  miEvidKniha "Evidenční kniha návykových látek"
  Prevody "Převody"
    miPrevodka "Převodka na externí sklad"
    miPrevodkaIN "Převodka z externího skladu"
    SeznamPrevodu "Seznam převodů"
mProdejna "Pro&dejna"
  Prodejka "Prodejka"
mSluzby "Služby"
  miSeznamKotcu "Seznam kotců"
  miObjStrihani "Objednávky stříhání"
  miHrbitov "Hřbitov"
  miBookCal "BookCal"
mUcetnictvi "Účetni&ctví"
  Stvrzenka "Stvrzenka"
  Upominka "Upomínka"
  Zalohy "Zálohy"
  SFaktura "Sběrná faktura"
    SFaktura0 "za období"
    SFaktura1 "souhrnná za rok"
    SFaktura2 "za období s přehledem dodacích listů"
    SFaktura3 "souhrnná za rok s přehledem dodacích listů"
    SFaktura4 "za období s dodacími listy"
    SFaktura5 "souhrnná za rok s dodacími listy"
    SFaktura6 "za období s rozpisem položek na zvířata"
    SFaktura7 "souhrnná za rok s rozpisem položek na zvířata"
    SFaktura8 "za období s rozpisem položek na kusy chovu"
    SFaktura9 "souhrnná za rok s rozpisem položek na kusy chovu"
  SeznamDokladu "Seznam vystavených dokladů"
  SeznamDodaku "Seznam dodacích listů"
  NeNavstevy "Nevyúčtované návštěvy"
  PlatbyPrevodem "Doklady plateb převodem"
  PlatbyKartou "Doklady plateb kartou"
  PlatbyHotove "Doklady plateb hotově"
  Trzba "Tržba za období"
  TrzbaP "Tržba za období dle prefixu"
  KnihaNavstev "Kniha návštěv (evidence plateb)"
  ZaznamyDPH "Záznamní povinnost DPH"
  DokladyMajitele "Seznam dokladů majitele"
  DohledaniDokladu "Dohledání dokladu dle čísla"
  KontrolaDokladu "Kontrola dokladů"
  KalkulReferentu "Kalkulace referentů"
    miReferentiTXT "Detailní (TXT soubor)"
    miReferentiXLS "Statistika (XLS soubor)"
  Pokladna "Pokladna"
  PrijateFaktury "Kniha přijatých faktur"
  SmazaneUkony "Seznam smazaných úkonů"
  KalkulaceTrzby "Kalkulace tržby"
  KalkulaceDPH "Kalkulace DPH"
  KalkulZakroku "Kalkulace zákroku"
mTisky "&Tisky"
  PozvankyNaVakcinaci "Pozvánky na vakcinaci"
    SeznamPozvanek "Seznam pozvánek na vakcinaci"
    TiskSeznamuPozvanek "Tisk seznamu pozvánek na vakcinaci"
      Pozvanky0TXT "tiskárna"
      Pozvanky0XLS "XLS soubor"
    Pozvanky "Tisk všech ze seznamu"
    Pozvanky1 "Jen bez revakcinací"
  KalkulPrijmuNavstev "Kalkulace příjmů z návštěv"
    miKalkulNTisk "tiskárna"
    miKalkulNExcel "XLS soubor"
    miUkonyUzivatele "Úkony dle uživatele"
    miProlecenoZvirata "Proléčeno na zvířata"
  KalkulPrijmuProdejek "Kalkulace příjmů z prodejek"
    miPrKalkul0 "Kalkulace"
    miPrKalkul1 "Doklady"
  KalkulHotovosti "Kalkulace hotovosti"
  PrijemHotovosti "Příjem hotovosti"
  SeznamDluzniku "Seznam dlužníků"
    Dluznici "Dlužníci"
      Dluhy_text "textový soubor"
      dluhy_excel "XLS soubor"
    NeuhrazeneFaktury "Neuhrazené faktury"
    KontrolaDluhu "Kontrola dluhů"
    SeznamDluhy "Seznam dluhů"
  Neprisli "Nepřišli na návštěvu"
  Vakcinace "Vakcinace"
  CenikLeku "Ceník léků"
    CenikLekuTisk "textový soubor"
    CenikLekuExcel "XLS soubor"
  CenikUkonu "Ceník úkonů"
    CenikUkonuTisk "textový soubor"
    CenikUkonuExcel "XLS soubor"
  SeznamPokousanych "Seznam pokousaných"
    PokousaniTisk "tiskárna"
    PokousaniExcel "XLS soubor"
    pokousani_hlas "Hlášenka"
    pokousani_seznam "Seznam vyšetření"
  Recept "Recept"
  Revers "Revers"
  RegKarta "Registrace do registrů zvířat"
  ZadostPasu "Žádost o vydání PET pasu"
  StatniZakazky "Státní zakázky"
  SeznamChovu "Seznam chovů"
    chovy_tisk "tiskárna"
    chovy_text "textový soubor"
    ChovyRTF "RTF soubor"
  KalkulFarem "Kalkulace farem"
    KalkulaceFarem "Aktuální majitel"
    KalkulaceFarem1 "Všechny farmy"
    KalkulaceFarem2 "Výkaz návštěv majitele"
    KalkulaceFarem3 "Výkaz stájí majitele"
    KalkulaceFarem4 "Faktury dle odběratelů"
  UkonyFarmy "Úkony na farmách"
  Statistiky "Statistiky"
    miVykazLeku "Výkaz léků"
      Leky "textový soubor"
      miVykazLekuXLS "XLS soubor"
    VykazLeku "Výkaz léků dle skupin"
    SpotrebaLeku "Spotřeba léků dle skupin"
    VykazLeku1 "Výkaz skupiny léků na pacienta"
    miVykazUkonu "Výkaz úkonů v počtech"
      miVykazUkonuTXT "textový soubor"
      miVykazUkonuXLS "XLS soubor"
    miVykazUkonu1 "Výkaz provedeného úkonu"
      miVykazUkonu1TXT "textový soubor"
      miVykazUkonu1XLS "XLS soubor"
    miVykazMaterialu "Výkaz materiálů"
    VykazVakcinaci "Výkaz vakcinací v počtech"
    VykazVakcinaci1 "Výkaz vakcinací místopisně"
    miProdaneLeky "Prodané léky"
      miProdaneLekyTXT "textový soubor"
      miProdaneLekyXLS "XLS soubor"
    ProdanyLek "Prodaný lék"
    ProdejeZeSkladu "Prodeje ze skladu"
    miKalkulNavstev "Kalkulace návštěv"
      miKalkulNavstevTxt "textový soubor"
      miKalkulNavstevXLS "XLS soubor"
    SeznamNavstev1 "Seznam návštěv majitele"
    HodnoceniKlientu "Kalkulace klientů"
    VykazSkupinySkl "Výkaz skupiny skl.položek"
    miPrehledTrzeb "Přehled tržeb"
  SeznamPripadu "Seznam případů"
    PripadyText "textový soubor"
    PripadyExcel "XLS soubor"
  miLogyPolozek "Seznam oprav položek"
  miGenerator "Generátor sestav"
mNastaveni "&Nastavení"
  TypUctenky "Typ účtenky"
  LekZaznam "Šablona pro nový lék. záznam"
  RabataDPH "Nastavení rabatu a DPH (Účetní agendy)"
  FormatCislaUctenky "Formát čísla pokl. dokladu"
  PoklDokl "Nastavení čísla pokl.dokladu"
  CisloFaktury "Nastavení čísla platby převodem"
  CisloKartou "Nastavení čísla platby kartou"
  CDodacihoListu "Nastavení čísla dodacího listu"
  CisloProdejky "Nastavení číslování prodejek"
  CisloRTG "Nastavení čísla RTG"
  CenaPZTVakcin "Cena PZT při vakcinaci"
  FormatPozvanky "Formát pozvánky"
  DnyVolna "Dny pracovního volna"
  SablonaStitku "Šablona štítků"
  Priplatky "Příplatky"
  GlobalniNastaveni "Globální nastavení"
    TiskPozvanky "Tisknout pozvánky" [check]
    HromadneVybery "Hromadné výběry" [check]
    DatumPripadu "Datum nového případu" [check]
    DatumNavstevy "Datum nové návštěvy" [check]
    AutorizaceNavstev "Autorizace návštěv" [check]
    UcetNaKoruny "Účet zaokrouhlit na koruny" [check]
    TiskTiraz "Tisknout tiráž na účtence" [check]
    ProdejkySklad "Prodejky ze sam. skladu" [check]
    UzivSklad "Sklad dle uživatele" [check]
    SledovatPrichody "Sledovat příchody" [check]
    HnedUctovat "Hned účtovat" [check]
    VyzvaArchivace "Výzva k archivaci" [check]
    miVyzvaAmbHosp "Výzva k rozlišení nového případu" [check]
    miNeuzavrenePripady "Hlásit neuzavřené případy" [check]
    miLogPolozek "Sledovat zaúčtované položky" [check]
    miSledovatTrias "Sledovat trias" [check]
    miRazeni "Povolit změnu řazení sloupců v kartotéce" [check]
    miKopieDL "Počet kopií dodacích listů"
    miKopieFA "Počet kopií faktur"
mArchivace "&Archivace"
  ArchivaceDB "Archivace databáze"
  ObnovaDB "Obnova databáze"
  UmisteniDB "Umístění databáze"
mLAN "&LAN"
  RefreshKaret "Refresh kartotéky" Ctrl+K
  RefreshObjednavek "Refresh objednávek" Ctrl+O
  RefreshObou "Refresh kartotéky i objednávek" Ctrl+R
  AutoRefresh "Autorefresh" [check]
  ZamekNavstevy "Zamykat otevřené návštěvy" [check]
  VynulovatZamky "Vynulovat zámky"
  ZamekUzivatele "Povolit konkurenční přihlášení" [check]
  ConnectUsersLog "Seznam přihlášených uživatelů"
  miNulPrihlasene "Vynulovat seznam přihlášených uživatelů"
  SpoolDirectory "Společný adresář"
  ZmenaDB "Změna databáze"
    ZmenaDB1 "Zadat cestu"
    ZmenaDB2 "Vyhledat"
mHelp "Náp&ověda"
  Obsah "Obsah"
  Metodika "Metodika"
  Inventarizace "Inventarizace"
  Pruvodci "Průvodci"
    Pruvodce0 "Nastavení programu"
    Pruvodce1 "Praxe malých zvířat"
    Pruvodce2 "Praxe velkých zvířat"
  Servis "Servis"
    ServisSluzba "Služba"
    ServisSkript "Skript"
    ServisiSQL "iSQL"
    ServisUdrzba "Údržba dat"
)menu";

// Turns a menu into lines in the notation of the designed text, for instance two spaces, then
// Konec "Konec" Alt+F4 at depth 1. Each submenu follows directly after its own line, one level
// deeper, so the order is the one seen on screen.
void describe(const QList<QAction*>& actions, int depth, QStringList& lines) {
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        // Two spaces for each level. For an item that opens a submenu the caption is taken from
        // the title of that submenu.
        QString line = QString(depth * 2, QLatin1Char(' ')) + action->objectName() + QStringLiteral(" \"") +
                       (action->menu() ? action->menu()->title() : action->text()) + QLatin1Char('"');
        // The portable form is the same on every platform and in every language, such as
        // "Shift+F2".
        if (!action->shortcut().isEmpty())
            line += QLatin1Char(' ') + action->shortcut().toString(QKeySequence::PortableText);
        // The designed text has no such mark, so an item hidden by mistake shows up as a differing
        // line.
        if (!action->isVisible())
            line += QStringLiteral(" [hidden]");
        if (action->isCheckable())
            line += QStringLiteral(" [check]");
        lines << line;
        if (action->menu()) {
            // A submenu and the action that opens it must share one name, or a lookup by name
            // would depend on which of them is asked.
            EXPECT_EQ(action->menu()->objectName(), action->objectName());
            describe(action->menu()->actions(), depth + 1, lines);
        }
    }
}

TEST(MenuTree, BuiltMenuIsTheDesignedOne) {
    TestDatabase t;
    QMenuBar bar;
    // Fills the bar as it is built; no handler is registered and nobody is logged in, as neither
    // changes the captions compared here.
    MainMenu menu(t.session(), &bar);
    QStringList built;
    describe(bar.actions(), 0, built);
    // Trimming removes the line breaks at both ends of the raw string. It costs no indent, because
    // the first line is a top menu at depth 0.
    const QStringList designed = QString::fromUtf8(kDesignedMenu).trimmed().split(QLatin1Char('\n'));
    // Must stop the test on a difference, since the loop below uses the index of the one list in
    // the other.
    ASSERT_EQ(built.size(), designed.size());
    for (int i = 0; i < built.size(); ++i)
        EXPECT_EQ(built[i], designed[i]) << "line " << i + 1;
    // Names are the keys of rights, handlers and tests: each one names one item.
    const QStringList names = menu.itemNames();
    // A set drops repeated names, so it is as long as the list only if every name is unique.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

// A menu for a session whose user the test sets.
class MenuCommandsTest : public ::testing::Test {
  protected:
    // Sets the session as a login would leave it, without a dialog, and only then applies the
    // rights, since the enabling is worked out from these fields.
    void logIn(int rights) {
        t.session().LoggedIn = true;
        t.session().CurrentUser.Rights = rights;
        menu.applyUserRights();
    }
    // The name must be that of an existing item, because the result of the lookup is used
    // unchecked.
    bool enabled(const char* name) { return menu.action(name)->isEnabled(); }

    // The order of the members matters: the menu takes the session from the first and is built
    // into the bar, so both must exist before it and outlive it.
    TestDatabase t;
    QMenuBar bar;
    MainMenu menu{t.session(), &bar};
    QStringList ran;
};

TEST_F(MenuCommandsTest, ItemWorksOnlyOnceItsSubsystemRegisteredItsHandler) {
    // The right for the code lists is given from the start, so the missing handler is the one
    // reason left for the refusal.
    logIn(RightCodeLists);
    EXPECT_FALSE(enabled("CiselnikPSC"));
    EXPECT_FALSE(menu.run("CiselnikPSC"));

    // Refused because the item belongs to another subsystem. The next two fail because no item has
    // that name and because mCiselnky is a menu, not a command.
    EXPECT_FALSE(menu.registerHandler(Subsystem::Stock, "CiselnikPSC", [this] { ran << "wrong"; }));
    EXPECT_FALSE(menu.registerHandler(Subsystem::Clients, "NoSuchItem", [this] { ran << "none"; }));
    EXPECT_FALSE(menu.registerHandler(Subsystem::Core, "mCiselnky", [this] { ran << "menu"; }));
    EXPECT_TRUE(menu.registerHandler(Subsystem::Clients, "CiselnikPSC", [this] { ran << "psc"; }));
    // A second handler does not replace the first, which the single "psc" below confirms.
    EXPECT_FALSE(menu.registerHandler(Subsystem::Clients, "CiselnikPSC", [this] { ran << "again"; }));
    // Registering a handler does not enable its item; that comes with this call.
    menu.applyUserRights();
    EXPECT_TRUE(enabled("CiselnikPSC"));
    menu.action("CiselnikPSC")->trigger();
    EXPECT_EQ(ran, QStringList{"psc"});

    // An outside program that is not installed keeps its item off.
    bool installed = false;
    // The last argument is a question put to the caller: can the command be used now? It captures
    // the flag by reference, so changing the flag changes the answer.
    menu.registerHandler(
        Subsystem::Core, "Pruvodce0", [this] { ran << "wizard"; }, [&installed] { return installed; });
    menu.applyUserRights();
    EXPECT_FALSE(enabled("Pruvodce0"));
    EXPECT_FALSE(menu.run("Pruvodce0"));
    installed = true;
    // Runs without another applyUserRights(), so the question is asked again at the run and not
    // remembered from the enabling.
    EXPECT_TRUE(menu.run("Pruvodce0"));
}

TEST_F(MenuCommandsTest, CommandChecksItsItemAndMenusWhenItRuns) {
    // One handler in each of three menus with different rights, so a single user can be refused by
    // all of them.
    menu.registerHandler(Subsystem::Clients, "CiselnikPSC", [this] { ran << "psc"; });
    menu.registerHandler(Subsystem::Stock, "ZmenaSkladu", [this] { ran << "store"; });
    menu.registerHandler(Subsystem::Invoicing, "TypUctenky", [this] { ran << "receipt"; });
    logIn(0);
    // The items themselves are enabled; their menus ("Číselníky" needs bit 0 or 3, "Sklad" bit 1
    // or 18) are not. A shortcut (F6) or a call from another window would still reach them.
    EXPECT_TRUE(enabled("CiselnikPSC"));
    EXPECT_TRUE(enabled("ZmenaSkladu"));
    EXPECT_FALSE(menu.menu("mCiselnky")->menuAction()->isEnabled());
    // The item is enabled and its trigger gets through, so it is the check at the run that must
    // stop it.
    menu.action("ZmenaSkladu")->trigger();
    EXPECT_FALSE(menu.run("CiselnikPSC"));
    EXPECT_FALSE(menu.run("TypUctenky"));
    EXPECT_TRUE(ran.isEmpty());

    // Rights changed without the enabling being applied again: the run still checks them.
    t.session().CurrentUser.Rights = RightCodeLists | RightStock | RightSettings;
    EXPECT_TRUE(menu.run("CiselnikPSC"));
    EXPECT_TRUE(menu.run("ZmenaSkladu"));
    EXPECT_TRUE(menu.run("TypUctenky"));
    // Back to a read-only user, again without applying the rights: the command that has just run
    // is refused.
    t.session().CurrentUser.Rights = kReadOnlyRights;
    t.session().ReadOnlyUser = true;
    EXPECT_FALSE(menu.run("TypUctenky"));
    // One entry from each permitted run; the refused ones added nothing.
    EXPECT_EQ(ran, (QStringList{"psc", "store", "receipt"}));
}

TEST_F(MenuCommandsTest, BeforeALoginOnlyTheRecoveryCommandsRun) {
    // The first four are expected to work without a login, the last two are not.
    for (const char* name : {"Konec", "Oprogramu", "ZmenaDB1", "Obsah", "RefreshKaret", "ZmenaUzivatele"})
        menu.registerHandler(Subsystem::Core, name, [this, name] { ran << name; });
    // The LAN menu is for a workstation on the network database. With this set, the missing login
    // is what keeps RefreshKaret off.
    t.session().Workstation.NetworkDatabase = true;
    // (1 << 26) - 1 sets bits 0 to 25. LoggedIn stays false, so the refusals below cannot come
    // from a lack of rights.
    t.session().CurrentUser.Rights = (1 << 26) - 1;
    menu.applyUserRights();
    // The results are not checked one by one; the list of what ran tells them all, in this order.
    for (const char* name : {"Konec", "Oprogramu", "ZmenaDB1", "Obsah", "RefreshKaret", "ZmenaUzivatele"})
        menu.run(name);
    EXPECT_EQ(ran, (QStringList{"Konec", "Oprogramu", "ZmenaDB1", "Obsah"}));
    EXPECT_TRUE(enabled("ZmenaDB1"));
    EXPECT_FALSE(enabled("RefreshKaret"));
    EXPECT_FALSE(menu.menu("mNastaveni")->menuAction()->isEnabled());

    // The same rights as before, now with a login, and the refused command runs.
    logIn((1 << 26) - 1);
    EXPECT_TRUE(menu.run("RefreshKaret"));
}

TEST_F(MenuCommandsTest, TickShowsTheStoredOptionAfterTheCommand) {
    // The option as it would be stored, and a switch that decides whether writing it works.
    bool stored = false;
    bool writeSucceeds = false;
    menu.registerHandler(Subsystem::Core, "HromadneVybery", [&] {
        if (writeSucceeds)
            stored = !stored;
    });
    // After a command the tick is taken from this source and not from the item's own state.
    menu.setCheckSource("HromadneVybery", [&stored] { return stored; });
    logIn(RightSettings);
    QAction* item = menu.action("HromadneVybery");
    // Qt flips the tick of a checkable item on every trigger, before the handler is called. With
    // the option unchanged, the menu has to turn the tick back.
    item->trigger();  // the write fails: the option and its tick stay off
    EXPECT_FALSE(item->isChecked());
    writeSucceeds = true;
    item->trigger();
    EXPECT_TRUE(item->isChecked());

    // A refused command does not leave its tick flipped either (here the rights were withdrawn
    // after the enabling).
    menu.registerHandler(Subsystem::Core, "DatumPripadu", [this] { ran << "date"; });
    logIn(RightSettings);
    // The rights go without applyUserRights(), so the item stays enabled, as the ASSERT makes
    // sure, and the trigger reaches the check at the run.
    t.session().CurrentUser.Rights = 0;
    QAction* date = menu.action("DatumPripadu");
    ASSERT_TRUE(date->isEnabled());
    date->trigger();
    EXPECT_FALSE(date->isChecked());
    // The tick is back and the handler was never called.
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(MenuCommandsTest, BoundButtonRunsUnderTheSameChecks) {
    QPushButton button;
    // The object name is the key under which the handler is registered and run, so it is set
    // before the button is bound.
    button.setObjectName("KartaPripBtn");
    // Binding names the subsystem too, and the handler registered below comes from the same one.
    menu.bindButton(&button, Subsystem::Clients);
    // The right is there already, which leaves the missing handler as the reason for the disabled
    // button.
    logIn(RightTreat);
    EXPECT_FALSE(button.isEnabled());  // no handler yet
    menu.registerHandler(Subsystem::Clients, "KartaPripBtn", [this] { ran << "case card"; });
    menu.applyUserRights();
    EXPECT_TRUE(button.isEnabled());
    button.click();
    // Taking the rights away switches the button off, and run() by its name is refused as well, so
    // there is no way round the button.
    logIn(0);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_FALSE(menu.run("KartaPripBtn"));
    // The click made while the button was enabled is the only run.
    EXPECT_EQ(ran, QStringList{"case card"});
}

}  // namespace
}  // namespace karmo
