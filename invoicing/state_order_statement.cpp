/*
 * Prints the confirmation of the veterinary work done for the state on one case within a period.
 * TfrepStZakazka::document first reads all visits with their item lines and then the herd record,
 * and only when every statement succeeded does it lay out the title, a group of bands per visit
 * and the totals. While the bands are built, each line of a visit the state pays is also added to
 * one running SoSums, so the summary has to come after the last visit. The practice, owner and
 * patient come from the session, the VAT rates from the caller.
 */
#include "invoicing/state_order_statement.h"

#include <array>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// A service, drug or material line of a visit.
struct SoLine {
    QString code;  // services only
    QString name;
    double count = 0;
    double price = 0;
    double rate = 0;
    double total = 0;         // without VAT
    double totalWithVat = 0;  // rounded to hundredths, as the statement prints and adds it
};

// One visit with all that its bands print. soVisits fills it in two passes: the visit's own row
// first, its three item lists afterwards.
struct SoVisit {
    int id = 0;
    QDateTime at;
    QString record;
    // Taken from the column vaha cut to a whole number, so an empty value or 0 means the state
    // pays and 1 the breeder. It decides both which columns are shown and whether the lines enter
    // the state's totals.
    bool breederPays = false;
    QString worker;
    int workerRegNo = 0;
    QList<SoLine> services;
    QList<SoLine> drugs;
    QList<SoLine> materials;
};

// The herd block; every field empty for a patient without its herd record.
struct SoHerd {
    // Tells a patient without a herd record from one whose record has empty fields; the composed
    // texts of the title depend on it.
    bool found = false;
    QString farm;
    QString stableCode;
    QString stable;
    QString areaCode;
    QString areaName;
    std::array<QString, 4> kinds;
    std::array<QString, 4> counts;  // a count of 0 prints empty
};

// The state's lines: their totals without VAT at rate 0, at the reduced and at the standard rate,
// and the sum of their amounts including VAT at whatever rate.
struct SoSums {
    double atZero = 0;
    double atReduced = 0;
    double atStandard = 0;
    double withVat = 0;

    // Built from the three rate totals only, so a line at any other rate is not part of it.
    double net() const { return atZero + atReduced + atStandard; }
    // One rate total above zero is enough to bring up the summary; withVat is not consulted.
    bool printed() const { return atZero > 0 || atReduced > 0 || atStandard > 0; }
};

// Drops the padding of the fixed-width format, since the item columns are aligned by the report
// itself.
QString soMoney(double x) {
    return FormatTwoDecimals(x).trimmed();
}

// A count or rate as the general number format writes it: no trailing zeros, decimal comma.
QString soNumber(double x) {
    // Fifteen significant digits hide the binary remainder of a double: 0.1 + 0.2 prints as 0,3
    // and 2.50 as 2,5.
    return QString::number(x, 'g', 15).replace(u'.', u',');
}

QString soRegNo(int regNo) {
    // Pads with zeros to at least four digits: 57 becomes 0057, while 12345 stays whole.
    return QStringLiteral("%1").arg(regNo, 4, 10, QLatin1Char('0'));
}

// Only the front is trimmed. The breeder's name needs it when there is neither title nor first
// name, where joining the parts leaves " Novák".
QString soTrimLeft(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isSpace())
        ++n;
    return text.mid(n);
}

