/*
 * Builds the main menu from a static tree of item descriptions and routes clicks, shortcuts and
 * calls by name to the registered commands. Building turns each described item into a Qt action or
 * menu plus a record indexed by name; buttons and actions made elsewhere can join the same index.
 * Command, user rights, tick and caption are all looked up by that name, so names must be unique.
 * Rights are checked again at the moment a command runs, while applyUserRights() and refresh()
 * only bring what is shown into line with the session.
 */
#include "app/menu_tree.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "core/base/session.h"
#include "core/plugin/no_main_window.h"
#include "core/plugin/window_host.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The context of the menu's texts: they are the main window's.
constexpr const char* kTextContext = "karmo::Tfmain";

// Makes a plain command item. The spec keeps the pointers and copies no text, so name, caption and
// shortcut have to outlive the tree, as string literals do. A null shortcut, the default, leaves
// the item without one. Fields not set here stay at the defaults of MenuItemSpec, on which check()
// and submenu() build.
MenuItemSpec item(const char* name, const char* caption, Subsystem subsystem,
                  const char* shortcut = nullptr) {
    MenuItemSpec def;
    def.name = name;
    def.caption = caption;
    def.subsystem = subsystem;
    def.shortcut = shortcut;
    return def;
}
// Goes through item() and then sets just the flag that build() hands to the action as checkable.
// There is no shortcut parameter, so these items have none. Which tick is shown is not part of the
// spec; tick() settles it from the state of the program.
MenuItemSpec check(const char* name, const char* caption, Subsystem subsystem) {
    MenuItemSpec def = item(name, caption, subsystem);
    def.checkable = true;
    return def;
}
// The children arrive as a braced list at the call sites. Elements of such a list are const, so
// the specs are copied into the vector, and the move below saves one further copy. Since the tree
// is static, this cost is paid once per program run.
MenuItemSpec submenu(const char* name, const char* caption, std::vector<MenuItemSpec> children) {
    // Core is a formal owner here. commandOwner() gives no subsystem for a submenu, and
    // applyUserRights() does not ask for a command behind it.
    MenuItemSpec def = item(name, caption, Subsystem::Core);
    def.children = std::move(children);
    return def;
}
// A caption that needs its comment to be told apart from the same text elsewhere.
struct Caption {
    // The text as written in the source, which also serves as the key for finding its translation.
    const char* text;
    // Passed to the translation lookup as its disambiguation. It has to stay the same as in the
    // translation file, or the lookup no longer finds the entry made for this comment.
    const char* comment;
};
// Picked by overload resolution when the caption is a braced pair: QT_TRANSLATE_NOOP3 expands to
// {text, comment}, which can initialise a Caption but not a const char*. "Sluzby" needs it because
// the top menu "mSluzby" carries the same text "Služby", and a language may want a different word
// for the duty roster.
MenuItemSpec item(const char* name, Caption caption, Subsystem subsystem) {
    MenuItemSpec def = item(name, caption.text, subsystem);
    def.captionComment = caption.comment;
    return def;
}
// A spec left entirely at its defaults stands for a separator line. build() recognises it through
// isSeparator() and creates no Item for it, so a separator has no name, no rights and no place in
// itemNames().
MenuItemSpec separator() {
    return MenuItemSpec{};
}

}  // namespace

