/*
 * Turns away a typed VAT rate that matches neither zero nor one of the session's two configured
 * rates, telling the user which rate was refused.
 */
#include "core/routines/vat_rates.h"

#include <QCoreApplication>
#include <QLocale>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"

namespace karmo {

bool RejectInvalidVatRate(Session& session, double rate) {
    const VatSettingsRecord& vat = session.VatSettings;
    if (rate == 0 || rate == vat.ReducedRate || rate == vat.StandardRate)
        return false;
    QLocale locale;
    // Shortest form without thousands separators keeps the number close to what was typed: 21
    // stays "21", not "21.0000".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    session.ui.message(Severity::Warning, locale.toString(rate, 'g', QLocale::FloatingPointShortest) +
                                              tr("% neni platná sazba daně!"));
    return true;
}

}  // namespace karmo
