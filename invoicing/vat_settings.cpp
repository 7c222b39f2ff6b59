/*
 * Moves the practice's rebate and VAT settings between the `config` row, a plain value struct and
 * the session. A caller reads the values, keeps them as shown, and later passes them back with the
 * edited ones; the difference between the two decides which columns are written. The session is
 * updated only after the database step succeeded, so the two do not part when a statement fails.
 */
#include "invoicing/vat_settings.h"

#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

constexpr int kVatRateTextLength = 30;

// Applied to both sides of the comparison, so a difference beyond the 30th character does not
// count as a change.
VatSettingsValues withVatTextsCut(VatSettingsValues v) {
    v.reducedText = v.reducedText.left(kVatRateTextLength);
    v.standardText = v.standardText.left(kVatRateTextLength);
    return v;
}

}  // namespace

// Box off gives 0 for either choice; box on gives 1 for choice 0 and 2 for choice 1. A choice of
// -1 (nothing selected) counts as the standard rate.
int VatTrackingMode(bool monitored, int rateChoice) {
    return monitored ? 1 + (rateChoice == 1 ? 1 : 0) : 0;
}

std::optional<VatSettingsValues> ReadVatSettings(Session& session) {
    const auto row = session.db.selectFirst(
        Sql("SELECT rabat, DPH_leky, DPH_vykony, DPH_pzt, DPHhigh, DPHlow, SledujDPH, TDPHL, TDPHH, spldluh, "
            "kurs FROM config"));
    // The outer optional and the inner one are both tested before the double dereference below;
    // either being empty ends as nullopt.
    if (!row || !*row)
        return std::nullopt;
    const Row& r = **row;
    VatSettingsValues v;
    v.rebate = r.value("rabat").toDouble();
    v.drugsRate = r.value("DPH_leky").toDouble();
    v.servicesRate = r.value("DPH_vykony").toDouble();
    v.materialsRate = r.value("DPH_pzt").toDouble();
    v.standardRate = r.value("DPHhigh").toDouble();
    v.reducedRate = r.value("DPHlow").toDouble();
    v.trackingMode = r.value("SledujDPH").toInt();
    v.reducedText = r.value("TDPHL").toString();
    v.standardText = r.value("TDPHH").toString();
    v.debtDays = r.value("spldluh").toInt();
    v.euroRate = r.value("kurs").toDouble();
    return v;
}

bool SaveVatSettings(Session& session, const VatSettingsValues& shown, const VatSettingsValues& edited) {
    const VatSettingsValues before = withVatTextsCut(shown);
    const VatSettingsValues after = withVatTextsCut(edited);
    // The columns by a fixed list of names; only the values are bound.
    std::vector<std::pair<const char*, QVariant>> changed;
    // Collects a column only when its value differs; the name doubles as the placeholder's name in
    // the statement built below.
    const auto add = [&changed](const char* column, const auto& was, const auto& is) {
        if (was != is)
            changed.emplace_back(column, QVariant::fromValue(is));
    };
    add("rabat", before.rebate, after.rebate);
    add("DPH_leky", before.drugsRate, after.drugsRate);
    add("DPH_vykony", before.servicesRate, after.servicesRate);
    add("DPH_pzt", before.materialsRate, after.materialsRate);
    add("DPHhigh", before.standardRate, after.standardRate);
    add("DPHlow", before.reducedRate, after.reducedRate);
    add("SledujDPH", before.trackingMode, after.trackingMode);
    add("TDPHL", before.reducedText, after.reducedText);
    add("TDPHH", before.standardText, after.standardText);
    add("spldluh", before.debtDays, after.debtDays);
    add("kurs", before.euroRate, after.euroRate);
    // With nothing changed no statement runs, yet the session is still refreshed below and the
    // call succeeds.
    if (!changed.empty()) {
        QStringList assignments;
        // Both %1 markers are replaced by the one argument, so "kurs" becomes "kurs = :kurs".
        for (const auto& [column, value] : changed)
            assignments << QStringLiteral("%1 = :%1").arg(QLatin1String(column));
        // There is no WHERE clause: the statement relies on `config` holding a single row.
        Sql update(QStringLiteral("UPDATE config SET ") + assignments.join(QStringLiteral(", ")));
        for (const auto& [column, value] : changed)
            update.bind(QLatin1String(column), value);
        if (!session.db.execute(update))
            return false;
    }

    PracticeSettings& s = session.Settings;
    VatSettingsRecord& vat = session.VatSettings;
    s.DrugRebate = after.rebate;
    s.VatRateDrugs = after.drugsRate;
    s.VatRateServices = after.servicesRate;
    s.VatRateMaterials = after.materialsRate;
    vat.StandardRate = after.standardRate;
    vat.ReducedRate = after.reducedRate;
    s.MonitorVatMode = after.trackingMode;
    s.MonitorVat = after.trackingMode > 0;
    // With rates 21 and 12, mode 2 monitors 12 and mode 1 monitors 21. Mode 0 also stores the
    // standard rate here, so MonitorVat has to be consulted to know whether monitoring is on.
    vat.MonitoredRate = after.trackingMode == 2 ? after.reducedRate : after.standardRate;
    vat.ReducedRateText = after.reducedText;
    vat.StandardRateText = after.standardText;
    // The euro rate and the debt days are taken over only when edited here; otherwise the session
    // keeps its own value instead of getting back the one read when the window opened.
    if (before.euroRate != after.euroRate)
        s.EuroRate = after.euroRate;
    if (before.debtDays != after.debtDays)
        s.PromissoryNoteDays = after.debtDays;
    return true;
}

}  // namespace karmo