// The tree is a function-local static, built on the first call and kept until the program ends.
// That lifetime matters: each Item made from it holds a pointer to its spec, so callers must work
// on the returned reference and not on a short-lived copy.
const std::vector<MenuItemSpec>& MainMenuTree() {
    // The order of the specs is the order on screen. QT_TRANSLATE_NOOP leaves the literal as it is
    // and only marks it for extraction; the lookup happens in retranslate(). The context written
    // here must therefore equal kTextContext, otherwise the lookup misses and the source text is
    // shown. Renaming an item is more than cosmetic, since its command, its rights and any parent
    // links are found by that name. An ampersand in a caption marks the access key.
    static const std::vector<MenuItemSpec> tree{
        submenu(
            "mProgram", QT_TRANSLATE_NOOP("karmo::Tfmain", "&Program"),
            {item("Oprogramu", QT_TRANSLATE_NOOP("karmo::Tfmain", "O programu ..."), Subsystem::Core),
             submenu("Jazyk", QT_TRANSLATE_NOOP("karmo::Tfmain", "Jazyk"),
                     {item("Cesky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Česky"), Subsystem::Core),
                      item("English", QT_TRANSLATE_NOOP("karmo::Tfmain", "English"), Subsystem::Core)}),
             item("ZmenaUzivatele", QT_TRANSLATE_NOOP("karmo::Tfmain", "Změna uživatele"), Subsystem::Core,
                  "F8"),
             item("miZmenaHesla", QT_TRANSLATE_NOOP("karmo::Tfmain", "Změna hesla"), Subsystem::Core),
             item("Dochazka", QT_TRANSLATE_NOOP("karmo::Tfmain", "Docházka"), Subsystem::Staff),
             item("RegistraUdaje", QT_TRANSLATE_NOOP("karmo::Tfmain", "Registrační údaje"), Subsystem::Core),
             item("SeznamNavstev", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam návštěv"),
                  Subsystem::Statistics),
             item("Pokousani", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam pokousaných"), Subsystem::Clinical),
             item("SeznamOsvedceni", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam osvědčení"),
                  Subsystem::Certificates),
             item("KnihaJizd", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kniha jízd"), Subsystem::Staff),
             item("KnihaRTG", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kniha RTG"), Subsystem::Clinical),
             item("SeznamObrazku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam obrázků"), Subsystem::Clinical),
             item("SeznamVysledku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam výsledků"), Subsystem::Lab),
             item("SeznamvysledkuCKL", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam výsledků CKL"),
                  Subsystem::Lab),
             item("AnalyzaDiagnoz", QT_TRANSLATE_NOOP("karmo::Tfmain", "Analýza diagnóz"),
                  Subsystem::CaseCard),
             item("miStatistikaDG", QT_TRANSLATE_NOOP("karmo::Tfmain", "Statistika diagnóz"),
                  Subsystem::Statistics),
             item("Sluzby", QT_TRANSLATE_NOOP3("karmo::Tfmain", "Služby", "duty roster"), Subsystem::Staff),
             item("Reindexace", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kontrola databáze"), Subsystem::Core),
             item("Konec", QT_TRANSLATE_NOOP("karmo::Tfmain", "Konec"), Subsystem::Core, "Alt+F4")}),
        submenu(
            "mRegistrace", QT_TRANSLATE_NOOP("karmo::Tfmain", "&Registr"),
            {item("SeznamMaP", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam majitelů a pacientů"),
                  Subsystem::Clients),
             item("SeznamPaM", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam pacientů a majitelů"),
                  Subsystem::Clients),
             item("SeznamPasu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam vydaných pasů"),
                  Subsystem::Statistics),
             item("SeznamLysetek", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam lysetek"),
                  Subsystem::Statistics),
             item("miSeznamRFID", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam čipovaných zvířat"),
                  Subsystem::Statistics),
             item("SeznamExitu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam zemřelých zvířat"),
                  Subsystem::Statistics),
             item("miHospSeznam", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam hospitalizovaných pacientů"),
                  Subsystem::Clinical, "Ctrl+H"),
             item("miVazeni", QT_TRANSLATE_NOOP("karmo::Tfmain", "Vážení"), Subsystem::Clinical, "Ctrl+M"),
             item("miUbytovani", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam ubytovaných zvířat"),
                  Subsystem::Booking),
             item("miSeznamIdentu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam případů dle identifikátorů"),
                  Subsystem::Statistics),
             item("RegistrMajitelu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Registr majitelů"),
                  Subsystem::Clients),
             item("ZmenaMajitele", QT_TRANSLATE_NOOP("karmo::Tfmain", "Změna majitele"), Subsystem::Clients),
             item("VyhledaniPacienta", QT_TRANSLATE_NOOP("karmo::Tfmain", "Vyhledání pacienta (RFID)"),
                  Subsystem::Clients, "F2"),
             item("VyhledaniPacienta1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Vyhledání pacienta (ID)"),
                  Subsystem::Clients, "Shift+F2"),
             item("VyhledaniPacienta3", QT_TRANSLATE_NOOP("karmo::Tfmain", "Vyhledaní pacienta (životní č.)"),
                  Subsystem::Clients, "Ctrl+F2"),
             item("VyhledaniPacienta2", QT_TRANSLATE_NOOP("karmo::Tfmain", "Vyhledání pacienta (č.pasu)"),
                  Subsystem::Clients),
             item("LokalizaceRFID", QT_TRANSLATE_NOOP("karmo::Tfmain", "Lokalizace RFID"), Subsystem::Clients,
                  "F3"),
             item("VyhledaniPripadu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Vyhledání případu (identifikátor)"),
                  Subsystem::Clients, "F4")}),
        submenu(
            "mCiselnky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselní&ky"),
            {item("DruhyZvirat", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník druhů zvířat"),
                  Subsystem::Clients),
             item("CiselnikPlemen", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník plemen"),
                  Subsystem::Clients),
             item("CiselnikPohlavi", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník kódů pohlaví"),
                  Subsystem::Clients),
             item("CiselnikUcelu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník účelů lék.zpráv"),
                  Subsystem::Clinical),
             item("CiselnikLaboratori", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník laboratoří"),
                  Subsystem::Lab),
             item("CiselnikLeku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník léků"), Subsystem::Items),
             item("CiselnikUkonu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník úkonů"), Subsystem::Items),
             item("CiselnikPZT", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník PZT"), Subsystem::Items),
             item("PreddefUkony", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník předdefinovaných úkonů"),
                  Subsystem::Items),
             item("KalkulaceUkonu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník kalkulací úkonů"),
                  Subsystem::Items),
             item("CiselnikDiagnoz", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník diagnóz"),
                  Subsystem::Clinical),
             item("CiselnikVysledku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Šablony lab. výsledků "),
                  Subsystem::Lab),
             item("CiselnikKreseb", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník kreseb"),
                  Subsystem::Clinical),
             item("CiselnikKatastru", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník katastrů"),
                  Subsystem::Clients),
             item("CiselnikSmeru", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník směrů"), Subsystem::Core),
             item("CiselnikUceluJizd", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník účelů jízd"),
                  Subsystem::Core),
             item("CiselnikMagistraliter", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník magistraliter"),
                  Subsystem::Clinical),
             item("SeznamReferentu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam referentů"), Subsystem::Core),
             item("CiselnikUmisteni", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník umístění"),
                  Subsystem::Certificates),
             item("CiselnikMistPuvodu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník míst původu"),
                  Subsystem::Certificates),
             item("CiselnikDuvodu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník důvodů odpisů"),
                  Subsystem::Core),
             item("CiselnikPSC", QT_TRANSLATE_NOOP("karmo::Tfmain", "Číselník PSČ"), Subsystem::Clients),
             item("SablonyTextu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Šablony předdefinovaných textů"),
                  Subsystem::Core),
             item("miOVSky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Veterinární správy"),
                  Subsystem::Invoicing)}),
        submenu(
            "mSklad", QT_TRANSLATE_NOOP("karmo::Tfmain", "&Sklad"),
            {item("SkladoveKarty", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam skladových karet"),
                  Subsystem::Stock),
             item("Dodavatele", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam dodavatelů"), Subsystem::Stock),
             separator(),
             item("SeznamDodavek", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam dodávek"), Subsystem::Stock),
             item("Dodavka", QT_TRANSLATE_NOOP("karmo::Tfmain", "Dodávka"), Subsystem::Stock), separator(),
             item("Objednavka", QT_TRANSLATE_NOOP("karmo::Tfmain", "Objednávka"), Subsystem::Stock),
             submenu(
                 "StavZasob", QT_TRANSLATE_NOOP("karmo::Tfmain", "Stav zásob"),
                 {item("SkladStav", QT_TRANSLATE_NOOP("karmo::Tfmain", "Přehled stavu zásob"),
                       Subsystem::Stock),
                  item("SkladStav1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Přehled stavu nenulových zásob"),
                       Subsystem::Stock),
                  item("SkladMinStav", QT_TRANSLATE_NOOP("karmo::Tfmain", "Minimální stavy"),
                       Subsystem::Stock),
                  item("SkladExp", QT_TRANSLATE_NOOP("karmo::Tfmain", "Podle expirací"), Subsystem::Stock),
                  item("SkladExp1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Prošlé expirací"),
                       Subsystem::Stock)}),
             submenu(
                 "AktualniSklad", QT_TRANSLATE_NOOP("karmo::Tfmain", "Aktuální sklad      0"),
                 {check("Sklad0", QT_TRANSLATE_NOOP("karmo::Tfmain", "Sklad 0"), Subsystem::Stock),
                  check("Sklad1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Sklad 1"), Subsystem::Stock),
                  check("Sklad2", QT_TRANSLATE_NOOP("karmo::Tfmain", "Sklad 2"), Subsystem::Stock),
                  check("Sklad3", QT_TRANSLATE_NOOP("karmo::Tfmain", "Sklad 3"), Subsystem::Stock),
                  check("SkladP", QT_TRANSLATE_NOOP("karmo::Tfmain", "Sklad prodejna"), Subsystem::Stock)}),
             item("ZmenaSkladu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Přepnutí aktuálního skladu"),
                  Subsystem::Stock, "F6"),
             item("Uzaverka", QT_TRANSLATE_NOOP("karmo::Tfmain", "Uzávěrka aktuálního skladu"),
                  Subsystem::Stock),
             item("Inventura", QT_TRANSLATE_NOOP("karmo::Tfmain", "Inventura aktuálního skladu"),
                  Subsystem::Stock),
             item("Odpisy", QT_TRANSLATE_NOOP("karmo::Tfmain", "Odpisy"), Subsystem::Stock),
             item("miEvidKniha", QT_TRANSLATE_NOOP("karmo::Tfmain", "Evidenční kniha návykových látek"),
                  Subsystem::Stock),
             separator(),
             submenu("Prevody", QT_TRANSLATE_NOOP("karmo::Tfmain", "Převody"),
                     {item("miPrevodka", QT_TRANSLATE_NOOP("karmo::Tfmain", "Převodka na externí sklad"),
                           Subsystem::Stock),
                      item("miPrevodkaIN", QT_TRANSLATE_NOOP("karmo::Tfmain", "Převodka z externího skladu"),
                           Subsystem::Stock),
                      item("SeznamPrevodu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam převodů"),
                           Subsystem::Stock)})}),
        submenu("mProdejna", QT_TRANSLATE_NOOP("karmo::Tfmain", "Pro&dejna"),
                {item("Prodejka", QT_TRANSLATE_NOOP("karmo::Tfmain", "Prodejka"), Subsystem::Stock)}),
        submenu(
            "mSluzby", QT_TRANSLATE_NOOP("karmo::Tfmain", "Služby"),
            {item("miSeznamKotcu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam kotců"), Subsystem::Booking),
             item("miObjStrihani", QT_TRANSLATE_NOOP("karmo::Tfmain", "Objednávky stříhání"),
                  Subsystem::Booking),
             item("miHrbitov", QT_TRANSLATE_NOOP("karmo::Tfmain", "Hřbitov"), Subsystem::Booking),
             item("miBookCal", QT_TRANSLATE_NOOP("karmo::Tfmain", "BookCal"), Subsystem::Booking)}),
        submenu(
            "mUcetnictvi", QT_TRANSLATE_NOOP("karmo::Tfmain", "Účetni&ctví"),
            {item("Stvrzenka", QT_TRANSLATE_NOOP("karmo::Tfmain", "Stvrzenka"), Subsystem::Takings),
             item("Upominka", QT_TRANSLATE_NOOP("karmo::Tfmain", "Upomínka"), Subsystem::Takings),
             item("Zalohy", QT_TRANSLATE_NOOP("karmo::Tfmain", "Zálohy"), Subsystem::Takings),
             submenu(
                 "SFaktura", QT_TRANSLATE_NOOP("karmo::Tfmain", "Sběrná faktura"),
                 {item("SFaktura0", QT_TRANSLATE_NOOP("karmo::Tfmain", "za období"), Subsystem::Takings),
                  item("SFaktura1", QT_TRANSLATE_NOOP("karmo::Tfmain", "souhrnná za rok"),
                       Subsystem::Takings),
                  item("SFaktura2",
                       QT_TRANSLATE_NOOP("karmo::Tfmain", "za období s přehledem dodacích listů"),
                       Subsystem::Takings),
                  item("SFaktura3",
                       QT_TRANSLATE_NOOP("karmo::Tfmain", "souhrnná za rok s přehledem dodacích listů"),
                       Subsystem::Takings),
                  item("SFaktura4", QT_TRANSLATE_NOOP("karmo::Tfmain", "za období s dodacími listy"),
                       Subsystem::Takings),
                  item("SFaktura5", QT_TRANSLATE_NOOP("karmo::Tfmain", "souhrnná za rok s dodacími listy"),
                       Subsystem::Takings),
                  item("SFaktura6",
                       QT_TRANSLATE_NOOP("karmo::Tfmain", "za období s rozpisem položek na zvířata"),
                       Subsystem::Takings),
                  item("SFaktura7",
                       QT_TRANSLATE_NOOP("karmo::Tfmain", "souhrnná za rok s rozpisem položek na zvířata"),
                       Subsystem::Takings),
                  item("SFaktura8",
                       QT_TRANSLATE_NOOP("karmo::Tfmain", "za období s rozpisem položek na kusy chovu"),
                       Subsystem::Takings),
                  item("SFaktura9",
                       QT_TRANSLATE_NOOP("karmo::Tfmain", "souhrnná za rok s rozpisem položek na kusy chovu"),
                       Subsystem::Takings)}),
             item("SeznamDokladu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam vystavených dokladů"),
                  Subsystem::Takings),
             item("SeznamDodaku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam dodacích listů"),
                  Subsystem::Takings),
             item("NeNavstevy", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nevyúčtované návštěvy"),
                  Subsystem::Statistics),
             item("PlatbyPrevodem", QT_TRANSLATE_NOOP("karmo::Tfmain", "Doklady plateb převodem"),
                  Subsystem::Takings),
             item("PlatbyKartou", QT_TRANSLATE_NOOP("karmo::Tfmain", "Doklady plateb kartou"),
                  Subsystem::Takings),
             item("PlatbyHotove", QT_TRANSLATE_NOOP("karmo::Tfmain", "Doklady plateb hotově"),
                  Subsystem::Takings),
             item("Trzba", QT_TRANSLATE_NOOP("karmo::Tfmain", "Tržba za období"), Subsystem::Takings),
             item("TrzbaP", QT_TRANSLATE_NOOP("karmo::Tfmain", "Tržba za období dle prefixu"),
                  Subsystem::Takings),
             item("KnihaNavstev", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kniha návštěv (evidence plateb)"),
                  Subsystem::Takings),
             item("ZaznamyDPH", QT_TRANSLATE_NOOP("karmo::Tfmain", "Záznamní povinnost DPH"),
                  Subsystem::Takings),
             separator(),
             item("DokladyMajitele", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam dokladů majitele"),
                  Subsystem::Takings),
             item("DohledaniDokladu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Dohledání dokladu dle čísla"),
                  Subsystem::Takings),
             item("KontrolaDokladu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kontrola dokladů"),
                  Subsystem::Takings),
             submenu("KalkulReferentu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace referentů"),
                     {item("miReferentiTXT", QT_TRANSLATE_NOOP("karmo::Tfmain", "Detailní (TXT soubor)"),
                           Subsystem::Takings),
                      item("miReferentiXLS", QT_TRANSLATE_NOOP("karmo::Tfmain", "Statistika (XLS soubor)"),
                           Subsystem::Takings)}),
             item("Pokladna", QT_TRANSLATE_NOOP("karmo::Tfmain", "Pokladna"), Subsystem::Takings),
             item("PrijateFaktury", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kniha přijatých faktur"),
                  Subsystem::Takings),
             item("SmazaneUkony", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam smazaných úkonů"),
                  Subsystem::Takings),
             separator(),
             item("KalkulaceTrzby", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace tržby"),
                  Subsystem::Takings),
             item("KalkulaceDPH", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace DPH"), Subsystem::Takings),
             separator(),
             item("KalkulZakroku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace zákroku"),
                  Subsystem::Takings)}),
        submenu(
            "mTisky", QT_TRANSLATE_NOOP("karmo::Tfmain", "&Tisky"),
            {submenu(
                 "PozvankyNaVakcinaci", QT_TRANSLATE_NOOP("karmo::Tfmain", "Pozvánky na vakcinaci"),
                 {item("SeznamPozvanek", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam pozvánek na vakcinaci"),
                       Subsystem::Booking),
                  submenu("TiskSeznamuPozvanek",
                          QT_TRANSLATE_NOOP("karmo::Tfmain", "Tisk seznamu pozvánek na vakcinaci"),
                          {item("Pozvanky0TXT", QT_TRANSLATE_NOOP("karmo::Tfmain", "tiskárna"),
                                Subsystem::Booking),
                           item("Pozvanky0XLS", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                                Subsystem::Booking)}),
                  item("Pozvanky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Tisk všech ze seznamu"),
                       Subsystem::Booking),
                  item("Pozvanky1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Jen bez revakcinací"),
                       Subsystem::Booking)}),
             submenu(
                 "KalkulPrijmuNavstev", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace příjmů z návštěv"),
                 {item("miKalkulNTisk", QT_TRANSLATE_NOOP("karmo::Tfmain", "tiskárna"), Subsystem::Takings),
                  item("miKalkulNExcel", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                       Subsystem::Takings),
                  item("miUkonyUzivatele", QT_TRANSLATE_NOOP("karmo::Tfmain", "Úkony dle uživatele"),
                       Subsystem::Statistics),
                  item("miProlecenoZvirata", QT_TRANSLATE_NOOP("karmo::Tfmain", "Proléčeno na zvířata"),
                       Subsystem::Statistics)}),
             submenu(
                 "KalkulPrijmuProdejek", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace příjmů z prodejek"),
                 {item("miPrKalkul0", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace"), Subsystem::Takings),
                  item("miPrKalkul1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Doklady"), Subsystem::Takings)}),
             item("KalkulHotovosti", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace hotovosti"),
                  Subsystem::Takings),
             item("PrijemHotovosti", QT_TRANSLATE_NOOP("karmo::Tfmain", "Příjem hotovosti"),
                  Subsystem::Takings),
             submenu("SeznamDluzniku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam dlužníků"),
                     {submenu("Dluznici", QT_TRANSLATE_NOOP("karmo::Tfmain", "Dlužníci"),
                              {item("Dluhy_text", QT_TRANSLATE_NOOP("karmo::Tfmain", "textový soubor"),
                                    Subsystem::Takings),
                               item("dluhy_excel", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                                    Subsystem::Takings)}),
                      item("NeuhrazeneFaktury", QT_TRANSLATE_NOOP("karmo::Tfmain", "Neuhrazené faktury"),
                           Subsystem::Takings),
                      item("KontrolaDluhu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kontrola dluhů"),
                           Subsystem::Takings),
                      item("SeznamDluhy", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam dluhů"),
                           Subsystem::Takings)}),
             item("Neprisli", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nepřišli na návštěvu"),
                  Subsystem::Statistics),
             item("Vakcinace", QT_TRANSLATE_NOOP("karmo::Tfmain", "Vakcinace"), Subsystem::Statistics),
             submenu("CenikLeku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Ceník léků"),
                     {item("CenikLekuTisk", QT_TRANSLATE_NOOP("karmo::Tfmain", "textový soubor"),
                           Subsystem::Statistics),
                      item("CenikLekuExcel", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                           Subsystem::Statistics)}),
             submenu("CenikUkonu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Ceník úkonů"),
                     {item("CenikUkonuTisk", QT_TRANSLATE_NOOP("karmo::Tfmain", "textový soubor"),
                           Subsystem::Statistics),
                      item("CenikUkonuExcel", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                           Subsystem::Statistics)}),
             submenu("SeznamPokousanych", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam pokousaných"),
                     {item("PokousaniTisk", QT_TRANSLATE_NOOP("karmo::Tfmain", "tiskárna"),
                           Subsystem::Statistics),
                      item("PokousaniExcel", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                           Subsystem::Statistics),
                      item("pokousani_hlas", QT_TRANSLATE_NOOP("karmo::Tfmain", "Hlášenka"),
                           Subsystem::Statistics),
                      item("pokousani_seznam", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam vyšetření"),
                           Subsystem::Statistics)}),
             item("Recept", QT_TRANSLATE_NOOP("karmo::Tfmain", "Recept"), Subsystem::Statistics),
             item("Revers", QT_TRANSLATE_NOOP("karmo::Tfmain", "Revers"), Subsystem::Statistics),
             item("RegKarta", QT_TRANSLATE_NOOP("karmo::Tfmain", "Registrace do registrů zvířat"),
                  Subsystem::Statistics),
             item("ZadostPasu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Žádost o vydání PET pasu"),
                  Subsystem::Statistics),
             item("StatniZakazky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Státní zakázky"),
                  Subsystem::Statistics),
             submenu(
                 "SeznamChovu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam chovů"),
                 {item("chovy_tisk", QT_TRANSLATE_NOOP("karmo::Tfmain", "tiskárna"), Subsystem::Statistics),
                  item("chovy_text", QT_TRANSLATE_NOOP("karmo::Tfmain", "textový soubor"),
                       Subsystem::Statistics),
                  item("ChovyRTF", QT_TRANSLATE_NOOP("karmo::Tfmain", "RTF soubor"), Subsystem::Statistics)}),
             submenu("KalkulFarem", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace farem"),
                     {item("KalkulaceFarem", QT_TRANSLATE_NOOP("karmo::Tfmain", "Aktuální majitel"),
                           Subsystem::Takings),
                      item("KalkulaceFarem1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Všechny farmy"),
                           Subsystem::Takings),
                      item("KalkulaceFarem2", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výkaz návštěv majitele"),
                           Subsystem::Takings),
                      item("KalkulaceFarem3", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výkaz stájí majitele"),
                           Subsystem::Takings),
                      item("KalkulaceFarem4", QT_TRANSLATE_NOOP("karmo::Tfmain", "Faktury dle odběratelů"),
                           Subsystem::Takings)}),
             item("UkonyFarmy", QT_TRANSLATE_NOOP("karmo::Tfmain", "Úkony na farmách"),
                  Subsystem::Statistics),
             submenu(
                 "Statistiky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Statistiky"),
                 {submenu("miVykazLeku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výkaz léků"),
                          {item("Leky", QT_TRANSLATE_NOOP("karmo::Tfmain", "textový soubor"),
                                Subsystem::Statistics),
                           item("miVykazLekuXLS", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                                Subsystem::Statistics)}),
                  item("VykazLeku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výkaz léků dle skupin"),
                       Subsystem::Statistics),
                  item("SpotrebaLeku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Spotřeba léků dle skupin"),
                       Subsystem::Statistics),
                  item("VykazLeku1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výkaz skupiny léků na pacienta"),
                       Subsystem::Statistics),
                  submenu("miVykazUkonu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výkaz úkonů v počtech"),
                          {item("miVykazUkonuTXT", QT_TRANSLATE_NOOP("karmo::Tfmain", "textový soubor"),
                                Subsystem::Statistics),
                           item("miVykazUkonuXLS", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                                Subsystem::Statistics)}),
                  submenu("miVykazUkonu1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výkaz provedeného úkonu"),
                          {item("miVykazUkonu1TXT", QT_TRANSLATE_NOOP("karmo::Tfmain", "textový soubor"),
                                Subsystem::Statistics),
                           item("miVykazUkonu1XLS", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                                Subsystem::Statistics)}),
                  item("miVykazMaterialu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výkaz materiálů"),
                       Subsystem::Statistics),
                  item("VykazVakcinaci", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výkaz vakcinací v počtech"),
                       Subsystem::Statistics),
                  item("VykazVakcinaci1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výkaz vakcinací místopisně"),
                       Subsystem::Statistics),
                  submenu("miProdaneLeky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Prodané léky"),
                          {item("miProdaneLekyTXT", QT_TRANSLATE_NOOP("karmo::Tfmain", "textový soubor"),
                                Subsystem::Stock),
                           item("miProdaneLekyXLS", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                                Subsystem::Stock)}),
                  item("ProdanyLek", QT_TRANSLATE_NOOP("karmo::Tfmain", "Prodaný lék"), Subsystem::Stock),
                  item("ProdejeZeSkladu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Prodeje ze skladu"),
                       Subsystem::Stock),
                  submenu("miKalkulNavstev", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace návštěv"),
                          {item("miKalkulNavstevTxt", QT_TRANSLATE_NOOP("karmo::Tfmain", "textový soubor"),
                                Subsystem::Statistics),
                           item("miKalkulNavstevXLS", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                                Subsystem::Statistics)}),
                  item("SeznamNavstev1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam návštěv majitele"),
                       Subsystem::Statistics),
                  item("HodnoceniKlientu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Kalkulace klientů"),
                       Subsystem::Takings),
                  item("VykazSkupinySkl", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výkaz skupiny skl.položek"),
                       Subsystem::Stock),
                  item("miPrehledTrzeb", QT_TRANSLATE_NOOP("karmo::Tfmain", "Přehled tržeb"),
                       Subsystem::Takings)}),
             submenu("SeznamPripadu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam případů"),
                     {item("PripadyText", QT_TRANSLATE_NOOP("karmo::Tfmain", "textový soubor"),
                           Subsystem::Statistics),
                      item("PripadyExcel", QT_TRANSLATE_NOOP("karmo::Tfmain", "XLS soubor"),
                           Subsystem::Statistics)}),
             item("miLogyPolozek", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam oprav položek"),
                  Subsystem::Statistics),
             item("miGenerator", QT_TRANSLATE_NOOP("karmo::Tfmain", "Generátor sestav"),
                  Subsystem::Statistics)}),
        submenu(
            "mNastaveni", QT_TRANSLATE_NOOP("karmo::Tfmain", "&Nastavení"),
            {item("TypUctenky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Typ účtenky"), Subsystem::Invoicing),
             item("LekZaznam", QT_TRANSLATE_NOOP("karmo::Tfmain", "Šablona pro nový lék. záznam"),
                  Subsystem::Clinical),
             item("RabataDPH", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nastavení rabatu a DPH (Účetní agendy)"),
                  Subsystem::Invoicing),
             item("FormatCislaUctenky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Formát čísla pokl. dokladu"),
                  Subsystem::Takings),
             item("PoklDokl", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nastavení čísla pokl.dokladu"),
                  Subsystem::Takings),
             item("CisloFaktury", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nastavení čísla platby převodem"),
                  Subsystem::Takings),
             item("CisloKartou", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nastavení čísla platby kartou"),
                  Subsystem::Takings),
             item("CDodacihoListu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nastavení čísla dodacího listu"),
                  Subsystem::Takings),
             item("CisloProdejky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nastavení číslování prodejek"),
                  Subsystem::Takings),
             item("CisloRTG", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nastavení čísla RTG"), Subsystem::Takings),
             item("CenaPZTVakcin", QT_TRANSLATE_NOOP("karmo::Tfmain", "Cena PZT při vakcinaci"),
                  Subsystem::Takings),
             item("FormatPozvanky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Formát pozvánky"),
                  Subsystem::Booking),
             item("DnyVolna", QT_TRANSLATE_NOOP("karmo::Tfmain", "Dny pracovního volna"), Subsystem::Staff),
             item("SablonaStitku", QT_TRANSLATE_NOOP("karmo::Tfmain", "Šablona štítků"), Subsystem::Core),
             item("Priplatky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Příplatky"), Subsystem::Items),
             submenu(
                 "GlobalniNastaveni", QT_TRANSLATE_NOOP("karmo::Tfmain", "Globální nastavení"),
                 {check("TiskPozvanky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Tisknout pozvánky"),
                        Subsystem::Core),
                  check("HromadneVybery", QT_TRANSLATE_NOOP("karmo::Tfmain", "Hromadné výběry"),
                        Subsystem::Core),
                  check("DatumPripadu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Datum nového případu"),
                        Subsystem::Core),
                  check("DatumNavstevy", QT_TRANSLATE_NOOP("karmo::Tfmain", "Datum nové návštěvy"),
                        Subsystem::Core),
                  check("AutorizaceNavstev", QT_TRANSLATE_NOOP("karmo::Tfmain", "Autorizace návštěv"),
                        Subsystem::Core),
                  check("UcetNaKoruny", QT_TRANSLATE_NOOP("karmo::Tfmain", "Účet zaokrouhlit na koruny"),
                        Subsystem::Core),
                  check("TiskTiraz", QT_TRANSLATE_NOOP("karmo::Tfmain", "Tisknout tiráž na účtence"),
                        Subsystem::Core),
                  check("ProdejkySklad", QT_TRANSLATE_NOOP("karmo::Tfmain", "Prodejky ze sam. skladu"),
                        Subsystem::Core),
                  check("UzivSklad", QT_TRANSLATE_NOOP("karmo::Tfmain", "Sklad dle uživatele"),
                        Subsystem::Core),
                  check("SledovatPrichody", QT_TRANSLATE_NOOP("karmo::Tfmain", "Sledovat příchody"),
                        Subsystem::Core),
                  check("HnedUctovat", QT_TRANSLATE_NOOP("karmo::Tfmain", "Hned účtovat"), Subsystem::Core),
                  check("VyzvaArchivace", QT_TRANSLATE_NOOP("karmo::Tfmain", "Výzva k archivaci"),
                        Subsystem::Core),
                  check("miVyzvaAmbHosp",
                        QT_TRANSLATE_NOOP("karmo::Tfmain", "Výzva k rozlišení nového případu"),
                        Subsystem::Core),
                  check("miNeuzavrenePripady",
                        QT_TRANSLATE_NOOP("karmo::Tfmain", "Hlásit neuzavřené případy"), Subsystem::Core),
                  check("miLogPolozek", QT_TRANSLATE_NOOP("karmo::Tfmain", "Sledovat zaúčtované položky"),
                        Subsystem::Core),
                  check("miSledovatTrias", QT_TRANSLATE_NOOP("karmo::Tfmain", "Sledovat trias"),
                        Subsystem::Core),
                  check("miRazeni",
                        QT_TRANSLATE_NOOP("karmo::Tfmain", "Povolit změnu řazení sloupců v kartotéce"),
                        Subsystem::Core),
                  item("miKopieDL", QT_TRANSLATE_NOOP("karmo::Tfmain", "Počet kopií dodacích listů"),
                       Subsystem::Core),
                  item("miKopieFA", QT_TRANSLATE_NOOP("karmo::Tfmain", "Počet kopií faktur"),
                       Subsystem::Core)})}),
        submenu(
            "mArchivace", QT_TRANSLATE_NOOP("karmo::Tfmain", "&Archivace"),
            {item("ArchivaceDB", QT_TRANSLATE_NOOP("karmo::Tfmain", "Archivace databáze"), Subsystem::Core),
             item("ObnovaDB", QT_TRANSLATE_NOOP("karmo::Tfmain", "Obnova databáze"), Subsystem::Core),
             item("UmisteniDB", QT_TRANSLATE_NOOP("karmo::Tfmain", "Umístění databáze"), Subsystem::Core)}),
        submenu(
            "mLAN", QT_TRANSLATE_NOOP("karmo::Tfmain", "&LAN"),
            {item("RefreshKaret", QT_TRANSLATE_NOOP("karmo::Tfmain", "Refresh kartotéky"), Subsystem::Core,
                  "Ctrl+K"),
             item("RefreshObjednavek", QT_TRANSLATE_NOOP("karmo::Tfmain", "Refresh objednávek"),
                  Subsystem::Core, "Ctrl+O"),
             item("RefreshObou", QT_TRANSLATE_NOOP("karmo::Tfmain", "Refresh kartotéky i objednávek"),
                  Subsystem::Core, "Ctrl+R"),
             check("AutoRefresh", QT_TRANSLATE_NOOP("karmo::Tfmain", "Autorefresh"), Subsystem::Core),
             check("ZamekNavstevy", QT_TRANSLATE_NOOP("karmo::Tfmain", "Zamykat otevřené návštěvy"),
                   Subsystem::Core),
             item("VynulovatZamky", QT_TRANSLATE_NOOP("karmo::Tfmain", "Vynulovat zámky"), Subsystem::Core),
             check("ZamekUzivatele", QT_TRANSLATE_NOOP("karmo::Tfmain", "Povolit konkurenční přihlášení"),
                   Subsystem::Core),
             item("ConnectUsersLog", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam přihlášených uživatelů"),
                  Subsystem::Core),
             item("miNulPrihlasene",
                  QT_TRANSLATE_NOOP("karmo::Tfmain", "Vynulovat seznam přihlášených uživatelů"),
                  Subsystem::Core),
             item("SpoolDirectory", QT_TRANSLATE_NOOP("karmo::Tfmain", "Společný adresář"), Subsystem::Core),
             submenu("ZmenaDB", QT_TRANSLATE_NOOP("karmo::Tfmain", "Změna databáze"),
                     {item("ZmenaDB1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Zadat cestu"), Subsystem::Core),
                      item("ZmenaDB2", QT_TRANSLATE_NOOP("karmo::Tfmain", "Vyhledat"), Subsystem::Core)})}),
        submenu("mHelp", QT_TRANSLATE_NOOP("karmo::Tfmain", "Náp&ověda"),
                {item("Obsah", QT_TRANSLATE_NOOP("karmo::Tfmain", "Obsah"), Subsystem::Core),
                 item("Metodika", QT_TRANSLATE_NOOP("karmo::Tfmain", "Metodika"), Subsystem::Core),
                 item("Inventarizace", QT_TRANSLATE_NOOP("karmo::Tfmain", "Inventarizace"), Subsystem::Core),
                 submenu("Pruvodci", QT_TRANSLATE_NOOP("karmo::Tfmain", "Průvodci"),
                         {item("Pruvodce0", QT_TRANSLATE_NOOP("karmo::Tfmain", "Nastavení programu"),
                               Subsystem::Core),
                          item("Pruvodce1", QT_TRANSLATE_NOOP("karmo::Tfmain", "Praxe malých zvířat"),
                               Subsystem::Core),
                          item("Pruvodce2", QT_TRANSLATE_NOOP("karmo::Tfmain", "Praxe velkých zvířat"),
                               Subsystem::Core)}),
                 submenu("Servis", QT_TRANSLATE_NOOP("karmo::Tfmain", "Servis"),
                         {item("ServisSluzba", QT_TRANSLATE_NOOP("karmo::Tfmain", "Služba"), Subsystem::Core),
                          item("ServisSkript", QT_TRANSLATE_NOOP("karmo::Tfmain", "Skript"), Subsystem::Core),
                          item("ServisiSQL", QT_TRANSLATE_NOOP("karmo::Tfmain", "iSQL"), Subsystem::Core),
                          item("ServisUdrzba", QT_TRANSLATE_NOOP("karmo::Tfmain", "Údržba dat"),
                               Subsystem::Core)})})};
    return tree;
}

