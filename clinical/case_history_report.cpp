/*
 * Builds the printed history of the current case: a head with practice, patient and owner, then
 * the visits with their record, drugs, laboratory results and vet. Laboratory sheets are driven by
 * tables: a table row ties a bit of a mask column to a label, a value column and a unit, and one
 * routine turns a sheet's record into text by walking them. The report takes the case, patient,
 * owner and practice from the session when it is built, so these must be set before build(). Drugs
 * and laboratory sheets are queried separately for each visit.
 */
#include "clinical/case_history_report.h"

#include <iterator>

#include "casecard/api.h"
#include "clinical/consent_report.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Besides ending lines, this is compared with the stored morphology text, so changing it changes
// which morphology texts count as empty.
const QString kChLineEnd = QStringLiteral("\r\n");

// A test of a laboratory sheet: printed when `bit` of mask o<mask> is set, as its label, the value
// of its column (with a second column: "%," and that one's value too) and its unit.
struct ChLabTest {
    // 1 to 3, used directly as the index into the masks array of LabSheetText().
    int mask;
    // Counted from 0 at the lowest bit: the glucose entry {1, 4} is printed when o1 contains 16.
    int bit;
    // The untranslated source text, including the "=" before the value; chTr() translates it when
    // the sheet is printed.
    const char* label;
    const char* column;
    // nullptr when the test has a single value.
    const char* second;
    // Carries its own leading blank and the separator to the next test, since the values are
    // simply strung together. It is not translated.
    const char* unit;
};

// A section of a sheet: its heading and tests. The morphology section has no heading: it prints
// the sheet's morphology text when its bit is set.
struct ChLabSection {
    // Source text like the labels, nullptr in the morphology section, where it is not read.
    const char* heading;
    // The order here is the order in print. The morphology section needs one entry, as its first
    // test names the bit and the text column.
    QList<ChLabTest> tests;
    bool morphology = false;
};

// The macro only marks the literal for the translation tools and leaves it unchanged, so the
// static tables hold source texts and a language switch needs no rebuild. The context must be the
// same as in chTr(), or the translations are not found.
#define CH_T(text) QT_TRANSLATE_NOOP("karmo::TfrepChorobopis", text)

