#pragma once

#include <QString>

// The change calculator's arithmetic: what is left to pay or to give back while the client pays,
// in crowns alone or partly in a second currency.
namespace karmo {

struct PaymentCalculatorFigures {
    double balance = 0;     // paid − to pay, in crowns: negative while something is left to pay
    double change = 0;      // the balance cut to whole crowns (towards zero): what is given back
    double secondLeft = 0;  // with a second currency: still to pay in it
};

// The figures of `toPay` crowns when `paid` crowns were paid and, with a second currency at `rate`
// crowns per unit (two currencies used and a rate other than 0), `paidSecond` units of it. The
// change is cut from the balance as it is shown, to hundredths, so that "1,00" never gives 0.
PaymentCalculatorFigures ComputePaymentFigures(double toPay, double paid, bool twoCurrencies, double rate,
                                               double paidSecond);

// A figure as the calculator writes it: "%8.2f" with the decimal comma.
QString PaymentFigureText(double value);

}  // namespace karmo