// The working record of one menu entry or bound control. The pointers that are set tell the kind:
// a plain item has def and action; a submenu has def, menu and the action that represents the
// menu; a bound button has just button; a bound action has just action. items_ owns the records
// and byName_ points at them, while the Qt objects are held by plain pointers and owned elsewhere.
struct MainMenu::Item {
    // Also null for an action taken over by bindAction(). Without a spec, retranslate() leaves the
    // text alone and itemUsable() takes the item as visible by design.
    const MenuItemSpec* def = nullptr;  // null for a bound button
    // The key in byName_, and at the same time the name under which the command is registered and
    // the rights are looked up.
    QString name;
    // Held as a name and not as a pointer; mayRun() climbs the menus by looking it up in byName_.
    // The empty name finds nothing there, which is what ends the climb.
    QString parent;  // the menu above it; empty for a top menu or a button
    // The subsystem that commandOwner() reports for this name. For a submenu the value has no
    // effect, because commandOwner() answers nothing for it.
    Subsystem subsystem = Subsystem::Core;
    // For a submenu this is the menu's own menuAction(), so enabling, hiding and renaming work the
    // same way for submenus and plain items. Null for a bound button, which is why refresh() tests
    // it first.
    QAction* action = nullptr;
    // Set for submenus alone; the methods below use it as the test for "this is a submenu, not a
    // command".
    QMenu* menu = nullptr;
    QAbstractButton* button = nullptr;
    // Optional source of the tick. When set it takes precedence over what the command registry
    // says about the same name.
    Predicate checked;
    // Optional source of a changing caption. It has to deliver text that is already translated,
    // because retranslate() and refresh() show it unaltered.
    std::function<QString()> caption;
};

