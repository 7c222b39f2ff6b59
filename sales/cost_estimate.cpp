/*
 * Keeps a cost estimate in memory as rows of display texts, together with its totals and an
 * optional euro amount. Items come in singly or from packages, whose fixed-width texts are first
 * split into lines and then priced from the store's cards and the price lists. Functions that
 * change rows end in RecalculateEstimate, which parses the totals back out of the cells and
 * refreshes the euro amount. Row numbers are 1-based throughout. Failed reads come back as an
 * empty optional or false.
 */
#include "sales/cost_estimate.h"

#include <QLocale>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "core/settings/practice_settings.h"
#include "sales/report_texts.h"

namespace karmo {

namespace {

const QString kEstimateCommaBlank = QStringLiteral(", ");

void estimateEuroAmount(CostEstimate& e) {
    // A rate of 0 means that no euro amount is in use and also avoids the division. A total of
    // 1250 at a rate of 25 gives 50.
    e.euro = e.euroRate != 0 ? RoundToHundredth(e.celkem / e.euroRate) : 0;
}

// A field of a packed package text at 0-based `from`, cut where the text ends.
int estimatePackedId(const QString& text, qsizetype from) {
    // Past the end of the text mid returns an empty string, which toInt turns into 0;
    // estimateAddLine then drops that line. Short texts therefore need no length check.
    return text.mid(from, 6).trimmed().toInt();
}
double estimatePackedNumber(const QString& text, qsizetype from) {
    return ParseFloatLenient(text.mid(from, 8));
}

// An unused slot of a package reads as id 0 and adds no line.
void estimateAddLine(EstimatePackage& p, EstimatePackageLine::Source source, int id, double count) {
    if (id > 0)
        p.lines.append({source, id, count});
}

}  // namespace

QStringList EstimateColumnTitles() {
    return {tr("č."),   tr("Položka"), tr("Počet"),      tr("Cena/jedn."),
            tr("DPH%"), tr("Celkem"),  tr("Celk.vč.DPH")};
}

// ---- Opening --------------------------------------------------------------------------------------

QString EstimateClientLabel(const tmajitel& o, const QString& identityDocument) {
    const QString blank = QStringLiteral(" ");
    // Without a title an empty first name would leave the label starting with the separating
    // blank, hence the trim on this branch.
    QString label = o.Title.isEmpty() ? WithoutLeadingBlanks(o.FirstName + blank + o.Surname)
                                      : o.Title + blank + o.FirstName + blank + o.Surname;
    label += kEstimateCommaBlank + o.Street + blank + o.HouseNo + kEstimateCommaBlank + o.Town;
    const QString phones = PayerPhoneLine(o.Phones);
    if (!phones.isEmpty())
        label += kEstimateCommaBlank + phones;
    return label + tr(", doklad:") + identityDocument;
}

QString EstimatePatientLabel(const tpacient& p) {
    if (IsHerdPatient(p.Species))
        return tr("Farma: ") + p.Breed + tr("  Stáj: ") + p.Name;
    QString label = p.Species;
    // An empty part is skipped together with its comma: species "pes", no breed and name "Rex"
    // give "pes, Rex".
    for (const QString* part : {&p.Breed, &p.Name, &p.Sex}) {
        if (!part->isEmpty())
            label += kEstimateCommaBlank + *part;
    }
    return label + tr(", nar.") + p.BirthDate;
}

CostEstimate NewCostEstimate(Session& session) {
    CostEstimate e;
    if (session.CurrentOwner.Id > 0) {
        // Without the row (a failed read was reported) the two texts stay empty.
        const auto row = session.db.selectFirst(
            Sql("SELECT cdokladu, narozen FROM majitel WHERE id = :id").bind("id", session.CurrentOwner.Id));
        // The outer optional is empty after a failed read, the inner one when there is no such
        // owner; both must be checked before the row is used.
        if (row && *row) {
            e.identityDocument = (*row)->value("cdokladu").toString();
            e.ownerBirthDate = (*row)->value("narozen").toString();
        }
    }
    // Built after the query, because the label ends with the identity document read there.
    e.clientLabel = EstimateClientLabel(session.CurrentOwner, e.identityDocument);
    e.patientLabel = EstimatePatientLabel(session.CurrentPatient);
    return e;
}

std::optional<QStringList> EstimateUserNames(Session& session) {
    const auto rows = session.db.select(Sql("SELECT jmeno FROM users WHERE archiv = 0 ORDER BY jmeno"));
    if (!rows)
        return std::nullopt;
    QStringList names;
    for (const Row& r : *rows)
        names.append(r.value("jmeno").toString());
    return names;
}

// ---- Rows and totals ------------------------------------------------------------------------------

int NextFreeRow(CostEstimate& e) {
    // The first free row is reused, even between filled ones; only a full estimate grows by a row.
    for (int n = 1; n <= e.rowCount(); ++n) {
        if (e.row(n).isFree())
            return n;
    }
    e.rows.append(EstimateRow{});
    return e.rowCount();
}

// Accepts a decimal comma as well as a point, whatever the system's locale: "12,50" gives 12.5. A
// blank or otherwise unreadable cell gives nullopt, not 0.
std::optional<double> EstimateCellNumber(const QString& cell) {
    bool ok = false;
    const double value = QLocale::c().toDouble(DecimalCommaToPoint(cell), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Adds up from the top and ends at the first row in which either total is not a number. The sums
// are set to 0 first, so an estimate without amounts shows zero totals.
void RecalculateEstimate(CostEstimate& e) {
    e.suma = 0;
    e.celkem = 0;
    for (const EstimateRow& r : e.rows) {
        const auto total = EstimateCellNumber(r.total);
        const auto withVat = EstimateCellNumber(r.totalWithVat);
        if (!total || !withVat)
            break;
        e.suma += *total;
        e.celkem += *withVat;
    }
    estimateEuroAmount(e);
}

void DeleteEstimateRow(CostEstimate& e, int n) {
    if (n < 1 || n > e.rowCount())
        return;
    // The last remaining row is blanked and not removed, so this function never leaves the
    // estimate without rows.
    if (e.rowCount() == 1)
        e.rows[0] = EstimateRow{};
    else
        e.rows.removeAt(n - 1);
    RecalculateEstimate(e);
}

// Totals are worked out from the unrounded price: 3 pieces at 0.333 give 1.00, though the price
// cell shows 0.33. For a VAT payer 2 pieces at 100 with 21 % give 200 and 242; otherwise the rate
// is written as "0" and both totals are equal.
int AddEstimateItem(Session& session, CostEstimate& e, const QString& name, double count, double unitPrice,
                    double vat) {
    const bool payer = session.CurrentUser.PracticeVatPayer;
    const int n = NextFreeRow(e);
    // The reference is taken only after NextFreeRow, because appending a row may move the list's
    // storage.
    EstimateRow& r = e.row(n);
    r.name = name;
    r.count = FloatToSqlText(count);
    r.price = FormatRoundedHundredth(unitPrice);
    r.vat = payer ? RateText(vat) : QStringLiteral("0");
    r.total = FormatRoundedHundredth(unitPrice * count);
    r.totalWithVat = payer ? FormatRoundedHundredth((vat / 100 + 1) * unitPrice * count) : r.total;
    RecalculateEstimate(e);
    return n;
}

void SetEstimateRowFromItem(CostEstimate& e, int n, const EstimateItem& item) {
    if (n < 1 || n > e.rowCount())
        return;
    // Filled by position: these cells are texts, so two swapped ones would still compile. They are
    // copied as given and not worked out again from count and price.
    e.row(n) = {item.name, item.count, item.price, item.vat, item.total, item.totalWithVat};
    RecalculateEstimate(e);
}

std::optional<EstimateItemValues> EstimateRowValues(Session& session, const CostEstimate& e, int n) {
    if (n < 1 || n > e.rowCount())
        return std::nullopt;
    const EstimateRow& r = e.row(n);
    EstimateItemValues v;
    // The order decides which bad cell is reported, since the loop gives up at the first one that
    // is not a number.
    const std::pair<const QString*, double*> cells[] = {{&r.count, &v.count},
                                                        {&r.price, &v.price},
                                                        {&r.total, &v.total},
                                                        {&r.vat, &v.vat},
                                                        {&r.totalWithVat, &v.totalWithVat}};
    for (const auto& [cell, value] : cells) {
        const auto number = EstimateCellNumber(*cell);
        if (!number) {
            session.ui.message(Severity::Error, tr("'%1' není platné číslo.").arg(cell->trimmed()));
            return std::nullopt;
        }
        *value = *number;
    }
    // The unit price with VAT has no cell of its own and is derived from the total: 242 for 2
    // pieces gives 121. A count of 0 gives 0 and avoids the division.
    v.priceWithVat = v.count != 0 ? RoundToHundredth(v.totalWithVat / v.count) : 0;
    return v;
}

// ---- Packages -------------------------------------------------------------------------------------

EstimatePackage ReadPackageContentsText(const QString& text) {
    using Source = EstimatePackageLine::Source;
    // Ids are 6 characters wide and numbers 8. Services have ids from 0; cards have ids from 18
    // and counts from 54; materials have ids from 102 and counts from 114. The three multipliers
    // start at 130 and the name at 154. The second card thus has its id at 24 and its count at 62;
    // a count of 1.5 with a drug multiplier of 2 becomes 3.
    EstimatePackage p;
    const double services = estimatePackedNumber(text, 130);
    const double drugs = estimatePackedNumber(text, 138);
    const double materials = estimatePackedNumber(text, 146);
    for (int k = 0; k < 3; ++k)
        estimateAddLine(p, Source::Service, estimatePackedId(text, 6 * k), services);
    for (int k = 0; k < 6; ++k)
        estimateAddLine(p, Source::Card, estimatePackedId(text, 18 + 6 * k),
                        drugs * estimatePackedNumber(text, 54 + 8 * k));
    for (int k = 0; k < 2; ++k)
        estimateAddLine(p, Source::Material, estimatePackedId(text, 102 + 6 * k),
                        materials * estimatePackedNumber(text, 114 + 8 * k));
    p.name = text.mid(154).trimmed();
    return p;
}

EstimatePackage ReadVaccinationPackageText(const QString& text) {
    using Source = EstimatePackageLine::Source;
    // This layout differs from the other package text: card ids from 0, service ids from 36, the
    // multiplier at 54, the material price at 62, card counts from 70 and the name from 118. The
    // multiplier applies to cards and services but not to the material price.
    EstimatePackage p;
    const double vaccinations = estimatePackedNumber(text, 54);
    for (int k = 0; k < 6; ++k)
        estimateAddLine(p, Source::Card, estimatePackedId(text, 6 * k),
                        vaccinations * estimatePackedNumber(text, 70 + 8 * k));
    for (int k = 0; k < 3; ++k)
        estimateAddLine(p, Source::Service, estimatePackedId(text, 36 + 6 * k), vaccinations);
    p.materialPrice = estimatePackedNumber(text, 62);
    p.name = text.mid(118).trimmed();
    return p;
}

// Works in two passes: every line is read before the first one is added, so a failed read midway
// leaves the estimate unchanged. Returns the last row filled, 0 when the package added none, and
// nullopt after a failed read.
std::optional<int> AddEstimatePackage(Session& session, CostEstimate& e, const EstimatePackage& package) {
    using Source = EstimatePackageLine::Source;
    // The packages of a store name cards of that store: the store in use, through the fixed list.
    const QString store = GetStoreTableName(GetStoreNumber(session.CurrentStoreTable));
    struct Found {
        QString name;
        double count;
        double price;
        double vat;
    };
    QList<Found> found;
    for (const EstimatePackageLine& line : package.lines) {
        // A table name cannot be bound as a parameter, so the store's name is put into the text
        // while the id is bound. The alias gives the card's selling price the same column name as
        // in the price lists, and one piece of code reads all three.
        const QString sql =
            line.source == Source::Card
                ? QStringLiteral("SELECT nazev, prodej AS cena, dph FROM %1 WHERE id = :id").arg(store)
            : line.source == Source::Service
                ? QStringLiteral("SELECT nazev, cena, dph FROM cis_vykonu WHERE id = :id")
                : QStringLiteral("SELECT nazev, cena, dph FROM cis_pzt WHERE id = :id");
        const auto row = session.db.selectFirst(Sql(sql).bind("id", line.id));
        if (!row)
            return std::nullopt;
        if (!*row)
            continue;  // the card or the price-list row is gone
        const Row& r = **row;
        found.append(
            {r.value("nazev").toString(), line.count, r.value("cena").toDouble(), r.value("dph").toDouble()});
    }
    int last = 0;
    for (const Found& f : found)
        last = AddEstimateItem(session, e, f.name, f.count, f.price, f.vat);
    if (package.materialPrice > 0)
        last = AddEstimateItem(session, e, tr("spotřební materiál"), 1, package.materialPrice,
                               session.Settings.VatRateMaterials);
    // Only a still empty procedure takes the package's name, so a second package does not rename
    // the estimate.
    if (e.procedure.isEmpty())
        e.procedure = package.name;
    return last;
}

// ---- Euro -----------------------------------------------------------------------------------------

bool PressEstimateEuro(Session& session, CostEstimate& e) {
    // The rate is read before anything changes; if that fails, the estimate keeps its state.
    const std::optional<double> rate = ReadEuroRate(session);
    if (!rate)
        return false;
    e.euroShown = true;
    e.euroRate = *rate;
    estimateEuroAmount(e);
    return true;
}

void ReleaseEstimateEuro(CostEstimate& e) {
    e.euroShown = false;
    // With the rate at 0, later recalculations keep the euro amount at 0 as well.
    e.euroRate = 0;
    e.euro = 0;
}

bool ChangeEstimateEuroRate(Session& session, CostEstimate& e, double rate) {
    // Written as a negated comparison so that NaN is refused along with zero and negative rates.
    if (!(rate > 0))
        return false;
    e.euroRate = rate;
    estimateEuroAmount(e);
    // The estimate already uses the new rate at this point; the result tells only whether it was
    // also stored.
    return SaveEuroRate(session, rate);
}

QString EstimateAmountText(double amount) {
    return MoneyText(amount);
}

}  // namespace karmo
