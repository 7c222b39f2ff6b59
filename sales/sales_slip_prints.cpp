#include "sales/sales_slip_prints.h"

#include <QLocale>
#include <algorithm>

#include "core/base/session.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const ReportFont kSlipSmall{.size = 7};
const ReportFont kSlipNormal{.size = 9};
const ReportFont kSlipBold{.size = 9, .bold = true};
const ReportFont kSlipTitle{.size = 13, .bold = true};

// Columns of the VAT payer's lines and of the non-payer's.
constexpr double kDphCount = 92, kDphPrice = 108, kDphRate = 128, kDphTotal = 140, kDphGross = 162;
constexpr double kPlainCount = 112, kPlainPrice = 132, kPlainTotal = 156;

// A value as the slip's edit shows it, followed by a blank as the layouts print it.
QString slipPrinted(double value) {
    return SlipEditText(value) + QStringLiteral(" ");
}

}  // namespace

SalesSlipReport::SalesSlipReport(const Session& session, const SalesSlip& slip)
    : session_(session), slip_(slip) {}

QString SalesSlipReport::paidLabel() const {
    return slip_.payment == SlipPayment::Cash ? tr("Přijato v hotovosti:") : tr("Uhrazeno:");
}

double SalesSlipReport::addPaymentAndDates(ReportBand& band, double y, bool taxableDate) const {
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    band.addText({0, y, 100, 4.5}, tr("Forma úhrady:") + QStringLiteral(" ") + SlipPaymentText(slip_.payment),
                 kSlipNormal)
        .name = QStringLiteral("forma");
    y += 4.5;
    band.addText({0, y, 100, 4.5},
                 tr("Datum vystavení:") + QStringLiteral(" ") + slip_.issued.toString(dateFormat),
                 kSlipNormal)
        .name = QStringLiteral("datum1");
    y += 4.5;
    band.addText({0, y, 100, 4.5},
                 tr("Datum přijetí platby:") + QStringLiteral(" ") + slip_.due.toString(dateFormat),
                 kSlipNormal)
        .name = QStringLiteral("datum2");
    y += 4.5;
    if (taxableDate) {
        band.addText({0, y, 100, 4.5},
                     tr("Datum uskutečnění zdanitelného plnění:") + QStringLiteral(" ") +
                         slip_.taxable.toString(dateFormat),
                     kSlipNormal)
            .name = QStringLiteral("datum3");
        y += 4.5;
    }
    band.addText({0, y, 100, 4.5}, tr("Doklad vystavil: ") + slip_.issuer, kSlipNormal).name =
        QStringLiteral("vystavil");
    y += 4.5;
    band.addText({0, y, 100, 4},
                 tr("Pozn.: všechny cenové položky jsou kalkulovány v ") + QLocale().currencySymbol(),
                 kSlipSmall);
    return y + 4;
}