// The registry receives a lambda through which it can ask who owns a name. At that point no item
// exists yet, so it has useful answers only after the loop below has run. The NoMainWindow object
// is created at once so that commandContext() has services to refer to even if setCommandContext()
// is not called or passes null.
MainMenu::MainMenu(Session& session, QMenuBar* bar, QObject* parent)
    : QObject(parent),
      session_(session),
      bar_(bar),
      commands_([this](const QString& name) { return commandOwner(name); }),
      noServices_(std::make_unique<NoMainWindow>()) {
    // Null parent menu and empty parent name mark the top level: build() then adds the menu to the
    // bar, and the climb in mayRun() stops there.
    for (const MenuItemSpec& top : MainMenuTree())
        build(top, nullptr, QString());
    // build() creates the actions and menus with empty texts. This call fills them in, through the
    // same code that serves a later change of language.
    retranslate();
}

// Defined here and not in the class, because destroying the std::unique_ptr<Item> records needs
// the full definition of Item, which stands in this file.
MainMenu::~MainMenu() = default;

void MainMenu::setCommandContext(QWidget* parent, MainWindowServices* services) {
    commandParent_ = parent;
    services_ = services;
}

// Answers for plain items, bound buttons and bound actions. An unknown name and a submenu both
// give nullopt: neither can carry a command. For example "KnihaRTG" gives Clinical, while "Jazyk",
// a submenu, gives nothing.
std::optional<Subsystem> MainMenu::commandOwner(const QString& name) const {
    const Item* item = byName_.value(name);
    if (!item || item->menu)
        return std::nullopt;
    return item->subsystem;
}

