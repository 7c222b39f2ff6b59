#pragma once

#include <QCoreApplication>
#include <QString>

namespace karmo {

struct tmajitel;
struct tpacient;

// The lines that name the owner and the animal on the printed reports and requests. The three
// prints differ a little: the request adds the owner's company and VAT ids, the microbiology form
// trims the owner line and joins the town with ", " when the owner has no postcode.
enum class PrintLines { Report, Request, Microbiology };

class PrintLineTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::PrintLines)

  public:
    // Title, first name and surname (a title only when there is one); the request adds
    // ", IČ: " and ", DIČ: " with the ids that are filled.
    static QString owner(const tmajitel& owner, PrintLines kind);
    // Street and house number, then ", " postcode, two blanks and town; without a postcode " " and
    // the town (", " and the town on the microbiology form).
    static QString address(const tmajitel& owner, PrintLines kind);
    // "pacient: " species, then breed, name and sex each after ", " when filled, then ", nar." and
    // the birth date when there is one. A herd: "Farma: " farm "  Stáj: " stable.
    static QString patient(const tpacient& patient);
    // The microbiology form's animal: species, ", nar." and the birth date.
    static QString animal(const tpacient& patient);
};

}  // namespace karmo