// The lines of one item table of a visit in the order they were booked; nullopt on failure
// (reported). The table comes from the fixed list of the callers.
std::optional<QList<SoLine>> soLines(Session& session, const char* table, int visitId) {
    // Only vykony is asked for the column kod, so the same flag governs the SELECT list here and
    // the reading of the rows below. The table name is put into the text because a name cannot be
    // a bound parameter; the visit id is bound.
    const bool services = QLatin1String(table) == QLatin1String("vykony");
    const auto rows =
        session.db.select(Sql(QStringLiteral("SELECT %1nazev, pocet, cena, dph, celkem FROM %2 "
                                             "WHERE navsteva = :v ORDER BY cis")
                                  .arg(services ? QStringLiteral("kod, ") : QString(), QLatin1String(table)))
                              .bind("v", visitId));
    if (!rows)
        return std::nullopt;
    QList<SoLine> lines;
    for (const Row& row : *rows) {
        SoLine l;
        if (services)
            l.code = row.value("kod").toString();
        l.name = row.value("nazev").toString();
        l.count = row.value("pocet").toDouble();
        l.price = row.value("cena").toDouble();
        l.rate = row.value("dph").toDouble();
        l.total = row.value("celkem").toDouble();
        // Rounded line by line, so that the total is the sum of the amounts the reader sees: 33.33
        // at a rate of 21 gives 40.3293 and is kept as 40.33.
        l.totalWithVat = RoundToHundredth((l.rate / 100 + 1) * l.total);
        lines.append(l);
    }
    return lines;
}

// The visits of the case in the period with their lines; visits without an attending user that
// exists are not listed. nullopt when a statement failed (reported).
std::optional<QList<SoVisit>> soVisits(Session& session, int caseId, const QDate& from, const QDate& to) {
    // The period includes both of its days, from midnight of the first to the end of the last,
    // because datum carries a time. Visits at the same moment follow their ids.
    const auto rows = session.db.select(
        Sql("SELECT navsteva.datum, navsteva.id, navsteva.zaznam, navsteva.vaha, users.jmeno, users.regcislo "
            "FROM navsteva JOIN users ON users.id = navsteva.userID "
            "WHERE navsteva.pripad = :pripad AND navsteva.datum >= :od AND navsteva.datum <= :do "
            "ORDER BY navsteva.datum, navsteva.id + 0")
            .bind("pripad", caseId)
            .bind("od", QDateTime(from, QTime(0, 0)))
            .bind("do", EndOfDay(to)));
    if (!rows)
        return std::nullopt;
    QList<SoVisit> visits;
    for (const Row& row : *rows) {
        SoVisit v;
        v.id = row.value("id").toInt();
        v.at = row.value("datum").toDateTime();
        v.record = row.value("zaznam").toString();
        // The payer choice of the case card: 0 or nothing the state, anything else the breeder.
        v.breederPays = int(row.value("vaha").toDouble()) != 0;
        v.worker = row.value("jmeno").toString();
        v.workerRegNo = row.value("regcislo").toInt();
        visits.append(v);
    }
    // The item tables are read one after another, each only when the one before succeeded. A
    // failure thus travels down to materials, and the single test there covers all three; one
    // failed table gives up the whole list rather than a visit with lines missing.
    for (SoVisit& v : visits) {
        auto services = soLines(session, "vykony", v.id);
        auto drugs = services ? soLines(session, "leky", v.id) : std::nullopt;
        auto materials = drugs ? soLines(session, "pzt", v.id) : std::nullopt;
        if (!materials)
            return std::nullopt;
        v.services = std::move(*services);
        v.drugs = std::move(*drugs);
        v.materials = std::move(*materials);
    }
    return visits;
}

// The herd record of the patient (the first one); an empty block without one. nullopt on failure
// (reported).
std::optional<SoHerd> soHerd(Session& session, int patientId) {
    // ROWS 1 after the ordering by id makes the choice stable when a patient has several herd
    // records: the lowest id wins.
    const auto row = session.db.selectFirst(Sql("SELECT farma, kodstaj, staj, kodKU, jmenoKU, druh1, druh2, "
                                                "druh3, druh4, pocet1, pocet2, pocet3, "
                                                "pocet4 FROM chovy WHERE pacient = :p ORDER BY id ROWS 1")
                                                .bind("p", patientId));
    // Three outcomes are kept apart: nullopt for a failed statement, a block with found false for
    // no record, and a filled block. Only the first stops the report.
    if (!row)
        return std::nullopt;
    SoHerd herd;
    if (!*row)
        return herd;
    const Row& r = **row;
    herd.found = true;
    herd.farm = r.value("farma").toString();
    herd.stableCode = r.value("kodstaj").toString();
    herd.stable = r.value("staj").toString();
    herd.areaCode = r.value("kodKU").toString();
    herd.areaName = r.value("jmenoKU").toString();
    // The columns are numbered from 1 and the arrays from 0, so druh1 and pocet1 land in element
    // 0. The count is compared as text, and only an exact "0" is blanked.
    for (int n = 0; n < 4; ++n) {
        herd.kinds[n] = r.value(QStringLiteral("druh%1").arg(n + 1)).toString();
        const QString count = r.value(QStringLiteral("pocet%1").arg(n + 1)).toString();
        herd.counts[n] = count == QStringLiteral("0") ? QString() : count;
    }
    return herd;
}

