#pragma once

#include <QString>
#include <optional>

namespace karmo {

class Session;

// The practice's rebate and VAT settings as the one `config` row keeps them (rates in percent).
struct VatSettingsValues {
    double rebate = 0;         // rabat: on drugs and material
    double drugsRate = 0;      // DPH_leky: preset of new drug records
    double servicesRate = 0;   // DPH_vykony: preset of new service records
    double materialsRate = 0;  // DPH_pzt: preset of new material and other records
    double standardRate = 0;   // DPHhigh: the current standard rate
    double reducedRate = 0;    // DPHlow: the current reduced rate
    int trackingMode = 0;      // SledujDPH: 0 off, 1 the standard rate monitored, 2 the reduced one
    QString reducedText;       // TDPHL: the reduced-rate line of the simple invoice, 30 characters
    QString standardText;      // TDPHH: the standard-rate line, 30 characters
    int debtDays = 0;          // spldluh: days to a promissory note's due date
    double euroRate = 1;       // kurs: crowns per euro

    bool operator==(const VatSettingsValues&) const = default;
};

// The stored tracking mode of the monitoring box and the monitored rate's choice (0 the standard
// rate, 1 the reduced one): 0 while the box is off, whatever the choice shows.
int VatTrackingMode(bool monitored, int rateChoice);

// The settings as `config` holds them now. Nullopt when the statement failed (reported) or there
// is no row.
std::optional<VatSettingsValues> ReadVatSettings(Session& session);

// Writes the columns whose value differs between `shown` (as read when the window opened) and
// `edited`, in one statement, so that a value another workstation saved meanwhile in a column not
// edited here (the euro rate the composer keeps) survives. The texts are cut to 30 characters.
// After success the session takes the settings: the rebate, the three item rates, the current
// rates with the monitored one, the monitoring and the two texts, and the euro rate and the debt
// days when they changed. False when the statement failed (reported); the session is unchanged.
bool SaveVatSettings(Session& session, const VatSettingsValues& shown, const VatSettingsValues& edited);

}  // namespace karmo
