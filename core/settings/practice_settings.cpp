/*
 * Declares which `config` column fills which session field, and loads those fields from the
 * database. The declarations register themselves in the list that ConfigOption::all() returns, and
 * the loader walks that list, so a new option needs a declaration and no loading code.
 * LoadPracticeSettings must come first: it fills everything from `config` and then works out the
 * values that depend on others. LoadWorkplaceIdentity comes second, since it needs the
 * PerWorkplaceIdentity switch just loaded and overwrites the identity fields. The euro functions
 * at the end read and save one column apart from that loading.
 */
#include "core/settings/practice_settings.h"

#include <QCoreApplication>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/plugin/options.h"
#include "core/routines/routines.h"

namespace karmo {

// The core's practice options: one declaration per `config` column, naming the field it fills.
// The schema's column and the loading follow from it. Other subsystems declare their own options
// in their folders (KARMO_REGISTER_OPTION).

// The practice identity: in `config` and in each workplace's identity block config<N>.
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeName, "Firma", "VARCHAR(40)", "");
// Czech company numbers have 8 digits; the column is wider.
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeCompanyId, "ICO", "VARCHAR(20)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeVatId, "DIC", "VARCHAR(14)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeNote, "KOS", "VARCHAR(160)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeStreet, "adresa", "VARCHAR(40)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeStreet2, "adresa1", "VARCHAR(40)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeTown, "obec", "VARCHAR(40)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticePhone, "tel", "VARCHAR(25)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeFax, "fax", "VARCHAR(15)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.OfficeHours, "OrdDoba", "VARCHAR(40)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.BankAccount, "cUctu", "VARCHAR(25)", "");
// A number among the texts of the identity: without a value it reads as 0, not as empty.
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeRegNo, "regcislo", "INTEGER", 0);
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeEmail, "email", "VARCHAR(40)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeWeb, "www", "VARCHAR(40)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeBic, "BIC", "VARCHAR(11)", "");
KARMO_REGISTER_IDENTITY_SETTING(CurrentUser.PracticeIban, "IBAN", "VARCHAR(34)", "");

// Prices and VAT.
KARMO_REGISTER_SETTING(Settings.DrugRebate, "rabat", "DOUBLE PRECISION", 0);
// The three rates by kind of goods are percentages. A change to non-payer sets them to 0 in the
// table and in the session, and repricing takes its new rates from them.
KARMO_REGISTER_SETTING(Settings.VatRateDrugs, "DPH_leky", "DOUBLE PRECISION", 0);
KARMO_REGISTER_SETTING(Settings.VatRateServices, "DPH_vykony", "DOUBLE PRECISION", 0);
KARMO_REGISTER_SETTING(Settings.VatRateMaterials, "DPH_pzt", "DOUBLE PRECISION", 0);
KARMO_REGISTER_SETTING(Settings.CardFeePercent, "prirazka", "DOUBLE PRECISION", 0);
// The name of the card-surcharge item.
KARMO_REGISTER_SETTING(Settings.CardFeeText, "pritext", "VARCHAR(60)", "");
// Not part of the identity block: the payer state belongs to the whole practice, so loading a
// workplace's identity leaves it alone. It is copied to VatSettings.VatPayer after loading, and
// code that changes one must change the other.
KARMO_REGISTER_SETTING(CurrentUser.PracticeVatPayer, "DPH", "SMALLINT", false);
KARMO_REGISTER_SETTING(VatSettings.ReducedRate, "DPHlow", "DOUBLE PRECISION", 0);
KARMO_REGISTER_SETTING(VatSettings.StandardRate, "DPHhigh", "DOUBLE PRECISION", 0);
// Holds two answers: any value above 0 turns monitoring on, and 2 picks the reduced rate as the
// monitored one.
KARMO_REGISTER_SETTING(Settings.MonitorVatMode, "SledujDPH", "SMALLINT", 0);
// The column takes 40 characters, but the session keeps the first 30 of this text and of the next
// one.
KARMO_REGISTER_SETTING(VatSettings.ReducedRateText, "TDPHL", "VARCHAR(40)", "");
KARMO_REGISTER_SETTING(VatSettings.StandardRateText, "TDPHH", "VARCHAR(40)", "");
KARMO_REGISTER_SETTING(Settings.EuroRate, "kurs", "DOUBLE PRECISION", 0);
KARMO_REGISTER_SETTING(Settings.PromissoryNoteDays, "spldluh", "INTEGER", 0);
KARMO_REGISTER_SETTING(Settings.VaccineMaterialPrice, "cenaPZT", "DOUBLE PRECISION", 0);
KARMO_REGISTER_SETTING(Settings.SurchargeMode, "Priplatky", "SMALLINT", 0);
KARMO_REGISTER_SETTING(Settings.BasicExamPrice, "uzaklad", "DOUBLE PRECISION", 0);

