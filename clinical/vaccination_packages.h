#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Interaction;
class Session;
struct ProcedurePackage;

// The invitation category of a vaccination (`katpozv` of `ockovani` and of the packages). The
// invitation letters and the vaccination statistics select by these codes, so every writer keeps
// them.
enum class InvitationCategory { Rabies = 0, Distemper = 1, RabiesAndDistemper = 2, Other = 3 };

// The category as the package list shows it: "vzteklina", "psink.komp.", "vztek.+psink.komp", any
// other code "ostatní".
QString InvitationCategoryText(int category);

// Keeps the drug slots of the vaccination (or deworming) packages of the current store pointing at
// cards that have stock: a slot whose card has none moves to the card of exactly its name that has
// stock and expires first, and every package of the store that held the emptied card follows it.
// A slot with no such card keeps its card. A failed statement (reported) ends the work on its
// package; the sweep goes on with the next one.
void SweepPackageStock(Session& session, bool deworming);

// The packages of the vaccination form, after the sweep: of type "V" (or "O" for deworming) in the
// current store, by name. Each row holds the package's columns and three more: `IsStav` (every
// drug slot's card has stock), `kat` (InvitationCategoryText) and `ukon` (the act names). nullopt
// when the list could not be read (reported).
std::optional<Rows> ReadVaccinationPackages(Session& session, bool deworming);

// The row of the first package whose name begins with `text`, ignoring letter case; -1 for none.
int FindPackageRow(const Rows& packages, const QString& text);
// Whether the search text still leads to the package `name`: its name, in Czech capitals, begins
// with the text in Czech capitals.
bool NameKeepsSearch(const QString& name, const QString& search);

// The colour of a package's row: black (white while it is selected in the focused list) when every
// drug slot's card has stock, else silver (red while selected).
QColor PackageRowColour(bool inStock, bool highlighted);

// Deletes the package `id`; false when the statement failed (reported) or the account may only
// read.
bool DeleteVaccinationPackage(Session& session, int id);

// The package handed to the cost estimate as the fixed-position VaccinationPackageText: the six
// card ids and the three act ids ("%.6d" each), the count, the material price and the six drug
// quantities ("%8.2f" each, with the workstation's decimal separator), then the package's name.
// A value that does not fit its positions leaves the text empty and says why in `refusal`.
struct PackedPackage {
    QString text;
    QString refusal;
};
PackedPackage PackVaccinationPackage(const ProcedurePackage& package, double count, double materialPrice);
// The text of the package `packageId` as the pick hands it over; nothing when the package cannot be
// read (it is gone, or the statement failed and was reported) or a value does not fit (the user is
// told which).
std::optional<QString> PickVaccinationPackage(Session& session, int packageId, double count,
                                              double materialPrice);

// ---- The dates of the form ----------------------------------------------------------------------

// The revaccination date's spin: an edit without a digit becomes today; otherwise the caret (an
// index before a character of "dd.mm.yyyy") decides: 3 or 4 a month, 6 to 10 a year, any other a
// day, `direction` 1 later and -1 earlier. The text unchanged when it is not a date.
QString StepRevaccinationText(const QString& text, int caret, int direction, const QDate& today);
// The check on leaving the revaccination date: an emptied date ("  .  .    ") means none and is
// accepted; anything else must be a date (ValidateDateText, with its message).
bool ValidateRevaccinationText(Interaction& ui, const QString& text);
// The rabies tag an edit starts with: the visit's two-digit year and a dash ("24-").
QString RabiesTagPreset(const QDate& visitDay);

}  // namespace karmo
