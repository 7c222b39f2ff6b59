/*
 * Saves the practice's registration data, changes its VAT state with the repricing that goes with
 * it, and checks and changes the access password. A VAT change has two steps: BeginVatSwitch
 * alters the session at once and returns the old values, and SaveRegistration later writes the
 * change together with the identity in one transaction. If that save fails, it puts the old values
 * back itself; a caller that gives up before saving has to call UndoVatSwitch. The password
 * functions work on their own column and take no part in that transaction.
 */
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

// Values are bound by name, but the table name is joined into the text, so it must come from the
// code: `config` or config1 to config9. There is no WHERE, as each of these tables holds one row.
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

// Recalculates every card of one store. Each new price starts from the stored one, so running this
// twice would convert the prices twice; it relies on the surrounding transaction to take effect as
// a whole.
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
        // A fresh copy for every card, so that no bound value carries over from the card before.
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

// Writes the new state and reprices at the rates the session holds now: those saved in the VAT
// settings for a new payer, all 0 for a non-payer.
bool switchVat(Session& session, bool becomingPayer) {
    Database& db = session.db;
    // Read from the session, so BeginVatSwitch must have run already: for a non-payer it has set
    // these three to 0, and those zeros are what the price lists receive below.
    const double drugs = session.Settings.VatRateDrugs;
    const double services = session.Settings.VatRateServices;
    const double materials = session.Settings.VatRateMaterials;
    const bool configWritten =
        becomingPayer
            ? db.execute(Sql("UPDATE config SET DPH = 1")).has_value()
            : db.execute(Sql("UPDATE config SET DPH = 0, DPH_leky = 0, DPH_vykony = 0, DPH_pzt = 0, "
                             "DPHLOW = 0, DPHHIGH = 0"))
                  .has_value();
    // The chain stops at the first statement that fails, and the false result makes the whole save
    // fail. Vehicles take the rate for services.
    if (!configWritten || !db.execute(Sql("UPDATE cis_vykonu SET dph = :dph").bind("dph", services)) ||
        !db.execute(Sql("UPDATE cis_pzt SET dph = :dph").bind("dph", materials)) ||
        !db.execute(Sql("UPDATE vozidla SET DPH = :dph").bind("dph", services)))
        return false;
    for (const char* store : kRepricedStores) {
        if (!repriceStore(db, QLatin1String(store), becomingPayer, drugs))
            return false;
    }
    return true;
}

// The counterpart of IdentityOf. A new identity field has to be added in both, in kIdentityUpdate
// and in the bindings of identityUpdate, or it would be lost on the way.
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
    // Carried for the caller's information: neither identityUpdate nor applyIdentity writes it
    // back, since the payer state changes through a VatSwitch.
    i.vatPayer = u.PracticeVatPayer;
    return i;
}

RepricedCard RepriceCard(bool becomingPayer, double cena, double cardVat, double markup, double drugRate) {
    RepricedCard card;
    // A new payer takes the tax out of the price: 121 at a drug rate of 21 becomes 100. A practice
    // that stops paying adds the card's own rate, so 100 on a card with 21 becomes 121; drugRate
    // is already 0 by then and could not serve.
    card.cena = becomingPayer ? RoundToHundredth(cena / (1 + drugRate / 100))
                              : RoundToHundredth(cena * (1 + cardVat / 100));
    // Starts from the rounded price, so the two stored prices agree: 100 with a markup of 20 sells
    // for 120.
    card.prodej = RoundToHundredth(card.cena * (1 + markup / 100));
    card.dph = drugRate;
    return card;
}

VatSwitch BeginVatSwitch(Session& session, bool becomingPayer) {
    // The old values must be copied before the assignments below, or UndoVatSwitch would restore
    // the new ones.
    VatSwitch begun{becomingPayer,
                    session.CurrentUser.PracticeVatPayer,
                    session.VatSettings,
                    session.Settings.VatRateDrugs,
                    session.Settings.VatRateServices,
                    session.Settings.VatRateMaterials};
    session.CurrentUser.PracticeVatPayer = becomingPayer;
    session.VatSettings.VatPayer = becomingPayer;
    // Only a non-payer's rates are cleared; a new payer keeps those in the session, to be used
    // when saving.
    if (!becomingPayer) {
        session.Settings.VatRateDrugs = 0;
        session.Settings.VatRateServices = 0;
        session.Settings.VatRateMaterials = 0;
        session.VatSettings.ReducedRate = 0;
        session.VatSettings.StandardRate = 0;
        session.VatSettings.MonitoredRate = 0;
    }
    return begun;
}

