#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>

namespace karmo {

class Clock;
class Database;
class Interaction;
class Paths;

// The practice identity and the logged-in user.
struct tuser {
    QString PracticeName;           // config.Firma
    QString PracticeStreet;         // config.adresa
    QString PracticeStreet2;        // config.adresa1
    QString PracticeTown;           // config.obec
    int UserId = 0;                 // users.id
    QString UserName;               // users.jmeno
    QString PracticeCompanyId;      // config.ICO
    QString PracticeVatId;          // config.DIC
    QString PracticeNote;           // config.KOS
    QString PracticePhone;          // config.tel
    QString PracticeFax;            // config.fax
    QString PracticeEmail;          // config.email
    QString PracticeWeb;            // config.www
    QString PracticeBic;            // config.BIC
    QString PracticeIban;           // config.IBAN
    quint16 UserRegNo = 0;          // users.regcislo
    bool PracticeVatPayer = false;  // config.DPH = 1
    QString OfficeHours;            // config.OrdDoba
    QString BankAccount;            // config.cUctu
    int PracticeRegNo = 0;          // config.regcislo
    int Rights = 0;                 // users.prava; -1 marks a read-only (student) account
    int UserStoreNo = 0;            // users.sklad: 0..3 the stores, 4 the shop
    int DocListLimit = 0;           // users.nDokl
    int WorkplaceNo = 0;            // users.cfg: N of the identity block config<N>
};

// The owner selected in the card index.
struct tmajitel {
    int Id = 0;
    QString Surname, FirstName, Title, Street, HouseNo, PostCode, Town, CompanyId, VatId, Phones, Email;
    int Discount = 0;
    QString Note1, Note2;
};

// The patient selected in the card index.
struct tpacient {
    int OwnerId = 0;
    int Id = 0;
    QString Species, Breed, Name, BirthDate, Sex, History, Colour, Tattoo, Rfid, RabiesTag, Passport;
};

// The case selected in the card index, with the visit selected in the case card.
struct tpripad {
    int Id = 0;
    QString Name, Opened, Closed, Kind, Referent;
    int Organs = 0;
    int VisitUserId = 0;
    double VisitWeight = 0;
    QString Ident;
};

struct VatSettingsRecord {
    bool VatPayer = false;
    // Rates are doubles like the columns they come from, so that a rate typed on a line matches
    // the regime's exactly and prints as typed ("21", "9,5").
    double ReducedRate = 0;    // config.DPHlow
    double StandardRate = 0;   // config.DPHhigh
    double MonitoredRate = 0;  // the reduced rate when config.SledujDPH = 2, else the standard rate
    QString ReducedRateText;   // config.TDPHL, at most 30 characters
    QString StandardRateText;  // config.TDPHH, at most 30 characters
};

// The last choice of the invoice printer dialog.
struct PrinterChoiceRecord {
    int PrinterIndex = -1;  // -1 = the system's current printer
    int Copies = 1;
    bool Duplex = false;
};

// The practice-wide settings of the one `config` row: the core's options as typed fields, each
// filled by its declaration (KARMO_REGISTER_SETTING, core/settings/practice_settings.cpp).
struct PracticeSettings {
    double DrugRebate = 0;                // rabat
    double VatRateDrugs = 0;              // DPH_leky
    double VatRateServices = 0;           // DPH_vykony
    double VatRateMaterials = 0;          // DPH_pzt
    double CardFeePercent = 0;            // prirazka
    QString CardFeeText;                  // pritext
    QString MedicalReportPresets;         // zprava
    quint16 ReceiptType = 0;              // typ_ucet
    quint16 ReceiptTitle = 0;             // nazev_ucet
    bool BulkPickEnabled = false;         // multi
    int Invitations = 0;                  // pozvanky; only bit 0 counts
    bool AskCaseDate = false;             // DatPripadu
    bool AskVisitDate = false;            // DatNavstevy
    QString AccessPassword;               // StrPok: the hash of the access password, never a readable copy
    double VaccineMaterialPrice = 0;      // cenaPZT
    double EuroRate = 0;                  // kurs: crowns per euro, 0 = no conversion
    int PromissoryNoteDays = 0;           // spldluh: days to a promissory note's due date
    bool VisitAuthorisation = false;      // Autorizace
    quint8 InstitutionMode = 0;           // CiselnaRada
    bool SalesSlipNumbering = false;      // CisProdejek
    bool RoundBillToCrowns = false;       // NaKoruny
    QString CashNumberFormat;             // FormatRady
    bool SlipsFromSeparateStore = false;  // ProdSklad
    bool AllowNegativeStock = false;      // MinusOdpis
    bool VisitLocksOn = false;            // PripadZamek
    int UsersLock = 0;                    // UsersZamek; 0 = concurrent logins allowed
    bool StorePerUser = false;            // SkladUser
    bool MonitorVat = false;              // SledujDPH above 0
    int MonitorVatMode = 0;               // SledujDPH
    quint8 SurchargeMode = 0;             // Priplatky
    double BasicExamPrice = 0;            // uzaklad
    bool TrackStock = false;              // SledujStav
    quint32 StockMovementLogBits = 0;     // Pohyby
    bool NoStockWarnings = false;         // NehlasStav
    bool TrackAttendance = false;         // SledujDoch
    int DefaultPaymentForm = 0;           // FormaUhrady
    int BillAtOnce = 0;                   // HnedUcto
    int AskCaseKind = 0;                  // AmbHosp
    quint32 ConfigBits = 0;               // binsets
    int OrderCasesByKind = 0;             // OrderPripad
    bool PerWorkplaceIdentity = false;    // Pobocky
    bool AdmissionMode = false;           // PrijemZvirat
    bool EarNumberMode = false;           // UsniCisla
    bool ShowOwnerDebts = false;          // NeuhradyMajitele
    bool BoardingServices = false;        // Penzion
    bool MandatoryUserSwitch = false;     // PovinnaZmena
    bool RequireOwnerEmail = false;       // EmailPovinny
    bool YearlyCaseIdent = false;         // IdentRokPoradi