// Creates the Qt object and the record for one spec, then calls itself for the children.
// parentMenu is null at the top level, where the tree may hold nothing but submenus: separators
// and plain items are added to parentMenu without a test for null.
void MainMenu::build(const MenuItemSpec& def, QMenu* parentMenu, const QString& parentName) {
    if (def.isSeparator()) {
        parentMenu->addSeparator();
        return;
    }
    // The record lives on the heap, so the reference and the pointer stored in byName_ stay valid
    // when items_ grows or the unique_ptr is moved into it.
    auto entry = std::make_unique<Item>();
    Item& item = *entry;
    // Points into the static tree; the spec is read again at each retranslate().
    item.def = &def;
    // Names are read as Latin-1, so they have to stay plain ASCII to compare equal elsewhere.
    // Captions, with their Czech letters, take a different path through the translation lookup.
    item.name = QLatin1String(def.name);
    item.parent = parentName;
    item.subsystem = def.subsystem;
    if (def.isSubmenu()) {
        // A top menu goes onto the bar, a nested one into its parent menu. In both cases Qt makes
        // the creator the owner, so nothing is deleted here. The title stays empty until
        // retranslate().
        item.menu = parentMenu ? parentMenu->addMenu(QString()) : bar_->addMenu(QString());
        item.menu->setObjectName(item.name);
        item.action = item.menu->menuAction();
    } else {
        // The parent menu owns the new action. As with the menus, its text follows in
        // retranslate().
        item.action = parentMenu->addAction(QString());
        item.action->setCheckable(def.checkable);
        // PortableText reads key names such as "Ctrl+H" or "Shift+F2" in their fixed English form,
        // whatever the language of the desktop. Without a shortcut the action is left untouched.
        if (def.shortcut)
            item.action->setShortcut(QKeySequence(QLatin1String(def.shortcut), QKeySequence::PortableText));
        // The lambda captures a copy of the name and finds the record at the time of the click.
        // Having this object as receiver also makes Qt drop the connection when the MainMenu is
        // destroyed. A shortcut arrives by the same signal as a mouse click.
        const QString name = item.name;
        connect(item.action, &QAction::triggered, this, [this, name] { triggered(name); });
    }
    item.action->setObjectName(item.name);
    // The starting visibility from the spec. applyUserRights() changes it later only where the
    // user rights state a visibility of their own.
    item.action->setVisible(!def.hidden);
    // Inserting a name that is already present replaces the pointer, and the earlier record could
    // no longer be found by name although it stays in items_. This is why a name must not be used
    // twice, neither in the tree nor for a bound control.
    byName_.insert(item.name, &item);
    items_.push_back(std::move(entry));
    // Children follow after their parent is recorded, so items_ lists the tree depth first:
    // mProgram, Oprogramu, Jazyk, Cesky, English, ZmenaUzivatele and so on. itemNames() shows the
    // same order.
    for (const MenuItemSpec& child : def.children)
        build(child, item.menu, item.name);
}

