#include "core/settings/practice_settings.h"

#include <QCoreApplication>
#include <QSqlField>

#include "core/db/database.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

namespace {

using Kind = ConfigColumn::Kind;

QVariant convert(const QVariant& value, Kind kind) {
    switch (kind) {
        case Kind::Text:
            return value.isNull() ? QString() : value.toString();
        case Kind::Integer:
            return value.isNull() ? 0LL : value.toLongLong();
        case Kind::Real:
            return value.isNull() ? 0.0 : value.toDouble();
    }
    return {};
}

template <typename Field>
ConfigColumn text(const char* column, Field field) {
    return {column, Kind::Text, [field](Session& s, const QVariant& v) { field(s) = v.toString(); }};
}
template <typename Field>
ConfigColumn integer(const char* column, Field field) {
    return {column, Kind::Integer, [field](Session& s, const QVariant& v) {
                using T = std::remove_reference_t<decltype(field(s))>;
                field(s) = static_cast<T>(v.toLongLong());
            }};
}
template <typename Field>
ConfigColumn flag(const char* column, Field field) {
    return {column, Kind::Integer,
            [field](Session& s, const QVariant& v) { field(s) = v.toLongLong() == 1; }};
}
template <typename Field>
ConfigColumn real(const char* column, Field field) {
    return {column, Kind::Real, [field](Session& s, const QVariant& v) { field(s) = v.toDouble(); }};
}

#define USER(f)                 \
    [](Session & s) -> auto& {  \
        return s.CurrentUser.f; \
    }
#define SET(f)                 \
    [](Session & s) -> auto& { \
        return s.Settings.f;   \
    }

// The practice identity: in `config` and in each workplace's config<N>.
QList<ConfigColumn> identityColumns() {
    return {
        text("Firma", USER(PracticeName)),    text("ICO", USER(PracticeCompanyId)),
        text("DIC", USER(PracticeVatId)),     text("KOS", USER(PracticeNote)),
        text("adresa", USER(PracticeStreet)), text("adresa1", USER(PracticeStreet2)),
        text("obec", USER(PracticeTown)),     text("tel", USER(PracticePhone)),
        text("fax", USER(PracticeFax)),       text("OrdDoba", USER(OfficeHours)),
        text("cUctu", USER(BankAccount)),     integer("regcislo", USER(PracticeRegNo)),
        text("email", USER(PracticeEmail)),   text("www", USER(PracticeWeb)),
        text("BIC", USER(PracticeBic)),       text("IBAN", USER(PracticeIban)),
    };
}

QList<ConfigColumn>& registeredColumns() {
    static QList<ConfigColumn> columns = [] {
        QList<ConfigColumn> c{
            real("rabat", SET(DrugRebate)),           real("DPH_leky", SET(VatRateDrugs)),
            real("DPH_vykony", SET(VatRateServices)), real("DPH_pzt", SET(VatRateMaterials)),
            real("prirazka", SET(CardFeePercent)),    text("pritext", SET(CardFeeText)),
        };
        c += identityColumns();
        c += QList<ConfigColumn>{
            {"DPH", Kind::Integer,
             [](Session& s, const QVariant& v) {
                 s.CurrentUser.PracticeVatPayer = v.toLongLong() == 1;
                 s.VatSettings.VatPayer = s.CurrentUser.PracticeVatPayer;
             }},
            text("zprava", SET(MedicalReportPresets)),
            integer("typ_ucet", SET(ReceiptType)),
            integer("nazev_ucet", SET(ReceiptTitle)),
            flag("multi", SET(BulkPickEnabled)),
            integer("pozvanky", SET(Invitations)),
            flag("DatPripadu", SET(AskCaseDate)),
            flag("DatNavstevy", SET(AskVisitDate)),
            text("StrPok", SET(AccessPassword)),
            real("cenaPZT", SET(VaccineMaterialPrice)),
            flag("Autorizace", SET(VisitAuthorisation)),
            integer("CiselnaRada", SET(InstitutionMode)),
            flag("CisProdejek", SET(SalesSlipNumbering)),
            flag("NaKoruny", SET(RoundBillToCrowns)),
            text("FormatRady", SET(CashNumberFormat)),
            flag("ProdSklad", SET(SlipsFromSeparateStore)),
            flag("MinusOdpis", SET(AllowNegativeStock)),
            flag("PripadZamek", SET(VisitLocksOn)),
            integer("UsersZamek", SET(UsersLock)),
            flag("SkladUser", SET(StorePerUser)),
            {"DPHlow", Kind::Real,
             [](Session& s, const QVariant& v) { s.VatSettings.ReducedRate = v.toFloat(); }},
            {"DPHhigh", Kind::Real,
             [](Session& s, const QVariant& v) { s.VatSettings.StandardRate = v.toFloat(); }},
            {"SledujDPH", Kind::Integer,
             [](Session& s, const QVariant& v) {
                 s.Settings.MonitorVatMode = static_cast<int>(v.toLongLong());
                 s.Settings.MonitorVat = s.Settings.MonitorVatMode > 0;
             }},
            {"TDPHL", Kind::Text,
             [](Session& s, const QVariant& v) { s.VatSettings.ReducedRateText = v.toString().left(30); }},
            {"TDPHH", Kind::Text,
             [](Session& s, const QVariant& v) { s.VatSettings.StandardRateText = v.toString().left(30); }},
            integer("Priplatky", SET(SurchargeMode)),
            real("uzaklad", SET(BasicExamPrice)),
            flag("SledujStav", SET(TrackStock)),
            integer("Pohyby", SET(StockMovementLogBits)),
            flag("NehlasStav", SET(NoStockWarnings)),
            flag("SledujDoch", SET(TrackAttendance)),
            integer("FormaUhrady", SET(DefaultPaymentForm)),
            integer("HnedUcto", SET(BillAtOnce)),
            integer("AmbHosp", SET(AskCaseKind)),
            integer("binsets", SET(ConfigBits)),
            integer("OrderPripad", SET(OrderCasesByKind)),
            flag("Pobocky", SET(PerWorkplaceIdentity)),
            flag("PrijemZvirat", SET(AdmissionMode)),
            flag("UsniCisla", SET(EarNumberMode)),
            flag("NeuhradyMajitele", SET(ShowOwnerDebts)),
            flag("Penzion", SET(BoardingServices)),
            flag("PovinnaZmena", SET(MandatoryUserSwitch)),
            flag("EmailPovinny", SET(RequireOwnerEmail)),
            flag("IdentRokPoradi", SET(YearlyCaseIdent)),
        };
        return c;
    }();
    return columns;
}

#undef USER
#undef SET

void assignColumns(Session& session, const Row& row, const QList<ConfigColumn>& columns) {
    for (const ConfigColumn& c : columns) {
        const int index = row.indexOf(c.column);
        const QVariant value = convert(index < 0 ? QVariant() : row.value(index), c.kind);
        if (c.assign)
            c.assign(session, value);
        else
            session.Settings.extra.insert(c.column.toLower(), value);
    }
}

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

void RegisterConfigColumn(ConfigColumn column) {
    registeredColumns().append(std::move(column));
}

void RegisterConfigColumn(const QString& column, ConfigColumn::Kind kind) {
    RegisterConfigColumn(ConfigColumn{column, kind, {}});
}

SettingsLoad LoadPracticeSettings(Session& session) {
    auto row = session.db.selectFirst(Sql("SELECT * FROM config"));
    if (!row)
        return SettingsLoad::Failed;
    if (!*row) {
        endOnDamagedConfiguration(session);
        return SettingsLoad::Empty;
    }
    assignColumns(session, **row, registeredColumns());
    session.VatSettings.MonitoredRate = session.Settings.MonitorVatMode == 2
                                            ? session.VatSettings.ReducedRate
                                            : session.VatSettings.StandardRate;
    return SettingsLoad::Loaded;
}

SettingsLoad LoadWorkplaceIdentity(Session& session) {
    if (!session.Settings.PerWorkplaceIdentity)
        return SettingsLoad::Loaded;
    const int n = session.CurrentUser.WorkplaceNo;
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
    assignColumns(session, **row, identityColumns());
    return SettingsLoad::Loaded;
}

}  // namespace karmo