// The tests of a JOPLAB01 row. Bits 0 to 19 of o1 belong to h01 to h20 in order. In o2, bit 0
// switches three tests at once, h21 to h23, and from bit 1 on the column number is the bit plus
// 23, so bit 18 is h41. An entry put in the middle must not shift these pairs, because the masks
// are stored with the sheets.
const QList<ChLabSection>& chBiochemistry() {
    static const QList<ChLabSection> sections = {
        {CH_T("Krevní sérum/plazna/moč"),
         {
             {1, 0, CH_T("Celková bílkovina (TP)=="), "h01", nullptr, " g/l, "},
             {1, 1, CH_T("Albumin (ALB)="), "h02", nullptr, " g/l, "},
             {1, 2, CH_T("Celkový bilirubin (TBIL)="), "h03", nullptr, " µmol/l, "},
             {1, 3, CH_T("Kreatinin (CREAT)="), "h04", nullptr, " µmol/l, "},
             {1, 4, CH_T("Glukóza (GLU)="), "h05", nullptr, " mmol/l, "},
             {1, 5, CH_T("Kyselina močová (UAC)="), "h06", nullptr, " µmol/l, "},
             {1, 6, CH_T("Urea="), "h07", nullptr, " mmol/l, "},
             {1, 7, CH_T("Alkalická fosfatáza (ALP)="), "h08", nullptr, " µkat/l, "},
             {1, 8, CH_T("Alaninaminotransferáza (ALT)="), "h09", nullptr, " µkat/l, "},
             {1, 9, CH_T("Amyláza (AMYL)="), "h10", nullptr, " µkat/l, "},
             {1, 10, CH_T("Aspartátaminotransferáza (AST)="), "h11", nullptr, " µkat/l, "},
             {1, 11, CH_T("Kreatinkináza (CK)="), "h12", nullptr, " µkat/l, "},
             {1, 12, CH_T("Gama-glutamyltransferáza (GGT)="), "h13", nullptr, " µkat/l, "},
             {1, 13, CH_T("Laktátdehydrogenáza (LDH)="), "h14", nullptr, " µkat/l, "},
             {1, 14, CH_T("Cholesterol (CHOL)="), "h15", nullptr, " mmol/l, "},
             {1, 15, CH_T("Triacylglyceroly (TAG)="), "h16", nullptr, " mmol/l, "},
             {1, 16, CH_T("Vápník="), "h17", nullptr, " mmol/l, "},
             {1, 17, CH_T("Hořčík="), "h18", nullptr, " mmol/l, "},
             {1, 18, CH_T("Anorganický fosfor (PHOS)="), "h19", nullptr, " mmol/l, "},
             {1, 19, CH_T("Lipáza (LIPA)="), "h20", nullptr, " µkat/l, "},
             {2, 0, CH_T("Sodík="), "h21", nullptr, " mmol/l, "},
             {2, 0, CH_T("Draslík="), "h22", nullptr, " mmol/l, "},
             {2, 0, CH_T("Chloridy="), "h23", nullptr, " mmol/l, "},
             {2, 1, CH_T("Žlučové kyseliny="), "h24", nullptr, " µmol/l, "},
         }},
        {CH_T("Krevní sérum (Imunoanalýza)"),
         {
             {2, 2, CH_T("Thyrotropin (TSH Canine)="), "h25", nullptr, " ng/ml, "},
             {2, 3, CH_T("Thyroxin (T4 Canine)="), "h26", nullptr, " nmol/l, "},
             {2, 4, CH_T("Kortizol="), "h27", nullptr, " nmol/l, "},
             {2, 5, CH_T("Progesteron="), "h28", nullptr, " ng/ml"},
         }},
        {CH_T("Anaerobní plná krev"),
         {
             {2, 6, CH_T("pH="), "h29", nullptr, ", "},
             {2, 7, CH_T("pCO2="), "h30", nullptr, " kPa, "},
             {2, 8, CH_T("pO2="), "h31", nullptr, " kPa, "},
             {2, 9, CH_T("Celkový CO2 (TCO2)="), "h32", nullptr, " mmol/l, "},
             {2, 10, CH_T("Bilikarbonát (HCO3)="), "h33", nullptr, " mmol/l, "},
             {2, 11, CH_T("Base Excess (BEb)="), "h34", nullptr, " mmol/l"},
         }},
        {CH_T("Ostatní biologické tekutiny"),
         {
             {2, 12, CH_T("Celková bílkovina (TP)="), "h35", nullptr, " mg/l, "},
             {2, 13, CH_T("Celkový bilirubin (TBIL)="), "h36", nullptr, " µmol/l, "},
             {2, 14, CH_T("Glukóza (GLU)="), "h37", nullptr, " mmol/l, "},
             {2, 15, CH_T("Kreatinkináza (CK)="), "h38", nullptr, " µkat/l, "},
             {2, 16, CH_T("Gama-glutamyltransferáza (GGT)="), "h39", nullptr, " µkat/l, "},
             {2, 17, CH_T("Laktátdehydrogenáza (LDH)="), "h40", nullptr, " µkat/l, "},
             {2, 18, CH_T("Chloridy="), "h41", nullptr, " mmol/l"},
         }},
    };
    return sections;
}