ReportDocument SalesSlipReport::build(const ReportProgress& progress) {
    Report report;
    width_ = report.contentWidth();
    const double width = width_;
    const tuser& practice = session_.CurrentUser;

    // ---- The title: the practice, the payer and the patient ----
    ReportBand title(ReportBandKind::Title, 72, QStringLiteral("title"));
    title.addText({0, 0, 120, 7}, tr("Prodejka (daňový doklad)"), kSlipTitle).name = QStringLiteral("nadpis");
    title.addText({width - 62, 1, 14, 5}, tr("číslo:"), kSlipNormal);
    title.addText({width - 48, 0, 48, 7}, slip_.number, kSlipTitle, Qt::AlignRight).name =
        QStringLiteral("cislo");

    title.addText({0, 9, 60, 3.5}, tr("Veterinární zařízení"), kSlipSmall);
    title.addText({0, 12.5, 95, 4.5}, practice.PracticeName, kSlipBold).name = QStringLiteral("firma");
    title.addText({0, 17, 95, 4.5}, practice.PracticeStreet, kSlipNormal);
    title.addText({0, 21.5, 95, 4.5}, practice.PracticeStreet2, kSlipNormal);
    title.addText({0, 26, 95, 4.5}, practice.PracticeTown, kSlipNormal);
    const struct {
        const char* caption;
        QString value;
        double x, y;
    } identity[] = {
        {QT_TR_NOOP("IČ:"), practice.PracticeCompanyId, 0, 31},
        {QT_TR_NOOP("DIČ:"), practice.PracticeVatId, 45, 31},
        {QT_TR_NOOP("Tel:"), practice.PracticePhone, 0, 35.5},
        {QT_TR_NOOP("Fax:"), practice.PracticeFax, 45, 35.5},
        {QT_TR_NOOP("Ord.doba:"), practice.OfficeHours, 0, 40},
        {QT_TR_NOOP("Email:"), practice.PracticeEmail, 0, 44.5},
        {QT_TR_NOOP("www:"), practice.PracticeWeb, 0, 49},
    };
    for (const auto& field : identity) {
        title.addText({field.x, field.y, 16, 4.5}, tr(field.caption), kSlipNormal);
        title.addText({field.x + 16, field.y, field.x == 0 ? 79.0 : 34.0, 4.5}, field.value, kSlipNormal);
    }
    title.addText({0, 54, width, 4}, practice.PracticeNote, kSlipSmall).name = QStringLiteral("poznamka");

    const double boxX = 100;
    title.addText({boxX, 9, 40, 3.5}, tr("Plátce"), kSlipSmall);
    title.addBox({boxX, 12.5, width - boxX, 29});
    const QStringList payer =
        reprint_ ? reprint_->payer : SlipPayerLines(slip_.owner, true, session_.Settings.configBit(5));
    for (int n = 0; n < payer.size(); ++n)
        title
            .addText({boxX + 2, 13.5 + n * 4.5, width - boxX - 4, 4.5}, payer[n],
                     n == 0 ? kSlipBold : kSlipNormal)
            .name = QStringLiteral("platce%1").arg(n + 1);
    const bool herd = slip_.patient.Species == QStringLiteral("chov");
    const QString patient = reprint_ ? reprint_->patient
                            : herd   ? SlipPatientLine(slip_.patient)
                                     : tr("Pacient: ") + SlipPatientLine(slip_.patient);
    title.addText({0, 61, width, 4.5}, patient, kSlipNormal).name = QStringLiteral("pacient");
    report.addTitle(title);

    ReportBand columns(ReportBandKind::ColumnHeader, 6, QStringLiteral("columns"));
    addColumnTitles(columns);
    columns.addLine({0, 5}, {width, 5});
    report.setColumnHeader(columns);

    // ---- The present lines, in the slip's order ----
    int present = 0;
    for (const SlipLine& line : slip_.lines)
        present += line.present() ? 1 : 0;
    for (const SlipLine& line : slip_.lines) {
        if (!line.present())
            continue;
        ReportBand row(ReportBandKind::Detail, 4.5, QStringLiteral("line"));
        addLine(row, line);
        report.addBand(row);
        if (progress)
            progress(present);
    }

    ReportBand summary(ReportBandKind::Summary, 40, QStringLiteral("summary"));
    summary.addLine({0, 0.5}, {width, 0.5});
    addSummary(summary);
    report.addBand(summary);

    // ---- The amount in euros, when the slip converts ----
    if (slip_.euroRate > 0) {
        ReportBand euro(ReportBandKind::Child, 7, QStringLiteral("euro"));
        const QString text = slip_.payment == SlipPayment::Cash
                                 ? tr("Doklad byl uhrazen v měně Euro kursovým přepočtem ")
                                 : tr("Doklad bude uhrazen v měně Euro kursovým přepočtem ");
        euro.addText({0, 1, 125, 4.5}, text + FormatThreeDecimals(slip_.euroRate) + tr(" Kč/1 Euro."),
                     kSlipNormal)
            .name = QStringLiteral("euroText");
        euro.addText({120, 1, 38, 4.5}, paidLabel(), kSlipBold, Qt::AlignRight);
        euro.addText({159.5, 1, 5, 4.5}, QStringLiteral("€"), kSlipBold);
        euro.addText({165, 1, width - 165, 4.5}, slipPrinted(slip_.euro), kSlipBold, Qt::AlignRight).name =
            QStringLiteral("eura");
        report.addBand(euro);
    }

    if (!reprint_ || reprint_->pageFooter) {
        ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
        footer.addText({30, 1.5, width - 60, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
            QStringLiteral("tiraz");
        footer.addPageNumber({width - 30, 1.5, 30, 4}, tr("Strana:") + QStringLiteral(" %1"), {.size = 7},
                             Qt::AlignRight);
        report.setPageFooter(footer);
    }
    return report.layout();
}

// ---- The VAT payer's layout ----

void TfrepProdejkaDPH::addColumnTitles(ReportBand& band) const {
    const ReportFont underlined{.size = 8, .underline = true};
    band.addText({0, 0.5, kDphCount, 4}, tr("položka"), underlined);
    band.addText({kDphCount, 0.5, 14, 4}, tr("počet"), underlined, Qt::AlignRight);
    band.addText({kDphPrice, 0.5, 18, 4}, tr("cena/jedn."), underlined, Qt::AlignRight);
    band.addText({kDphRate, 0.5, 10, 4}, tr("DPH%"), underlined, Qt::AlignRight);
    band.addText({kDphTotal, 0.5, 20, 4}, tr("celkem"), underlined, Qt::AlignRight);
    band.addText({kDphGross, 0.5, width_ - kDphGross, 4}, tr("celk. vč. DPH"), underlined, Qt::AlignRight);
}

void TfrepProdejkaDPH::addLine(ReportBand& band, const SlipLine& line) const {
    band.addText({0, 0.25, kDphCount - 1, 4}, line.name.trimmed(), kSlipNormal).name =
        QStringLiteral("nazev");
    band.addText({kDphCount, 0.25, 14, 4}, SlipEditText(line.count), kSlipNormal, Qt::AlignRight);
    band.addText({kDphPrice, 0.25, 18, 4}, SlipEditText(line.price), kSlipNormal, Qt::AlignRight);
    band.addText({kDphRate, 0.25, 10, 4}, SlipEditText(line.vat), kSlipNormal, Qt::AlignRight);
    band.addText({kDphTotal, 0.25, 20, 4}, SlipEditText(line.total), kSlipNormal, Qt::AlignRight);
    band.addText({kDphGross, 0.25, width_ - kDphGross, 4},
                 FormatRoundedHundredth((line.vat / 100 + 1) * line.total), kSlipNormal, Qt::AlignRight)
        .name = QStringLiteral("sDPH");
}

void TfrepProdejkaDPH::addSummary(ReportBand& band) const {
    // The VAT breakdown at the right, as the slip's grid shows it.
    const double x = 100;
    const double columns[] = {x + 30, x + 50, x + 70};
    const QStringList titles{tr("sazba daně"), tr("základ "), tr("částka DPH "), tr("včetně DPH ")};
    band.addText({x, 2, 30, 4}, titles[0], kSlipSmall);
    for (int c = 0; c < 3; ++c)
        band.addText({columns[c], 2, 20, 4}, titles[c + 1], kSlipSmall, Qt::AlignRight);
    const QStringList labels = SlipBreakdownLabels(slip_.reducedRate, slip_.standardRate);
    for (int row = 1; row <= 4; ++row) {
        const double y = 2 + row * 4.5;
        band.addText({x, y, 30, 4.5}, row == 4 ? tr("celkem") : labels[row - 1],
                     row == 4 ? kSlipBold : kSlipNormal);
        for (int column = 1; column <= 3; ++column)
            band.addText({columns[column - 1], y, 20, 4.5},
                         SlipBreakdownCell(slip_.breakdown, column, row) + QStringLiteral(" "),
                         row == 4 ? kSlipBold : kSlipNormal, Qt::AlignRight)
                .name = QStringLiteral("dane%1%2").arg(column).arg(row);
    }

    const double y = addPaymentAndDates(band, 2, true);

    band.addText({x, 26, 50, 4.5}, tr("hal.vyrovnání:"), kSlipNormal);
    band.addText({x + 50, 26, 40, 4.5}, slipPrinted(slip_.halire), kSlipNormal, Qt::AlignRight).name =
        QStringLiteral("halire");
    band.addText({x, 31, 50, 5}, paidLabel(), kSlipBold).name = QStringLiteral("zaplaceno");
    band.addText({x + 50, 31, 40, 5}, slipPrinted(slip_.toPay), kSlipBold, Qt::AlignRight).name =
        QStringLiteral("kuhrade");
    band.setHeight(std::max(y, 36.0) + 2);
}

// ---- The non-payer's layout ----

void TfrepProdejka::addColumnTitles(ReportBand& band) const {
    const ReportFont underlined{.size = 8, .underline = true};
    band.addText({0, 0.5, kPlainCount, 4}, tr("položka"), underlined);
    band.addText({kPlainCount, 0.5, 18, 4}, tr("počet"), underlined, Qt::AlignRight);
    band.addText({kPlainPrice, 0.5, 22, 4}, tr("cena/jedn."), underlined, Qt::AlignRight);
    band.addText({kPlainTotal, 0.5, width_ - kPlainTotal, 4}, tr("celkem"), underlined, Qt::AlignRight);
}

void TfrepProdejka::addLine(ReportBand& band, const SlipLine& line) const {
    band.addText({0, 0.25, kPlainCount - 1, 4}, line.name.trimmed() + QStringLiteral(" "), kSlipNormal).name =
        QStringLiteral("nazev");
    band.addText({kPlainCount, 0.25, 18, 4}, slipPrinted(line.count), kSlipNormal, Qt::AlignRight);
    band.addText({kPlainPrice, 0.25, 22, 4}, slipPrinted(line.price), kSlipNormal, Qt::AlignRight);
    band.addText({kPlainTotal, 0.25, width_ - kPlainTotal, 4}, slipPrinted(line.total), kSlipNormal,
                 Qt::AlignRight)
        .name = QStringLiteral("celkem");
}

void TfrepProdejka::addSummary(ReportBand& band) const {
    const double x = 100;
    band.addText({x, 2, 50, 4.5}, tr("Celkem:"), kSlipNormal);
    band.addText({x + 50, 2, 40, 4.5}, SlipBreakdownCell(slip_.breakdown, 3, 4) + QStringLiteral(" "),
                 kSlipNormal, Qt::AlignRight)
        .name = QStringLiteral("celkem");
    band.addText({x, 6.5, 50, 4.5}, tr("hal.vyrovnání:"), kSlipNormal);
    band.addText({x + 50, 6.5, 40, 4.5}, slipPrinted(slip_.halire), kSlipNormal, Qt::AlignRight).name =
        QStringLiteral("halire");
    band.addText({x, 11.5, 50, 5}, paidLabel(), kSlipBold).name = QStringLiteral("zaplaceno");
    band.addText({x + 50, 11.5, 40, 5}, slipPrinted(slip_.toPay), kSlipBold, Qt::AlignRight).name =
        QStringLiteral("kuhrade");

    double y = addPaymentAndDates(band, 2, false);
    // Institutions are exempt from VAT; any other non-payer says it is none.
    band.addText(
            {0, y + 1, width_, 4.5},
            session_.Settings.InstitutionMode != 0
                ? tr("Osvobozeno od DPH §57 Zák.č.235/2004Sb. Datum zdaň.plnění je shodné s datem vystavení.")
                : tr("Prodejce neni plátce DPH"),
            kSlipNormal)
        .name = QStringLiteral("neplatce");
    band.setHeight(y + 7);
}

std::unique_ptr<SalesSlipReport> SalesSlipPrint(const Session& session, const SalesSlip& slip) {
    if (slip.vatPayer)
        return std::make_unique<TfrepProdejkaDPH>(session, slip);
    return std::make_unique<TfrepProdejka>(session, slip);
}

}  // namespace karmo