// Adapts a handler without parameters to the registry's command form, which passes a
// CommandContext, and likewise an availability test to one that takes the session. The result is
// that of the registry's add(), so the caller learns from it whether the registration was
// accepted.
bool MainMenu::registerHandler(Subsystem subsystem, const QString& name, Handler handler,
                               Predicate available) {
    // An empty handler is passed on as an empty command. Wrapped in the lambda below it would look
    // like a real one, and the emptiness would show up only when somebody ran it.
    if (!handler)
        return commands_.add(subsystem, name, {});
    // Stays empty when no predicate is given, so that the registry can tell "no condition" from a
    // condition that happens to be true.
    CommandCondition condition;
    if (available)
        condition = [available](Session&) { return available(); };
    return commands_.add(
        subsystem, name, [handler](CommandContext&) { handler(); }, std::move(condition));
}

// Tells whether a command is registered under the name, regardless of its readiness and of the
// user's rights. mayRun() is the question that takes those into account.
bool MainMenu::hasHandler(const QString& name) const {
    return commands_.hasCommand(name);
}

// Lets a button outside the menu take part in rights and commands under its objectName. The name
// must be set before this call and must not be empty, because the empty name marks the top of the
// chain that mayRun() climbs. A later change of the objectName is not followed. The button is not
// taken over and must live as long as the menu keeps using its record.
void MainMenu::bindButton(QAbstractButton* button, Subsystem subsystem) {
    auto entry = std::make_unique<Item>();
    entry->name = button->objectName();
    entry->subsystem = subsystem;
    entry->button = button;
    const QString name = entry->name;
    // Goes straight to run(): a button has no tick to put right afterwards, which is the extra
    // work of triggered(). The rights are still checked there, so a click on a button whose
    // enabled state is out of date does nothing.
    connect(button, &QAbstractButton::clicked, this, [this, name] { run(name); });
    // From here on commandOwner() knows the name, with the subsystem given above.
    byName_.insert(name, entry.get());
    items_.push_back(std::move(entry));
}