// The tests of a JOPLAB02 row, all switched by o3. The columns are again called h01, h02 and so on
// but mean other tests, so this table must only be used with haematology rows. In the differential
// count, bits 8 to 14 pair a percentage in h09 to h15 with an amount in h16 to h22, seven columns
// further on. Bit 22 switches both limits of the osmotic resistance together.
const QList<ChLabSection>& chHaematology() {
    static const QList<ChLabSection> sections = {
        {CH_T("Krevní obraz"),
         {
             {3, 0, CH_T("Leukocyty (Leu)="), "h01", nullptr, "*10^9/l, "},
             {3, 1, CH_T("Erytrocyty (Ery)="), "h02", nullptr, "*10^12/l, "},
             {3, 2, CH_T("Hemoglobin (Hb)="), "h03", nullptr, " g/l, "},
             {3, 3, CH_T("Hematokrit (Ht)="), "h04", nullptr, " l/l, "},
             {3, 4, CH_T("Střední objem erytrocytu (MCV)="), "h05", nullptr, " fl, "},
             {3, 5, CH_T("Hemoglobin erytrocytu (MCH)="), "h06", nullptr, " g/l, "},
             {3, 6, CH_T("Střední koncentrace hemoglobinu v erytrocytech (MCHC)="), "h07", nullptr, " g/l, "},
             {3, 7, CH_T("Tronbocyty (Trombo)="), "h08", nullptr, " *10^9/l"},
         }},
        {CH_T("Diferenciální rozpočet leukocytů"),
         {
             {3, 8, CH_T("- tyčky="), "h09", "h16", "*10^9/l, "},
             {3, 9, CH_T("- segmenty="), "h10", "h17", "*10^9/l, "},
             {3, 10, CH_T("- lymfocyty="), "h11", "h18", "*10^9/l, "},
             {3, 11, CH_T("- monocyty="), "h12", "h19", "*10^9/l, "},
             {3, 12, CH_T("- eozinofily="), "h13", "h20", "*10^9/l, "},
             {3, 13, CH_T("- bozofily="), "h14", "h21", "*10^9/l, "},
             {3, 14, CH_T("Prekurzory="), "h15", "h22", "*10^9/l"},
         }},
        {nullptr, {{3, 15, nullptr, "morfologie", nullptr, nullptr}}, true},
        {CH_T("Další vyšetření"),
         {
             {3, 16, CH_T("Retikulocyty (Retikul)="), "h23", "h24", "*10^12/l, "},
             {3, 17, CH_T("Mikrohematokrit="), "h25", nullptr, " l/l"},
         }},
        {CH_T("Hemostazeologie"),
         {
             {3, 18, CH_T("Trombinový čas (TT)="), "h26", nullptr, " s, "},
             {3, 19, CH_T("Fibrinogen="), "h27", nullptr, " g/l, "},
             {3, 20, CH_T("Protrombinový čas (PT)="), "h28", nullptr, " s, "},
             {3, 21, CH_T("Aktivovaný parciální tromboplastinový čas (APTT)="), "h29", nullptr, " s, "},
         }},
        {CH_T("Osmotická rezistence erytrocytů"),
         {
             {3, 22, CH_T("min.="), "h30", nullptr, "%, "},
             {3, 22, CH_T("max.="), "h31", nullptr, "%, "},
         }},
        {CH_T("Ostatní biologické tekutiny"),
         {
             {3, 23, CH_T("Erytrocyty (efuse, synovie)="), "h32", nullptr, "*10^12/l, "},
             {3, 24, CH_T("Leukocyty (efuse, synovie)="), "h33", nullptr, "*10^9/l, "},
         }},
    };
    return sections;
}

#undef CH_T

// Looks the text up at each call, so the result follows the language in force at printing time.
QString chTr(const char* text) {
    return QCoreApplication::translate("karmo::TfrepChorobopis", text);
}

// A result value as the case history writes it: the shortest text, with a decimal comma.
QString chValue(const QVariant& value) {
    // Null stays empty instead of becoming 0, so a ticked test without a result prints as its
    // label and unit with nothing between them.
    if (value.isNull())
        return {};
    return DecimalPointToComma(FloatToSqlText(value.toDouble()));
}

}  // namespace

