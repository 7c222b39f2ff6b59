/*
 * Rebuilds posted sales slips from the journal table uhrady and the line table prodejky, and lays
 * them out with the same report classes a new slip uses. Both readers select the same columns and
 * pass their rows through storedSlipOf(), so a single reprint and a period reprint are filled
 * alike. The build() methods call a reader first and then reprintLayout(), which picks the layout
 * by the slip's vatPayer flag. A failed read ends in an empty document.
 */
#include "sales/slip_reprints.h"

#include <QHash>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "sales/delivery_note_prints.h"
#include "sales/report_texts.h"

namespace karmo {

namespace {

// The journal row of a slip with its owner and issuing user; the period adds the patient.
const char* const kReprintColumns =
    "SELECT u.doklad, u.forma, u.halire, u.uhrada, u.datum1, u.datum2, u.datum3, u.cas, u.zaklad0,"
    " u.zaklad5, u.zaklad22, u.dan0, u.dan5, u.dan22, u.zaklad, u.cdph, u.DPHL, u.DPHH, u.kurs, m.titul,"
    " m.jmeno, m.prijmeni, m.dodatek1, m.dodatek2, m.ulice, m.cp, m.psc, m.obec, m.ICO, m.DIC, m.tel1,"
    " m.tel2, m.fax, us.jmeno AS vystavil";
const char* const kReprintJoins =
    " FROM uhrady u LEFT JOIN majitel m ON m.id = u.majitel LEFT JOIN users us ON us.id = u.userID";

// The table's third column is not stored but added up here: a base of 100 with a tax of 21 gives
// {100, 21, 121}. A null column reads as 0.
SlipVatRow reprintVatRow(const Row& r, const char* base, const char* vat) {
    const double b = r.value(QLatin1String(base)).toDouble();
    const double v = r.value(QLatin1String(vat)).toDouble();
    return {b, v, b + v};
}

// The slip of a journal row and its stored lines, as its reprint prints it.
StoredSlip storedSlipOf(const Session& session, const Row& r, const Rows& lines, const QString& patient,
                        bool withVat) {
    StoredSlip stored;
    SalesSlip& slip = stored.slip;
    // The caller's withVat decides both flags, not the row; reprintLayout() later chooses the
    // layout by vatPayer.
    slip.vatPayer = withVat;
    slip.regimePayer = withVat;
    slip.reducedRate = r.value("DPHL").toDouble();
    slip.standardRate = r.value("DPHH").toDouble();
    slip.number = slip.proposedNumber = r.value("doklad").toString();
    // Only the exact cash word means cash; other text, also an empty one, becomes a card payment.
    slip.payment = r.value("forma").toString() == SlipPaymentWord(SlipPayment::Cash) ? SlipPayment::Cash
                                                                                     : SlipPayment::Card;
    slip.issued = r.value("datum1").toDate();
    slip.due = r.value("datum2").toDate();
    slip.taxable = r.value("datum3").toDate();
    slip.time = r.value("cas").toDateTime().time();
    slip.issuer = r.value("vystavil").toString();
    slip.halire = r.value("halire").toDouble();
    slip.toPay = r.value("uhrada").toDouble();
    // A missing or zero rate leaves the euro fields untouched, which also keeps the division away
    // from zero. With 250 to pay at a rate of 25 the slip shows 10 euros.
    const double rate = r.value("kurs").toDouble();
    if (rate > 0) {
        slip.euroRate = rate;
        slip.euro = RoundToHundredth(slip.toPay / rate);
    }
    slip.posted = true;

    // A posting stores at most the slip's ten lines.
    double sum = 0;
    // The bound on kLines keeps the index inside the slip's fixed lines. A line's total is
    // calculated again from count and price, 3 pieces at 40 giving 120, and the sum serves the
    // non-payer's breakdown below.
    for (int n = 0; n < lines.size() && n < SalesSlip::kLines; ++n) {
        SlipLine& line = slip.lines[n];
        line.name = lines[n].value("nazev").toString();
        line.count = lines[n].value("pocet").toDouble();
        line.price = lines[n].value("cena").toDouble();
        line.vat = lines[n].value("dph").toDouble();
        line.total = line.count * line.price;
        sum += line.total;
    }
    if (withVat) {
        slip.breakdown = {reprintVatRow(r, "zaklad0", "dan0"), reprintVatRow(r, "zaklad5", "dan5"),
                          reprintVatRow(r, "zaklad22", "dan22"), reprintVatRow(r, "zaklad", "cdph")};
    } else {
        // Without VAT only the total row is filled, base and amount alike: lines of 120 and 30
        // give {150, 0, 150}.
        slip.breakdown.total = {sum, 0, sum};
    }

    stored.print.payer = ReprintCustomerLines(r);
    // The client's phones only where the practice prints them.
    if (!session.Settings.configBit(5) && stored.print.payer.size() > 5)
        stored.print.payer[5].clear();
    stored.print.patient = patient;
    return stored;
}

// The patient line of a period's slip: the animal's species, breed and name, or the herd.
QString reprintPatientLine(const Row& r) {
    // The animal's name is read as pjmeno because jmeno in the same row is the owner's.
    const QString breed = r.value("rasa").toString();
    const QString name = r.value("pjmeno").toString();
    if (IsHerdPatient(r.value("druh").toString()))
        return SlipReprint::tr("Farma: ") + breed + SlipReprint::tr("  Stáj: ") + name;
    return SlipReprint::tr("Pacient: ") + r.value("druh").toString() + QStringLiteral(" ") + breed +
           QStringLiteral(" ") + name;
}

// The reprint data must be set before document() is called, since that call produces the result.
ReportDocument reprintLayout(const Session& session, const StoredSlip& stored) {
    if (stored.slip.vatPayer) {
        TfrepProdejkaDPH layout(session, stored.slip);
        layout.setReprint(stored.print);
        return layout.document();
    }
    TfrepProdejka layout(session, stored.slip);
    layout.setReprint(stored.print);
    return layout.document();
}

}  // namespace

std::optional<std::optional<StoredSlip>> ReadStoredSlip(Session& session, const QString& number,
                                                        const QString& patientText, bool withVat) {
    // The outer optional tells whether the statement ran, the inner one whether a row was found;
    // build() answers the two cases differently.
    const auto row =
        session.db.selectFirst(Sql(QLatin1String(kReprintColumns) + QLatin1String(kReprintJoins) +
                                   QStringLiteral(" WHERE u.doklad = :d"))
                                   .bind("d", number));
    if (!row)
        return std::nullopt;
    if (!*row)
        return std::optional<StoredSlip>{};
    const auto lines = session.db.select(
        Sql("SELECT nazev, pocet, cena, dph FROM prodejky WHERE doklad = :d").bind("d", number));
    // A failure here gives up the whole slip, so that it is not printed as one without lines.
    if (!lines)
        return std::nullopt;
    const QString patient = patientText.startsWith(QStringLiteral("Farma"))
                                ? patientText
                                : SlipReprint::tr("Pacient: ") + patientText;
    return std::optional<StoredSlip>(storedSlipOf(session, **row, *lines, patient, withVat));
}

std::optional<QList<StoredSlip>> ReadStoredSlipsOfPeriod(Session& session, const QDate& from, const QDate& to,
                                                         bool withVat, const ReportProgress& progress) {
    // Both statements below share this condition, so each must call the journal u and bind :od and
    // :do. The upper bound is exclusive.
    const QString period = QStringLiteral(" WHERE u.typ = 'P' AND u.datum1 >= :od AND u.datum1 < :do");
    const auto slips = session.db.select(
        Sql(QLatin1String(kReprintColumns) + QStringLiteral(", p.druh, p.rasa, p.jmeno AS pjmeno") +
            QLatin1String(kReprintJoins) + QStringLiteral(" LEFT JOIN pacient p ON p.id = u.pacient") +
            period + QStringLiteral(" ORDER BY u.doklad"))
            .bind("od", PeriodStart(from))
            .bind("do", PeriodUntil(to)));
    if (!slips)
        return std::nullopt;
    // The lines of all the slips come in one statement and are then grouped by slip number,
    // instead of one query for each slip.
    const auto lines = session.db.select(
        Sql(QStringLiteral("SELECT l.doklad, l.nazev, l.pocet, l.cena, l.dph FROM prodejky l"
                           " JOIN uhrady u ON u.doklad = l.doklad") +
            period)
            .bind("od", PeriodStart(from))
            .bind("do", PeriodUntil(to)));
    if (!lines)
        return std::nullopt;
    QHash<QString, Rows> linesOf;
    for (const Row& line : *lines)
        linesOf[line.value("doklad").toString()].append(line);

    QList<StoredSlip> result;
    // A slip without stored lines gets an empty list from the hash and is still returned. The
    // progress callback receives the total number of slips on each call, not the position reached.
    for (const Row& r : *slips) {
        if (progress)
            progress(int(slips->size()));
        result.append(storedSlipOf(session, r, linesOf.value(r.value("doklad").toString()),
                                   reprintPatientLine(r), withVat));
    }
    return result;
}

ReportDocument SlipReprint::build(const ReportProgress&) {
    const auto stored = ReadStoredSlip(session_, DocNumber, PatientText, withVat_);
    // A failed statement has already been reported, so it ends without a message of its own; only
    // an unknown number is told here.
    if (!stored)
        return ReportDocument{};
    if (!*stored) {
        session_.ui.message(Severity::Warning, tr("Doklad nenalezen. Byl smazán."));
        return ReportDocument{};
    }
    return reprintLayout(session_, **stored);
}

ReportDocument SlipPeriodReprint::build(const ReportProgress& progress) {
    auto slips = ReadStoredSlipsOfPeriod(session_, from_, to_, withVat_, progress);
    if (!slips)
        return ReportDocument{};
    ReportDocument all;
    // Each slip is laid out as a document of its own and its pages are appended, so the page setup
    // that remains is that of the last slip. The footer has to be switched off before the layout
    // is built.
    for (StoredSlip& stored : *slips) {
        stored.print.pageFooter = false;
        const ReportDocument one = reprintLayout(session_, stored);
        all.setup = one.setup;
        all.pages.append(one.pages);
    }
    if (all.pages.isEmpty())
        return Report().layout();
    return all;
}

}  // namespace karmo
