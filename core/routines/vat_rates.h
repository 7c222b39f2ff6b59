#pragma once

namespace karmo {
class Session;
}

// Checks of VAT rates typed by users.
namespace karmo {

// True when `rate` is none of 0 and the reduced and standard rates of the session's VatSettings,
// after showing the rate followed by "% neni platná sazba daně!". The rate is compared at the
// precision the settings hold.
bool RejectInvalidVatRate(Session& session, double rate);

}  // namespace karmo
