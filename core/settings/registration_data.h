#pragma once

#include <QString>
#include <optional>

namespace karmo {

class Session;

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

// The VAT rates in percent that a practice becoming a VAT payer charges from now on.
struct VatRates {
    double drugs = 0;      // DPH_leky
    double services = 0;   // DPH_vykony
    double materials = 0;  // DPH_pzt
    double reduced = 0;    // DPHLOW
    double standard = 0;   // DPHHIGH
};

// Saves the identity in one unit of work. When `identity.vatPayer` differs from the practice's
// state, the switch goes with it: `config` gets the new state and the rates (`rates` when becoming
// a payer, all zero otherwise), the service and material price lists and the vehicles get the new
// services or materials rate, and the cards of the stores sklad, sklad1 and skladp are repriced
// (only their cena, prodej and dph). The session takes the saved values only after the commit;
// a failure (reported) changes nothing, so the same save can simply be repeated.
bool SaveRegistration(Session& session, const PracticeIdentity& identity, const VatRates& rates);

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

// The check of the menu item "Registrační údaje": asks the access password; a wrong one is told
// ("Špatné heslo."). True only when the right one was confirmed.
bool AskAccessPassword(Session& session);

// The access password button of the registration dialog: asks the new password and its repetition
// (masked, at most 8 characters) and stores it when both agree. True when it was changed.
bool ChangeAccessPassword(Session& session);

}  // namespace karmo