// Writes a heading line with the sampling time, then the sections that have a ticked test. A
// biochemistry row with o1 = 18 has bits 1 and 4 set; with h02 = 30 and h05 = 5.6 it gives the
// line "Albumin (ALB)=30 g/l, Glukóza (GLU)=5,6 mmol/l, " under its section heading. A sheet with
// no bit set yields the heading line alone.
QString LabSheetText(LabSheet sheet, const QSqlRecord& row) {
    const bool biochemistry = sheet == LabSheet::Biochemistry;
    QString text =
        (biochemistry ? chTr("Biochemické vyšetření - odběr: ") : chTr("Hematologické vyšetření - odběr: ")) +
        row.value("dodber").toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")) + kChLineEnd;
    // The 0 in front fills index 0, so a test's mask number can be used as it stands. A mask that
    // is null, or that the row does not have, reads as 0 and switches nothing on.
    const qint64 masks[] = {0, row.value("o1").toLongLong(), row.value("o2").toLongLong(),
                            row.value("o3").toLongLong()};
    // Both functions return a reference to a static list, so nothing is copied here.
    for (const ChLabSection& section : biochemistry ? chBiochemistry() : chHaematology()) {
        if (section.morphology) {
            const ChLabTest& test = section.tests.first();
            const QString morphology = row.value(QLatin1String(test.column)).toString();
            // The shift binds tighter than the &, so this tests the single bit. A text that is
            // only a line end counts as empty, otherwise the label would stand there with nothing
            // after it.
            if ((masks[test.mask] >> test.bit & 1) && !morphology.isEmpty() && morphology != kChLineEnd)
                text += chTr("Morfologie: ") + morphology + kChLineEnd;
            continue;
        }
        // The tests are collected first because the section heading may be written only once it is
        // known that at least one of them is ticked.
        QString found;
        for (const ChLabTest& test : section.tests) {
            if (!(masks[test.mask] >> test.bit & 1))
                continue;
            found += chTr(test.label) + chValue(row.value(QLatin1String(test.column)));
            // Percentage and amount are joined here: h11 = 30 and h18 = 2.1 print as "-
            // lymfocyty=30%,2,1*10^9/l, ".
            if (test.second)
                found += QStringLiteral("%,") + chValue(row.value(QLatin1String(test.second)));
            // Units contain the µ sign in UTF-8; reading them as Latin-1, as is done for the
            // column names, would garble it.
            found += QString::fromUtf8(test.unit);
        }
        if (!found.isEmpty())
            text += chTr(section.heading) + kChLineEnd + found + kChLineEnd;
    }
    return text;
}

// All sheets of a visit, biochemistry before haematology and by id within each. An empty text
// means the visit has no sheets, while nullopt means a query failed; what was collected before the
// failure is dropped.
std::optional<QString> VisitLabResultsText(Session& session, int visitId) {
    QString text;
    // The table name comes from this fixed list.
    const std::pair<LabSheet, const char*> sheets[] = {
        {LabSheet::Biochemistry, "SELECT * FROM JOPLAB01 WHERE navsteva = :v ORDER BY id"},
        {LabSheet::Haematology, "SELECT * FROM JOPLAB02 WHERE navsteva = :v ORDER BY id"},
    };
    for (const auto& [sheet, sql] : sheets) {
        const auto rows = session.db.select(Sql(QLatin1String(sql)).bind("v", visitId));
        if (!rows)
            return std::nullopt;
        for (const QSqlRecord& row : *rows) {
            // A sheet's text already ends with a line end, so one more leaves a blank line between
            // two sheets.
            if (!text.isEmpty())
                text += kChLineEnd;
            text += LabSheetText(sheet, row);
        }
    }
    return text;
}

// The position in the list is the stored number: 0 is "vyléčeno", 3 "eutanasie", 6 "dubiózně". New
// outcomes may only be added at the end, as reordering would change the meaning of visits already
// stored. Numbers outside 0 to 6 give an empty text.
QString CaseHistoryOutcomeText(int outcome) {
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("karmo::TfrepChorobopis", "vyléčeno"),
        QT_TRANSLATE_NOOP("karmo::TfrepChorobopis", "nedoléčeno"),
        QT_TRANSLATE_NOOP("karmo::TfrepChorobopis", "exitus"),
        QT_TRANSLATE_NOOP("karmo::TfrepChorobopis", "eutanasie"),
        QT_TRANSLATE_NOOP("karmo::TfrepChorobopis", "uspokojivě"),
        QT_TRANSLATE_NOOP("karmo::TfrepChorobopis", "infaustní"),
        QT_TRANSLATE_NOOP("karmo::TfrepChorobopis", "dubiózně"),
    };
    if (outcome < 0 || outcome >= int(std::size(names)))
        return {};
    return chTr(names[outcome]);
}

