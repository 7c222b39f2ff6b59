// Tables of the application core: the practice settings, the error and connection logs, the user
// accounts, the store tables with their movement journal, notes, messages and the small code lists,
// and the Czech collations that name columns of every subsystem use.
#include "core/db/database.h"
#include "core/db/schema_registry.h"

namespace karmo {

namespace {

using schema::Column;

// The identity block of the practice, kept in `config` and in the per-workplace tables config1..9.
QList<Column> identityColumns() {
    return {
        {"Firma", "VARCHAR(40)"},
        {"ICO", "VARCHAR(20)"},  // width of ICO: Czech company numbers have 8 digits
        {"DIC", "VARCHAR(14)"},
        {"KOS", "VARCHAR(160)"},
        {"adresa", "VARCHAR(40)"},
        {"adresa1", "VARCHAR(40)"},
        {"obec", "VARCHAR(40)"},
        {"tel", "VARCHAR(25)"},
        {"fax", "VARCHAR(15)"},
        {"OrdDoba", "VARCHAR(40)"},
        {"cUctu", "VARCHAR(25)"},
        {"regcislo", "INTEGER DEFAULT 0"},
        {"email", "VARCHAR(40)"},
        {"www", "VARCHAR(40)"},
        {"BIC", "VARCHAR(11)"},
        {"IBAN", "VARCHAR(34)"},
    };
}

QList<Column> configColumns() {
    QList<Column> columns = identityColumns();
    columns += QList<Column>{
        {"rabat", "DOUBLE PRECISION DEFAULT 0"},
        {"DPH_leky", "DOUBLE PRECISION DEFAULT 0"},
        {"DPH_vykony", "DOUBLE PRECISION DEFAULT 0"},
        {"DPH_pzt", "DOUBLE PRECISION DEFAULT 0"},
        {"prirazka", "DOUBLE PRECISION DEFAULT 0"},
        {"pritext", "VARCHAR(60)"},  // name of the card-surcharge item
        {"DPH", "SMALLINT DEFAULT 0"},
        {"zprava", "VARCHAR(255)"},  // presets of the medical-report sections
        {"typ_ucet", "SMALLINT DEFAULT 0"},
        {"nazev_ucet", "SMALLINT DEFAULT 0"},
        {"multi", "SMALLINT DEFAULT 0"},
        {"pozvanky", "INTEGER DEFAULT 0"},
        {"DatPripadu", "SMALLINT DEFAULT 0"},
        {"DatNavstevy", "SMALLINT DEFAULT 0"},
        {"StrPok", "VARCHAR(128)"},  // Argon2id hash of the access password
        {"cenaPZT", "DOUBLE PRECISION DEFAULT 0"},
        {"Autorizace", "SMALLINT DEFAULT 0"},
        {"CiselnaRada", "SMALLINT DEFAULT 0"},
        {"CisProdejek", "SMALLINT DEFAULT 0"},
        {"NaKoruny", "SMALLINT DEFAULT 0"},
        {"FormatRady", "VARCHAR(10)"},
        {"ProdSklad", "SMALLINT DEFAULT 0"},
        {"MinusOdpis", "SMALLINT DEFAULT 0"},
        {"PripadZamek", "SMALLINT DEFAULT 0"},
        {"UsersZamek", "SMALLINT DEFAULT 0"},
        {"SkladUser", "SMALLINT DEFAULT 0"},
        {"DPHlow", "DOUBLE PRECISION DEFAULT 0"},
        {"DPHhigh", "DOUBLE PRECISION DEFAULT 0"},
        {"SledujDPH", "SMALLINT DEFAULT 0"},
        {"TDPHL", "VARCHAR(40)"},
        {"TDPHH", "VARCHAR(40)"},
        {"Priplatky", "SMALLINT DEFAULT 0"},
        {"uzaklad", "DOUBLE PRECISION DEFAULT 0"},
        {"SledujStav", "SMALLINT DEFAULT 0"},
        {"Pohyby", "INTEGER DEFAULT 0"},
        {"NehlasStav", "SMALLINT DEFAULT 0"},
        {"SledujDoch", "SMALLINT DEFAULT 0"},
        {"FormaUhrady", "INTEGER DEFAULT 0"},
        {"HnedUcto", "SMALLINT DEFAULT 0"},
        {"AmbHosp", "SMALLINT DEFAULT 0"},
        {"binsets", "INTEGER DEFAULT 0"},
        {"OrderPripad", "SMALLINT DEFAULT 0"},
        {"Pobocky", "INTEGER DEFAULT 0"},
        {"PrijemZvirat", "INTEGER DEFAULT 0"},
        {"UsniCisla", "INTEGER DEFAULT 0"},
        {"NeuhradyMajitele", "INTEGER DEFAULT 0"},
        {"Penzion", "INTEGER DEFAULT 0"},
        {"PovinnaZmena", "INTEGER DEFAULT 0"},
        {"EmailPovinny", "INTEGER DEFAULT 0"},
        {"IdentRokPoradi", "INTEGER DEFAULT 0"},
        // The document number series: the last number issued of each.
        {"CPokl", "INTEGER DEFAULT 0"},
        {"CFakt", "INTEGER DEFAULT 0"},
        {"CKartou", "INTEGER DEFAULT 0"},
        {"CProdej", "INTEGER DEFAULT 0"},
        {"CDokl", "INTEGER DEFAULT 0"},
        {"CDodak", "INTEGER DEFAULT 0"},    // delivery notes
        {"skiagraf", "INTEGER DEFAULT 0"},  // last X-ray picture number
        {"studie", "INTEGER DEFAULT 0"},    // last imaging study number
        // Captions of the three X-ray exposure parameters.
        {"rtg1", "VARCHAR(3) DEFAULT 'kV'"},
        {"rtg2", "VARCHAR(3) DEFAULT 'mAs'"},
        {"rtg3", "VARCHAR(3) DEFAULT 'mA'"},
        {"kurs", "DOUBLE PRECISION DEFAULT 0"},  // CZK per EUR
        {"spldluh", "INTEGER DEFAULT 0"},        // days to a promissory note's due date
        {"GE", "INTEGER DEFAULT 0"},             // 1 = D-series documents stay out of the books
        {"SledovatSarze", "INTEGER DEFAULT 0"},
        {"UdajePracoviste", "INTEGER DEFAULT 0"},
        {"ObjednavkaCip", "INTEGER DEFAULT 0"},
        // Options of the case card.
        {"HotelZalozka", "INTEGER DEFAULT 0"},
        {"VahaVazenim", "INTEGER DEFAULT 0"},
        {"MikrobiolZadanka", "INTEGER DEFAULT 0"},
        {"ReferentPovinny", "INTEGER DEFAULT 0"},
        {"ZmenaLekareStitkem", "INTEGER DEFAULT 0"},
        {"UctenkaJenVyuctovane", "INTEGER DEFAULT 0"},
        {"UctujeOsetrujici", "INTEGER DEFAULT 0"},
        {"IdentNaDokladu", "INTEGER DEFAULT 0"},  // the case identifier on documents
        {"ChorobopisMenu", "INTEGER DEFAULT 0"},
    };
    return columns;
}

// The columns of every store table; the practice has four stores and the shop, all alike.
QList<Column> storeColumns() {
    return {
        {"id", "INTEGER GENERATED BY DEFAULT AS IDENTITY"},
        {"nazev", "VARCHAR(55) COLLATE CS_CZ_CI"},
        {"kateg", "VARCHAR(1)"},
        {"baleni", "VARCHAR(15)"},
        {"DruhLeku", "VARCHAR(1)"},
        {"skupina", "INTEGER DEFAULT 0"},
        {"dodavatel", "INTEGER DEFAULT 0"},
        {"exp", "DATE"},
        {"ean", "VARCHAR(13)"},
        {"stav", "DOUBLE PRECISION DEFAULT 0"},
        {"cena", "DOUBLE PRECISION"},
        {"dph", "DOUBLE PRECISION"},
        {"rabat", "DOUBLE PRECISION"},
        {"prodej", "DOUBLE PRECISION"},
        {"minstav", "DOUBLE PRECISION"},
        {"ochrana", "DOUBLE PRECISION"},
        {"koddod", "VARCHAR(12)"},
        {"sarze", "VARCHAR(20)"},
        {"pocjedn", "INTEGER"},
        {"minobjed", "INTEGER"},
        {"IsStav", "SMALLINT DEFAULT 0"},
        {"FixniCena", "SMALLINT DEFAULT 0"},
        {"MinusOdpis", "SMALLINT DEFAULT 0"},
        {"davkovani", "VARCHAR(35) DEFAULT ''"},  // a pasted or delivered card may leave it out
        {"klasid", "INTEGER DEFAULT 0"},
        {"navyk", "SMALLINT DEFAULT 0"},
    };
}

// The code lists edited as one item per line. Each keeps its order in an identity column, read
// ORDER BY it; the width of an item is that of the column its pick fills.
struct CodeList {
    const char* table;
    int width;
};
constexpr CodeList kCodeLists[] = {
    {"RTGpristroje", 30},  // X-ray machine of an X-ray record
    {"RTGfilmy", 20},      // film size
    {"RTGclony", 20},      // grid
    {"RTGfolie", 20},      // intensifying screen
    {"cisfarmy", 12},      // farm code of an admitted animal
    {"cisumisteni", 20},   // a patient's location
    {"smery", 50},         // route of a logbook trip
    {"uceljizd", 25},      // purpose of a logbook trip
    {"duvody", 20},        // write-off reason; the write-off keeps 20 characters
};

void registerCodeLists(SchemaRegistry& r) {
    for (const CodeList& list : kCodeLists) {
        r.addTable({list.table,
                    {{"nazev", QStringLiteral("VARCHAR(%1)").arg(list.width)},
                     {"id", "INTEGER GENERATED BY DEFAULT AS IDENTITY"}},
                    "id"});
    }
    // The grooming lists share one table; tindex 1..8 picks the list. Items go to combo boxes of 35.
    r.addTable({"strihcis",
                {{"nazev", "VARCHAR(35)"},
                 {"tindex", "INTEGER"},
                 {"id", "INTEGER GENERATED BY DEFAULT AS IDENTITY"}},
                "id"});
    r.addIndex({"strihcis_tindex", "strihcis", "tindex, id"});

    // Value lists: one column `hodnota`, ordered like the code lists.
    const QList<QPair<const char*, const char*>> valueLists = {
        {"cis_dgsk", "VARCHAR(30)"},   // diagnosis group, the width of the diagnosis's group
        {"referenti", "VARCHAR(35)"},  // referring vet, the width of a case's referent
        {"RTGf", "DOUBLE PRECISION"},   {"RTGkv", "DOUBLE PRECISION"},
        {"RTGmas", "DOUBLE PRECISION"}, {"RTGma", "DOUBLE PRECISION"},
    };
    for (const auto& [table, type] : valueLists) {
        r.addTable({table, {{"hodnota", type}, {"id", "INTEGER GENERATED BY DEFAULT AS IDENTITY"}}, "id"});
    }
}

bool seedConfigRows(Database& db) {
    // Every option starts off; the practice enters its identity and VAT rates in the program.
    if (!db.execute(Sql("INSERT INTO config DEFAULT VALUES")))
        return false;
    // Every workplace's identity block exists, so that reading or updating it never finds it empty.
    for (int n = 1; n <= 9; ++n) {
        if (!db.execute(Sql(QStringLiteral("INSERT INTO config%1 DEFAULT VALUES").arg(n))))
            return false;
    }
    return true;
}

void registerCoreSchema(SchemaRegistry& r) {
    // Czech order with exact case. Not named CS_CZ: Firebird already has a collation of that name (for
    // ISO8859_2), and collation names are unique across character sets.
    r.addCollation({"CS_CZ_CS", "CREATE COLLATION CS_CZ_CS FOR UTF8 FROM UNICODE 'LOCALE=cs_CZ'"});
    r.addCollation(
        {"CS_CZ_CI", "CREATE COLLATION CS_CZ_CI FOR UTF8 FROM UNICODE CASE INSENSITIVE 'LOCALE=cs_CZ'"});

    r.addTable({"config", configColumns(), {}});
    for (int n = 1; n <= 9; ++n)
        r.addTable({QStringLiteral("config%1").arg(n), identityColumns(), {}});

    r.addTable({"ERRLOGS",
                {{"id", "INTEGER GENERATED BY DEFAULT AS IDENTITY"},
                 {"datum", "TIMESTAMP"},
                 {"username", "VARCHAR(45)"},
                 {"msg", "BLOB SUB_TYPE TEXT"},
                 {"text", "BLOB SUB_TYPE TEXT"}},
                "id"});

    r.addTable({"ConnectLogs",
                {{"id", "INTEGER GENERATED BY DEFAULT AS IDENTITY"},
                 {"username", "VARCHAR(45)"},
                 {"userid", "INTEGER"},
                 {"ipaddress", "VARCHAR(45)"},  // room for an IPv6 address
                 {"starttime", "TIMESTAMP"},
                 {"stoptime", "TIMESTAMP"}},
                "id"});
    r.addIndex({"ConnectLogs_user", "ConnectLogs", "userid, stoptime"});

    r.addTable({"users",
                {{"id", "INTEGER GENERATED BY DEFAULT AS IDENTITY"},
                 {"heslo", "VARCHAR(128)"},  // Argon2id hash
                 {"jmeno", "VARCHAR(45) COLLATE CS_CZ_CI"},
                 {"stredisko", "VARCHAR(25)"},
                 {"pracoviste", "VARCHAR(25)"},
                 {"zarazeni", "VARCHAR(25)"},
                 {"tel", "VARCHAR(25)"},
                 {"regcislo", "INTEGER DEFAULT 0"},
                 {"prava", "INTEGER DEFAULT 0"},
                 {"sklad", "INTEGER DEFAULT 0"},
                 {"aktivni", "SMALLINT DEFAULT 1"},
                 {"archiv", "SMALLINT DEFAULT 0"},
                 {"nDokl", "INTEGER DEFAULT 0"},
                 {"koefmzdy", "INTEGER DEFAULT 100"},
                 {"cfg", "SMALLINT DEFAULT 1"}},
                "id"});

    for (const char* store : {"sklad", "sklad1", "sklad2", "sklad3", "skladp"}) {
        r.addTable({store, storeColumns(), "id"});
        r.addIndex({QStringLiteral("%1_nazev").arg(store), store, "nazev"});
    }

    // The movement journal of the stores.
    r.addTable({"pohyby",
                {{"id", "INTEGER GENERATED BY DEFAULT AS IDENTITY"},
                 {"datum", "TIMESTAMP"},
                 {"datumrel", "TIMESTAMP"},
                 {"polozka", "VARCHAR(100) COLLATE CS_CZ_CI"},  // drug lines carry names up to 100 characters
                 {"sklad", "SMALLINT"},
                 {"idsklad", "INTEGER"},
                 {"oldstav", "DOUBLE PRECISION"},
                 {"zmena", "DOUBLE PRECISION"},
                 {"cena", "DOUBLE PRECISION"},
                 {"userid", "INTEGER"},
                 {"pohyb", "SMALLINT DEFAULT 0"},
                 {"majitel", "INTEGER DEFAULT 0"},
                 {"pacient", "INTEGER DEFAULT 0"},
                 {"pripad", "INTEGER DEFAULT 0"},
                 {"navsteva", "INTEGER DEFAULT 0"},
                 {"doklad", "VARCHAR(12)"},
                 {"odpisOK", "SMALLINT DEFAULT 0"},
                 {"pozn", "VARCHAR(50)"}},
                "id"});
    r.addIndex({"pohyby_karta", "pohyby", "sklad, idsklad, datum"});

    // The journal of removed or corrected billed services.
    r.addTable({"vykonydel",
                {{"id", "INTEGER GENERATED BY DEFAULT AS IDENTITY"},
                 {"datum", "TIMESTAMP"},
                 {"datumrel", "TIMESTAMP"},
                 {"nazev", "VARCHAR(55)"},  // a service's name
                 {"kod", "VARCHAR(10)"},    // a service's code
                 {"pocet", "INTEGER"},
                 {"cena", "DOUBLE PRECISION"},
                 {"dph", "DOUBLE PRECISION"},
                 {"cdph", "DOUBLE PRECISION DEFAULT 0"},
                 {"celkem", "DOUBLE PRECISION"},
                 {"doklad", "VARCHAR(12)"},
                 {"userid", "INTEGER"},
                 {"pohyb", "SMALLINT DEFAULT 0"},
                 {"majitel", "INTEGER"},
                 {"pacient", "INTEGER"},
                 {"pripad", "INTEGER"},
                 {"navsteva", "INTEGER"},
                 {"pozn", "VARCHAR(50)"}},
                "id"});
    r.addIndex({"vykonydel_datum", "vykonydel", "datum"});

    // Notes of the main window and text templates.
    r.addTable({"notes",
                {{"id", "INTEGER GENERATED BY DEFAULT AS IDENTITY"},
                 {"typ", "VARCHAR(1)"},  // the group: one letter, or empty
                 {"nazev", "VARCHAR(30) COLLATE CS_CZ_CI"},
                 {"text", "BLOB SUB_TYPE TEXT"}},
                "id"});
    r.addIndex({"notes_typ", "notes", "typ, nazev"});

    // Messages between users.
    r.addTable({"alerts",
                {{"id", "INTEGER GENERATED BY DEFAULT AS IDENTITY"},
                 {"datum", "TIMESTAMP"},
                 {"timed", "SMALLINT DEFAULT 0"},
                 {"forID", "INTEGER"},
                 {"FromUser", "VARCHAR(45)"},
                 {"stav", "SMALLINT DEFAULT 0"},
                 {"cteno", "SMALLINT DEFAULT 0"},
                 {"predmet", "VARCHAR(50)"},
                 {"vzkaz", "BLOB SUB_TYPE TEXT"}},
                "id"});
    r.addIndex({"alerts_for", "alerts", "forID"});

    registerCodeLists(r);

    r.addSeed(seedConfigRows);
}

}  // namespace

KARMO_REGISTER_SCHEMA(registerCoreSchema);

}  // namespace karmo
