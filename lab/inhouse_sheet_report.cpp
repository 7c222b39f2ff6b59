/*
 * Lays out the printed sheet of a biochemistry or haematology request. Two static tables describe
 * which tests appear, in which column and from which value numbers; build() walks the table of the
 * sheet at hand and places every text at explicit coordinates in one title band. The head is
 * placed first, then a rule, then the tests with a separate vertical cursor for each column, and
 * last the morphology line below the longer column. Changing the printed list therefore means
 * editing a table, while changing positions means editing build().
 */
#include "lab/inhouse_sheet_report.h"

#include <algorithm>

namespace karmo {

namespace {

// A line of the list of tests: its name and its value fields (1-based H numbers; 0 the
// morphology field).
struct PrintedTest {
    // Holds the untranslated source text; build() passes it through tr() at print time, so a table
    // built once still follows a later change of language. The context in QT_TRANSLATE_NOOP has to
    // stay equal to the one the class declares, or the lookup finds no translation.
    const char* name;
    // One number prints a single value, two print a pair side by side. Number n reads position n -
    // 1 of the values and names the field, so 7 reads position 6 and becomes "H07".
    QList<int> fields;
};
// Sections of the same column are stacked in the order of the list; those of the other column do
// not move them.
struct PrintedSection {
    const char* heading;
    bool right;  // in the right column
    QList<PrintedTest> tests;
};

// Created on the first call and shared afterwards. The numbers run from 1 to 41 without a gap, 24
// tests on the left and 17 on the right. The same test name can occur twice, as "Celková bílkovina
// (TP)" does with 1 and 35, so only the number tells the values apart.
const QList<PrintedSection>& biochemistryLayout() {
    static const QList<PrintedSection> layout = {
        {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Krevní sérum/plazna/moč"),
         false,
         {{QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Celková bílkovina (TP)"), {1}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Albumin (ALB)"), {2}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Celkový bilirubin (TBIL)"), {3}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Kreatinin (CREAT)"), {4}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Glukóza (GLU)"), {5}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Kyselina močová (UAC)"), {6}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Urea"), {7}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Alkalická fosfatáza (ALP)"), {8}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Alaninaminotransferáza (ALT)"), {9}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Amyláza (AMYL)"), {10}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Aspartátaminotransferáza (AST)"), {11}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Kreatinkináza (CK)"), {12}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Gama-glutamyltransferáza (GGT)"), {13}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Laktátdehydrogenáza (LDH)"), {14}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Cholesterol (CHOL)"), {15}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Triacylglyceroly (TAG)"), {16}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Vápník"), {17}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Hořčík"), {18}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Anorganický fosfor (PHOS)"), {19}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Lipáza (LIPA)"), {20}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Sodík"), {21}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Draslík"), {22}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Chloridy"), {23}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Žlučové kyseliny"), {24}}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Krevní sérum (Imunoanalýza)"),
         true,
         {{QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Thyrotropin (TSH Canine)"), {25}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Thyroxin (T4 Canine)"), {26}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Kortizol"), {27}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Progesteron"), {28}}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Anaerobní plná krev"),
         true,
         {{QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "pH"), {29}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "pCO2"), {30}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "pO2"), {31}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Celkový CO2 (TCO2)"), {32}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Bikarbonát (HCO3)"), {33}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Base Excess (BEb)"), {34}}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Ostatní biologické tekutiny"),
         true,
         {{QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Celková bílkovina (TP)"), {35}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Celkový bilirubin (TBIL)"), {36}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Glukóza (GLU)"), {37}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Kreatinkináza (CK)"), {38}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Gama-glutamyltransferáza (GGT)"), {39}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Laktátdehydrogenáza (LDH)"), {40}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Chloridy"), {41}}}},
    };
    return layout;
}