// Adds the state's line to the sums: its total under the first of rate 0, the reduced and the
// standard rate that equals its rate exactly (under none at another rate), its amount including
// VAT whatever its rate.
void soAdd(SoSums& sums, const SoLine& line, const VatRegime& regime) {
    // The order matters when a regime has a rate of 0: such a line is counted once, under atZero.
    // With a reduced rate of 12, a line of 100 at 12 adds 100 to atReduced and 112 to withVat.
    if (line.rate == 0)
        sums.atZero += line.total;
    else if (line.rate == regime.ReducedRate)
        sums.atReduced += line.total;
    else if (line.rate == regime.StandardRate)
        sums.atStandard += line.total;
    sums.withVat += line.totalWithVat;
}

// The columns of the item rows, in millimetres from the left margin.
constexpr double kCodeX = 0, kNameX = 20, kCountX = 104, kPriceX = 120, kTotalX = 140, kRateX = 160,
                 kGrossX = 172;
// Widths that go with the positions above and leave 2 mm between columns: the count ends at 118
// before the price at 120, the price at 138 before the total at 140. Moving one column means
// checking its neighbours, and both headings use the same constants.
constexpr double kCountW = 14, kMoneyW = 18, kRateW = 10;

}  // namespace

// Nothing is read here. The statements run in document(), so each call of it prints the state of
// the database at that time.
TfrepStZakazka::TfrepStZakazka(Session& session, int caseId, const QDate& from, const QDate& to,
                               const VatRegime& regime)
    : session_(session), caseId_(caseId), from_(from), to_(to), regime_(regime) {}

// A failed read becomes a default document here and can no longer be told from a result; a caller
// that must know, as the preview window does, calls document() instead.
ReportDocument TfrepStZakazka::build(const ReportProgress& progress) {
    return document(progress).value_or(ReportDocument{});
}