// Documents and their numbers.
// The presets of the medical-report sections.
KARMO_REGISTER_SETTING(Settings.MedicalReportPresets, "zprava", "VARCHAR(255)", "");
KARMO_REGISTER_SETTING(Settings.ReceiptType, "typ_ucet", "SMALLINT", 0);
KARMO_REGISTER_SETTING(Settings.ReceiptTitle, "nazev_ucet", "SMALLINT", 0);
KARMO_REGISTER_SETTING(Settings.InstitutionMode, "CiselnaRada", "SMALLINT", 0);
KARMO_REGISTER_SETTING(Settings.SalesSlipNumbering, "CisProdejek", "SMALLINT", false);
KARMO_REGISTER_SETTING(Settings.RoundBillToCrowns, "NaKoruny", "SMALLINT", false);
KARMO_REGISTER_SETTING(Settings.CashNumberFormat, "FormatRady", "VARCHAR(10)", "");
KARMO_REGISTER_SETTING(Settings.DefaultPaymentForm, "FormaUhrady", "INTEGER", 0);
KARMO_REGISTER_SETTING(Settings.BillAtOnce, "HnedUcto", "SMALLINT", 0);

// The switches of the "Globální nastavení" menu and the practice's ways of working.
KARMO_REGISTER_SETTING(Settings.BulkPickEnabled, "multi", "SMALLINT", false);
// A number made of bits; SetInvitationsBit changes bit 0 and leaves the others.
KARMO_REGISTER_SETTING(Settings.Invitations, "pozvanky", "INTEGER", 0);
KARMO_REGISTER_SETTING(Settings.AskCaseDate, "DatPripadu", "SMALLINT", false);
KARMO_REGISTER_SETTING(Settings.AskVisitDate, "DatNavstevy", "SMALLINT", false);
// The Argon2id hash of the access password, never a readable copy.
KARMO_REGISTER_SETTING(Settings.AccessPassword, "StrPok", "VARCHAR(128)", "");
KARMO_REGISTER_SETTING(Settings.VisitAuthorisation, "Autorizace", "SMALLINT", false);
KARMO_REGISTER_SETTING(Settings.VisitLocksOn, "PripadZamek", "SMALLINT", false);
// Works the other way round from its menu item: 0 allows concurrent logins and shows as ticked.
KARMO_REGISTER_SETTING(Settings.UsersLock, "UsersZamek", "SMALLINT", 0);
KARMO_REGISTER_SETTING(Settings.TrackAttendance, "SledujDoch", "SMALLINT", false);
KARMO_REGISTER_SETTING(Settings.AskCaseKind, "AmbHosp", "SMALLINT", 0);
// Many switches in one number. Change a single bit through SetConfigBit; writing the whole number
// back from the session would undo bits set meanwhile by other workstations.
KARMO_REGISTER_SETTING(Settings.ConfigBits, "binsets", "INTEGER", 0);
KARMO_REGISTER_SETTING(Settings.OrderCasesByKind, "OrderPripad", "SMALLINT", 0);
// Decides whether LoadWorkplaceIdentity reads a config<N> table and whether saving the
// registration data writes one.
KARMO_REGISTER_SETTING(Settings.PerWorkplaceIdentity, "Pobocky", "INTEGER", false);
KARMO_REGISTER_SETTING(Settings.AdmissionMode, "PrijemZvirat", "INTEGER", false);
KARMO_REGISTER_SETTING(Settings.EarNumberMode, "UsniCisla", "INTEGER", false);
KARMO_REGISTER_SETTING(Settings.ShowOwnerDebts, "NeuhradyMajitele", "INTEGER", false);
KARMO_REGISTER_SETTING(Settings.BoardingServices, "Penzion", "INTEGER", false);
KARMO_REGISTER_SETTING(Settings.MandatoryUserSwitch, "PovinnaZmena", "INTEGER", false);
KARMO_REGISTER_SETTING(Settings.RequireOwnerEmail, "EmailPovinny", "INTEGER", false);
KARMO_REGISTER_SETTING(Settings.YearlyCaseIdent, "IdentRokPoradi", "INTEGER", false);

// The stores.
KARMO_REGISTER_SETTING(Settings.SlipsFromSeparateStore, "ProdSklad", "SMALLINT", false);
KARMO_REGISTER_SETTING(Settings.AllowNegativeStock, "MinusOdpis", "SMALLINT", false);
KARMO_REGISTER_SETTING(Settings.StorePerUser, "SkladUser", "SMALLINT", false);
KARMO_REGISTER_SETTING(Settings.TrackStock, "SledujStav", "SMALLINT", false);
KARMO_REGISTER_SETTING(Settings.StockMovementLogBits, "Pohyby", "INTEGER", 0);
KARMO_REGISTER_SETTING(Settings.NoStockWarnings, "NehlasStav", "SMALLINT", false);