    // The loaded values of the subsystems' own options, by lower-case column name; each is read
    // through its typed Option<T> object (core/plugin/options.h), never from here.
    QHash<QString, QVariant> subsystemOptions;

    bool configBit(int bit) const { return (ConfigBits >> bit) & 1u; }
    bool invitationsOn() const { return Invitations & 1; }
};

// Workstation values from Karmo.ini (read once when the main window is created).
struct WorkstationSettings {
    bool PrintImprintOnReceipt = false;  // [settings] tisktiraze = 1
    QString TravelOrigin;                // [settings] odkud
    QString TravelPurposeText;           // [settings] textcestaku
    QString RfidReaderType;              // [global] RFID, upper case
    QString DrugDatabasePath;            // [global] path_leky
    bool EcgConfigured = false;          // [global] EKG not empty
    int AutoRefreshSeconds = 0;          // [settings] autorefresh
    QString ClientIp;                    // [global] IP
    QString ImageFolder;                 // [settings] obrazky
    bool RunOfficeAfterExport = false;   // [global] RunOffice = 1
    bool ArchiveReminder = false;        // [settings] Archivovat = 1 ("Výzva k archivaci")
    int PrintCopies = 0;                 // [settings] kopie
    bool NetworkDatabase = false;        // [global] NetworkDB = 1
    int StoreNumber = 0;                 // [settings] sklad
};

// The state every window shares while the program runs. The program owns one; a test builds
// its own. Passed by reference, never a hidden global.
class Session {
  public:
    Session(Database& db, Interaction& ui, Clock& clock, const Paths& paths);

    Database& db;
    Interaction& ui;
    Clock& clock;
    const Paths& paths;

    tuser CurrentUser;
    tmajitel CurrentOwner;
    tpacient CurrentPatient;
    tpripad CurrentCase;
    int CurrentVisitId = 0;
    QString CurrentVisitDate;  // "dd.mm.yyyy"
    QString CurrentVisitTime;  // "hh:mm:ss"
    QString CurrentStoreTable = QStringLiteral("sklad");

    QString CalendarCaller;
    QString CalendarDate;  // "dd.mm.yyyy"
    QString ReportImprint;
    bool PreviewOpen = false;
    QString RfidChipBuffer;
    bool StartedFromAppointment = false;
    bool ReadOnlyUser = false;
    bool LoggedIn = false;

    std::array<int, 11> WorkplaceColours{};  // [1..10]

    PracticeSettings Settings;
    VatSettingsRecord VatSettings;
    VatSettingsRecord SavedVatSettings;
    WorkstationSettings Workstation;

    // The next number of each document series, without the series letter: eight digits, with
    // "67" before them in the fixed-series mode (LoadNextDocumentNumbers).
    QString NextCashDocNo;        // "H"
    QString NextInvoiceNo;        // "F"
    QString NextSalesSlipNo;      // "P"
    QString NextCardDocNo;        // "K"
    QString NextAccountingDocNo;  // "D"
    QString NextDeliveryNoteNo;   // set by the opener of a delivery note

    PrinterChoiceRecord PrinterChoice;

    // Set when a step decided that the program must end (empty config, failed update script).
    bool TerminationRequested = false;
    void requestTermination();
};

}  // namespace karmo
