/*
 * Lays out one printed confirmation in three kinds, where a single letter selects title, body file
 * and signer together. build() reads the current user, patient, owner and visit date from the
 * session when it runs, so these must be set first, as must the report's own public fields. It
 * stacks a heading band placed by a running offset, an optional record band and a closing band.
 * VisitRecordLines reads the lines that a caller puts into Zaznam; build() itself does not query
 * the visit.
 */
#include "clinical/consent_report.h"

#include <QDir>
#include <QRegularExpression>

#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/db/database.h"
#include "core/output/document_template.h"
#include "core/report/stamp.h"

namespace karmo {

namespace {

// Looks the text up in the report class's translation context, so free functions and the tables
// marked with QT_TRANSLATE_NOOP share one context with the class's own tr().
QString crTr(const char* text) {
    return QCoreApplication::translate("karmo::TfrepRevers", text);
}

// What each kind prints: its title, its body file and who signs.
struct CrKind {
    const char* title;
    const char* file;
    const char* signature;
};

// Tests only for "E" and "U"; any other letter, the empty one included, gets the owner's
// statement. The pointers refer to string literals, so the returned copy stays valid.
CrKind crKind(const QString& kind) {
    if (kind == QLatin1String("E"))
        return {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "Potvrzení o provedené eutanasii"),
                "TextNaUtratu.txt", QT_TRANSLATE_NOOP("karmo::TfrepRevers", "razítko a podpis lékaře")};
    if (kind == QLatin1String("U"))
        return {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "Potvrzení o úhynu"), "TextNaUhyn.txt",
                QT_TRANSLATE_NOOP("karmo::TfrepRevers", "razítko a podpis lékaře")};
    return {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "REVERS"), "TextNaRevers.txt",
            QT_TRANSLATE_NOOP("karmo::TfrepRevers", "podpis majitele zvířete")};
}

}  // namespace

// The list has four entries even when fields are empty, so build() can give each line a fixed
// position and the names owner1 to owner4.
QStringList StatementOwnerLines(const tmajitel& o) {
    QString name =
        o.Title.isEmpty() ? o.FirstName + u' ' + o.Surname : o.Title + u' ' + o.FirstName + u' ' + o.Surname;
    // With neither title nor first name the joined text is a blank followed by the surname; lead
    // becomes 1 and mid(1) drops that blank.
    qsizetype lead = 0;
    while (lead < name.size() && name.at(lead) == u' ')
        ++lead;
    QString ids = o.CompanyId.isEmpty() ? QString() : crTr("IČ: ") + o.CompanyId;
    if (!o.VatId.isEmpty())
        ids += crTr("   DIČ: ") + o.VatId;
    return {name.mid(lead), o.Street + u' ' + o.HouseNo,
            o.PostCode.isEmpty() ? o.Town : o.PostCode + QStringLiteral("  ") + o.Town, ids};
}

// A template that loads is returned as it stands, without the visit date put in. The date matters
// only for the built-in wording of "E" and "U".
QString ConsentBodyText(const Session& session, const QString& kind, const QString& visitDate) {
    const QString folder = session.paths.templatesFolder();
    const auto file = DocumentTemplate::load(QDir(folder).filePath(QLatin1String(crKind(kind).file)), folder,
                                             QStringLiteral("txt"));
    if (file)
        return file->text();
    const QString breaks = QStringLiteral("\r\n\r\n\r\n\r\n\r\n");
    // A date of blanks only counts as missing and becomes a line to fill in by hand; any other
    // date is printed as passed, untrimmed.
    const QString date = visitDate.trimmed().isEmpty() ? QStringLiteral("__________") : visitDate;
    if (kind == QLatin1String("E"))
        return crTr("Potvrzuji, že jsem dne ") + date +
               crTr(" provedl(a) eutanasii u výše uvedeného zvířete.") + breaks;
    if (kind == QLatin1String("U"))
        return crTr("Potvrzuji, že dne ") + date + crTr(" došlo k úhynu výše uvedeného zvířete.") + breaks;
    // The owner's statement has no built-in wording: the printed body then tells the user which
    // file to save the text in.
    return crTr("vlastni text reversu uložte do souboru ..sablony\\TextNaRevers.txt");
}

// The query result has two levels: an empty outer optional means the statement failed, an empty
// inner one that no visit has this id. The first gives nullopt, the second an empty list, so a
// caller can stop on the first and go on with the second.
std::optional<QStringList> VisitRecordLines(Session& session, int visitId) {
    const auto row =
        session.db.selectFirst(Sql("SELECT zaznam FROM navsteva WHERE id = :id").bind("id", visitId));
    if (!row)
        return std::nullopt;
    if (!*row)
        return QStringList();
    // The two-character line end must come first in the pattern: "a\r\nb" then splits into two
    // lines, while matching \r alone first would put an empty line between them.
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    return (**row).value("zaznam").toString().split(lineEnd);
}

ConsentReport::ConsentReport(Session& session) : session_(session) {}