// The same for an action created elsewhere, such as a popup item. It differs from a built item in
// having neither spec nor parent: its text is left to its owner, and mayRun() checks its own
// rights without climbing any menus. applyUserRights() does enable and hide it like a menu item,
// and refresh() sets its tick.
void MainMenu::bindAction(QAction* action, Subsystem subsystem) {
    auto entry = std::make_unique<Item>();
    entry->name = action->objectName();
    entry->subsystem = subsystem;
    entry->action = action;
    const QString name = entry->name;
    // The click goes to run() and not to triggered(), so the other items are not refreshed as part
    // of it.
    connect(action, &QAction::triggered, this, [this, name] { run(name); });
    byName_.insert(name, entry.get());
    items_.push_back(std::move(entry));
}

// Gives an item its own source for the tick. An unknown name is ignored without a message. Nothing
// changes on screen yet; the predicate is first asked at the next refresh(), or after the item
// itself has been triggered. An empty predicate hands the decision back to the registry.
void MainMenu::setCheckSource(const QString& name, Predicate checked) {
    if (Item* item = byName_.value(name))
        item->checked = std::move(checked);
}

// Replaces the fixed caption of the spec by a function. As with the tick, an unknown name is
// ignored and the new text appears at the next refresh() or retranslate(). For a bound action only
// refresh() applies it, since retranslate() passes over items without a spec.
void MainMenu::setCaptionSource(const QString& name, std::function<QString()> caption) {
    if (Item* item = byName_.value(name))
        item->caption = std::move(caption);
}

