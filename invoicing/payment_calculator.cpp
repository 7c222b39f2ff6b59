/*
 * Computes the change figures from plain numbers and keeps no state.
 */
#include "invoicing/payment_calculator.h"

#include <cmath>

#include "core/routines/routines.h"

namespace karmo {

PaymentCalculatorFigures ComputePaymentFigures(double toPay, double paid, bool twoCurrencies, double rate,
                                               double paidSecond) {
    PaymentCalculatorFigures f;
    // A rate of 0 counts as crowns alone, which avoids dividing by it. Paying 1000 with 500 crowns
    // and 10 units at 25 gives a balance of -250 and 10 units left.
    if (twoCurrencies && rate != 0) {
        f.balance = rate * paidSecond + paid - toPay;
        f.secondLeft = (toPay - paid) / rate - paidSecond;
    } else {
        f.balance = paid - toPay;
    }
    // + 0.0: a balance just below zero gives 0, not "-0,00".
    f.change = std::trunc(RoundToDecimals(2, f.balance)) + 0.0;
    return f;
}

QString PaymentFigureText(double value) {
    return FormatTwoDecimals(value);
}

}  // namespace karmo