namespace {

// Reads the declared options of `scope` from the row; the row may lack some columns.
void loadOptions(Session& session, const Row& row, bool identityOnly) {
    for (const ConfigOption* option : ConfigOption::all()) {
        // Without this skip, the practice-wide options that a config<N> row lacks would load as
        // missing and fall back to their defaults, wiping out what `config` had just supplied.
        if (identityOnly && option->scope() != ConfigOption::Scope::PracticeAndWorkplaces)
            continue;
        // A column missing from the row gives a negative index, and the option then receives an
        // invalid QVariant, which it takes as its default. A table without a newer column can thus
        // still be loaded.
        const int index = row.indexOf(option->column());
        option->load(session, index < 0 ? QVariant() : row.value(index));
    }
}

// Asking for termination does not leave the function, so the callers still return Empty after it.
void endOnDamagedConfiguration(Session& session) {
    session.ui.message(Severity::Error, DamagedConfigurationMessage());
    session.requestTermination();
}

}  // namespace

QString DamagedConfigurationMessage() {
    return QCoreApplication::translate("PracticeSettings", "Poškozený konfigurační soubor") +
           QStringLiteral("\r\n") +
           QCoreApplication::translate("PracticeSettings", "Aplikace bude ukončena.");
}

SettingsLoad LoadPracticeSettings(Session& session) {
    auto row = session.db.selectFirst(Sql("SELECT * FROM config"));
    // Two levels of result: an empty outer value is a failed statement, while an empty inner one
    // means that the statement ran and found no row. The two lead to different answers, so test
    // them in this order.
    if (!row)
        return SettingsLoad::Failed;
    if (!*row) {
        endOnDamagedConfiguration(session);
        return SettingsLoad::Empty;
    }
    loadOptions(session, **row, false);
    // The values that follow from the loaded ones.
    session.VatSettings.VatPayer = session.CurrentUser.PracticeVatPayer;
    // Derived from the mode just loaded, so it has to follow loadOptions; before it, the mode
    // would still be the old one.
    session.Settings.MonitorVat = session.Settings.MonitorVatMode > 0;
    session.VatSettings.ReducedRateText.truncate(30);
    session.VatSettings.StandardRateText.truncate(30);
    // Mode 2 monitors the reduced rate. Every other mode, 0 included, gets the standard rate, so
    // MonitoredRate alone does not tell whether monitoring is on.
    session.VatSettings.MonitoredRate = session.Settings.MonitorVatMode == 2
                                            ? session.VatSettings.ReducedRate
                                            : session.VatSettings.StandardRate;
    return SettingsLoad::Loaded;
}

SettingsLoad LoadWorkplaceIdentity(Session& session) {
    // With the switch off, the identity loaded from `config` stands, and this counts as success.
    if (!session.Settings.PerWorkplaceIdentity)
        return SettingsLoad::Loaded;
    const int n = session.CurrentUser.WorkplaceNo;
    // The number becomes part of a table name, so it is checked before the statement is built. No
    // statement runs for a bad one; the failure is reported by hand so that the user sees it like
    // a failed query.
    if (n < 1 || n > 9) {
        session.db.reportFailure(QStringLiteral("SELECT * FROM config<N>"),
                                 QStringLiteral("Workplace number %1 is outside 1..9.").arg(n));
        return SettingsLoad::Failed;
    }
    auto row = session.db.selectFirst(Sql(QStringLiteral("SELECT * FROM config%1").arg(n)));
    if (!row)
        return SettingsLoad::Failed;
    if (!*row) {
        endOnDamagedConfiguration(session);
        return SettingsLoad::Empty;
    }
    // Identity options alone: the other settings keep the values from `config`.
    loadOptions(session, **row, true);
    return SettingsLoad::Loaded;
}

// Returns the stored rate without touching Settings.EuroRate, so a caller that wants the session
// to follow must set it. An empty table gives 0, which EuroAmount treats as no rate.
std::optional<double> ReadEuroRate(Session& session) {
    const auto row = session.db.selectFirst(Sql("SELECT kurs FROM config"));
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(0).toDouble() : 0.0;
}

bool SaveEuroRate(Session& session, double rate) {
    if (!session.db.execute(Sql("UPDATE config SET kurs = :kurs").bind("kurs", rate)))
        return false;
    session.Settings.EuroRate = rate;
    return true;
}

// 100 crowns at 24.5 crowns per euro are 4.0816, rounded to 4.08. The test for 0 prevents a
// division by zero when no rate was entered.
double EuroAmount(double crowns, double rate) {
    return rate != 0 ? RoundToHundredth(crowns / rate) : 0;
}

}  // namespace karmo