// In the differential count each row pairs n with n + 7: 9 with 16, up to 15 with 22.
// "Retikulocyty" is the other pair, 23 with 24. "Morfologie" carries 0 and takes no line in its
// section, as build() prints it separately. Each number from 1 to 33 is used exactly once, so
// inserting a test must not reuse one.
const QList<PrintedSection>& haematologyLayout() {
    static const QList<PrintedSection> layout = {
        {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Krevní obraz"),
         false,
         {{QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Leukocyty (Leu)"), {1}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Erytrocyty (Ery)"), {2}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Hemoglobin (Hb)"), {3}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Hematokrit (Ht)"), {4}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Střední objem erytrocytu (MCV)"), {5}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Hemoglobin erytrocytu (MCH)"), {6}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint",
                             "Střední koncentrace hemoglobinu v erytrocytech (MCHC)"),
           {7}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Trombocyty (Trombo)"), {8}}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Diferenciální rozpočet leukocytů"),
         false,
         {{QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "- tyčky"), {9, 16}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "- segmenty"), {10, 17}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "- lymfocyty"), {11, 18}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "- monocyty"), {12, 19}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "- eozinofily"), {13, 20}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "- bazofily"), {14, 21}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Prekurzory"), {15, 22}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Morfologie"), {0}}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Další vyšetření"),
         false,
         {{QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Retikulocyty (Retikul)"), {23, 24}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Mikrohematokrit"), {25}}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Hemostazeologie"),
         true,
         {{QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Trombinový čas (TT)"), {26}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Fibrinogen"), {27}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Protrombinový čas (PT)"), {28}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Aktivovaný parciální tromboplastinový čas (APTT)"),
           {29}}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Osmotická rezistence erytrocytů"),
         true,
         {{QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "min."), {30}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "max."), {31}}}},
        {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Ostatní biologické tekutiny"),
         true,
         {{QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Erytrocyty (efuse, synovie)"), {32}},
          {QT_TRANSLATE_NOOP("karmo::InhouseSheetPrint", "Leukocyty (efuse, synovie)"), {33}}}},
    };
    return layout;
}

}  // namespace

// The values are taken over by the object, so the print does not depend on the form or row they
// were gathered from.
InhouseSheetPrint::InhouseSheetPrint(SheetPrintValues values) : values_(std::move(values)) {}

// Static, so the title can be had without any values. Whatever is not biochemistry gets the
// haematology title.
QString InhouseSheetPrint::title(InhouseSheet sheet) {
    return sheet == InhouseSheet::Biochemistry ? tr("CKL - výsledek biochemického vyšetření")
                                               : tr("CKL - výsledek hematologického vyšetření");
}