// Only the reference is kept; the current case is read in build(), not here.
CaseHistoryReport::CaseHistoryReport(Session& session) : session_(session) {}

// Lays the head out downwards with a running y, where each part adds its own height and gap. What
// follows the owner box depends on the number of owner lines, so positions after it cannot be
// fixed numbers.
ReportBand CaseHistoryReport::head() {
    // A fixed width, where build() asks the report for its own; a change of the page's content
    // width has to be repeated here, and in the halves of 95.
    const double width = 190;
    const ReportFont times{.family = QStringLiteral("Times New Roman"), .size = 10};
    const ReportFont timesBold{.family = QStringLiteral("Times New Roman"), .size = 12, .bold = true};
    const ReportFont timesSmall{.family = QStringLiteral("Times New Roman"), .size = 8};
    const tuser& u = session_.CurrentUser;
    const tpripad& c = session_.CurrentCase;
    const tpacient& p = session_.CurrentPatient;
    // The height is 0 for now and is set at the end, when y is known.
    ReportBand band(ReportBandKind::Title, 0, QStringLiteral("head"));

    // The letterhead: the practice itself. Its contacts read as a client's phone line does: a label
    // stands only with its number, so a fax alone is "fax: …".
    QStringList contacts;
    if (!u.PracticePhone.isEmpty())
        contacts << tr("tel.: ") + u.PracticePhone;
    if (!u.PracticeFax.isEmpty())
        contacts << tr("fax: ") + u.PracticeFax;
    if (!u.PracticeEmail.isEmpty())
        contacts << tr("e-mail: ") + u.PracticeEmail;
    // Joining a list puts commas only between contacts that exist, so a missing phone number
    // leaves no comma in front of the fax.
    const QString contact = contacts.join(QStringLiteral(", "));
    const QStringList letterhead = {u.PracticeName, u.PracticeStreet + u' ' + u.PracticeStreet2,
                                    u.PracticeTown, contact,
                                    tr("IČ: ") + u.PracticeCompanyId + tr("   DIČ: ") + u.PracticeVatId};
    double y = 0;
    // An empty line still takes its 4.5, so the five lines always fill 22.5 and the title starts
    // at 25.5 after the gap of 3. Trimming removes the blank left by an empty second street part,
    // which would push the centred text off the middle.
    for (int n = 0; n < letterhead.size(); ++n) {
        ReportElement& line =
            band.addText({0, y, width, 4.5}, letterhead[n].trimmed(), {.size = 10}, Qt::AlignHCenter);
        // Goes by position: a line inserted before the contacts in the letterhead list means this
        // index must change as well.
        if (n == 3)  // the contacts
            line.name = QStringLiteral("kontakt");
        y += 4.5;
    }
    y += 3;
    band.addText({0, y, width, 9}, tr("CHOROBOPIS č. ") + c.Ident,
                 {.family = QStringLiteral("Times New Roman"), .size = 18, .bold = true}, Qt::AlignHCenter)
        .name = QStringLiteral("title");
    y += 11;
    band.addBox({0, y, width, 8});
    band.addText({2, y + 2, 22, 4}, tr("DIAGNÓZA: "), timesSmall);
    band.addText({24, y + 1.5, width - 26, 5}, c.Name, timesBold).name = QStringLiteral("diagnosis");
    y += 10;
    band.addText({0, y, 95, 5}, tr("Den příchodu: ") + c.Opened, times);
    band.addText({95, y, 95, 5}, tr("Den propuštění: ") + c.Closed, times, Qt::AlignRight);
    y += 5.5;
    // The total and the document of the visit chosen, as the case card shows them.
    const auto visits = ReadCardVisits(session_, c.Id);
    // The total adds up all visits of the case, while the document number comes only from the one
    // chosen in the session and stays empty if that visit is not among them. If the visits cannot
    // be read, the head shows a total of 0 and no number.
    double total = 0;
    QString document;
    for (const CardVisit& v : visits.value_or(QList<CardVisit>())) {
        total += v.total;
        if (v.id == session_.CurrentVisitId)
            document = v.document;
    }
    band.addText({0, y, 95, 5}, tr("Výše účtu: ") + TotalLabelText(total) + tr("+DPH"), times).name =
        QStringLiteral("total");
    band.addText({95, y, 95, 5}, tr("Č. plat. výměru: ") + document, times, Qt::AlignRight).name =
        QStringLiteral("document");
    y += 7;
    band.addBox({0, y, width, 14});
    band.addText({2, y + 1, 25, 5}, tr("NACIONÁLE: "), times);
    band.addText({27, y + 1, 60, 5}, tr("Jmeno: "), times);
    band.addText({40, y + 0.5, width - 42, 5}, p.Name, timesBold).name = QStringLiteral("patient");
    band.addText({2, y + 7.5, width - 4, 5},
                 tr("Druh: ") + p.Species + tr(", Plemeno: ") + p.Breed + tr(", Pohlaví: ") + p.Sex +
                     tr(", Dt.nar.: ") + p.BirthDate + tr(", Barva: ") + p.Colour,
                 times)
        .name = QStringLiteral("patientDetails");
    y += 16;
    // The phone line is added as the last owner line, so it is counted in the height of the box as
    // well.
    QStringList owner = StatementOwnerLines(session_.CurrentOwner);
    owner.append(PayerPhoneLine(session_.CurrentOwner.Phones));
    // Five lines give a box of 31, and y moves on by 33, which leaves a gap of 2. The 6 and the 8
    // below must be changed together.
    band.addBox({0, y, width, 6.0 + 5 * owner.size()});
    band.addText({2, y + 1, 25, 5}, tr("MAJITEL: "), times);
    // The first line is printed in bold. The elements are named owner1, owner2 and so on, counted
    // from 1.
    for (int n = 0; n < owner.size(); ++n)
        band.addText({27, y + 1 + 5 * n, width - 29, 5}, owner[n], n == 0 ? timesBold : times).name =
            QStringLiteral("owner%1").arg(n + 1);
    y += 8.0 + 5 * owner.size();
    band.addText({0, y, 40, 5}, tr("TERAPIE:"),
                 {.family = QStringLiteral("Times New Roman"), .size = 10, .bold = true});
    // 5 for the therapy label and 2 of space before the first visit.
    band.setHeight(y + 7);
    return band;
}

