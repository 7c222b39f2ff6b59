/*
 * Draws the type 1 certificate as a report, placing texts, boxes and lines at fixed positions in
 * millimetres. build() puts the first page into the title band and, when all pages are wanted,
 * adds the second page as a detail band that starts a new sheet. Both pages read the certificate
 * held by the report and change nothing in it. Within a page a running y position moves down as
 * lines are added, so inserting a line shifts what follows in the same column.
 */
#include "certificates/certificate1_print.h"

#include <algorithm>

#include "certificates/certificate_dates.h"
#include "certificates/certificate_print.h"
#include "certificates/certificates.h"
#include "core/report/boxed_values.h"

namespace karmo {

namespace {

// A date field left blank ("  .  .    ") prints nothing.
QString c1DateField(const QString& text) {
    // One digit is enough to keep the text, so a partly filled date is printed just as it was
    // typed.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }) ? text : QString();
}

QString c1Answer(bool no) {
    // The answer that does not apply is crossed out. Callers pass the masked bit, and a result
    // other than 0 converts to true: a set bit prints "ne", a clear one "ano".
    return no ? QStringLiteral("xxx - ne") : QStringLiteral("ano - xx");
}

const ReportFont kC1Label{.size = 9};
const ReportFont kC1Heading{.size = 9, .bold = true, .underline = true};
const ReportFont kC1Title{.size = 11, .bold = true};
const ReportFont kC1Value{.family = QStringLiteral("Courier New"), .size = 9};
const ReportFont kC1Check{.size = 8};
// The fixed x positions on both pages depend on this width. Five postcode boxes from 10 end at 10
// + 5 * 4.2 = 31, just before the label at 33; with boxes of 5 mm they would end at 35 and run
// into it.
constexpr double kC1Box = 4.2;  // the width of a box, mm
// The usual step between lines. The text frames are 5 mm high, so neighbouring frames overlap by
// half a millimetre.
constexpr double kC1Line = 4.5;

}  // namespace

// The certificate is taken by value and moved in, so later edits in the form do not reach a report
// that already exists.
Certificate1Report::Certificate1Report(OlderCertificate certificate, bool allPages)
    : c_(std::move(certificate)), allPages_(allPages) {}

ReportBand Certificate1Report::firstPage() const {
    // Texts go into the report as they are stored, with no RTF escaping as in the print of type 0.
    const auto t = [this](const char* column) { return c_.text(QLatin1String(column)); };
    const int purposes = c_.numberOf(QStringLiteral("P9"));
    const int answers = c_.numberOf(QStringLiteral("P23"));
    // The height starts at 0 and is set at the end, when the length of both columns is known.
    ReportBand b(ReportBandKind::Title, 0, QStringLiteral("page1"));
    const double w = 190;
    // The right column begins at 100 and is 90 mm wide, which brings it to the page width of 190.
    // Left column texts end at 98: the keeper's name starts at 20 and is 100 - 22 = 78 wide.
    const double right = 100;

    b.addPicture({0, 0, 16, 19}, CertificateEmblem()).name = QStringLiteral("emblem");
    b.addText({20, 0, 130, 5}, tr("VETERINÁRNÍ  OSVĚDČENÍ K PŘEMÍSTĚNÍ ZVÍŘETE (I.-IV.)"), kC1Title);
    b.addText({20, 6, 130, 5}, tr("POTVRZENÍ O ZDRAVOTNÍM STAVU ZVÍŘETE"), kC1Label);
    b.addText({20, 10, 130, 5}, tr("A NÁKAZOVÉ SITUACI V CHOVU (I., II. a IV.)"), kC1Label);
    b.addText({150, 0, 12, 5}, tr("Číslo"), kC1Label);
    b.addText({162, 0, 14, 5}, QString::number(c_.number), kC1Value, Qt::AlignRight).name =
        QStringLiteral("number");
    b.addText({176, 0, 14, 5}, QStringLiteral("/") + QString::number(c_.year), kC1Value).name =
        QStringLiteral("year");

    double y = 22;
    b.addText({0, y, w, 5}, tr("I. POTVRZENÍ O ZDRAVOTNÍM STAVU ZVÍŘETE/ZVÍŘAT"), kC1Heading);
    y += 6;
    b.addText({0, y, 18, 5}, tr("Platí do"), kC1Label);
    AddBoxedValue(b, {20, y}, kC1Box, 5, BoxedDate(CertificateDateText(c_.validUntil)), kC1Value,
                  QStringLiteral("validDate"));
    // The list holds the digits without the colon: 10:30 gives 1, 0, 3, 0. The first two are the
    // hour and the next two the minutes. The hour boxes end at 48 + 2 * 4.2 = 56.4, and the colon
    // is placed right after them.
    const QStringList validTime = BoxedTime(CertificateTimeText(c_.validUntil));
    AddBoxedValue(b, {48, y}, kC1Box, 5, validTime.mid(0, 2), kC1Value, QStringLiteral("validHour"));
    b.addText({56.6, y, 2, 5}, QStringLiteral(":"), kC1Value);
    AddBoxedValue(b, {58.6, y}, kC1Box, 5, validTime.mid(2, 2), kC1Value, QStringLiteral("validMinute"));

    // Left column: keeper, origin, animals, health, part II.
    y += 7;
    // Both columns start at this height, 22 + 6 + 7 = 35 mm. The right column returns to it after
    // the left one is finished.
    const double columnTop = y;
    b.addText({0, y, 18, 5}, tr("Chovatel:"), kC1Label);
    b.addText({20, y, right - 22, 5}, t("P1"), kC1Value).name = QStringLiteral("keeper1");
    y += kC1Line;
    b.addText({0, y, 18, 5}, tr("Adresa:"), kC1Label);
    b.addText({20, y, right - 22, 5}, t("P2"), kC1Value).name = QStringLiteral("keeper2");
    y += kC1Line;
    b.addText({20, y, right - 22, 5}, t("P3"), kC1Value).name = QStringLiteral("keeper3");
    y += kC1Line + 1;
    b.addText({0, y, 10, 5}, tr("PSČ:"), kC1Label);
    AddBoxedValue(b, {10, y}, kC1Box, 5, BoxedCharacters(t("P7"), 5), kC1Value,
                  QStringLiteral("keeperPostcode"));
    b.addText({33, y, 6, 5}, tr("IČ:"), kC1Label);
    // Right alignment leaves the unused boxes in front, so an id of seven digits starts in the
    // second of the eight boxes. The postcode and the phone number use the default alignment.
    AddBoxedValue(b, {39, y}, kC1Box, 5, BoxedCharacters(t("P6"), 8, BoxAlign::Right), kC1Value,
                  QStringLiteral("keeperId"));
    y += 6;
    b.addText({0, y, 10, 5}, tr("Tel.:"), kC1Label);
    AddBoxedValue(b, {10, y}, kC1Box, 5, BoxedCharacters(t("P8"), 9), kC1Value,
                  QStringLiteral("keeperPhone"));

    y += 8;
    b.addText({0, y, right - 2, 5}, tr("Adresa místa původu přemísťovaných zvířat"), kC1Heading);
    y += kC1Line;
    b.addText({0, y, right - 2, 5}, t("P4"), kC1Value).name = QStringLiteral("origin1");
    y += kC1Line;
    b.addText({0, y, right - 2, 5}, t("P5"), kC1Value).name = QStringLiteral("origin2");
    y += kC1Line + 1;
    b.addText({0, y, 10, 5}, tr("PSČ:"), kC1Label);
    AddBoxedValue(b, {10, y}, kC1Box, 5, BoxedCharacters(t("P16"), 5), kC1Value,
                  QStringLiteral("originPostcode"));
    b.addText({33, y, 30, 5}, tr("Katastrální území:"), kC1Label);
    AddBoxedValue(b, {63, y}, kC1Box, 5, BoxedCharacters(t("P15"), 6), kC1Value, QStringLiteral("cadastre"));
    y += 6;
    b.addText({0, y, 10, 5}, tr("Kraj:"), kC1Label);
    b.addText({10, y, 80, 5}, t("P14"), kC1Value).name = QStringLiteral("region");
    y += kC1Line;
    b.addText({0, y, 40, 5}, tr("Reg. číslo hospodářství:"), kC1Label);
    // The prefix is fixed text, so P10 has to hold the number without it; otherwise the letters
    // would take up two of the eight boxes.
    b.addText({40, y, 6, 5}, QStringLiteral("CZ"), kC1Value);
    AddBoxedValue(b, {47, y}, kC1Box, 5, BoxedCharacters(t("P10"), 8), kC1Value, QStringLiteral("holding"));

    y += 8;
    b.addText({0, y, 40, 5}, tr("Zvíře / zvířata"), kC1Heading);
    y += kC1Line;
    b.addText({0, y, 12, 5}, tr("Druh:"), kC1Label);
    b.addText({12, y, 50, 5}, t("P13"), kC1Value).name = QStringLiteral("species");
    b.addText({64, y, 12, 5}, tr("Počet:"), kC1Label);
    // A count of 0 is printed as 0 here, while the days of illness further down stay blank.
    b.addText({76, y, 20, 5}, QString::number(c_.numberOf(QStringLiteral("P12"))), kC1Value).name =
        QStringLiteral("count");
    y += kC1Line;
    b.addText({0, y, 40, 8}, tr("identifikační číslo zvířete"), kC1Label);
    b.addText({42, y, 16, 5}, tr("pohlaví"), kC1Label);
    b.addText({42, y + 3.5, 16, 5}, tr("(M/F)"), kC1Label);
    b.addText({60, y, 38, 5}, tr("poznámka (např."), kC1Label);
    b.addText({60, y + 3.5, 38, 5}, tr("březost, léčba, stáří)"), kC1Label);
    y += 8;
    // The single animal on this page comes from its own columns P17, P34 and P18. The list of
    // animals is printed on the second page and is not consulted here.
    b.addText({0, y, 40, 5}, t("P17"), kC1Value).name = QStringLiteral("animalId");
    b.addText({42, y, 16, 5}, t("P34"), kC1Value).name = QStringLiteral("animalSex");
    b.addText({60, y, 38, 5}, t("P18"), kC1Value).name = QStringLiteral("animalNote");

    y += 8;
    b.addText({0, y, 60, 5}, tr("Současný zdravotní stav"), kC1Heading);
    y += kC1Line;
    b.addText({0, y, 40, 5}, tr("Bez klinických příznaků"), kC1Label);
    b.addText({40, y, 30, 5}, c1Answer(answers & OlderAnswerNoClinicalSigns), kC1Value).name =
        QStringLiteral("clinicalSigns");
    y += kC1Line;
    b.addText({0, y, 10, 5}, tr("Dg.:"), kC1Label);
    b.addText({10, y, 88, 5}, t("P24"), kC1Value).name = QStringLiteral("diagnosis1");
    y += kC1Line;
    b.addText({10, y, 88, 5}, t("P25"), kC1Value).name = QStringLiteral("diagnosis2");
    y += kC1Line;
    b.addText({0, y, 37, 5}, tr("Akutní - chronické, od"), kC1Label);
    // Both dates go through c1DateField, because an empty masked field still holds its dots and
    // they would be printed.
    b.addText({37, y, 20, 5}, c1DateField(t("P26")), kC1Value).name = QStringLiteral("illnessFrom");
    b.addText({57, y, 5, 5}, tr("do"), kC1Label);
    b.addText({62, y, 20, 5}, c1DateField(t("P27")), kC1Value).name = QStringLiteral("illnessUntil");
    b.addText({82, y, 9, 5}, tr(",dnů"), kC1Label);
    // The form stores an empty field as 0, so 0 is printed as a blank.
    const int days = c_.numberOf(QStringLiteral("P29"));
    b.addText({91, y, 8, 5}, days != 0 ? QString::number(days) : QString(), kC1Value).name =
        QStringLiteral("illnessDays");

    y += 8;
    b.addText({0, y, right - 2, 5}, tr("II. NÁKAZOVÁ SITUACE V MÍSTĚ PŮVODU"), kC1Heading);
    y += kC1Line;
    b.addText({0, y, 90, 5}, tr("Je hlášen výskyt nákazy přenosný na výše uvedený druh"), kC1Label);
    y += kC1Line;
    b.addText({0, y, 30, 5}, c1Answer(answers & OlderAnswerNotifiableDisease), kC1Value).name =
        QStringLiteral("disease");
    y += kC1Line;
    b.addText({0, y, 22, 5}, tr("Druh nákazy:"), kC1Label);
    b.addText({22, y, 76, 5}, t("P37"), kC1Value).name = QStringLiteral("disease1");
    y += kC1Line;
    b.addText({22, y, 76, 5}, t("P38"), kC1Value).name = QStringLiteral("disease2");
    y += kC1Line;
    b.addText({0, y, 60, 5}, tr("nehodící se škrtněte"), kC1Label);
    // The last label is 5 mm high, so 6 mm below its top is clear of it. The value is kept until
    // the band's height is set.
    const double leftEnd = y + 6;

    // Right column: purposes, the fee stamp, destination, health checks, drugs, issue.
    double py = columnTop;
    // From here on py is the running position and y is no longer moved; the two columns do not
    // depend on each other.
    b.addText({right, py, 90, 5}, tr("Účel vydání (přemístění)"), kC1Heading);
    py += kC1Line;
    for (int bit = 0; bit < kCertificatePurposeCount; ++bit) {
        b.addText({right, py, 70, 5}, CertificatePurposeName(bit), kC1Label);
        // Purpose number bit is ticked when that bit of P9 is set: a P9 of 5 ticks purposes 0 and
        // 2. An unticked purpose passes a blank, so the box row still has its one character.
        AddBoxedValue(b, {right + 72, py}, kC1Box, 4,
                      {(purposes & (1 << bit)) ? QStringLiteral("x") : QStringLiteral(" ")}, kC1Value,
                      QStringLiteral("purpose%1").arg(bit));
        py += kC1Line;
    }
    b.addText({right, py, 18, 5}, tr("jiný účel:"), kC1Label);
    b.addText({right + 18, py, 50, 9}, t("P11"), kC1Value).name = QStringLiteral("otherPurpose");
    b.addText({right + 70, py, 20, 5}, tr("místo"), kC1Label);
    b.addText({right + 70, py + 4, 20, 5}, tr("pro nalepení kolku"), kC1Label);
    // The other purpose has a frame 9 mm high, and the lower line of the stamp note ends 9 mm down
    // as well, so a step of 10 clears both.
    py += 10;
    b.addText({right, py, 40, 5}, tr("Místo určení"), kC1Heading);
    py += kC1Line;
    b.addText({right, py, 25, 5}, tr("Jméno/název:"), kC1Label);
    b.addText({right + 25, py, 65, 5}, t("P19"), kC1Value).name = QStringLiteral("destination1");
    py += kC1Line;
    b.addText({right, py, 25, 5}, tr("Adresa:"), kC1Label);
    b.addText({right + 25, py, 65, 5}, t("P20"), kC1Value).name = QStringLiteral("destination2");
    py += kC1Line;
    // P21 holds prefix and number in one text. CZ12345678 is printed as CZ followed by 12345678 in
    // the eight boxes. The form joins the two parts in the same order.
    const QString destination = t("P21");
    b.addText({right, py, 30, 5}, tr("Registrační číslo"), kC1Label);
    b.addText({right + 30, py, 6, 5}, destination.left(2), kC1Value).name =
        QStringLiteral("destinationPrefix");
    AddBoxedValue(b, {right + 37, py}, kC1Box, 5, BoxedCharacters(destination.mid(2), 8), kC1Value,
                  QStringLiteral("destinationNumber"));

    // Health checks: rows 1 to 5 and an empty sixth line, three vaccinations, one deworming.
    py += 8;
    // Takes a row counted from 0 and returns an empty check past the end of the list, so a short
    // list prints empty lines instead of failing.
    const auto check = [this](int row) { return row < c_.checks.size() ? c_.checks.at(row) : HealthCheck{}; };
    // py is captured by reference: each call draws one line and moves the column down by 4 mm. The
    // position of a row therefore follows from the order of the calls, and the headings between
    // the groups add their own 5 mm.
    const auto checkLine = [&b, &py, right](const HealthCheck& h, int n) {
        b.addText({right, py, 46, 4}, h.check, kC1Check).name = QStringLiteral("check%1").arg(n);
        b.addText({right + 47, py, 21, 4}, h.done, kC1Check).name = QStringLiteral("checkDone%1").arg(n);
        b.addText({right + 69, py, 21, 4}, h.result, kC1Check).name = QStringLiteral("checkResult%1").arg(n);
        b.addLine({right, py + 4}, {right + 90, py + 4}, 0.1);
        py += 4;
    };
    b.addText({right, py, 46, 5}, tr("Kontrola zdraví/nákaza"), kC1Label);
    b.addText({right + 47, py, 21, 5}, tr("Dat.posledního vyš."), kC1Label);
    b.addText({right + 69, py, 21, 5}, tr("Výsledek"), kC1Label);
    py += 5;
    for (int n = 1; n <= 5; ++n)
        checkLine(check(n - 1), n);
    // The number 0 gives this empty line the names check0, checkDone0 and checkResult0, so they do
    // not clash with check6, which is the first vaccination.
    checkLine(HealthCheck{}, 0);
    b.addText({right, py, 46, 5}, tr("Očkování"), kC1Label);
    b.addText({right + 47, py, 21, 5}, tr("Datum"), kC1Label);
    b.addText({right + 69, py, 21, 5}, tr("Název očkovací látky"), kC1Label);
    py += 5;
    // Rows are counted from 1 in the names and from 0 in the list: vaccinations 6 to 8 are the
    // entries 5 to 7, and the deworming below is entry 8. The stored order of the checks decides
    // the group in which they appear.
    for (int n = 6; n <= 8; ++n)
        checkLine(check(n - 1), n);
    b.addText({right, py, 46, 5}, tr("Odčervení"), kC1Label);
    b.addText({right + 47, py, 21, 5}, tr("Datum"), kC1Label);
    py += 5;
    checkLine(check(8), 9);

    py += 3;
    b.addText({right, py, 90, 5}, tr("Použité přípravky nebo látky, které mohou nepříznivě"), kC1Label);
    py += kC1Line;
    b.addText({right, py, 90, 5}, tr("ovlivnit živočišné produkty"), kC1Label);
    py += kC1Line;
    b.addText({right, py, 14, 5}, tr("Název:"), kC1Label);
    b.addText({right + 14, py, 76, 5}, t("P30"), kC1Value).name = QStringLiteral("drug");
    py += kC1Line;
    b.addText({right, py, 40, 5}, tr("Datum poslední aplikace:"), kC1Label);
    b.addText({right + 40, py, 30, 5}, c1DateField(t("P32")), kC1Value).name =
        QStringLiteral("lastApplication");
    py += kC1Line;
    // This answer is printed as a single word instead of a pair with one half crossed out, but the
    // bit reads the same way: set means "ne".
    b.addText({right, py, 28, 5}, tr("Ochranná lhůta:"), kC1Label);
    b.addText({right + 28, py, 20, 5},
              (answers & OlderAnswerWithdrawal) ? QStringLiteral("ne") : QStringLiteral("ano"), kC1Value)
        .name = QStringLiteral("withdrawal");

    py += 7;
    b.addText({right, py, 5, 5}, tr("V"), kC1Label);
    b.addText({right + 5, py, 45, 5}, t("P39"), kC1Value).name = QStringLiteral("issuedAt");
    py += 6;
    b.addText({right, py, 8, 5}, tr("Dne"), kC1Label);
    // Date and time share one line with fixed gaps. The time is drawn as one row of boxes, without
    // the colon used for the validity above.
    AddBoxedValue(b, {right + 8, py}, kC1Box, 5, BoxedDate(CertificateDateText(c_.issued)), kC1Value,
                  QStringLiteral("issuedDate"));
    b.addText({right + 35, py, 6, 5}, tr("čas"), kC1Label);
    AddBoxedValue(b, {right + 41, py}, kC1Box, 5, BoxedTime(CertificateTimeText(c_.issued)), kC1Value,
                  QStringLiteral("issuedTime"));
    py += 6;
    b.addText({right, py, 45, 5}, tr("Registrační číslo lékaře"), kC1Label);
    AddBoxedValue(b, {right + 45, py}, kC1Box, 5, BoxedCharacters(c_.vetRegNo, 4), kC1Value,
                  QStringLiteral("vetRegNo"));
    // The large step leaves empty space above the caption for the stamp and the signature.
    py += 26;
    b.addText({right, py, 90, 5}, tr("razítko a podpis soukromého veterinárního lékaře"), kC1Label,
              Qt::AlignHCenter);
    // The longer column decides the height. Lines added to either column are therefore covered
    // without a change here, as long as leftEnd and py are still moved along.
    b.setHeight(std::max(leftEnd, py + 6));
    return b;
}

// Holds the animal list, a second signature block and the sections completed by hand. After the
// place and time of issue no certificate value is printed, just captions with space between them.
ReportBand Certificate1Report::secondPage() const {
    const auto t = [this](const char* column) { return c_.text(QLatin1String(column)); };
    ReportBand b(ReportBandKind::Detail, 0, QStringLiteral("page2"));
    // Without this the list could follow the first page's band directly instead of opening its own
    // sheet.
    b.setStartsNewPage(true);
    const double w = 190;
    double y = 0;
    b.addText({0, y, w, 5}, tr("SEZNAM ZVÍŘAT"), kC1Heading);
    y += 6;
    b.addText({0, y, 16, 5}, tr("Poř. číslo"), kC1Label);
    b.addText({18, y, 60, 5}, tr("identifikační číslo zvířete"), kC1Label);
    b.addText({80, y, 20, 5}, tr("pohlaví"), kC1Label);
    b.addText({80, y + 3.5, 20, 5}, tr("(M/F)"), kC1Label);
    b.addText({102, y, 80, 5}, tr("poznámka"), kC1Label);
    b.addText({102, y + 3.5, 80, 5}, tr("(např. březost, léčba, stáří)"), kC1Label);
    y += 9;
    // Twenty numbered lines are drawn even when fewer animals are stored, and animals from the
    // 21st on are not printed.
    for (int n = 1; n <= 20; ++n) {
        const CertificateAnimal a = n <= c_.animals.size() ? c_.animals.at(n - 1) : CertificateAnimal{};
        b.addText({0, y, 16, 5}, QString::number(n) + u'.', kC1Label);
        // The letters A, C and E are those of the type 0 placeholders for id, sex and note. Age
        // and pregnancy, B and D there, have no column of their own here.
        b.addText({18, y, 60, 5}, a.id, kC1Value).name = QStringLiteral("A%1").arg(n);
        b.addText({80, y, 20, 5}, a.sex, kC1Value).name = QStringLiteral("C%1").arg(n);
        b.addText({102, y, 88, 5}, a.note, kC1Value).name = QStringLiteral("E%1").arg(n);
        // The rule lies at the top of the next row, since both use the same step; a change of the
        // step moves them together.
        b.addLine({0, y + kC1Line}, {w, y + kC1Line}, 0.1);
        y += kC1Line;
    }
    y += 3;
    b.addText({0, y, 30, 5}, tr("Počet příloh"), kC1Label);
    b.addText({100, y, 45, 5}, tr("Registrační číslo lékaře"), kC1Label);
    // Values repeated from the first page carry a 2 at the end of their names, which keeps them
    // distinct within the report.
    AddBoxedValue(b, {145, y}, kC1Box, 5, BoxedCharacters(c_.vetRegNo, 4), kC1Value,
                  QStringLiteral("vetRegNo2"));
    y += 6;
    b.addText({0, y, 5, 5}, tr("V"), kC1Label);
    b.addText({5, y, 45, 5}, t("P39"), kC1Value).name = QStringLiteral("issuedAt2");
    b.addText({52, y, 8, 5}, tr("Dne"), kC1Label);
    AddBoxedValue(b, {60, y}, kC1Box, 5, BoxedDate(CertificateDateText(c_.issued)), kC1Value,
                  QStringLiteral("issuedDate2"));
    b.addText({88, y, 6, 5}, tr("čas"), kC1Label);
    AddBoxedValue(b, {94, y}, kC1Box, 5, BoxedTime(CertificateTimeText(c_.issued)), kC1Value,
                  QStringLiteral("issuedTime2"));
    y += 18;
    b.addText({100, y, 90, 5}, tr("razítko a podpis soukromého veterinárního lékaře"), kC1Label,
              Qt::AlignHCenter);
    y += 8;
    b.addText({0, y, w, 5}, tr("III. NÁKAZOVÁ SITUACE V KRAJI"), kC1Heading);
    y += 6;
    b.addText({0, y, 5, 5}, tr("V"), kC1Label);
    b.addText({60, y, 8, 5}, tr("Dne"), kC1Label);
    // The step leaves room to stamp and sign above the captions, which are three lines placed 4 mm
    // apart.
    y += 14;
    b.addText({100, y, 90, 5}, tr("Razítko krajské veterinární správy /"), kC1Label, Qt::AlignHCenter);
    b.addText({100, y + 4, 90, 5}, tr("Městské veterinární správy v Praze"), kC1Label, Qt::AlignHCenter);
    b.addText({100, y + 8, 90, 5}, tr("a podpis úředního vet. lékaře"), kC1Label, Qt::AlignHCenter);
    y += 14;
    b.addText({0, y, w, 5}, tr("IV. PROHLÁŠENÍ CHOVATELE"), kC1Heading);
    y += 5;
    // One sentence is broken by hand into four lines, each translated separately. A translation
    // has to keep this split and fit each part into the 120 mm frame.
    for (const QString& line : {tr("není mi známo podání látek nebo přípravků, jejichž"),
                                tr("působením by mohly být ovlivněny živočišné"),
                                tr("produkty (např. s thyreostatickými, estrogenními,"),
                                tr("androgenními a gestagenními účinky)")}) {
        b.addText({0, y, 120, 5}, line, kC1Label);
        y += 4;
    }
    b.addText({0, y + 2, 10, 5}, tr("Dne"), kC1Label);
    b.addText({100, y + 2, 90, 5}, tr("Podpis (chovatel)"), kC1Label, Qt::AlignHCenter);
    y += 10;
    b.addText({0, y, w, 5}, tr("Přeprava"), kC1Heading);
    y += 5;
    b.addText({0, y, 100, 5}, tr("Název nebo obchodní firma dopravce"), kC1Label);
    y += 5;
    b.addText({0, y, 40, 5}, tr("Registrační č. dopravce:"), kC1Label);
    b.addText({40, y, 8, 5}, QStringLiteral("CZ"), kC1Label);
    b.addText({100, y, 30, 5}, tr("Druh přepravy:"), kC1Label);
    y += 5;
    b.addText({0, y, 50, 5}, tr("Registrační číslo vozidla:"), kC1Label);
    y += 5;
    b.addText({0, y, 40, 5}, tr("Datum a hodina odjezdu"), kC1Label);
    b.addText({40, y, 8, 5}, tr("Dne"), kC1Label);
    b.addText({70, y, 8, 5}, tr("čas"), kC1Label);
    b.addText({100, y, 90, 5}, tr("Podpis (chovatel / dopravce)"), kC1Label, Qt::AlignHCenter);
    // The last row starts at y and is 5 mm high, so 6 mm more covers it. A row added below has to
    // move y first.
    b.setHeight(y + 6);
    return b;
}

// The bands are made anew from the stored certificate at each call, so building again does not add
// to an earlier result.
ReportDocument Certificate1Report::build(const ReportProgress& progress) {
    // The callback may be empty, so it is tested before the call. It is told of page 1 once,
    // before the layout, whatever number of pages follows.
    if (progress)
        progress(1);
    Report report(ReportPageSetup{.margins = {10, 8, 10, 8}});
    report.addTitle(firstPage());
    // Without this band the report consists of the first page's title band alone.
    if (allPages_)
        report.addBand(secondPage());
    return report.layout();
}

}  // namespace karmo
