/*
 * Lays out three printed documents as report bands: the medical report, the free-text request and
 * the microbiology form. The first two share one letter layout: each build fills a letterhead with
 * what differs and passes it on with texts taken from a stored row or from the open form. The
 * microbiology form is drawn by itself on one tall band with a running vertical position. Owner,
 * patient, case and user come from the session at build time, not from the record, so the session
 * must already stand on the case the record belongs to.
 */
#include "lab/text_prints_report.h"

#include "casecard/api.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/report/stamp.h"
#include "lab/laboratories.h"
#include "lab/options.h"
#include "lab/print_lines.h"
#include "lab/requests.h"
#include "lab/text_records.h"

namespace karmo {

namespace {

// Free functions have no tr() of a class, so the texts common to both letters are looked up under
// one fixed context; their translations must be filed under the same name.
QString printText(const char* text) {
    return QCoreApplication::translate("karmo::TextPrints", text);
}

// Drops blanks at the front only: "  Lab A " becomes "Lab A ", and a text of nothing but blanks
// becomes empty.
QString withoutLeadingBlanks(const QString& text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks].isSpace())
        ++blanks;
    return text.mid(blanks);
}

// 9 March 2024 gives "Datum: 09.03.2024"; an invalid date leaves just the label, because Qt
// formats it as an empty string.
QString datedText(const QDate& date) {
    return printText("Datum: ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}

// What differs between the letterhead of the report and of the request.
struct LetterHead {
    QStringList address;       // user1 .. user4
    bool practiceIds = false;  // "IČ:", "DIČ:", "Tel:", "Fax:" of the practice under the address
    QString numberLabel;       // before the number at the top right; empty: none
    QString number;            // Lcislo
    QString heading;           // Lnadpis
    // Selects the variant of the owner and address lines; letter() hands it on to PrintLineTexts
    // unchanged.
    PrintLines lines = PrintLines::Report;
};

// Builds a title band with the letterhead and the parties, a detail band with the text and a
// summary band with the date and the stamp frame. Title rows sit at fixed offsets, so a moved row
// must still clear its neighbours: the address ends at 20, the ids fill 21 to 31, the heading
// starts at 36 and the purpose ends at 72 of the band's 74.
ReportDocument letter(Session& s, const LetterHead& head, const QString& date, const QString& purpose,
                      const QString& text, bool stamp) {
    Report report;
    const double w = report.contentWidth();
    const ReportFont normal{};
    const ReportFont bold{.bold = true};

    ReportBand title(ReportBandKind::Title, 74, QStringLiteral("Title"));
    // value(i) gives an empty string past the end of the list, so a letter without an address
    // still gets its elements user1 to user4, at heights 0, 5, 10 and 15.
    for (int i = 0; i < 4; ++i)
        title.addText({0, i * 5.0, 110, 5}, head.address.value(i), i == 0 ? bold : normal).name =
            QStringLiteral("user%1").arg(i + 1);
    // When these two rows are left out, the space from 21 to 31 stays blank; nothing below moves
    // up.
    if (head.practiceIds) {
        const tuser& u = s.CurrentUser;
        title.addText({0, 21, 10, 5}, printText("IČ:"));
        title.addText({10, 21, 40, 5}, u.PracticeCompanyId).name = QStringLiteral("Lico");
        title.addText({55, 21, 12, 5}, printText("DIČ:"));
        title.addText({67, 21, 45, 5}, u.PracticeVatId).name = QStringLiteral("Ldic");
        title.addText({0, 26, 10, 5}, printText("Tel:"));
        title.addText({10, 26, 40, 5}, u.PracticePhone).name = QStringLiteral("Ltel");
        title.addText({55, 26, 12, 5}, printText("Fax:"));
        title.addText({67, 26, 45, 5}, u.PracticeFax).name = QStringLiteral("Lfax");
    }
    if (!head.numberLabel.isEmpty())
        title.addText({w - 60, 0, 20, 5}, head.numberLabel);
    // Added even for an empty number, so Lcislo exists in both letters. It starts at w - 40,
    // exactly where the 20 wide label before it ends.
    title.addText({w - 40, 0, 40, 5}, head.number, bold, Qt::AlignRight).name = QStringLiteral("Lcislo");
    title.addText({0, 36, w, 8}, head.heading, {.size = 14, .bold = true}, Qt::AlignHCenter).name =
        QStringLiteral("Lnadpis");
    title.addText({0, 48, 20, 5}, printText("majitel:"));
    title.addText({20, 48, w - 20, 5}, PrintLineTexts::owner(s.CurrentOwner, head.lines)).name =
        QStringLiteral("Lmajitel");
    title.addText({0, 53, 20, 5}, printText("adresa:"));
    title.addText({20, 53, w - 20, 5}, PrintLineTexts::address(s.CurrentOwner, head.lines)).name =
        QStringLiteral("Ladresa");
    title.addText({0, 59, w, 5}, PrintLineTexts::patient(s.CurrentPatient)).name = QStringLiteral("pacient");
    title.addText({0, 66, w, 6}, purpose, {.size = 11, .bold = true}).name = QStringLiteral("Lucel");
    report.addTitle(std::move(title));

    ReportBand detail(ReportBandKind::Detail, 6, QStringLiteral("Detail"));
    // The height of 5 is only the starting size: this element stretches with the text, unlike the
    // fixed ones in the title.
    detail.addStretchText({0, 0, w, 5}, text, {.family = QStringLiteral("Arial"), .size = 10}).name =
        QStringLiteral("mText");
    report.addBand(std::move(detail));

    // The date, then the frame with the stamp and the signature after the text's end.
    ReportBand summary(ReportBandKind::Summary, 42, QStringLiteral("Summary"));
    summary.addText({0, 6, 70, 5}, date).name = QStringLiteral("Ldatum");
    // The frame spans heights 2 to 38. The picture inside ends at 31.5 and the caption takes 32.5
    // to 37.5, so a taller picture would run into the caption.
    summary.addBox({w - 72, 2, 72, 36});
    if (stamp)
        AddStampPicture(summary, {w - 70, 4, 68, 27.5}, s.paths);
    summary.addText({w - 72, 32.5, 72, 5}, printText("razítko a podpis"), normal, Qt::AlignHCenter);
    report.addBand(std::move(summary));
    return report.layout();
}

}  // namespace

// The outer optional is empty when the read failed, the inner one when no row has this id. The
// message belongs to the second case alone, as a failed read has already been reported.
std::optional<ReportPrintValues> StoredReportPrint(Session& session, int id, bool stamp) {
    const auto report = ReadReport(session, id);
    if (!report)
        return std::nullopt;
    if (!report->has_value()) {
        session.ui.message(Severity::Error, RecordGoneText());
        return std::nullopt;
    }
    const ReportValues& r = **report;
    return ReportPrintValues{datedText(r.date), r.purpose, r.text, stamp};
}

MedicalReportPrint::MedicalReportPrint(Session& session, ReportPrintValues values)
    : session_(session), values_(std::move(values)) {}

// Fills the letterhead from the current user's practice and leaves numberLabel unset, so the case
// identifier stands at the top right without a label.
ReportDocument MedicalReportPrint::build(const ReportProgress& progress) {
    if (progress)
        progress(1);
    const tuser& u = session_.CurrentUser;
    LetterHead head;
    head.address = {u.PracticeName, u.PracticeStreet, u.PracticeStreet2, u.PracticeTown};
    head.practiceIds = true;
    // An empty string keeps the place of the number blank when documents are not to carry the
    // identifier.
    head.number = IdentNaDokladu(session_) ? session_.CurrentCase.Ident : QString();
    head.heading = tr("LÉKAŘSKÁ ZPRÁVA");
    head.lines = PrintLines::Report;
    return letter(session_, head, values_.date, values_.purpose, values_.text, values_.stamp);
}

// Carries the laboratory only as an id; build() reads its name and address later, so the print
// shows them as they are at that moment. The number is turned into text because the form also
// passes it as the text of its field.
std::optional<RequestPrintValues> StoredRequestPrint(Session& session, int id, bool stamp) {
    const auto request = ReadTextRequest(session, id);
    if (!request)
        return std::nullopt;
    if (!request->has_value()) {
        session.ui.message(Severity::Error, RecordGoneText());
        return std::nullopt;
    }
    const TextRequestValues& r = **request;
    return RequestPrintValues{r.labId, QString::number(r.number), datedText(r.date), r.purpose, r.text,
                              stamp};
}

TextRequestPrint::TextRequestPrint(Session& session, RequestPrintValues values)
    : session_(session), values_(std::move(values)) {}

// Leaves practiceIds false, so no company ids or phone numbers appear under the laboratory's
// address. A laboratory problem never stops the print: the rest of the letter is laid out either
// way.
ReportDocument TextRequestPrint::build(const ReportProgress& progress) {
    if (progress)
        progress(1);
    LetterHead head;
    // A laboratory that cannot be read leaves the address empty (the failure was reported).
    if (const auto lab = ReadLaboratory(session_, values_.labId)) {
        if (lab->has_value()) {
            const Laboratory& l = **lab;
            head.address = {withoutLeadingBlanks(l.name), l.address1, l.address2, l.address3};
        } else {
            // The notice takes the first address line, which letter() prints in bold where the
            // name would be.
            head.address = {tr("Laboratoř nenalezena."), {}, {}, {}};
        }
    }
    head.numberLabel = tr("číslo:");
    head.number = values_.number;
    head.heading = tr("ŽÁDANKA");
    head.lines = PrintLines::Request;
    return letter(session_, head, values_.date, values_.purpose, values_.text, values_.stamp);
}

MicrobiologyRequestPrint::MicrobiologyRequestPrint(Session& session) : session_(session) {}

// Places each row at y and then moves y down by that row's height, so changing one step shifts
// everything after it. Rows without a value are printed as labels with room for handwriting.
ReportDocument MicrobiologyRequestPrint::build(const ReportProgress& progress) {
    if (progress)
        progress(1);
    Session& s = session_;
    QString doctor = s.CurrentUser.UserName;
    QString phone;
    QString workplace;
    // This lookup only refines the heading data. If it fails or finds no user, the form is still
    // printed with the session's user name as the vet and with phone and workplace blank.
    const auto user = s.db.selectFirst(
        Sql("SELECT jmeno, tel, pracoviste FROM users WHERE id = :id").bind("id", s.CurrentUser.UserId));
    if (user && user->has_value()) {
        doctor = (*user)->value("jmeno").toString();
        phone = (*user)->value("tel").toString();
        workplace = (*user)->value("pracoviste").toString();
    }

    Report report;
    const double w = report.contentWidth();
    const ReportFont small{.size = 9};
    const ReportFont bold{.bold = true};
    const ReportFont heading{.size = 14, .bold = true};
    // One title band holds the whole form. With the steps below the last row starts at 235 and
    // ends at 240, so 30 of the 270 remain for added rows.
    ReportBand form(ReportBandKind::Title, 270, QStringLiteral("Title"));
    form.addText({0, 0, w - 50, 8}, tr("Žádanka o mikrobiologické vyšetření"), heading);
    form.addText({w - 50, 0, 50, 6}, s.CurrentCase.Ident, bold, Qt::AlignRight).name =
        QStringLiteral("Lpripad");
    form.addText({0, 10, 120, 5}, MikrobiolLaborator(s), small).name = QStringLiteral("laborator");
    form.addText({0, 15, 120, 5}, tr("Sdělování výsledků: od 10:00 do 12:00, od 13:00 do 15:00 h"), small);
    form.addText({0, 20, 120, 5}, tr("Příjem vzorků místnost č. 314: od 9:00 do 15:00 h"), small);
    // The texts in this box start 2 inside its left edge and, being w - 129 wide from 127, end 2
    // before its right edge.
    form.addBox({125, 9, w - 125, 17});
    form.addText({127, 10, w - 129, 5}, tr("Laboratorní protokol číslo"), small);
    form.addText({127, 18, w - 129, 5}, tr("Datum příjmu"), small);

    double y = 30;
    // Captures y by reference, so each call also advances the running position: the first four
    // calls take it from 30 to 54. An empty value leaves the space after the label blank, and an
    // empty name leaves the element unnamed.
    const auto labelled = [&](const QString& label, double labelWidth, const QString& value,
                              const QString& name) {
        form.addText({0, y, labelWidth, 5}, label);
        ReportElement& e = form.addText({labelWidth, y, w - labelWidth, 5}, value, bold);
        if (!name.isEmpty())
            e.name = name;
        y += 6;
    };
    labelled(tr("Veterinární lékař:"), 40, doctor, QStringLiteral("doktor"));
    labelled(tr("telefon:       e-mail/mobil:"), 55, phone, QStringLiteral("telefon"));
    labelled(tr("Pracoviště:"), 40, workplace, QStringLiteral("pracoviste"));
    labelled(tr("Č. klinického protokolu"), 55, QString(), QString());
    // Owner and address share one label and stand only 5 apart, which is why these rows do not go
    // through labelled().
    form.addText({0, y, 40, 5}, tr("Majitel: Plátce:"));
    form.addText({40, y, w - 40, 5}, PrintLineTexts::owner(s.CurrentOwner, PrintLines::Microbiology), bold)
        .name = QStringLiteral("majitel1");
    y += 5;
    form.addText({40, y, w - 40, 5}, PrintLineTexts::address(s.CurrentOwner, PrintLines::Microbiology), bold)
        .name = QStringLiteral("majitel2");
    y += 6;
    labelled(tr("Druh a stáří zvířete:"), 45, PrintLineTexts::animal(s.CurrentPatient),
             QStringLiteral("zvire"));
    labelled(tr("Druh vzorku:"), 45, QString(), QString());
    labelled(tr("Datum odběru:"), 45, QString(), QString());
    form.addText({0, y, w, 5},
                 tr("Anamnéza") + QLatin1Char(' ') + tr("(suspektní diagnoza, dosavadní terapie):"));
    // The label is 5 high, so 13 remain below it for the handwritten history.
    y += 18;
    form.addText({0, y, 60, 5}, tr("Požadovaná vyšetření:"), bold);
    const QString choices[] = {tr("Urgentní"), tr("Základní vyšetření"), tr("Citlivost")};
    // Three columns, 42 apart and 40 wide, start at 62, 104 and 146; each has its "ano - ne" 5
    // below the name.
    for (int i = 0; i < 3; ++i) {
        form.addText({62 + i * 42.0, y, 40, 5}, choices[i], small, Qt::AlignHCenter);
        form.addText({62 + i * 42.0, y + 5, 40, 5}, tr("ano - ne"), small, Qt::AlignHCenter);
    }
    y += 12;
    form.addText({0, y, w - 40, 5}, tr("Speciální vyšetření (zatrhněte): anaerobní, salmonely,"));
    form.addText({w - 40, y, 40, 5}, tr("jiná"));
    y += 6;
    // y is 119 here: the thin rule falls at 123 and, after the next step, the thick one that
    // closes the upper half at 129.
    form.addLine({0, y + 4}, {w, y + 4}, 0.1);
    y += 10;
    form.addLine({0, y}, {w, y}, 0.5);
    y += 3;

    // The lower half is the laboratory's.
    form.addText({0, y, w, 6}, tr("BAKTERIOLOGICKÉ VYŠETŘENÍ"), bold);
    y += 7;
    // Five lines at a step of 9 take y from 139 to 184, leaving 4 free under each for a short
    // entry.
    for (const QString& line :
         {tr("Mikroskopie:"), tr("Výsledek přímé kultivace za 24 hodin:"), tr("za 48 hodin:"),
          tr("Selektivní pomnožení a izolace:"), tr("Identifikace:")}) {
        form.addText({0, y, w, 5}, line);
        y += 9;
    }
    form.addText({0, y, w, 6}, tr("ZPRÁVA PRO OŠETŘUJÍCÍHO LÉKAŘE"), bold);
    y += 7;
    // A step of 10 takes y from 191 to 221, where the closing rows begin.
    for (const QString& line : {tr("Závěr:"), tr("Získaná rezistence k:"),
                                tr("Na základě zjištěné citlivosti k terapii doporučujeme:")}) {
        form.addText({0, y, w, 5}, line);
        y += 10;
    }
    form.addText({0, y, 90, 5}, tr("Celkové materiálové náklady:"));
    form.addText({100, y, 90, 5}, tr("Účtoval:"));
    y += 7;
    form.addText({0, y, 90, 5}, tr("Telefonicky vyřízeno:"));
    y += 7;
    form.addText({0, y, 90, 5}, tr("V ....................... dne ................"));
    form.addText({100, y, 90, 5}, tr("Uzavřel:"));
    report.addTitle(std::move(form));
    return report.layout();
}

}  // namespace karmo