// Rectangles are x, y, width and height, measured from the top left of their own band. Each call
// starts a new Report, so nothing is carried over from an earlier build.
ReportDocument ConsentReport::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    const ReportFont text{.size = 10};
    const ReportFont bold{.size = 10, .bold = true};
    const ReportFont italic{.size = 10, .italic = true};
    const tuser& u = session_.CurrentUser;
    const tpacient& p = session_.CurrentPatient;
    const CrKind kind = crKind(ConsentKind);

    ReportBand heading(ReportBandKind::Title, 0, QStringLiteral("heading"));
    heading.addText({0, 0, 90, 5}, tr("Veterinární pracoviště"), italic);
    heading.addText({0, 5, 90, 5}, u.PracticeName, bold).name = QStringLiteral("practice");
    heading.addText({0, 10, 90, 5}, u.PracticeStreet, text);
    heading.addText({0, 15, 90, 5}, u.PracticeStreet2, text);
    heading.addText({0, 20, 90, 5}, u.PracticeTown, text);
    heading.addText({0, 25, 90, 5}, tr("IČ:") + u' ' + u.PracticeCompanyId, text);
    heading.addText({0, 30, 90, 5}, tr("Tel:") + u' ' + u.PracticePhone, text);
    heading.addText({105, 0, 85, 5}, tr("Majitel zvířete:"), italic);
    const QStringList owner = StatementOwnerLines(session_.CurrentOwner);
    // The lines start at 5, 10, 15 and 20, under the caption at 0; the first one, the name, is
    // bold.
    for (int n = 0; n < owner.size(); ++n)
        heading.addText({105, 5.0 + 5 * n, width - 105, 5}, owner[n], n == 0 ? bold : text).name =
            QStringLiteral("owner%1").arg(n + 1);

    // The animal: three columns of label and value; a herd names its farm and stable only.
    double y = 40;
    heading.addText({0, y, 40, 5}, tr("pacient:"), italic);
    y += 5;
    // The species value "chov" marks a herd. Its record holds the farm in Breed and the stable in
    // Name, hence the different labels for the same fields below.
    const bool herd = p.Species == QLatin1String("chov");
    struct Pair {
        const char* label;
        QString value;
        int column;
        int row;
    };
    QList<Pair> pairs;
    if (herd) {
        pairs = {{QT_TRANSLATE_NOOP("karmo::TfrepRevers", "druh:"), p.Species, 0, 0},
                 {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "farma:"), p.Breed, 0, 1},
                 {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "stáj:"), p.Name, 0, 2}};
    } else {
        pairs = {{QT_TRANSLATE_NOOP("karmo::TfrepRevers", "druh:"), p.Species, 0, 0},
                 {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "pohlaví:"), p.Sex, 1, 0},
                 {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "tet.číslo:"), p.Tattoo, 2, 0},
                 {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "plemeno:"), p.Breed, 0, 1},
                 {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "barva:"), p.Colour, 1, 1},
                 {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "RFID:"), p.Rfid, 2, 1},
                 {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "jméno:"), p.Name, 0, 2},
                 {QT_TRANSLATE_NOOP("karmo::TfrepRevers", "dat. narození:"), p.BirthDate, 1, 2}};
    }
    // The rows start at y = 45. The RFID pair (column 2, row 1) has its label at x = 126, y = 50
    // and its value at x = 150, ending at 188, just short of the next column step at 189.
    for (const Pair& pair : pairs) {
        const double x = 63.0 * pair.column;
        const double top = y + 5 * pair.row;
        heading.addText({x, top, 24, 5}, crTr(pair.label), text);
        heading.addText({x + 24, top, 38, 5}, pair.value, bold);
    }
    // Three rows of 5 end at 60, so the title stands at 65 and the body at 74. A fourth row would
    // still fit above the title, a fifth would run into it.
    y += 20;
    heading.addText({0, y, width, 6}, crTr(kind.title), {.size = 11, .bold = true}, Qt::AlignHCenter).name =
        QStringLiteral("title");
    y += 9;
    heading
        .addStretchText({0, y, width, 5}, ConsentBodyText(session_, ConsentKind, session_.CurrentVisitDate),
                        {.size = 11})
        .name = QStringLiteral("body");
    // The height can be set only once y is final: 74 + 6 = 80 holds the body's initial height of 5
    // and 1 to spare.
    heading.setHeight(y + 6);
    report.addTitle(heading);

    if (PrintVisitRecord) {
        ReportBand record(ReportBandKind::Detail, 11, QStringLiteral("record"));
        record.addText({0, 1, width, 5}, tr("Lékařský nález:"), bold);
        record.addStretchText({0, 6, width, 5}, Zaznam.join(QStringLiteral("\r\n")), text).name =
            QStringLiteral("zaznam");
        report.addBand(record);
    }

    ReportBand closing(ReportBandKind::Summary, 40, QStringLiteral("closing"));
    // The signature line lies 30 down the band to leave room for the stamp, which takes 8 to 29.
    // The signer's caption starts at 31, within the band's height of 40.
    const double line = 30;
    closing
        .addText(
            {0, line - 5, 70, 5},
            tr("Datum vystavení:") + u' ' + session_.clock.today().toString(QStringLiteral("dd.MM.yyyy")),
            text)
        .name = QStringLiteral("issued");
    // The stamp belongs to the vet's confirmations, never to the owner's statement.
    if (StampOnPrint && ConsentKind != QLatin1String("R"))
        AddStampPicture(closing, {width - 60, line - 22, 53, 21}, session_.paths);
    closing.addLine({width - 60, line}, {width - 7, line});
    closing.addText({width - 60, line + 1, 53, 4}, crTr(kind.signature), {.size = 7}, Qt::AlignHCenter).name =
        QStringLiteral("signature");
    report.addBand(closing);
    // The callback may be empty. It is called once, when the bands are complete but not yet laid
    // out.
    if (progress)
        progress(1);
    return report.layout();
}

}  // namespace karmo
