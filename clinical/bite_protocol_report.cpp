/*
 * Lays out the printed protocol as a page heading and up to three bands, one for each section.
 * `build` picks the sections, and each section method fills its band from top to bottom, carrying
 * the running position `y` from one row to the next. `describe` and `noSignsFound` write rows the
 * sections share and return the position below them. `signature` has to come last in a section,
 * because it sets the height of a band created with height 0. Positions are relative to the band,
 * so a section looks the same wherever it lands on the page.
 */
#include "clinical/bite_protocol_report.h"

#include "core/base/paths.h"
#include "core/report/stamp.h"

namespace karmo {

namespace {

const ReportFont kBpText{.size = 10};
const ReportFont kBpValue{.size = 10, .bold = true};
const ReportFont kBpSmall{.size = 8};
// The step from one row to the next. Text boxes are 5 high, so rows stay half a unit apart;
// running text uses a step of 5, without that gap.
constexpr double kBpLine = 5.5;
const QString kBpDots = QStringLiteral("..................................................");

}  // namespace

// `paths` is kept as a reference and must outlive the report; the texts are the report's own, so
// later changes in the window do not reach it.
BiteProtocolReport::BiteProtocolReport(const Paths& paths, BiteProtocolValues values, QString animal,
                                       QString owner)
    : paths_(paths), values_(std::move(values)), animal_(std::move(animal)), owner_(std::move(owner)) {}

// Takes 24 units in all (5.5 + 6.5 + 5.5 + 6.5): the sections call it with 7, just under their
// title, and go on at 31. A row added here moves the rest of all three sections down.
double BiteProtocolReport::describe(ReportBand& band, double y) const {
    const double width = 190;
    band.addText({0, y, width, 5}, tr("Popis zvířete (druh, plemeno, barva, pohlaví, znaky, stáří, jméno)"),
                 kBpText);
    y += kBpLine;
    band.addText({0, y, width, 5}, animal_, kBpValue).name = QStringLiteral("animal");
    y += kBpLine + 1;
    band.addText({0, y, 62, 5}, tr("Majitel zvířete (jméno, bydliště):"), kBpText);
    band.addText({62, y, width - 62, 5}, owner_, kBpValue).name = QStringLiteral("owner");
    y += kBpLine;
    band.addText({0, y, 62, 5}, tr("Poraněná osoba (jméno bydliště):"), kBpText);
    band.addText({62, y, width - 62, 5}, values_.pokousany, kBpValue).name = QStringLiteral("injured");
    return y + kBpLine + 1;
}

void BiteProtocolReport::signature(ReportBand& band, double y, const QString& date, bool ownerSigns) const {
    band.addText({0, y, 6, 5}, tr("V"), kBpText);
    band.addText({6, y, 70, 5}, values_.kde, kBpValue).name = QStringLiteral("issuedAt");
    band.addText({80, y, 10, 5}, tr("dne:"), kBpText);
    band.addText({90, y, 30, 5}, date, kBpValue).name = QStringLiteral("issuedOn");
    // Room for the stamp above the vet's line.
    const double line = y + 30;
    // The stamp is 21 high and starts 22 above the dotted line, so it ends one unit short of it.
    // With `y` at 50 the line is at 80 and the stamp fills 58 to 79, clear of the date row that
    // ends at 55.
    if (StampOnPrint)
        AddStampPicture(band, {125, line - 22, 53, 21}, paths_);
    if (ownerSigns) {
        band.addText({0, line, 70, 5}, kBpDots, kBpText);
        band.addText({0, line + 4, 70, 4}, tr("podpis majitele zvířete"), kBpSmall, Qt::AlignHCenter);
    }
    band.addText({115, line, 75, 5}, kBpDots, kBpText);
    band.addText({115, line + 4, 75, 4}, tr("razítko a podpis veterinárního lékaře"), kBpSmall,
                 Qt::AlignHCenter);
    // The band ends 12 below the dotted line, which is 42 below the `y` passed in. Anything a
    // section added further down would lie outside this height.
    band.setHeight(line + 12);
}

ReportBand BiteProtocolReport::sectionA() const {
    const double width = 190;
    ReportBand band(ReportBandKind::Detail, 0, QStringLiteral("A"));
    band.addText({0, 0, width, 5}, tr("A/ Pro majitele zvířete"), kBpValue);
    double y = describe(band, 7);
    band.addText({0, y, 40, 5}, tr("Kdy došlo k poranění:"), kBpText);
    band.addText({40, y, 25, 5}, values_.poranen, kBpValue).name = QStringLiteral("injuryDate");
    band.addText({66, y, 10, 5}, tr("kde:"), kBpText);
    band.addText({76, y, 84, 5}, values_.misto, kBpValue).name = QStringLiteral("place");
    // Without a code the whole item is left out, so its caption does not stand there alone.
    if (!values_.katastr.isEmpty())
        band.addText({150, y, 40, 5}, tr(" k.ú.:") + values_.katastr, kBpValue, Qt::AlignRight).name =
            QStringLiteral("cadastre");
    y += kBpLine + 2;
    // The declaration is broken into lines by hand, since each string gets a box one row high. A
    // longer wording has to be divided again, and each piece is a separate text for translation.
    for (const QString& line :
         {tr("Beru na vědomí, že vyšetřené zvíře musí být podrobeno 5 dennímu pozorování v uzávěře. "
             "Potvrzuji, "
             "že jsem "),
          tr("byl poučen o tom, že důvodem vyšetření zvířete, které poranilo člověka, je nebezpečí přenosu "
             "vztekliny "),
          tr("na poraněného a že vzteklina je smrtelné onemocnění. Zavazuji se, že zvíře bude po dobu "
             "pozorování "),
          tr("uzavřeno tak, že nebude moci uniknout, nikoho zranit nebo přijít do styku s jinými "
             "zvířaty. ")}) {
        band.addText({0, y, width, 5}, line, kBpText);
        y += kBpLine - 0.5;
    }
    y += 1.5;
    band.addText({0, y, 42, 5}, tr("Místo uzávěry zvířete: "), kBpText);
    band.addText({42, y, width - 42, 5}, values_.uzavera, kBpValue).name = QStringLiteral("confinement");
    y += kBpLine + 1;
    band.addText(
        {0, y, width, 5},
        tr("Každou změnu v chování zvířete, jeho onemocnění, úhyn nebo zběhnutí po dobu uzávěry ihned "
           "oznámim"),
        kBpText);
    y += kBpLine - 0.5;
    band.addText({0, y, 100, 5}, tr("příslušnému veterinárnímu lékaři nebo veterinární správě "), kBpText);
    band.addText({100, y, width - 100, 5}, values_.OVS, kBpValue).name = QStringLiteral("authority");
    y += kBpLine + 1;
    band.addText({0, y, 70, 5}, tr("Zvíře předvedu ke druhé prohlídce dne:"), kBpText);
    band.addText({70, y, 30, 5}, values_.prohlidka2, kBpValue).name = QStringLiteral("secondExamination");
    // By here `y` is 78, so the signature block starts at 85.5 and the band becomes 127.5 high.
    // The last argument adds the owner's signature line, which only this section has.
    signature(band, y + kBpLine + 2, values_.datum1, true);
    return band;
}

// Shared by sections B and C. It takes 11.5 units (5 + 6.5), so a start at 31 gives 42.5.
double BiteProtocolReport::noSignsFound(ReportBand& band, double y) const {
    const double width = 190;
    band.addText(
        {0, y, width, 5},
        tr("Potvrzuji, že jsem výše uvedené zvíře dnešního dne vyšetřil a nezjistil jsem klinické příznaky "
           "onemocnění "),
        kBpText);
    y += kBpLine - 0.5;
    band.addText({0, y, width, 5}, tr("ani podezření ze vztekliny."), kBpText);
    return y + kBpLine + 1;
}

ReportBand BiteProtocolReport::sectionB() const {
    const double width = 190;
    ReportBand band(ReportBandKind::Detail, 0, QStringLiteral("B"));
    band.addText({0, 0, width, 5}, tr("B/ První zpráva pro ošetřujícího lékaře"), kBpValue);
    // `describe` runs first as the inner call, and the position it returns is where the vet's
    // finding starts.
    double y = noSignsFound(band, describe(band, 7));
    band.addText({0, y, 72, 5}, tr("Zvíře bylo očkováno proti vzteklině dne: "), kBpText);
    // A blank vaccination date means the animal was not vaccinated.
    band.addText({72, y, 40, 5}, values_.ockovano.trimmed().isEmpty() ? tr("nebylo") : values_.ockovano,
                 kBpValue)
        .name = QStringLiteral("vaccination");
    y += kBpLine + 1;
    band.addText({0, y, 140, 5},
                 tr("Bylo nařízeno 5 denní pozorování zvířete. Druhá prohlídka bude provedena dne:"),
                 kBpText);
    band.addText({140, y, 40, 5}, values_.prohlidka2, kBpValue).name = QStringLiteral("secondExamination");
    // Starts at 56.5, which makes the band 98.5 high. Section B carries its own date of issue,
    // `datum2`.
    signature(band, y + kBpLine + 2, values_.datum2, false);
    return band;
}

ReportBand BiteProtocolReport::sectionC() const {
    const double width = 190;
    ReportBand band(ReportBandKind::Detail, 0, QStringLiteral("C"));
    band.addText({0, 0, width, 5}, tr("C/ Druhá zpráva pro ošetřujícího lékaře"), kBpValue);
    double y = noSignsFound(band, describe(band, 7));
    band.addText({0, y, 100, 5}, tr("Uzávěra byla zrušena a zvíře propuštěno z pozorování dne:"), kBpText);
    band.addText({100, y, 40, 5}, values_.uzaveraK, kBpValue).name = QStringLiteral("confinementEnd");
    // Starts at 50, which makes the band 92 high; the date of issue is `datum3`.
    signature(band, y + kBpLine + 2, values_.datum3, false);
    return band;
}

ReportDocument BiteProtocolReport::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    ReportBand heading(ReportBandKind::PageHeader, 12, QStringLiteral("heading"));
    heading
        .addText({0, 0, width, 6},
                 tr("Protokol o vyšetření zdravotního stavu zvířete, které poranilo člověka"),
                 {.size = 11, .bold = true}, Qt::AlignHCenter)
        .name = QStringLiteral("heading");
    report.setPageHeader(heading);
    // Printed separately, all three sections go out, each on a page of its own.
    const bool all = SectionsSeparately;
    if (all || PrintSectionA)
        report.addBand(sectionA());
    if (all || PrintSectionB) {
        ReportBand band = sectionB();
        // Section A needs no such call, as it is the first band when it is printed. When the
        // sections are not separate, the value is false and this one follows on from the band
        // before it.
        band.setStartsNewPage(all);
        report.addBand(band);
    }
    if (all || PrintSectionC) {
        ReportBand band = sectionC();
        band.setStartsNewPage(all);
        report.addBand(band);
    }
    // The callback may be empty, so it is tested before the call. It is told of one step, after
    // the bands are added and before the layout.
    if (progress)
        progress(1);
    return report.layout();
}

}  // namespace karmo
