#include "core/routines/vat_rates.h"

#include <QCoreApplication>
#include <QLocale>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"

namespace karmo {

bool RejectInvalidVatRate(Session& session, double rate) {
    // The settings hold single precision: a typed 12.3 must match a stored 12.3.
    const float asStored = static_cast<float>(rate);
    const VatSettingsRecord& vat = session.VatSettings;
    if (asStored == 0 || asStored == vat.ReducedRate || asStored == vat.StandardRate)
        return false;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    session.ui.message(Severity::Warning, locale.toString(rate, 'g', QLocale::FloatingPointShortest) +
                                              tr("% neni platná sazba daně!"));
    return true;
}

}  // namespace karmo