// The visits are found by caseId_, but the owner and the herd come from the session's current
// owner and patient, so the case has to belong to them when this runs.
std::optional<ReportDocument> TfrepStZakazka::document(const ReportProgress& progress) {
    // Both reads come before the first band, so a failure leaves with nullopt and never with half
    // a report.
    const auto visits = soVisits(session_, caseId_, from_, to_);
    if (!visits)
        return std::nullopt;
    const auto herd = soHerd(session_, session_.CurrentPatient.Id);
    if (!herd)
        return std::nullopt;

    Report report;
    const double width = report.contentWidth();
    const ReportFont normal{.size = 9};
    const ReportFont bold{.size = 9, .bold = true};
    const ReportFont small{.size = 7};
    const tuser& practice = session_.CurrentUser;
    const tmajitel& owner = session_.CurrentOwner;
    // Governs the rate column of the items and the second line of the summary; the column with VAT
    // included is printed for every practice.
    const bool vatColumns = practice.PracticeVatPayer;

    // ---- Title: the period, the practice, the breeder and the herd ----
    ReportBand title(ReportBandKind::Title, 78, QStringLiteral("title"));
    title.addText({0, 0, 135, 6}, tr("Potvrzení o provedených veterinárních akcích pro státní zakázku"),
                  {.size = 11, .bold = true});
    title
        .addText({135, 0, width - 135, 6},
                 tr("od ") + from_.toString(QStringLiteral("dd.MM.yyyy")) + tr(" do ") +
                     to_.toString(QStringLiteral("dd.MM.yyyy")),
                 {.size = 11, .bold = true}, Qt::AlignRight)
        .name = QStringLiteral("obdobi");

    title.addText({0, 9, 90, 3.5}, tr("Veterinární zařízení"), small);
    title
        .addText({0, 13, 90, 4.5}, practice.PracticeName + tr(", reg.č.: ") + soRegNo(practice.PracticeRegNo),
                 bold)
        .name = QStringLiteral("user1");
    title.addText({0, 17.5, 90, 4.5}, practice.PracticeStreet, normal).name = QStringLiteral("user2");
    title.addText({0, 22, 90, 4.5}, practice.PracticeStreet2, normal).name = QStringLiteral("user3");
    title.addText({0, 26.5, 90, 4.5}, practice.PracticeTown, normal).name = QStringLiteral("user4");
    const QList<QPair<QString, QString>> practiceIds = {{tr("IČ:"), practice.PracticeCompanyId},
                                                        {tr("DIČ:"), practice.PracticeVatId},
                                                        {tr("Tel:"), practice.PracticePhone},
                                                        {tr("Fax:"), practice.PracticeFax}};
    // Four rows of 4.5 mm from 31 end at 49, just above the herd block at 50. A further id would
    // run into it.
    double y = 31;
    for (const auto& [label, value] : practiceIds) {
        title.addText({0, y, 12, 4.5}, label, normal);
        title.addText({12, y, 78, 4.5}, value, normal);
        y += 4.5;
    }

    const double boxX = 100;
    title.addText({boxX, 9, 40, 3.5}, tr("Chovatel"), small);
    // The box reaches from 13 to 33 mm and the four owner lines from 14 to 32, so it has no room
    // for a fifth.
    title.addBox({boxX, 13, width - boxX, 20});
    QString ownerName = owner.Title.isEmpty() ? soTrimLeft(owner.FirstName + u' ' + owner.Surname)
                                              : owner.Title + u' ' + owner.FirstName + u' ' + owner.Surname;
    // Either id may be missing; without both the fourth owner line stays empty but keeps its
    // place.
    QString ownerIds;
    if (!owner.CompanyId.isEmpty())
        ownerIds = tr("IČ: ") + owner.CompanyId;
    if (!owner.VatId.isEmpty())
        ownerIds += tr("   DIČ: ") + owner.VatId;
    // Without a post code the town stands alone, so that it does not begin with the two separating
    // spaces.
    const QStringList ownerLines = {
        ownerName, owner.Street + u' ' + owner.HouseNo,
        owner.PostCode.isEmpty() ? owner.Town : owner.PostCode + QStringLiteral("  ") + owner.Town, ownerIds};
    for (int n = 0; n < ownerLines.size(); ++n)
        title.addText({boxX + 2, 14 + n * 4.5, width - boxX - 4, 4.5}, ownerLines[n], n == 0 ? bold : normal)
            .name = QStringLiteral("owner%1").arg(n + 1);

    const double herdY = 50;
    // The composed fields too stay empty without a herd record.
    auto herdText = [&](const QString& text) { return herd->found ? text : QString(); };
    title.addText({0, herdY, 15, 4.5}, tr("farma:"), normal);
    title
        .addText({15, herdY, 85, 4.5}, herdText(herd->farm + tr(", reg.č.: ") + session_.CurrentPatient.Rfid),
                 bold)
        .name = QStringLiteral("farma");
    title.addText({0, herdY + 4.5, 15, 4.5}, tr("stáj:"), normal);
    title
        .addText({15, herdY + 4.5, 85, 4.5},
                 herdText(herd->stableCode + QStringLiteral("   ") + herd->stable), normal)
        .name = QStringLiteral("staj");
    title.addText({0, herdY + 9, 15, 4.5}, tr("k.ú.:"), normal);
    title
        .addText({15, herdY + 9, 85, 4.5}, herdText(herd->areaCode + QStringLiteral("   ") + herd->areaName),
                 normal)
        .name = QStringLiteral("ku");
    title.addText({boxX, herdY, 18, 4.5}, tr("zvířata:"), normal);
    // The four kinds run beside the three lines on the left, from 50 to 68 mm, and the count label
    // is printed even for an unused kind.
    for (int n = 0; n < 4; ++n) {
        const double lineY = herdY + n * 4.5;
        title.addText({boxX + 18, lineY, 40, 4.5}, herd->kinds[n], normal).name =
            QStringLiteral("druh%1").arg(n + 1);
        title.addText({boxX + 60, lineY, 20, 4.5}, tr("Celk.počet:"), normal);
        title.addText({boxX + 80, lineY, width - boxX - 80, 4.5}, herd->counts[n], normal, Qt::AlignRight)
            .name = QStringLiteral("pocet%1").arg(n + 1);
    }
    title.addLine({0, 76}, {width, 76});
    report.addTitle(title);

    // ---- One band per visit, its lines, its record ----
    SoSums sums;
    const int total = int(visits->size());
    for (const SoVisit& v : *visits) {
        // A visit the breeder pays shows no prices, rates or totals without VAT; a practice that is
        // no VAT payer shows no rates.
        const bool prices = !v.breederPays;
        // A state visit of a VAT payer shows every column, one of a non-payer all but the rate,
        // and a visit the breeder pays only the name, count and amount including VAT, with the
        // code for services.
        const bool rates = prices && vatColumns;

        ReportBand band(ReportBandKind::Detail, 12, QStringLiteral("visit"));
        band.addText({0, 1, 25, 4.5}, v.at.toString(QStringLiteral("dd.MM.yyyy")), bold).name =
            QStringLiteral("datum");
        band.addText({27, 1, 18, 4.5}, tr("pracovník:"), normal);
        band.addText({45, 1, 85, 4.5}, v.worker + tr(", reg.č.: ") + soRegNo(v.workerRegNo), bold).name =
            QStringLiteral("pracovnik");
        band.addText({130, 1, width - 130, 4.5},
                     v.breederPays ? tr("Placeno chovatelem") : tr("Placeno státem"), bold, Qt::AlignRight)
            .name = QStringLiteral("Platba");
        band.addText({kCodeX, 6.5, 20, 4}, tr("kód úkonu"), small);
        band.addText({kNameX, 6.5, 60, 4}, tr("název"), small);
        band.addText({kCountX, 6.5, kCountW, 4}, tr("počet"), small, Qt::AlignRight);
        if (prices) {
            band.addText({kPriceX, 6.5, kMoneyW, 4}, tr("cena"), small, Qt::AlignRight);
            band.addText({kTotalX, 6.5, kMoneyW, 4}, tr("celkem"), small, Qt::AlignRight);
        }
        if (rates)
            band.addText({kRateX, 6.5, kRateW, 4}, tr("DPH%"), small, Qt::AlignRight);
        band.addText({kGrossX, 6.5, width - kGrossX, 4}, tr("celk.s DPH"), small, Qt::AlignRight);
        report.addBand(band);

        // Adds one item row and, for a state visit, books the line into the sums, so it must be
        // called exactly once per line. It captures the current visit and its column flags by
        // reference and is therefore made anew in each round.
        auto addLine = [&](const SoLine& line, const QString& bandName, bool withCode) {
            ReportBand row(ReportBandKind::Child, 4.5, bandName);
            if (withCode)
                row.addText({kCodeX, 0.25, 19, 4}, line.code, normal);
            // Without a code the name starts at the left edge and takes over that column: 103 mm
            // wide instead of 83.
            row.addText({withCode ? kNameX : kCodeX, 0.25, kCountX - (withCode ? kNameX : kCodeX) - 1, 4},
                        line.name, normal);
            row.addText({kCountX, 0.25, kCountW, 4}, soNumber(line.count), normal, Qt::AlignRight);
            if (prices) {
                row.addText({kPriceX, 0.25, kMoneyW, 4}, soMoney(line.price), normal, Qt::AlignRight);
                row.addText({kTotalX, 0.25, kMoneyW, 4}, soMoney(line.total), normal, Qt::AlignRight);
            }
            if (rates)
                row.addText({kRateX, 0.25, kRateW, 4}, soNumber(line.rate), normal, Qt::AlignRight);
            row.addText({kGrossX, 0.25, width - kGrossX, 4}, soMoney(line.totalWithVat), normal,
                        Qt::AlignRight);
            report.addBand(row);
            // A visit the breeder pays is listed but leaves the state's totals untouched.
            if (!v.breederPays)
                soAdd(sums, line, regime_);
        };
        // Services stand directly under the column titles of the visit band, so they need no
        // heading of their own.
        for (const SoLine& line : v.services)
            addLine(line, QStringLiteral("service"), true);
        if (!v.drugs.isEmpty()) {
            // Repeats the column titles under the same two flags as the visit band, so that titles
            // and figures match.
            ReportBand heading(ReportBandKind::Child, 5, QStringLiteral("drugHeading"));
            heading.addText({kCodeX, 1, 80, 4}, tr("Aplikované léky a použitý materiál"), small);
            heading.addText({kCountX, 1, kCountW, 4}, tr("počet"), small, Qt::AlignRight);
            if (prices) {
                heading.addText({kPriceX, 1, kMoneyW, 4}, tr("cena"), small, Qt::AlignRight);
                heading.addText({kTotalX, 1, kMoneyW, 4}, tr("celkem"), small, Qt::AlignRight);
            }
            if (rates)
                heading.addText({kRateX, 1, kRateW, 4}, tr("DPH%"), small, Qt::AlignRight);
            report.addBand(heading);
        }
        for (const SoLine& line : v.drugs)
            addLine(line, QStringLiteral("drug"), false);
        for (const SoLine& line : v.materials)
            addLine(line, QStringLiteral("material"), false);

        // Added for every visit, also one with an empty record, because its thin line closes the
        // visit's group.
        ReportBand record(ReportBandKind::Child, 6, QStringLiteral("record"));
        record.addStretchText({0, 1, width, 4}, v.record, normal).name = QStringLiteral("zaznam");
        record.addLine({0, 5.5}, {width, 5.5}, 0.1);
        report.addBand(record);
        // The callback may be empty. It is called once after each visit, every time with the
        // number of all visits and not with the position reached.
        if (progress)
            progress(total);
    }

    // ---- The state's totals ----
    if (sums.printed()) {
        ReportBand summary(ReportBandKind::Summary, 12, QStringLiteral("summary"));
        summary.addText({100, 2, 40, 4.5}, tr("Celkem:"), bold);
        summary.addText({140, 2, width - 140, 4.5}, FormatTwoDecimals(sums.net()), bold, Qt::AlignRight)
            .name = QStringLiteral("celkem");
        // The net total keeps its hundredths, while the one including VAT is rounded to tenths
        // only here, after adding: 40.33 and 12.10 make 52.43 and print as 52.40. A practice that
        // is no VAT payer gets the net line alone.
        if (vatColumns) {
            summary.addText({100, 7, 40, 4.5}, tr("Celkem vč. daně:"), bold);
            summary
                .addText({140, 7, width - 140, 4.5}, FormatRoundedTenth(sums.withVat), bold, Qt::AlignRight)
                .name = QStringLiteral("celkemDPH");
        }
        report.addBand(summary);
    }

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    // The imprint leaves 30 mm free on both sides, which keeps it centred and clear of the page
    // number on the right.
    footer.addText({30, 1.5, width - 60, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addPageNumber({width - 30, 1.5, 30, 4}, tr("Strana: ") + QStringLiteral("%1"), {.size = 7},
                         Qt::AlignRight);
    report.setPageFooter(footer);
    // Laid out last, once all bands and the footer have been handed over.
    return report.layout();
}

}  // namespace karmo