// Brings back the whole VatSettings, not just the fields that BeginVatSwitch changed. It touches
// the session alone, so it fits a switch that was never stored.
void UndoVatSwitch(Session& session, const VatSwitch& vatSwitch) {
    session.CurrentUser.PracticeVatPayer = vatSwitch.payerBefore;
    session.VatSettings = vatSwitch.vatBefore;
    session.Settings.VatRateDrugs = vatSwitch.drugsBefore;
    session.Settings.VatRateServices = vatSwitch.servicesBefore;
    session.Settings.VatRateMaterials = vatSwitch.materialsBefore;
}

bool SaveRegistration(Session& session, const PracticeIdentity& identity,
                      const std::optional<VatSwitch>& vatSwitch) {
    const bool perWorkplace = session.Settings.PerWorkplaceIdentity;
    const int workplace = session.CurrentUser.WorkplaceNo;
    Database& db = session.db;
    bool saved = false;
    // A bad workplace number stops the save before any write, so `config` is not changed either.
    // `saved` stays false and the undo below still runs.
    if (perWorkplace && (workplace < 1 || workplace > 9)) {
        db.reportFailure(QStringLiteral("UPDATE config<N>"),
                         QStringLiteral("Workplace number %1 is outside 1..9.").arg(workplace));
    } else {
        saved = db.transaction([&] {
            if (vatSwitch && !switchVat(session, vatSwitch->becomingPayer))
                return false;
            // `config` is written even when workplaces have their own identity; the workplace's
            // table then gets the same values.
            if (!db.execute(identityUpdate(QStringLiteral("config"), identity)))
                return false;
            return !perWorkplace ||
                   db.execute(identityUpdate(QStringLiteral("config%1").arg(workplace), identity));
        });
    }
    // The session already shows the new VAT state, so it has to be turned back to match the
    // database. The identity needs no such step, being applied after success.
    if (!saved) {
        if (vatSwitch)
            UndoVatSwitch(session, *vatSwitch);
        return false;
    }
    applyIdentity(session, identity);
    return true;
}

bool SetAccessPassword(Session& session, const QString& password) {
    // An empty password is stored as an empty text instead of a hash, which IsAccessPassword reads
    // as no password set.
    const QString stored = password.isEmpty() ? QString() : HashPassword(password);
    if (!session.db.execute(Sql("UPDATE config SET StrPok = :hash").bind("hash", stored)))
        return false;
    session.Settings.AccessPassword = stored;
    return true;
}

// Reads the hash from the database, not from the session, so a password changed on another
// workstation counts at once. nullopt means the check could not be made and must not be taken for
// either answer.
std::optional<bool> IsAccessPassword(Session& session, const QString& typed) {
    const auto row = session.db.selectFirst(Sql("SELECT StrPok FROM config"));
    if (!row)
        return std::nullopt;
    const QString stored = *row ? (*row)->value(0).toString() : QString();
    if (stored.isEmpty())
        return typed.isEmpty();
    return VerifyPassword(typed, stored);
}

// False covers an unconfirmed prompt, a failed read and a wrong password; the message about a
// wrong password appears in the last case alone.
bool AskAccessPassword(Session& session, const QString& caption) {
    QString typed;
    if (!InputPassword(session.ui, caption.isEmpty() ? tr("Heslo pro přístup k registračním údajům") : caption,
                       tr("Zadejte heslo"),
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
    // Compared before anything is hashed or written, so a typing mistake leaves the old password
    // in force.
    if (repeated != password) {
        session.ui.message(Severity::Warning, tr("Hesla se neshodují. Heslo nebylo změněno."));
        return false;
    }
    return SetAccessPassword(session, password);
}

}  // namespace karmo
