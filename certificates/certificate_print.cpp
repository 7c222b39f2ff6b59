/*
 * Puts one certificate on paper by two independent routes. The template route turns the record
 * into placeholder and value pairs, escapes each value for RTF, replaces it in a loaded document,
 * saves the result and opens it. The report route draws the form itself as one or two bands of
 * positioned texts and boxes, which build hands to the layout. Both read the same record and share
 * the small helpers for dates, times and yes/no answers, so a change to a helper shows in both
 * outputs.
 */
#include "certificates/certificate_print.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QImageReader>

#include "certificates/certificates.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/output/document_template.h"
#include "core/report/boxed_values.h"
#include "core/report/stamp.h"
#include "core/routines/text_codec.h"

namespace karmo {

namespace {

// An invalid moment gives an empty text, which leaves the placeholder or the boxes without a
// value.
QString cpDateText(const QDateTime& at) {
    return at.isValid() ? at.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString cpTimeText(const QDateTime& at) {
    return at.isValid() ? at.time().toString(QStringLiteral("hh:mm")) : QString();
}

// A date field left blank ("  .  .    ") prints nothing.
QString cpDateField(const QString& text) {
    // One digit anywhere is enough to keep the text whole, so a partly filled field prints as it
    // was typed, dots and spaces included.
    for (QChar c : text)
        if (c.isDigit())
            return text;
    return {};
}

// The word that does not apply is replaced by x marks. The argument is the negative flag, so true
// prints "xxx - ne" and false prints "ano - xx".
QString cpAnswer(bool no) {
    return no ? QStringLiteral("xxx - ne") : QStringLiteral("ano - xx");
}

// The name of the first ticked purpose from `firstBit` on, empty when none.
QString cpFirstPurpose(int bits, int firstBit) {
    // Bit n of the mask stands for purpose n. With bits 6 (bits 1 and 2 set) and firstBit 0, bit 0
    // is passed over and the name of purpose 1 is returned.
    for (int bit = firstBit; bit < kCertificatePurposeCount; ++bit)
        if (bits & (1 << bit))
            return CertificatePurposeName(bit);
    return {};
}

const ReportFont kCpLabel{.size = 9};
const ReportFont kCpHeading{.size = 9, .bold = true, .underline = true};
const ReportFont kCpTitle{.size = 11, .bold = true};
const ReportFont kCpValue{.family = QStringLiteral("Courier New"), .size = 9};
const ReportFont kCpSmallValue{.family = QStringLiteral("Courier New"), .size = 7};
constexpr double kCpBox = 4.2;  // the width of a box, mm
// The usual step from one row to the next. Most text rectangles are 5 high, so neighbouring rows
// overlap by 0.5; a larger font would need a larger step.
constexpr double kCpLine = 4.5;

}  // namespace

QString CertificateTemplateName(bool allPages) {
    // Both names must match files in the templates folder exactly, as the name is simply appended
    // to that folder's path.
    return allPages ? QStringLiteral("VETERINÁRNÍ OSVĚDČENÍ C.rtf") : QStringLiteral("VETERINÁRNÍ OSVĚDČENÍ C1.rtf");
}

QList<QPair<QString, QString>> CertificateTemplateValues(const Certificate& c) {
    // Fetches a column's text by its name. The drawn form reads many of the same columns through a
    // lambda of its own, so a renamed column has to be changed in both places.
    const auto t = [&c](const char* column) { return c.text(QLatin1String(column)); };
    // Entries without a value stay in the list with an empty text, so that their placeholder is
    // replaced by nothing instead of being printed. Zero illness days or withdrawal days, and a
    // number that is not positive, become empty in the same way.
    QList<QPair<QString, QString>> v{
        {"<cislo>", c.number > 0 ? QString::number(c.number) : QString()},
        {"<datumod>", cpDateText(c.validUntil)},
        {"<casod>", cpTimeText(c.validUntil)},
        {"<chovatel1>", t("P1")},
        {"<chovatel2>", t("P2")},
        {"<chovatel3>", t("P3")},
        {"<psc1>", t("P7")},
        {"<tel1>", t("P8")},
        {"<ICO1>", t("P6")},
        {"<premisteni>", t("P4")},
        {"<kraj>", t("P14")},
        {"<psc2>", t("P16")},
        {"<chosp>", t("P10")},
        {"<druh>", t("P13")},
        {"<pocet>", QString::number(c.count)},
        {"<zvire1>", t("P18")},
        {"<zvire2>", QString()},
        {"<zvire3>", QString()},
        {"<zvire4>", QString()},
        {"<anone1>", cpAnswer(c.noClinicalSignsNo)},
        {"<dg>", t("P24")},
        {"<akut1>", cpDateField(t("P26"))},
        {"<akut2>", cpDateField(t("P27"))},
        {"<dny>", c.illnessDays != 0 ? QString::number(c.illnessDays) : QString()},
        {"<anone2>", cpAnswer(c.notifiableDiseaseNo)},
        {"<nakaza>", t("P37")},
        {"<misto1>", t("D1")},
        {"<misto2>", t("D2")},
        {"<misto3>", t("D3")},
        {"<psc3>", t("D4")},
        {"<tel3>", t("D6")},
        {"<ICO3>", t("D5")},
        {"<urceni1>", t("P19")},
        {"<urceni2>", t("P20")},
        {"<urceni3>", t("P41")},
        {"<regc>", c.destinationNumber},
        {"<lecivo>", t("P30")},
        {"<d2>", c.withdrawalDays != 0 ? QString::number(c.withdrawalDays) + QStringLiteral(" dní") : QString()},
        {"<apl>", cpDateField(t("P32"))},
        {"<misto>", t("P39")},
        {"<formdatum>", cpDateText(c.issued)},
        {"<formcas>", cpTimeText(c.issued)},
        {"<regcislo>", c.vetRegNo},
        {"<ucel1>", cpFirstPurpose(c.purposes, 0)},
        {"<ucel2>", cpFirstPurpose(c.purposes, 1)},
        {"<jinyucel>", t("P11")},
    };
    // Thirty slots are always produced, whatever the number of animals: with 3 animals, slots 4 to
    // 30 get empty values and vanish from the print. Animals after the thirtieth get no slot. The
    // closing bracket is part of the placeholder, so "<A1>" does not match inside "<A10>".
    for (int n = 1; n <= 30; ++n) {
        // Slots count from 1 and the list from 0, hence n - 1. The size check comes first because
        // at() must not be called beyond the end.
        const CertificateAnimal animal = n <= c.animals.size() ? c.animals.at(n - 1) : CertificateAnimal{};
        v.append({QStringLiteral("<A%1>").arg(n), animal.id});
        v.append({QStringLiteral("<C%1>").arg(n), animal.sex});
        v.append({QStringLiteral("<E%1>").arg(n), animal.note});
    }
    return v;
}

QString EscapeRtfCp1250(const QString& value) {
    QString out;
    for (QChar c : value) {
        // Works on UTF-16 units, one at a time. Units below 0x20 are dropped without a
        // replacement, so a line break between two words joins them.
        const char16_t u = c.unicode();
        // These three characters are RTF syntax. Left bare, a brace in a keeper's name would open
        // or close a group and a backslash would start a control word.
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u < 0x20) {
            // Control characters have no place in a value of one line.
        } else if (u < 0x80) {
            out += c;
        } else {
            const QByteArray byte = EncodeCp1250(QString(c));
            // A character the code page lacks comes out as "?".
            if (byte.size() != 1 || byte.at(0) == '?')
                out += QStringLiteral("\\u") + QString::number(qint16(u)) + QLatin1Char('?');
            else
                out += QStringLiteral("\\'") + QString::number(quint8(byte.at(0)), 16).rightJustified(2, u'0');
        }
    }
    return out;
}

// Runs load, fill, save and open in that order, and a failure in loading or saving ends it with
// false. Only the missing template is reported here.
bool PrintCertificateTemplate(Session& session, const Certificate& certificate, bool allPages) {
    const QString path = session.paths.templatesFolder() + CertificateTemplateName(allPages);
    auto document = DocumentTemplate::load(path, session.paths.templatesFolder(), QStringLiteral("rtf"));
    if (!document) {
        session.ui.message(Severity::Information,
                           QCoreApplication::translate("karmo::TfOsvedceni2", "Soubor šablony nenalezen!"));
        return false;
    }
    // Escaping happens at this point and not in CertificateTemplateValues, whose values are plain
    // text. Escaping them there as well would double the backslashes.
    for (const auto& [placeholder, value] : CertificateTemplateValues(certificate))
        document->replaceVerbatim(placeholder, EscapeRtfCp1250(value));
    if (!document->save(session, QStringLiteral("sestava.rtf")))
        return false;
    // The file name must stay the same as the one given to save above, or the opened document
    // would not be the one just filled.
    return ShellOpen(session, session.paths.tempFolder() + QStringLiteral("sestava.rtf"));
}

QImage CertificateEmblem() {
    // Drawn through the SVG image plugin, at a size sharp enough for print.
    QImageReader reader(QStringLiteral(":/karmo/certificate_emblem.svg"));
    // Must be set before read(), since the SVG is rasterised at this size. Across the 16 mm the
    // emblem takes on page 1, 200 pixels come to about 317 dots per inch. If the image cannot be
    // read, the result is a null QImage.
    reader.setScaledSize(QSize(200, 240));
    return reader.read();
}

// The certificate is held by value, so later edits to the caller's record do not reach the report.
// The paths are held by reference and must outlive it.
CertificateReport::CertificateReport(const Paths& paths, Certificate certificate)
    : paths_(paths), c_(std::move(certificate)) {}

// Places everything by hand with two running heights: y for the left column and py for the right
// one. They run separately through the upper part of the form and are joined before the animals,
// after which y serves both columns. Inserting a row therefore moves everything below it that
// follows the same height.
ReportBand CertificateReport::firstPage() const {
    const auto t = [this](const char* column) { return c_.text(QLatin1String(column)); };
    ReportBand b(ReportBandKind::Title, 0, QStringLiteral("page1"));
    const double w = 190;
    const double right = 100;  // the right column

    // Head.
    b.addPicture({0, 0, 16, 19}, CertificateEmblem()).name = QStringLiteral("emblem");
    b.addText({20, 0, 130, 5}, tr("VETERINÁRNÍ  OSVĚDČENÍ K PŘEMÍSTĚNÍ ZVÍŘETE (I.-IV.)"), kCpTitle);
    b.addText({20, 6, 130, 5}, tr("POTVRZENÍ O ZDRAVOTNÍM STAVU ZVÍŘETE"), kCpLabel);
    b.addText({20, 10, 130, 5}, tr("A NÁKAZOVÉ SITUACI V CHOVU (I., II. a IV.)"), kCpLabel);
    b.addText({152, 0, 12, 5}, tr("Číslo"), kCpLabel);
    b.addText({164, 0, 26, 5}, QString::number(c_.number) + u'/' + QString::number(c_.year), kCpValue).name =
        QStringLiteral("number");

    double y = 22;
    b.addText({0, y, w, 5}, tr("I. POTVRZENÍ O ZDRAVOTNÍM STAVU ZVÍŘETE/ZVÍŘAT"), kCpHeading);
    y += 6;
    b.addText({0, y, 18, 5}, tr("Platí do"), kCpLabel);
    AddBoxedValue(b, {20, y}, kCpBox, 5, BoxedDate(cpDateText(c_.validUntil)), kCpValue, QStringLiteral("validDate"));
    // The boxed time is cut into hours (entries 0 and 1) and minutes (entries 2 and 3) to make
    // room for a printed colon. Two boxes of 4.2 starting at 48 end at 56.4, just before the colon
    // at 56.6.
    AddBoxedValue(b, {48, y}, kCpBox, 5, BoxedTime(cpTimeText(c_.validUntil)).mid(0, 2), kCpValue,
                  QStringLiteral("validHour"));
    b.addText({56.6, y, 2, 5}, QStringLiteral(":"), kCpValue);
    AddBoxedValue(b, {58.6, y}, kCpBox, 5, BoxedTime(cpTimeText(c_.validUntil)).mid(2, 2), kCpValue,
                  QStringLiteral("validMinute"));

    // Keeper, left; purposes, right.
    y += 7;
    // Remembers where the keeper block starts, so that the purposes in the right column begin
    // level with it although y moves on first.
    const double keeperTop = y;
    b.addText({0, y, 18, 5}, tr("Chovatel"), kCpLabel);
    b.addText({20, y, right - 22, 5}, t("P1"), kCpValue).name = QStringLiteral("keeper1");
    y += kCpLine;
    b.addText({0, y, 18, 5}, tr("Adresa"), kCpLabel);
    b.addText({20, y, right - 22, 5}, t("P2"), kCpValue).name = QStringLiteral("keeper2");
    y += kCpLine;
    b.addText({0, y, 18, 5}, tr("/ sídlo"), kCpLabel);
    b.addText({20, y, right - 22, 5}, t("P3"), kCpValue).name = QStringLiteral("keeper3");
    y += kCpLine + 1;
    b.addText({0, y, 10, 5}, tr("PSČ:"), kCpLabel);
    // Five boxes of 4.2 from x = 10 end at 31, which leaves 2 mm before the next caption at 33.
    // Changing kCpBox shifts all such fits on both pages.
    AddBoxedValue(b, {10, y}, kCpBox, 5, BoxedCharacters(t("P7"), 5), kCpValue, QStringLiteral("keeperPostcode"));
    b.addText({33, y, 6, 5}, tr("IČ:"), kCpLabel);
    // Aligned right, so an identification number shorter than 8 characters fills the last boxes
    // and leaves the first ones free.
    AddBoxedValue(b, {39, y}, kCpBox, 5, BoxedCharacters(t("P6"), 8, BoxAlign::Right), kCpValue,
                  QStringLiteral("keeperId"));
    y += 6;
    b.addText({0, y, 10, 5}, tr("Tel.:"), kCpLabel);
    AddBoxedValue(b, {10, y}, kCpBox, 5, BoxedCharacters(t("P8"), 9), kCpValue, QStringLiteral("keeperPhone"));

    double py = keeperTop;
    b.addText({right, py, 90, 5}, tr("Účel vydání (přemístění)"), kCpHeading);
    py += kCpLine;
    // Draws all purposes, ticked or not, each with a box holding "x" or a space. The loop variable
    // is the mask bit, the index of the name and the suffix of the element's name at once, so the
    // order of the purposes is tied to the stored bits. Each purpose lengthens the right column by
    // 4.5.
    for (int bit = 0; bit < kCertificatePurposeCount; ++bit) {
        b.addText({right, py, 70, 5}, CertificatePurposeName(bit), kCpLabel);
        AddBoxedValue(b, {right + 72, py}, kCpBox, 4, {(c_.purposes & (1 << bit)) ? QStringLiteral("x") : QStringLiteral(" ")},
                      kCpValue, QStringLiteral("purpose%1").arg(bit));
        py += kCpLine;
    }
    b.addText({right, py, 18, 5}, tr("jiný účel:"), kCpLabel);
    b.addText({right + 18, py, 72, 5}, t("P11"), kCpValue).name = QStringLiteral("otherPurpose");
    py += kCpLine;
    b.addText({right, py, 40, 5}, tr("místo"), kCpLabel);
    b.addText({right, py + 4, 40, 5}, tr("pro nalepení kolku"), kCpLabel);

    // Origin, left.
    y += 8;
    b.addText({0, y, right - 2, 5}, tr("Adresa místa původu nebo odeslání přemísťovaných zvířat"), kCpHeading);
    y += kCpLine;
    b.addText({0, y, right - 2, 5}, t("P4"), kCpValue).name = QStringLiteral("origin1");
    y += kCpLine;
    b.addText({0, y, right - 2, 5}, t("P5"), kCpValue).name = QStringLiteral("origin2");
    y += kCpLine + 1;
    b.addText({0, y, 10, 5}, tr("PSČ:"), kCpLabel);
    AddBoxedValue(b, {10, y}, kCpBox, 5, BoxedCharacters(t("P16"), 5), kCpValue, QStringLiteral("originPostcode"));
    b.addText({33, y, 30, 5}, tr("Katastrální území:"), kCpLabel);
    AddBoxedValue(b, {63, y}, kCpBox, 5, BoxedCharacters(t("P15"), 6), kCpValue, QStringLiteral("cadastre"));
    y += 6;
    b.addText({0, y, 10, 5}, tr("Kraj:"), kCpLabel);
    b.addText({10, y, 80, 5}, t("P14"), kCpValue).name = QStringLiteral("region");
    y += kCpLine;
    b.addText({0, y, 40, 5}, tr("Reg. číslo hospodářství:"), kCpLabel);
    b.addText({40, y, 6, 5}, QStringLiteral("CZ"), kCpValue);
    AddBoxedValue(b, {47, y}, kCpBox, 5, BoxedCharacters(t("P10"), 8), kCpValue, QStringLiteral("holding"));

    // Recipient, right.
    py = std::max(py + 10, y - 22);
    b.addText({right, py, 18, 5}, tr("Příjemce"), kCpLabel);
    b.addText({right + 18, py, 72, 5}, t("D1"), kCpValue).name = QStringLiteral("recipient1");
    py += kCpLine;
    b.addText({right, py, 18, 5}, tr("Adresa"), kCpLabel);
    b.addText({right + 18, py, 72, 5}, t("D2"), kCpValue).name = QStringLiteral("recipient2");
    py += kCpLine;
    b.addText({right, py, 18, 5}, tr("/ sídlo"), kCpLabel);
    b.addText({right + 18, py, 72, 5}, t("D3"), kCpValue).name = QStringLiteral("recipient3");
    py += kCpLine + 1;
    b.addText({right, py, 10, 5}, tr("PSČ:"), kCpLabel);
    AddBoxedValue(b, {right + 10, py}, kCpBox, 5, BoxedCharacters(t("D4"), 5), kCpValue,
                  QStringLiteral("recipientPostcode"));
    b.addText({right + 33, py, 6, 5}, tr("IČ:"), kCpLabel);
    AddBoxedValue(b, {right + 39, py}, kCpBox, 5, BoxedCharacters(t("D5"), 8, BoxAlign::Right), kCpValue,
                  QStringLiteral("recipientId"));
    py += 6;
    b.addText({right, py, 10, 5}, tr("Tel.:"), kCpLabel);
    // The phone is split in two: the part before the boxes goes into a plain text 14 wide, and the
    // rest into the boxes that start where that text ends.
    const BoxedTelephone phone = BoxedPhone(t("D6"));
    b.addText({right + 10, py, 14, 5}, phone.before, kCpValue).name = QStringLiteral("recipientPhonePrefix");
    AddBoxedValue(b, {right + 24, py}, kCpBox, 5, phone.boxes, kCpValue, QStringLiteral("recipientPhone"));

    // Animals, left; destination, right.
    y = std::max(y, py) + 8;
    b.addText({0, y, 40, 5}, tr("Zvíře / zvířata"), kCpHeading);
    b.addText({right, y, 40, 5}, tr("Místo určení"), kCpHeading);
    y += kCpLine;
    b.addText({0, y, 12, 5}, tr("Druh:"), kCpLabel);
    b.addText({12, y, 50, 5}, t("P13"), kCpValue).name = QStringLiteral("species");
    b.addText({64, y, 12, 5}, tr("Počet:"), kCpLabel);
    b.addText({76, y, 20, 5}, QString::number(c_.count), kCpValue).name = QStringLiteral("count");
    b.addText({right, y, 25, 5}, tr("Jméno/název:"), kCpLabel);
    b.addText({right + 25, y, 65, 5}, t("P19"), kCpValue).name = QStringLiteral("destination1");
    y += kCpLine;
    b.addText({0, y, 40, 8}, tr("identifikační číslo zvířete"), kCpLabel);
    b.addText({42, y, 16, 5}, tr("pohlaví"), kCpLabel);
    // Captions on two lines use an offset of 3.5 instead of advancing y, so the right column's
    // rows keep their own step.
    b.addText({42, y + 3.5, 16, 5}, tr("(M/F)"), kCpLabel);
    b.addText({60, y, 38, 5}, tr("poznámka (např."), kCpLabel);
    b.addText({60, y + 3.5, 38, 5}, tr("březost, léčba, stáří)"), kCpLabel);
    b.addText({right, y, 25, 5}, tr("Adresa:"), kCpLabel);
    b.addText({right + 25, y, 65, 5}, t("P20"), kCpValue).name = QStringLiteral("destination2");
    y += kCpLine;
    b.addText({right + 25, y, 65, 5}, t("P41"), kCpValue).name = QStringLiteral("destination3");
    y += kCpLine;
    b.addText({0, y, 40, 5}, t("P17"), kCpValue).name = QStringLiteral("animalId");
    b.addText({42, y, 16, 5}, t("P34"), kCpValue).name = QStringLiteral("animalSex");
    // The smaller font lets a longer note fit into the 38 mm left of the right column.
    b.addText({60, y, 38, 5}, t("P18"), kCpSmallValue).name = QStringLiteral("animalNote");
    b.addText({right, y, 30, 5}, tr("Registrační číslo"), kCpLabel);
    b.addText({right + 30, y, 6, 5}, c_.destinationPrefix, kCpValue).name = QStringLiteral("destinationPrefix");
    AddBoxedValue(b, {right + 37, y}, kCpBox, 5, BoxedCharacters(c_.destinationNumber, 8), kCpValue,
                  QStringLiteral("destinationNumber"));

    // Health, left; drugs, right.
    y += 8;
    b.addText({0, y, 60, 5}, tr("Současný zdravotní stav"), kCpHeading);
    b.addText({right, y, 90, 5}, tr("Použité přípravky nebo látky, které mohou nepříznivě"), kCpLabel);
    y += kCpLine;
    b.addText({0, y, 40, 5}, tr("Bez klinických příznaků"), kCpLabel);
    b.addText({40, y, 30, 5}, cpAnswer(c_.noClinicalSignsNo), kCpValue).name = QStringLiteral("clinicalSigns");
    b.addText({right, y, 90, 5}, tr("ovlivnit živočišné produkty"), kCpLabel);
    y += kCpLine;
    b.addText({0, y, 10, 5}, tr("Dg.:"), kCpLabel);
    b.addText({10, y, 88, 5}, t("P24"), kCpValue).name = QStringLiteral("diagnosis1");
    b.addText({right, y, 14, 5}, tr("Název:"), kCpLabel);
    b.addText({right + 14, y, 76, 5}, t("P30"), kCpValue).name = QStringLiteral("drug");
    y += kCpLine;
    b.addText({10, y, 88, 5}, t("P25"), kCpValue).name = QStringLiteral("diagnosis2");
    b.addText({right, y, 40, 5}, tr("Datum poslední aplikace:"), kCpLabel);
    b.addText({right + 40, y, 30, 5}, cpDateField(t("P32")), kCpValue).name = QStringLiteral("lastApplication");
    y += kCpLine;
    // The word that does not apply is struck through.
    ReportFont acute = kCpLabel;
    // The two flags are opposites, so exactly one of the words is struck through. The fonts are
    // copies, which leaves the shared label font unchanged.
    acute.strikeOut = c_.chronic;
    ReportFont chronic = kCpLabel;
    chronic.strikeOut = !c_.chronic;
    b.addText({0, y, 12, 5}, tr("Akutní"), acute).name = QStringLiteral("acute");
    b.addText({12, y, 3, 5}, QStringLiteral("-"), kCpLabel);
    b.addText({15, y, 16, 5}, tr("chronické"), chronic).name = QStringLiteral("chronic");
    b.addText({31, y, 6, 5}, tr(", od"), kCpLabel);
    b.addText({37, y, 20, 5}, cpDateField(t("P26")), kCpValue).name = QStringLiteral("illnessFrom");
    b.addText({57, y, 5, 5}, tr("do"), kCpLabel);
    b.addText({62, y, 20, 5}, cpDateField(t("P27")), kCpValue).name = QStringLiteral("illnessUntil");
    b.addText({82, y, 9, 5}, tr(",dnů:"), kCpLabel);
    // Zero days print as blank, the same rule as in the template values.
    b.addText({91, y, 8, 5}, c_.illnessDays != 0 ? QString::number(c_.illnessDays) : QString(), kCpValue).name =
        QStringLiteral("illnessDays");
    b.addText({right, y, 28, 5}, tr("Ochranná lhůta:"), kCpLabel);
    // The answer is a single plain word here, unlike the crossed-out pair from cpAnswer. Again the
    // stored flag is the negative one.
    b.addText({right + 28, y, 20, 5}, c_.withdrawalNo ? QStringLiteral("ne") : QStringLiteral("ano"), kCpValue).name =
        QStringLiteral("withdrawal");

    // Part II.
    y += 8;
    b.addText({0, y, w, 5}, tr("II. NÁKAZOVÁ SITUACE V MÍSTĚ PŮVODU"), kCpHeading);
    y += kCpLine;
    b.addText({0, y, 100, 5}, tr("Je hlášen výskyt nákazy přenosný na výše uvedený druh"), kCpLabel);
    b.addText({100, y, 30, 5}, cpAnswer(c_.notifiableDiseaseNo), kCpValue).name = QStringLiteral("disease");
    y += kCpLine;
    b.addText({0, y, 22, 5}, tr("Druh nákazy:"), kCpLabel);
    b.addText({22, y, 76, 5}, t("P37"), kCpValue).name = QStringLiteral("disease1");
    y += kCpLine;
    b.addText({22, y, 76, 5}, t("P38"), kCpValue).name = QStringLiteral("disease2");

    // Issue, right, with the stamp above the signature.
    y += 6;
    b.addText({right, y, 5, 5}, tr("V"), kCpLabel);
    b.addText({right + 5, y, 45, 5}, t("P39"), kCpValue).name = QStringLiteral("issuedAt");
    y += 6;
    b.addText({right, y, 8, 5}, tr("Dne"), kCpLabel);
    AddBoxedValue(b, {right + 8, y}, kCpBox, 5, BoxedDate(cpDateText(c_.issued)), kCpValue, QStringLiteral("issuedDate"));
    b.addText({right + 35, y, 6, 5}, tr("čas"), kCpLabel);
    AddBoxedValue(b, {right + 41, y}, kCpBox, 5, BoxedTime(cpTimeText(c_.issued)), kCpValue, QStringLiteral("issuedTime"));
    y += 6;
    b.addText({right, y, 45, 5}, tr("Registrační číslo lékaře"), kCpLabel);
    AddBoxedValue(b, {right + 45, y}, kCpBox, 5, BoxedCharacters(c_.vetRegNo, 4), kCpValue, QStringLiteral("vetRegNo"));
    y += 8;
    // The area is 21 high and y advances by 22 afterwards whether or not a picture is drawn, so
    // the caption under it stays in place and there is room to stamp by hand.
    const QRectF stamp{right + 18, y, 53, 21};
    // Without the practice's stamp file the area stays empty.
    if (StampOnPrint)
        AddStampPicture(b, stamp, paths_);
    y += 22;
    b.addText({right, y, 90, 5}, tr("razítko a podpis soukromého veterinárního lékaře"), kCpLabel, Qt::AlignHCenter);
    b.addText({0, y, 60, 5}, tr("* nehodící se škrtněte"), kCpLabel);
    // The band is created with height 0 and gets its real height only now that the last row is
    // known. The 6 covers that row's 5 and a small margin, so rows added below must advance y
    // before this call.
    b.setHeight(y + 6);
    return b;
}

ReportBand CertificateReport::secondPage() const {
    const auto t = [this](const char* column) { return c_.text(QLatin1String(column)); };
    ReportBand b(ReportBandKind::Detail, 0, QStringLiteral("page2"));
    // Without this the list could continue on the first page right after the signature.
    b.setStartsNewPage(true);
    const double w = 190;
    double y = 0;
    b.addText({0, y, w, 5}, tr("SEZNAM ZVÍŘAT"), kCpHeading);
    y += 6;
    b.addText({0, y, 16, 5}, tr("Poř. číslo"), kCpLabel);
    b.addText({18, y, 60, 5}, tr("identifikační číslo zvířete"), kCpLabel);
    b.addText({80, y, 20, 5}, tr("pohlaví"), kCpLabel);
    b.addText({80, y + 3.5, 20, 5}, tr("(M/F)"), kCpLabel);
    b.addText({102, y, 80, 5}, tr("poznámka "), kCpLabel);
    b.addText({102, y + 3.5, 80, 5}, tr("(např. březost)"), kCpLabel);
    y += 9;
    // Always draws 20 numbered rows, and those without an animal stay empty between their lines.
    // At 4.5 each the list takes 90, so more rows would push down all the parts below and need a
    // check against the page height.
    for (int n = 1; n <= 20; ++n) {
        const CertificateAnimal a = n <= c_.animals.size() ? c_.animals.at(n - 1) : CertificateAnimal{};
        b.addText({0, y, 16, 5}, QString::number(n) + u'.', kCpLabel);
        b.addText({18, y, 60, 5}, a.id, kCpValue).name = QStringLiteral("A%1").arg(n);
        b.addText({80, y, 20, 5}, a.sex, kCpValue).name = QStringLiteral("C%1").arg(n);
        b.addText({102, y, 88, 5}, a.note, kCpValue).name = QStringLiteral("E%1").arg(n);
        b.addLine({0, y + kCpLine}, {w, y + kCpLine}, 0.1);
        y += kCpLine;
    }
    y += 3;
    b.addText({0, y, 30, 5}, tr("Počet příloh"), kCpLabel);
    b.addText({100, y, 45, 5}, tr("Registrační číslo lékaře"), kCpLabel);
    // Repeated values carry the suffix 2 in their element names, which keeps them apart from the
    // ones on page 1.
    AddBoxedValue(b, {145, y}, kCpBox, 5, BoxedCharacters(c_.vetRegNo, 4), kCpValue, QStringLiteral("vetRegNo2"));
    y += 6;
    b.addText({0, y, 5, 5}, tr("V"), kCpLabel);
    b.addText({5, y, 45, 5}, t("P39"), kCpValue).name = QStringLiteral("issuedAt2");
    b.addText({52, y, 8, 5}, tr("Dne"), kCpLabel);
    AddBoxedValue(b, {60, y}, kCpBox, 5, BoxedDate(cpDateText(c_.issued)), kCpValue, QStringLiteral("issuedDate2"));
    b.addText({88, y, 6, 5}, tr("čas"), kCpLabel);
    AddBoxedValue(b, {94, y}, kCpBox, 5, BoxedTime(cpTimeText(c_.issued)), kCpValue, QStringLiteral("issuedTime2"));
    // Leaves room for a stamp and signature. The stamp option has no effect on this page, as the
    // picture is added only in firstPage.
    y += 18;
    b.addText({100, y, 90, 5}, tr("razítko a podpis soukromého veterinárního lékaře"), kCpLabel, Qt::AlignHCenter);
    y += 8;
    // From here to the end of the band nothing is taken from the certificate. The captions and the
    // fixed "CZ" are printed with empty space around them.
    b.addText({0, y, w, 5}, tr("III. NÁKAZOVÁ SITUACE V KRAJI"), kCpHeading);
    y += 6;
    b.addText({0, y, 5, 5}, tr("V"), kCpLabel);
    b.addText({60, y, 8, 5}, tr("Dne"), kCpLabel);
    y += 14;
    b.addText({100, y, 90, 5}, tr("Razítko krajské veterinární správy /"), kCpLabel, Qt::AlignHCenter);
    b.addText({100, y + 4, 90, 5}, tr("Městské veterinární správy v Praze"), kCpLabel, Qt::AlignHCenter);
    b.addText({100, y + 8, 90, 5}, tr("a podpis úředního vet. lékaře"), kCpLabel, Qt::AlignHCenter);
    y += 14;
    b.addText({0, y, w, 5}, tr("IV. PROHLÁŠENÍ CHOVATELE"), kCpHeading);
    y += 5;
    // One sentence broken by hand into four lines, each translated separately, so a translation
    // has to keep four parts that fit a width of 120.
    for (const QString& line : {tr("není mi známo podání látek nebo přípravků, jejichž"),
                                tr("působením by mohly být ovlivněny živočišné"),
                                tr("produkty (např. s thyreostatickými, estrogenními,"),
                                tr("androgenními a gestagenními účinky)")}) {
        b.addText({0, y, 120, 5}, line, kCpLabel);
        y += 4;
    }
    b.addText({0, y + 2, 10, 5}, tr("Dne"), kCpLabel);
    b.addText({100, y + 2, 90, 5}, tr("Podpis chovatele"), kCpLabel, Qt::AlignHCenter);
    y += 10;
    b.addText({0, y, w, 5}, tr("Přeprava"), kCpHeading);
    y += 5;
    b.addText({0, y, 100, 5}, tr("Název nebo obchodní firma dopravce"), kCpLabel);
    y += 5;
    b.addText({0, y, 40, 5}, tr("Registrační č. dopravce:"), kCpLabel);
    b.addText({40, y, 8, 5}, QStringLiteral("CZ"), kCpLabel);
    b.addText({100, y, 30, 5}, tr("Druh přepravy:"), kCpLabel);
    y += 5;
    b.addText({0, y, 50, 5}, tr("Registrační značka vozidla:"), kCpLabel);
    y += 5;
    b.addText({0, y, 40, 5}, tr("Datum a hodina odjezdu"), kCpLabel);
    b.addText({40, y, 8, 5}, tr("Dne"), kCpLabel);
    b.addText({70, y, 8, 5}, tr("čas"), kCpLabel);
    b.addText({100, y, 90, 5}, tr("Podpis (chovatel / dopravce*)"), kCpLabel, Qt::AlignHCenter);
    y += 6;
    b.addText({0, y, 60, 5}, tr("* nehodící se škrtněte"), kCpLabel);
    // The steps above add up to y = 231, which gives a band 237 high. As no step depends on the
    // data, the height is the same for every certificate.
    b.setHeight(y + 6);
    return b;
}

ReportDocument CertificateReport::build(const ReportProgress& progress) {
    // The callback may be empty, and calling an empty one would fail, hence the test.
    if (progress)
        progress(1);
    // Texts and lines on both pages reach x = 190, so the margins must leave at least that width.
    Report report(ReportPageSetup{.margins = {10, 8, 10, 8}});
    report.addTitle(firstPage());
    // AllPages is read here, and StampOnPrint inside firstPage, so both have to be set before
    // build is called. Nothing is cached: the bands are created anew on each call.
    if (AllPages)
        report.addBand(secondPage());
    return report.layout();
}

}  // namespace karmo