// Adds the head as the title, then three bands per visit in reading order: the detail with record
// and drugs, and two child bands for the laboratory results and the vet. Visits come by date and
// then by id. If the visit query fails, the report consists of the head and the page footer.
ReportDocument CaseHistoryReport::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    const ReportFont small{.size = 8};
    const ReportFont smallBold{.size = 8, .bold = true};
    const ReportFont smallItalic{.size = 8, .italic = true};
    report.addTitle(head());

    // A visit whose vet is no longer a user still belongs to the history.
    const auto visits = session_.db.select(
        Sql("SELECT navsteva.id, navsteva.datum, navsteva.vaha, navsteva.hodnoceni, navsteva.zaznam, "
            "users.jmeno AS vet FROM navsteva LEFT JOIN users ON users.id = navsteva.userID "
            "WHERE navsteva.pripad = :pripad ORDER BY navsteva.datum, navsteva.id + 0")
            .bind("pripad", session_.CurrentCase.Id));
    // Taken before the loop because it is passed to the progress callback with each visit.
    const int total = visits ? int(visits->size()) : 0;
    for (const QSqlRecord& v : visits.value_or(Rows())) {
        const int visitId = v.value("id").toInt();
        ReportBand detail(ReportBandKind::Detail, 14, QStringLiteral("visit"));
        detail
            .addText({0, 0.5, 32, 4},
                     v.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy  hh:mm")), smallBold)
            .name = QStringLiteral("date");
        detail.addText({40, 0.5, 10, 4}, tr("váha:"), small);
        // Trimmed so that blanks around the formatted number cannot shift it away from the right
        // edge.
        detail
            .addText({50, 0.5, 20, 4}, FormatTwoDecimals(v.value("vaha").toDouble()).trimmed(), small,
                     Qt::AlignRight)
            .name = QStringLiteral("weight");
        detail.addText({80, 0.5, 18, 4}, tr("hodnocení:"), small);
        // Null has to be caught here: toInt() would turn it into 0, and a visit without an outcome
        // would be printed as "vyléčeno".
        detail
            .addText({98, 0.5, 60, 4},
                     v.value("hodnoceni").isNull() ? QString()
                                                   : CaseHistoryOutcomeText(v.value("hodnoceni").toInt()),
                     smallBold)
            .name = QStringLiteral("outcome");
        detail.addText({0, 5, 30, 4}, tr("lék. záznam:"), smallItalic);
        detail.addText({110, 5, 30, 4}, tr("použitá léčiva:"), smallItalic);
        // The record takes the left 108 and the drugs start at 110, so the two columns run side by
        // side with a gap of 2.
        detail.addStretchText({0, 9.5, 108, 4}, v.value("zaznam").toString(), small).name =
            QStringLiteral("record");

        // A failing drug or laboratory statement leaves the rest of the visit's filling out.
        QString drugText;
        // Stays without a value when the drugs could not be read or the laboratory query failed;
        // both cases print as an empty text.
        std::optional<QString> labText;
        const auto drugs =
            session_.db.select(Sql("SELECT nazev, pocet, jednotka FROM leky WHERE navsteva = :v ORDER BY cis")
                                   .bind("v", visitId));
        if (drugs) {
            // One line per drug: an amount of 0.5 with the unit "ml" is written as the name
            // followed by " dávka=0,5xml".
            for (const QSqlRecord& d : *drugs)
                drugText += d.value("nazev").toString() + tr(" dávka=") + chValue(d.value("pocet")) + u'x' +
                            d.value("jednotka").toString() + kChLineEnd;
            labText = VisitLabResultsText(session_, visitId);
        }
        detail.addStretchText({110, 9.5, width - 110, 4}, drugText, small).name = QStringLiteral("drugs");
        report.addBand(detail);

        // This band is added even when there are no results, so a visit always has the same three
        // bands.
        ReportBand results(ReportBandKind::Child, 5, QStringLiteral("results"));
        results.addStretchText({0, 0.5, width, 4}, labText.value_or(QString()), small).name =
            QStringLiteral("results");
        report.addBand(results);

        ReportBand closing(ReportBandKind::Child, 7, QStringLiteral("closing"));
        closing.addText({0, 0.5, 30, 4}, tr("Ošetřující lékař:"), small);
        // The name is null when the join found no user, and the label then stands alone.
        closing.addText({30, 0.5, width - 30, 4}, v.value("vet").toString(), small).name =
            QStringLiteral("vet");
        // The line closes the visit and separates it from the next one.
        closing.addLine({0, 5.5}, {width, 5.5});
        report.addBand(closing);
        // Called once per visit with the total, so the receiver has to count the calls itself to
        // know how far the report is.
        if (progress)
            progress(total);
    }

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({40, 1.5, width - 80, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("imprint");
    // The "%1" for the number is added outside tr(), so a translation of the label cannot lose it.
    footer.addPageNumber({width - 40, 1.5, 40, 4}, tr("Strana:") + QStringLiteral(" %1"), {.size = 7},
                         Qt::AlignRight);
    report.setPageFooter(footer);
    return report.layout();
}

}  // namespace karmo
