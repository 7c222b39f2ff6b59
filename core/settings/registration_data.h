#pragma once

#include <QString>
#include <optional>

#include "core/base/session.h"

namespace karmo {

// The practice's identity as the registration dialog edits it: in `config`, and with
// per-workplace identities on also in the workplace's block config<N>.
struct PracticeIdentity {
    QString companyId;    // ICO
    QString name;         // Firma
    QString street;       // Adresa
    QString street2;      // Adresa1
    QString town;         // Obec
    QString vatId;        // DIC
    QString phone;        // tel
    QString fax;          // fax
    QString officeHours;  // OrdDoba
    QString bankAccount;  // cUctu
    int regNo = 0;        // regcislo, four digits
    QString note;         // KOS
    QString email;        // email
    QString web;          // www
    QString bic;          // BIC
    QString iban;         // IBAN
    bool vatPayer = false;

    bool operator==(const PracticeIdentity&) const = default;
};

// The identity as the session holds it (CurrentUser).
PracticeIdentity IdentityOf(const Session& session);

// A switch of the practice between VAT payer and non-payer, begun but not yet saved: the state it
// goes to and the shared values it changed, to be put back when the save fails.
struct VatSwitch {
    bool becomingPayer = false;
    bool payerBefore = false;
    VatSettingsRecord vatBefore;
    double drugsBefore = 0;
    double servicesBefore = 0;
    double materialsBefore = 0;
};

// Begins the switch: the session takes the new state at once, and a practice that stops paying VAT
// has all its rates at 0 from now on. The user then enters the new rates in the VAT settings, which
// save them into `config` and the session, and SaveRegistration reprices with them.
VatSwitch BeginVatSwitch(Session& session, bool becomingPayer);
// Puts back the shared values that BeginVatSwitch changed.
void UndoVatSwitch(Session& session, const VatSwitch& vatSwitch);

// Saves the identity in one unit of work. With a switch begun (BeginVatSwitch) it goes with it:
// `config` gets the new state (a non-payer also its rates at 0), the service and material price
// lists and the vehicles get the session's services or materials rate, and the cards of the
// stores sklad, sklad1 and skladp are repriced at its drugs rate (only their cena, prodej and
// dph). The session takes the identity only after the commit; a failure (reported) changes
// nothing and puts back what the switch changed, so the same save, switch included, can simply
// be repeated. The VAT-payer flag of `identity` is not written here: only a switch changes it.
bool SaveRegistration(Session& session, const PracticeIdentity& identity,
                      const std::optional<VatSwitch>& vatSwitch = std::nullopt);

// A store card's prices after the switch: purchase price, sale price and VAT rate.
struct RepricedCard {
    double cena = 0;
    double prodej = 0;
    double dph = 0;
};
// Becoming a payer takes the VAT out of the purchase price at the new drug rate; becoming a
// non-payer adds the card's own rate to it. The sale price follows from the card's markup.
RepricedCard RepriceCard(bool becomingPayer, double cena, double cardVat, double markup, double drugRate);

// Sets the access password that guards the registration data and the cash book: its hash is
// stored (an empty text stores an empty value, the empty password). False when the write failed.
bool SetAccessPassword(Session& session, const QString& password);

// Whether `typed` is the access password: it verifies against the hash that `config` holds now;
// an empty stored value stands for the empty password. Nullopt when the statement failed.
std::optional<bool> IsAccessPassword(Session& session, const QString& typed);

// The check of the menu items the access password guards: asks it under `caption` ("Registrační
// údaje" by default, the cash book "Heslo pro přístup k pokladně"); a wrong one is told ("Špatné
// heslo."). True only when the right one was confirmed.
bool AskAccessPassword(Session& session, const QString& caption = {});

// The access password button of the registration dialog: asks the new password and its repetition
// (masked, at most 8 characters) and stores it when both agree. True when it was changed.
bool ChangeAccessPassword(Session& session);

}  // namespace karmo