// An empty progress callback is skipped; otherwise it is told 1 once, at the start. The document
// comes from the Report's own layout, after the finished band has been handed over.
ReportDocument InhouseSheetPrint::build(const ReportProgress& progress) {
    if (progress)
        progress(1);
    const SheetPrintValues& v = values_;
    Report report;
    // Horizontal positions are derived from this width. With a width of 190, for example, `half`
    // is 95, a test column is 92 wide and the right one begins at 98.
    const double w = report.contentWidth();
    const ReportFont bold{.bold = true};
    const ReportFont small{.size = 9};
    const ReportFont smallBold{.size = 9, .bold = true};
    ReportBand page(ReportBandKind::Title, 275, QStringLiteral("Title"));

    page.addText({0, 0, w - 70, 8}, title(v.sheet), {.size = 14, .bold = true}).name = QStringLiteral("Lnadpis");
    page.addText({w - 70, 0, 70, 5}, tr("Identifikace případu:"), small, Qt::AlignRight);
    page.addText({w - 70, 5, 70, 8}, v.caseIdent, {.size = 14, .bold = true}, Qt::AlignRight).name =
        QStringLiteral("L00");

    // The head: a caption and its value in bold.
    const auto field = [&](double x, double y, double captionWidth, double width, const QString& caption,
                           const QString& value, const QString& name) {
        // `width` covers caption and value together: with a caption of 35 in a width of 95, the
        // value starts 35 further right and gets the remaining 60.
        page.addText({x, y, captionWidth, 5}, caption);
        page.addText({x + captionWidth, y, width - captionWidth, 5}, value, bold).name = name;
    };
    // The vertical cursor of the head. Its steps bring the rule to 74 and the tests to 77, so a
    // line added to the head pushes down everything below it.
    double y = 16;
    field(0, y, 35, w, tr("Číslo žádanky:"), v.number, QStringLiteral("Lcislo"));
    y += 6;
    field(0, y, 35, w, tr("Pacient:"), v.patient, QStringLiteral("Lpacient"));
    y += 6;
    field(0, y, 35, w, tr("Majitel:"), v.owner, QStringLiteral("Lmajitel"));
    y += 8;
    const double half = w / 2;
    field(0, y, 45, half, tr("Místo odběru:"), v.place, QStringLiteral("L01"));
    field(half, y, 35, half, tr("Účel vyšetření:"), v.purpose, QStringLiteral("L04"));
    y += 6;
    field(0, y, 45, half, tr("Datum, hodina odběru:"), v.sampledAt, QStringLiteral("L02"));
    field(half, y, 35, half, tr("Druh vzorku:"), v.sample, QStringLiteral("L05"));
    y += 6;
    field(0, y, 45, half, tr("Vzorek odebral:"), v.sampler, QStringLiteral("L03"));
    field(half, y, 35, half, tr("Objem vzorku:"), v.volume, QStringLiteral("L06"));
    y += 6;
    field(0, y, 45, half, tr("Žadatel:"), v.requester, QStringLiteral("L08"));
    y += 6;
    field(0, y, 70, w, tr("Datum, hodina uvolnění výsledku:"), v.released, QStringLiteral("L07"));
    y += 6;
    field(0, y, 35, w, tr("Poznámka:"), v.note, QStringLiteral("L09"));
    y += 8;
    page.addLine({0, y}, {w, y}, 0.5);
    y += 3;

    // The tests in two columns, each value to the right of its name.
    const double top = y;
    double yLeft = top;
    double yRight = top;
    // The column is 3 narrower than half the page and the right one starts 3 past the middle,
    // which leaves a gap of 6 between them.
    const double colWidth = half - 3;
    const bool twoFieldColumns = v.sheet == InhouseSheet::Haematology;
    const QList<PrintedSection>& layout =
        v.sheet == InhouseSheet::Biochemistry ? biochemistryLayout() : haematologyLayout();
    // Also serves as a flag: it stays empty for biochemistry, whose table has no morphology entry,
    // and the block after the loop is then skipped.
    QString morphologyCaption;
    for (const PrintedSection& section : layout) {
        const double x = section.right ? half + 3 : 0;
        // A reference, so each step down advances the cursor of that section's column. With a
        // copy, every section of a column would start at the same height and overprint the one
        // before.
        double& yy = section.right ? yRight : yLeft;
        page.addText({x, yy, colWidth, 5}, tr(section.heading), smallBold);
        yy += 5.5;
        for (const PrintedTest& test : section.tests) {
            // Has to come before the value lookup, because 0 would ask for position -1 and take up
            // a line with an empty field. Only the caption is kept here; the text needs the full
            // page width and is placed after both columns are finished.
            if (test.fields == QList<int>{0}) {
                morphologyCaption = tr(test.name);
                continue;
            }
            // Haematology leaves 50 for values, since some of its rows hold two, and biochemistry
            // 35. In a column of 92 the names get 42 and 57. The choice is made per sheet, not per
            // row, so the values of all rows end at the same right edge.
            const double nameWidth = twoFieldColumns ? colWidth - 50 : colWidth - 35;
            page.addText({x, yy, nameWidth, 4.5}, tr(test.name), small);
            if (test.fields.size() == 2) {
                // value() gives an empty text for a position that is not filled, so an unanswered
                // request prints blank fields. The name is padded to two digits: 9 becomes "H09"
                // and 16 stays "H16".
                page.addText({x + nameWidth, yy, 18, 4.5}, v.values.value(test.fields[0] - 1), smallBold,
                             Qt::AlignRight)
                    .name = QStringLiteral("H%1").arg(test.fields[0], 2, 10, QLatin1Char('0'));
                // The second value gets what the first one's 18 leaves: 32 of the 50.
                page.addText({x + nameWidth + 18, yy, colWidth - nameWidth - 18, 4.5},
                             v.values.value(test.fields[1] - 1), smallBold, Qt::AlignRight)
                    .name = QStringLiteral("H%1").arg(test.fields[1], 2, 10, QLatin1Char('0'));
            } else {
                page.addText({x + nameWidth, yy, colWidth - nameWidth, 4.5}, v.values.value(test.fields[0] - 1),
                             smallBold, Qt::AlignRight)
                    .name = QStringLiteral("H%1").arg(test.fields[0], 2, 10, QLatin1Char('0'));
            }
            yy += 4.8;
        }
        // Space between sections. A section with n printed tests takes 5.5 + 4.8 n + 2, so the 24
        // tests on the left of biochemistry take 122.7 and end at 199.7.
        yy += 2;
    }
    if (!morphologyCaption.isEmpty()) {
        // Starts under the longer column so that it crosses neither. For haematology the left one
        // ends at 181.1 and the right one at 137.9, which puts this line at 183.1.
        const double yy = std::max(yLeft, yRight) + 2;
        page.addText({0, yy, 30, 5}, morphologyCaption, small);
        // A stretching text, because the morphology is free text and may need more than one line;
        // nothing is placed below it that it could run into.
        page.addStretchText({30, yy, w - 30, 5}, v.morphology, smallBold).name = QStringLiteral("Lmorfologie");
    }
    // The band is moved into the report, so everything has to be on it by now and `page` must not
    // be used afterwards.
    report.addTitle(std::move(page));
    return report.layout();
}

}  // namespace karmo
