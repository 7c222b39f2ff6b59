#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/db/database_setup.h"

namespace karmo {
class Session;
}

// The records tests keep needing, written with plain defaults so that a test names only what it
// is about. Each builder writes its record through the session's database and returns the new id;
// a write that fails fails the test and gives 0. A date or time left unset is the session clock's
// today or now, a user left unset is the administrator, and a record that belongs to an owner,
// patient, case or visit the test does not name gets a new default one.
//
//     const int visit = AddVisit(s);  // with a new case, patient and owner
//     AddServiceLine(s, {.visit = visit, .name = "očkování", .price = 450});
//
// Every field has an initializer, even an empty {}, so that a test may leave out any of them.
namespace karmo::testing {

// The user every test database starts with: every right, the password kAdminPassword.
int AdministratorId(Session& session);

struct NewUser {
    QString name = QStringLiteral("Uživatel");
    QString password{};  // stored as its hash; an empty password is one too
    int rights = kAllUserRights;
    bool active = true;
    bool archived = false;
    int store = 0;     // users.sklad: 0..3 the stores, 4 the shop
    int docLimit = 0;  // nDokl: N documents, or -N days
    int workplaceNo = 1;
    int regNo = 0;
    int wageTariff = 100;
};
int AddUser(Session& session, const NewUser& user = {});

struct NewOwner {
    QString surname = QStringLiteral("Novák");
    QString firstName = QStringLiteral("Jan");
    QString title{};
    QString street = QStringLiteral("Dlouhá");
    QString houseNo = QStringLiteral("12");
    QString postCode = QStringLiteral("602 00");
    QString town = QStringLiteral("Brno");
    QString phone{};  // tel1
    QString email{};
    QString companyId{};  // ICO
    QString vatId{};      // DIC
    int discount = 0;     // sleva, percent
    double credit = 0;    // kredit: money paid in advance
    bool archived = false;
};
int AddOwner(Session& session, const NewOwner& owner = {});

struct NewPatient {
    int owner = 0;  // 0: a new default owner
    QString name = QStringLiteral("Rex");
    QString species = QStringLiteral("pes");
    QString breed{};
    QString sex{};
    QDate birthDate{};  // unset: three years before today
    QString rfid{};
    QString colour{};
    QString history{};  // anamneza: the warning shown with the patient
    QString passport{};
    bool dead = false;
    bool sold = false;
    bool archived = false;
};
int AddPatient(Session& session, const NewPatient& patient = {});

// A herd: a patient of species "chov" with its herd record in `chovy`. Returns the patient's id;
// `pacient.chov` holds the herd record's.
struct NewHerd {
    int owner = 0;  // 0: a new default owner
    QString farm = QStringLiteral("Farma Dolní Lhota");
    QString stable = QStringLiteral("Stáj u lesa");  // name or address
    QString stableCode{};                            // kodstaj; shown after the name when given
    QString registrationNo{};                        // pacient.rfid
    QString kind = QStringLiteral("skot");           // druh1
    int headCount = 20;                              // pocet1
    QString note{};
};
int AddHerd(Session& session, const NewHerd& herd = {});

struct NewCase {
    int patient = 0;  // 0: a new default patient with a new owner; the owner is the patient's
    QString name{};   // nazev; empty, as a new case starts
    QString kind{};   // typ (CaseType): empty ambulant, "H" hospitalisation, "S" state order, ...
    QDate opened{};   // unset: today
    QDate closed{};   // unset: the case is open
    QString referent{};
    int organs = 0;
    QString ident{};
};
int AddCase(Session& session, const NewCase& pripad = {});

// A visit of a case; owner and patient are the case's.
struct NewVisit {
    int caseId = 0;  // 0: a new default case
    QDateTime at{};  // unset: now
    int user = 0;    // 0: the administrator
    std::optional<double> weight{};
    QString record{};                                          // zaznam
    QString document{};                                        // doklad: empty until charged
    double services = 0, drugs = 0, materials = 0, total = 0;  // C_vykony, C_leky, C_PZT, C_celkem
};
int AddVisit(Session& session, const NewVisit& visit = {});

// The item lines of a visit: case, owner, patient and date are the visit's. An unset total is
// count × price. The id returned is the line's `cis`.
struct NewServiceLine {
    int visit = 0;  // 0: a new default visit
    QString name = QStringLiteral("vyšetření");
    QString code{};
    int count = 1;
    double price = 300;
    double vat = 0;
    std::optional<double> total{};
    QString document{};    // empty: not charged yet
    int user = 0;          // 0: the administrator
    QString herdAnimal{};  // kus
};
int AddServiceLine(Session& session, const NewServiceLine& line = {});

struct NewMaterialLine {
    int visit = 0;
    QString name = QStringLiteral("obvaz");
    double count = 1;
    double price = 50;
    double vat = 0;
    std::optional<double> total{};
    QString document{};
    int user = 0;
    int store = 0;  // StoreNumber of the card: 0..3, 9 the shop
    int card = 0;   // idsklad: 0 = not from stock
    double purchasePrice = 0;
    int classId = 0;
    QString herdAnimal{};
};
int AddMaterialLine(Session& session, const NewMaterialLine& line = {});

struct NewDrugLine {
    int visit = 0;
    QString name = QStringLiteral("Amoxicilin tbl.");
    QString dosage{};
    double count = 1;
    double price = 120;
    double vat = 0;
    std::optional<double> total{};
    bool prescribed = false;  // recept "A"; given or sold is "N"
    QString document{};
    int user = 0;
    int store = 0;
    int card = 0;
    QString unit{};
    QString batch{};
    double purchasePrice = 0;
    double withdrawal = 0;  // ochrana, days
    int group = 0;          // skupina
    int classId = 0;
    QString herdAnimal{};
};
int AddDrugLine(Session& session, const NewDrugLine& line = {});

// A card of one of the store tables.
struct NewStockCard {
    int store = 0;  // StoreNumber: 0..3 the stores, 9 the shop
    QString name = QStringLiteral("Karta");
    QString package{};                       // baleni
    QString drugKind = QStringLiteral("?");  // DruhLeku; "?" is the kind of a card saved without one
    QDate expiry{};                          // unset: none (01.01.1900)
    double stock = 0;                        // stav; IsStav follows it
    double price = 0;                        // cena: purchase price of a unit
    double vat = 0;
    double markup = 0;     // rabat, percent
    double salePrice = 0;  // prodej, without VAT
    double minStock = 0;
    double withdrawal = 0;
    QString supplierCode{};  // koddod
    QString batch{};
    int supplier = 0;
    int group = 0;
    int classId = 0;
    bool fixedPrice = false;
    bool mayGoNegative = false;  // MinusOdpis
};
int AddStockCard(Session& session, const NewStockCard& card = {});

// A document of the journal `uhrady`. Given a visit, it bills it: owner and patient are the visit's,
// and the visit and its item lines not yet charged get the document's number. Given a patient,
// owner and patient are that patient's; given only an owner, it is a document of the owner alone
// (no patient); given none, it gets a new default patient with a new owner.
struct NewDocument {
    QString number{};                                // empty: the next free "H" + year + counter
    QString kind = QStringLiteral("F");              // typ: "F" invoice, "S" receipt, "P" sales slip
    QString paymentForm = QStringLiteral("hotově");  // "hotově", "převodem", "kartou"
    QDateTime issued{};                              // unset: now
    int visit = 0;
    int patient = 0;
    int owner = 0;
    double total = 0;  // kuhrade, and paid (uhrada) unless paid by transfer
    int user = 0;
};
int AddDocument(Session& session, const NewDocument& document = {});

// A service of the price list (cis_vykonu).
struct NewPriceListService {
    QString name = QStringLiteral("vyšetření");
    QString code{};
    double price = 300;
    double vat = 0;
    QString kind{};  // typ: "S" a service of the state order
    QString note{};
};
int AddPriceListService(Session& session, const NewPriceListService& service = {});

// A material of the price list (cis_pzt).
struct NewPriceListMaterial {
    QString name = QStringLiteral("obvaz");
    double price = 50;
    double vat = 0;
    QString kind{};  // typ
    QString note{};
};
int AddPriceListMaterial(Session& session, const NewPriceListMaterial& material = {});

// A drug of the drug code list (cis_leku).
struct NewCodeListDrug {
    QString name = QStringLiteral("Amoxicilin tbl.");
    QString drugKind = QStringLiteral("1");  // DruhLeku
    int expiryPeriod = 0;                    // exp
    QString ean{};
    QString package{};  // baleni
    QString regCode{};  // kod_reg
    int group = 0;      // skupina
};
int AddCodeListDrug(Session& session, const NewCodeListDrug& drug = {});

// A procedure calculation (cis_ukony): its ten slots of each kind filled from the front, the
// slots not named empty (0).
struct NewCalculation {
    QString name = QStringLiteral("Kastrace");
    QString description{};
    QList<int> services{};        // price-list services
    QList<int> drugs{};           // cards of `store`
    QList<int> materials{};       // price-list materials
    QList<int> stockMaterials{};  // cards of `store`, in the slots after the price-list materials
    QString store = QStringLiteral("sklad");
};
int AddCalculation(Session& session, const NewCalculation& calculation = {});

// A procedure package (cis_ukonu): three service, six drug and two material slots, each with the
// name it shows, filled from the front.
struct NewPackage {
    struct Service {
        int id = 0;  // a price-list service
        QString name{};
    };
    struct Drug {
        int id = 0;  // a card of `store`
        QString name{};
        double count = 1;
        bool asMaterial = false;  // ispzt: the card is booked as a material line
    };
    struct Material {
        int id = 0;  // a price-list material
        QString name{};
        double count = 1;
    };
    QString name = QStringLiteral("Vakcinace");
    QString kind = QStringLiteral(" ");  // typ: "V", "O", "S" or " " none
    int invitationCategory = 0;
    int protectionMonths = 0;
    QList<Service> services{};
    QList<Drug> drugs{};
    QList<Material> materials{};
    QString store = QStringLiteral("sklad");
};
int AddPackage(Session& session, const NewPackage& package = {});

// A laboratory result (vysledky) of a visit: case and patient are the visit's.
struct NewResult {
    int visit = 0;   // 0: a new default visit
    int order = 0;   // zadanka: a structured order, 0 none
    QDateTime at{};  // unset: now
    QString name = QStringLiteral("Krev");
    QString text{};
    QString kind{};  // typ
    QString file{};  // soubor
};
int AddResult(Session& session, const NewResult& result = {});

// An entry of the appointment book (schedule). It links to nothing the test does not name: a
// booking outside the card index is an entry too.
struct NewScheduleEntry {
    QDateTime at{};       // unset: now
    bool atTime = false;  // nacas: booked for the time in `at`
    int workplace = 0;
    QString text{};
    int owner = 0, patient = 0, caseId = 0, visit = 0;
    bool waiting = false;  // ceka: a waiting row
};
int AddScheduleEntry(Session& session, const NewScheduleEntry& entry = {});

// A vaccination (ockovani) given at a visit: case and patient are the visit's.
struct NewVaccination {
    int visit = 0;                             // 0: a new default visit
    QDateTime at{};                            // unset: the visit's date
    QString name = QStringLiteral("Nobivac");  // popis
    QDateTime revaccination{};                 // exp; unset: none
    bool invite = false;                       // pozvat
    int invitationCategory = 0;                // katpozv, 0..3
};
int AddVaccination(Session& session, const NewVaccination& vaccination = {});

// An animal of a herd's description (chovypopis).
struct NewHerdAnimal {
    int herd = 0;      // the herd's patient; 0: a new default herd
    QString number{};  // cislo
    QString ident{};
    QString animal{};  // zvire: its description
    QString sex{};
    QString note{};  // poznamka
};
int AddHerdAnimal(Session& session, const NewHerdAnimal& animal = {});

// A supplier of the stores (dodavatele), whose id the test chooses.
int AddSupplier(Session& session, int id, const QString& name);

}  // namespace karmo::testing