// Judges one item by the user rights alone, without its parents and without its command. It asks
// the session anew and does not read the state of the Qt action, so the answer is right even when
// applyUserRights() has not run since the last change.
bool MainMenu::itemUsable(const Item& item) const {
    const ItemAccess access = UserRightsAccess(item.name, RightsContext::of(session_));
    // The rights may leave the visibility open. Then the design decides: a spec marked hidden
    // counts as not usable, and a control without a spec counts as visible.
    const bool designedVisible = !item.def || !item.def->hidden;
    return access.enabled && access.visible.value_or(designedVisible);
}

// Combines three conditions: the name is known and has a command, the command is ready in this
// session, and the item and all menus above it are usable. Checking the menus matters for
// shortcuts and for calls by name, which reach a command without anyone opening its menu.
bool MainMenu::mayRun(const QString& name) const {
    const Item* item = byName_.value(name);
    if (!item || !commands_.hasCommand(name) || !commands_.ready(name, session_))
        return false;
    // For "Pozvanky0TXT" the steps are Pozvanky0TXT, TiskSeznamuPozvanek, PozvankyNaVakcinaci and
    // mTisky. The parent of mTisky is the empty name, the lookup gives null and the loop ends. One
    // unusable step is enough to refuse the command.
    for (const Item* step = item; step; step = byName_.value(step->parent)) {
        if (!itemUsable(*step))
            return false;
    }
    return true;
}

// Put together afresh for each run, so that it reflects the latest setCommandContext(). A command
// is given a services object in either case and need not test for one.
CommandContext MainMenu::commandContext() const {
    return CommandContext{session_, commandParent_, services_ ? *services_ : *noServices_};
}

// The common way in for menu clicks, buttons, bound actions and calls by name. False means that
// the command was refused here, or else it is the registry's own result; the caller cannot tell
// the two apart.
bool MainMenu::run(const QString& name) {
    // Tested at the moment of running and not left to the greyed-out state of the controls, which
    // is only as recent as the last applyUserRights().
    if (!mayRun(name))
        return false;
    CommandContext context = commandContext();
    return commands_.run(name, context);
}

// Finds the tick an item should show. The source set by setCheckSource() wins; otherwise the
// registry is asked. An empty result means that nobody has a view on it, which is different from
// false: the callers then leave the tick as it is instead of clearing it.
std::optional<bool> MainMenu::tick(const Item& item) const {
    if (item.checked)
        return item.checked();
    return commands_.checked(item.name, session_);
}

// Handles a click on a built item. Qt has already flipped the tick of a checkable action when this
// signal arrives, whether or not the command may run, so the tick has to be brought back to the
// truth afterwards. The name comes from the connection made in build(), so its record exists.
void MainMenu::triggered(const QString& name) {
    Item* item = byName_.value(name);
    // Runs before the tick is asked for, since the command is what usually changes the state
    // behind it. Asked earlier, tick() would return the old state and undo the click on screen.
    const bool ran = run(name);
    // With a known state the action simply takes it, whether the command ran or not. setChecked()
    // does not emit triggered(), so this cannot start the command a second time.
    if (const std::optional<bool> ticked = tick(*item))
        item->action->setChecked(*ticked);
    else if (!ran && item->action->isCheckable())
        item->action->setChecked(!item->action->isChecked());  // Qt flipped it already
    // A command may change what other items show (the store items tick the one current store).
    if (ran)
        refresh();
}

// Brings the enabled state and the visibility of all items into line with the current user, then
// their ticks and captions. An item is enabled when the rights allow it and its command is
// registered and ready. Commands registered later therefore stay grey until the next call. The
// menus above an item are not considered here; mayRun() does that when the command is about to
// run.
void MainMenu::applyUserRights() {
    // Taken once for the whole pass, so that all items are judged by the same state of the
    // session.
    const RightsContext context = RightsContext::of(session_);
    for (const auto& entry : items_) {
        const Item& item = *entry;
        const ItemAccess access = UserRightsAccess(item.name, context);
        // A submenu has no command of its own and counts as ready; otherwise each of them would be
        // disabled and its contents out of reach. For the rest, readiness is asked only once a
        // command is known to exist.
        const bool commandReady =
            item.menu || (commands_.hasCommand(item.name) && commands_.ready(item.name, session_));
        const bool enabled = access.enabled && commandReady;
        // A button gets its enabled state and nothing more: a visibility given by the rights is
        // not applied to it. The continue is needed because a button's record has no action to go
        // on with.
        if (item.button) {
            item.button->setEnabled(enabled);
            continue;
        }
        item.action->setEnabled(enabled);
        // When the rights leave the visibility open, the action keeps the one it has.
        if (access.visible)
            item.action->setVisible(*access.visible);
    }
    // Ticks and captions can depend on the same user and options, so they are renewed in the same
    // call.
    refresh();
}

// Renews what can change while the program runs: ticks, and captions that have a source. Fixed
// captions are not touched, as they change only with the language. It does not alter enabled state
// or visibility.
void MainMenu::refresh() {
    for (const auto& entry : items_) {
        const Item& item = *entry;
        // Both parts of the test are needed: the optional may be empty, meaning that the tick
        // stays as it is, and a bound button has no action to set it on.
        if (const std::optional<bool> ticked = tick(item); ticked && item.action)
            item.action->setChecked(*ticked);
        // For a submenu this sets the text of its menuAction(), which is the same text that QMenu
        // shows as its title.
        if (item.caption && item.action)
            item.action->setText(item.caption());
    }
}

// Sets the texts of the built items in the current language. It can be repeated at any time,
// because it starts from the source text in the spec and not from the text now on display.
void MainMenu::retranslate() {
    for (const auto& entry : items_) {
        const Item& item = *entry;
        if (!item.def)
            continue;  // a button's owner translates its text
        // A caption source wins over the spec, so a language change does not overwrite a caption
        // that shows live state. Otherwise the source text is looked up together with its comment,
        // which is null for most items. If no translation is found, translate() returns the source
        // text, so the menu shows Czech and not blanks.
        const QString text = item.caption ? item.caption()
                                          : QCoreApplication::translate(kTextContext, item.def->caption,
                                                                        item.def->captionComment);
        if (item.menu)
            item.menu->setTitle(text);
        else
            item.action->setText(text);
    }
}

// For a submenu this is the action that represents it in its parent. Null for an unknown name and
// also for a bound button, so callers have to test the result.
QAction* MainMenu::action(const QString& name) const {
    const Item* item = byName_.value(name);
    return item ? item->action : nullptr;
}

// Null for anything but a submenu, a plain item included. The menu remains owned by Qt and must
// not be deleted by the caller.
QMenu* MainMenu::menu(const QString& name) const {
    const Item* item = byName_.value(name);
    return item ? item->menu : nullptr;
}

// Lists names in the order of creation: the tree depth first, with submenus before their children,
// then the bound buttons and actions as they were added. Separators do not appear.
QStringList MainMenu::itemNames() const {
    QStringList names;
    for (const auto& entry : items_)
        names << entry->name;
    return names;
}

}  // namespace karmo
