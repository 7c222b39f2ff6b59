#include "core/settings/registration_data.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/text_box_dialog.h"
#include "core/routines/routines.h"
#include "core/users/password.h"

namespace karmo {

namespace {

// The identity's columns, the same in `config` and in config1..config9.
constexpr const char* kIdentityUpdate =
    " SET Firma = :firma, Adresa = :adresa, Adresa1 = :adresa1, Obec = :obec, tel = :tel, fax = :fax, "
    "DIC = :dic, ICO = :ico, KOS = :kos, OrdDoba = :orddoba, cUctu = :cuctu, email = :email, www = :www, "
    "BIC = :bic, IBAN = :iban, regcislo = :regcislo";

Sql identityUpdate(const QString& table, const PracticeIdentity& i) {
    return Sql(QStringLiteral("UPDATE ") + table + QLatin1String(kIdentityUpdate))
        .bind("firma", i.name)
        .bind("adresa", i.street)
        .bind("adresa1", i.street2)
        .bind("obec", i.town)
        .bind("tel", i.phone)
        .bind("fax", i.fax)
        .bind("dic", i.vatId)
        .bind("ico", i.companyId)
        .bind("kos", i.note)
        .bind("orddoba", i.officeHours)
        .bind("cuctu", i.bankAccount)
        .bind("email", i.email)
        .bind("www", i.web)
        .bind("bic", i.bic)
        .bind("iban", i.iban)
        .bind("regcislo", i.regNo);
}

// The store tables whose cards follow the practice's VAT state; sklad2 and sklad3 keep theirs.
constexpr const char* kRepricedStores[] = {"sklad", "sklad1", "skladp"};

bool repriceStore(Database& db, const QString& table, bool becomingPayer, double drugRate) {
    const auto rows = db.select(Sql(QStringLiteral("SELECT id, cena, dph, rabat FROM ") + table));
    if (!rows)
        return false;
    const Sql update(QStringLiteral("UPDATE ") + table +
                     QStringLiteral(" SET cena = :cena, prodej = :prodej, dph = :dph WHERE id = :id"));
    for (const Row& row : *rows) {
        const RepricedCard card =
            RepriceCard(becomingPayer, row.value("cena").toDouble(), row.value("dph").toDouble(),
                        row.value("rabat").toDouble(), drugRate);
        Sql statement = update;
        statement.bind("cena", card.cena)
            .bind("prodej", card.prodej)
            .bind("dph", card.dph)
            .bind("id", row.value("id"));
        if (!db.execute(statement))
            return false;
    }
    return true;
}

bool switchVat(Database& db, bool becomingPayer, const VatRates& rates) {
    const bool configWritten =
        db.execute(Sql("UPDATE config SET DPH = :dph, DPH_leky = :leky, DPH_vykony = :vykony, "
                       "DPH_pzt = :pzt, DPHLOW = :low, DPHHIGH = :high")
                       .bind("dph", becomingPayer ? 1 : 0)
                       .bind("leky", rates.drugs)
                       .bind("vykony", rates.services)
                       .bind("pzt", rates.materials)
                       .bind("low", rates.reduced)
                       .bind("high", rates.standard))
            .has_value();
    if (!configWritten || !db.execute(Sql("UPDATE cis_vykonu SET dph = :dph").bind("dph", rates.services)) ||
        !db.execute(Sql("UPDATE cis_pzt SET dph = :dph").bind("dph", rates.materials)) ||
        !db.execute(Sql("UPDATE vozidla SET DPH = :dph").bind("dph", rates.services)))
        return false;
    for (const char* store : kRepricedStores) {
        if (!repriceStore(db, QLatin1String(store), becomingPayer, rates.drugs))
            return false;
    }
    return true;
}

void applyIdentity(Session& session, const PracticeIdentity& i) {
    tuser& u = session.CurrentUser;
    u.PracticeCompanyId = i.companyId;
    u.PracticeName = i.name;
    u.PracticeStreet = i.street;
    u.PracticeStreet2 = i.street2;
    u.PracticeTown = i.town;
    u.PracticeVatId = i.vatId;
    u.PracticePhone = i.phone;
    u.PracticeFax = i.fax;
    u.OfficeHours = i.officeHours;
    u.BankAccount = i.bankAccount;
    u.PracticeRegNo = i.regNo;
    u.PracticeNote = i.note;
    u.PracticeEmail = i.email;
    u.PracticeWeb = i.web;
    u.PracticeBic = i.bic;
    u.PracticeIban = i.iban;
}

void applyVatSwitch(Session& session, bool payer, const VatRates& rates) {
    session.CurrentUser.PracticeVatPayer = payer;
    session.VatSettings.VatPayer = payer;
    session.Settings.VatRateDrugs = rates.drugs;
    session.Settings.VatRateServices = rates.services;
    session.Settings.VatRateMaterials = rates.materials;
    session.VatSettings.ReducedRate = rates.reduced;
    session.VatSettings.StandardRate = rates.standard;
    session.VatSettings.MonitoredRate = session.Settings.MonitorVatMode == 2
                                            ? session.VatSettings.ReducedRate
                                            : session.VatSettings.StandardRate;
}

}  // namespace

PracticeIdentity IdentityOf(const Session& session) {
    const tuser& u = session.CurrentUser;
    PracticeIdentity i;
    i.companyId = u.PracticeCompanyId;
    i.name = u.PracticeName;
    i.street = u.PracticeStreet;
    i.street2 = u.PracticeStreet2;
    i.town = u.PracticeTown;
    i.vatId = u.PracticeVatId;
    i.phone = u.PracticePhone;
    i.fax = u.PracticeFax;
    i.officeHours = u.OfficeHours;
    i.bankAccount = u.BankAccount;
    i.regNo = u.PracticeRegNo;
    i.note = u.PracticeNote;
    i.email = u.PracticeEmail;
    i.web = u.PracticeWeb;
    i.bic = u.PracticeBic;
    i.iban = u.PracticeIban;
    i.vatPayer = u.PracticeVatPayer;
    return i;
}

RepricedCard RepriceCard(bool becomingPayer, double cena, double cardVat, double markup, double drugRate) {
    RepricedCard card;
    card.cena = becomingPayer ? RoundToHundredth(cena / (1 + drugRate / 100))
                              : RoundToHundredth(cena * (1 + cardVat / 100));
    card.prodej = RoundToHundredth(card.cena * (1 + markup / 100));
    card.dph = drugRate;
    return card;
}

bool SaveRegistration(Session& session, const PracticeIdentity& identity, const VatRates& rates) {
    const bool switching = identity.vatPayer != session.CurrentUser.PracticeVatPayer;
    const VatRates newRates = identity.vatPayer ? rates : VatRates{};
    const bool perWorkplace = session.Settings.PerWorkplaceIdentity;
    const int workplace = session.CurrentUser.WorkplaceNo;
    if (perWorkplace && (workplace < 1 || workplace > 9)) {
        session.db.reportFailure(QStringLiteral("UPDATE config<N>"),
                                 QStringLiteral("Workplace number %1 is outside 1..9.").arg(workplace));
        return false;
    }
    Database& db = session.db;
    const bool saved = db.transaction([&] {
        if (switching && !switchVat(db, identity.vatPayer, newRates))
            return false;
        if (!db.execute(identityUpdate(QStringLiteral("config"), identity)))
            return false;
        return !perWorkplace ||
               db.execute(identityUpdate(QStringLiteral("config%1").arg(workplace), identity));
    });
    if (!saved)
        return false;
    applyIdentity(session, identity);
    if (switching)
        applyVatSwitch(session, identity.vatPayer, newRates);
    return true;
}

bool SetAccessPassword(Session& session, const QString& password) {
    const QString stored = password.isEmpty() ? QString() : HashPassword(password);
    if (!session.db.execute(Sql("UPDATE config SET StrPok = :hash").bind("hash", stored)))
        return false;
    session.Settings.AccessPassword = stored;
    return true;
}

std::optional<bool> IsAccessPassword(Session& session, const QString& typed) {
    const auto row = session.db.selectFirst(Sql("SELECT StrPok FROM config"));
    if (!row)
        return std::nullopt;
    const QString stored = *row ? (*row)->value(0).toString() : QString();
    if (stored.isEmpty())
        return typed.isEmpty();
    return VerifyPassword(typed, stored);
}

bool AskAccessPassword(Session& session) {
    QString typed;
    if (!InputPassword(session.ui, tr("Heslo pro přístup k registračním údajům"), tr("Zadejte heslo"),
                       QLatin1Char('*'), typed, 15))
        return false;
    const std::optional<bool> right = IsAccessPassword(session, typed);
    if (!right)
        return false;
    if (!*right)
        session.ui.message(Severity::Warning, tr("Špatné heslo."));
    return *right;
}

bool ChangeAccessPassword(Session& session) {
    const QString caption = tr("Heslo pro přístup k registračním údajům a pokladně");
    QString password;
    if (!InputPassword(session.ui, caption, tr("Zadejte heslo (max 8 znaků)"), QLatin1Char('*'), password, 8))
        return false;
    QString repeated;
    if (!InputPassword(session.ui, caption, tr("Zopakujte heslo"), QLatin1Char('*'), repeated, 8))
        return false;
    if (repeated != password) {
        session.ui.message(Severity::Warning, tr("Hesla se neshodují. Heslo nebylo změněno."));
        return false;
    }
    return SetAccessPassword(session, password);
}

}  // namespace karmo
