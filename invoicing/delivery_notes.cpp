/*
 * Turns a set of delivery notes into a laid-out report. document() asks the reader for the set,
 * then gives each note a head band, one band per line and a foot band, and leaves the date format,
 * columns and totals to the virtual methods of the two layouts. width_ has to be set before those
 * methods run, because they size their last column from it. The visit and number of each note are
 * kept in printed_, which a caller can pass on for storing. The functions before the class build
 * the heading texts from the session's records.
 */
#include "invoicing/delivery_notes.h"

#include "core/base/session.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// "%9.2f" with the decimal comma.
QString dnAmount(double x) {
    // Pads on the left to nine characters: 12.5 becomes four spaces and "12,50". A longer amount
    // is not cut.
    return QStringLiteral("%1").arg(FormatTwoDecimals(x).trimmed(), 9);
}

// The money columns: two decimals.
QString dnMoney(double x) {
    return FormatTwoDecimals(x).trimmed();
}

// A count or rate in the general number format: no trailing zeros, decimal comma.
QString dnNumber(double x) {
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 prints as "0,3",
    // and 2.0 as "2".
    return QString::number(x, 'g', 15).replace(u'.', u',');
}

// Removes leading white space only; it drops the space left before the surname when the first name
// is empty.
QString dnTrimLeft(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isSpace())
        ++n;
    return text.mid(n);
}

const ReportFont kNormal{.size = 9};
const ReportFont kBold{.size = 9, .bold = true};
const ReportFont kSmall{.size = 7};

}  // namespace

// Returns six entries in either case, because document() places them by index at fixed heights:
// without Note2 an empty entry stands before the ids instead.
QStringList DeliveryNoteCustomerLines(const tmajitel& o) {
    QString name = o.Note1;
    // Note1 replaces the whole name, title included; the parts of the name are joined only when it
    // is empty.
    if (name.isEmpty())
        name = o.Title.isEmpty() ? dnTrimLeft(o.FirstName + u' ' + o.Surname)
                                 : o.Title + u' ' + o.FirstName + u' ' + o.Surname;
    const QString street = o.Street + u' ' + o.HouseNo;
    const QString town = o.PostCode.isEmpty() ? o.Town : o.PostCode + QStringLiteral("  ") + o.Town;
    QString ids;
    if (!o.CompanyId.isEmpty())
        ids = DeliveryNoteReport::tr("IČ: ") + o.CompanyId;
    if (!o.VatId.isEmpty())
        ids += DeliveryNoteReport::tr("   DIČ: ") + o.VatId;
    const QString phones = PayerPhoneLine(o.Phones);
    if (!o.Note2.isEmpty())
        return {name, o.Note2, street, town, ids, phones};
    return {name, street, town, QString(), ids, phones};
}

// A herd returns early, so its sex, RFID and case identifier do not appear. For it Breed holds the
// farm and Name the stable.
QString DeliveryNotePatientLine(const tpacient& p, const QString& caseIdent) {
    if (p.Species == QStringLiteral("chov"))
        return DeliveryNoteReport::tr("Farma: ") + p.Breed + DeliveryNoteReport::tr("  Stáj: ") + p.Name;
    QString line = DeliveryNoteReport::tr("Pacient: ") + p.Species;
    // Empty parts are skipped together with their comma: species "pes" without a breed, named
    // "Rex", gives "Pacient: pes, Rex".
    for (const QString& part : {p.Breed, p.Name, p.Sex}) {
        if (!part.isEmpty())
            line += QStringLiteral(", ") + part;
    }
    if (!p.Rfid.isEmpty())
        line += DeliveryNoteReport::tr(", RFID: ") + p.Rfid;
    if (!caseIdent.isEmpty())
        line += DeliveryNoteReport::tr(", PID: ") + caseIdent;
    return line;
}

// Leaves notes empty and vatStatusLine false; the caller fills in both as its source requires.
DeliveryNoteSet DeliveryNoteSetOf(const Session& session, const QString& caseIdent) {
    DeliveryNoteSet set;
    set.supplier = session.CurrentUser;
    set.customer = DeliveryNoteCustomerLines(session.CurrentOwner);
    set.patientLine = DeliveryNotePatientLine(session.CurrentPatient, caseIdent);
    // The same test as in DeliveryNotePatientLine. The two must agree, or a farm heading would
    // stand over lines without the herd column title.
    set.herd = session.CurrentPatient.Species == QStringLiteral("chov");
    set.issuer = session.CurrentUser.UserName;
    set.institutionMode = session.Settings.InstitutionMode != 0;
    set.imprint = session.ReportImprint;
    return set;
}

// ---- The frame both layouts share ----

DeliveryNoteReport::DeliveryNoteReport(DeliveryNoteLayout layout, DeliveryNoteReader read)
    : layout_(layout), read_(std::move(read)) {}

// A failed read becomes an empty document here; a caller that must tell a failure from a print
// uses document().
ReportDocument DeliveryNoteReport::build(const ReportProgress& progress) {
    return document(progress).value_or(ReportDocument{});
}

std::optional<ReportDocument> DeliveryNoteReport::document(const ReportProgress& progress) {
    // Cleared before reading, so that after a failed read no notes of an earlier run are left to
    // be stored.
    printed_.clear();
    // A report created with an empty reader is treated like a failed read, since calling an empty
    // std::function would throw.
    const std::optional<DeliveryNoteSet> set = read_ ? read_(layout_) : std::nullopt;
    if (!set)
        return std::nullopt;

    Report report;
    // addColumnTitles and addLine compute the herd column's width from this member, so it is set
    // before the first band is built.
    width_ = report.contentWidth();
    const double width = width_;
    const tuser& supplier = set->supplier;
    const int total = int(set->notes.size());
    for (const DeliveryNote& note : set->notes) {
        // ---- The head of the note, on a page of its own ----
        ReportBand head(ReportBandKind::GroupHeader, 62, QStringLiteral("head"));
        // Each note can be handed over on its own sheet, since no two notes share a page.
        head.setStartsNewPage(true);
        head.addText({0, 0, 140, 6}, tr("Dodací list za veterinární ošetření z ") + note.dateText,
                     {.size = 12, .bold = true})
            .name = QStringLiteral("nadpis");
        head.addText({140, 0.5, 14, 5}, tr("číslo:"), kNormal);
        // Zeros fill the number up to eight digits: 42 prints as 00000042.
        head.addText({154, 0, width - 154, 6}, QStringLiteral("%1").arg(note.number, 8, 10, QLatin1Char('0')),
                     {.size = 12, .bold = true}, Qt::AlignRight)
            .name = QStringLiteral("cislo");

        head.addText({0, 9, 60, 3.5}, tr("Dodavatel"), kSmall);
        head.addText({0, 13, 95, 4.5}, supplier.PracticeName, kBold).name = QStringLiteral("dodavatel");
        head.addText({0, 17.5, 95, 4.5}, supplier.PracticeStreet, kNormal);
        head.addText({0, 22, 95, 4.5}, supplier.PracticeStreet2, kNormal);
        head.addText({0, 26.5, 95, 4.5}, supplier.PracticeTown, kNormal);
        head.addText({0, 31, 10, 4.5}, tr("IČ:"), kNormal);
        head.addText({10, 31, 35, 4.5}, supplier.PracticeCompanyId, kNormal);
        head.addText({45, 31, 10, 4.5}, tr("DIČ:"), kNormal);
        head.addText({55, 31, 40, 4.5}, supplier.PracticeVatId, kNormal);
        head.addText({0, 35.5, 10, 4.5}, tr("Tel:"), kNormal);
        head.addText({10, 35.5, 35, 4.5}, supplier.PracticePhone, kNormal);
        head.addText({45, 35.5, 10, 4.5}, tr("Fax:"), kNormal);
        head.addText({55, 35.5, 40, 4.5}, supplier.PracticeFax, kNormal);
        head.addText({0, 40, 18, 4.5}, tr("Ord.doba:"), kNormal);
        head.addText({18, 40, 77, 4.5}, supplier.OfficeHours, kNormal);

        const double boxX = 100;
        head.addText({boxX, 9, 40, 3.5}, tr("Odběratel"), kSmall);
        // The box spans 13 to 42. Six customer rows of 4.5 starting at 14 end at 41, so a seventh
        // row would run over its lower edge.
        head.addBox({boxX, 13, width - boxX, 29});
        for (int n = 0; n < set->customer.size(); ++n)
            head.addText({boxX + 2, 14 + n * 4.5, width - boxX - 4, 4.5}, set->customer[n],
                         n == 0 ? kBold : kNormal)
                .name = QStringLiteral("odberatel%1").arg(n + 1);

        head.addText({0, 47, width, 4.5}, set->patientLine, kNormal).name = QStringLiteral("pacient");
        head.addLine({0, 53}, {width, 53});
        // The titles and the visit date share the row at 55. The date is 60 wide and the first
        // titled column starts at 80 or 100, so they do not meet; the name column has no title of
        // its own.
        addColumnTitles(head, 55, set->herd);
        if (note.visitAt)
            head.addText({0, 55, 60, 4}, visitDateText(*note.visitAt), kBold).name = QStringLiteral("datum");
        report.addBand(head);

        // ---- Its lines ----
        for (const DeliveryNoteLine& line : note.lines) {
            ReportBand row(ReportBandKind::Detail, 4.5, QStringLiteral("line"));
            addLine(row, line);
            report.addBand(row);
        }

        // ---- Its totals and who issued it ----
        ReportBand foot(ReportBandKind::GroupFooter, 30, QStringLiteral("foot"));
        foot.addLine({0, 0.5}, {width, 0.5});
        // The rows below start 2 under the totals: at 13 in the VAT payer's layout, at 8.5 in the
        // non-payer's.
        double y = addTotals(foot, note) + 2;
        foot.addText({0, y, width, 4.5}, tr("Doklad vystavil: ") + set->issuer, kNormal).name =
            QStringLiteral("vystavil");
        foot.addText({0, y + 4.5, width, 4.5},
                     tr("Pozn.: všechny cenové položky jsou kalkulovány v ") + QStringLiteral("Kč"), kSmall);
        // An institution names no vet on its notes.
        foot.addText({0, y + 9, width, 4.5},
                     set->institutionMode ? QString() : tr("Ošetřující lékař: ") + note.vet, kNormal)
            .name = QStringLiteral("lekar");
        // Three rows of 4.5. The vet's row is counted even when its text is empty, so the rows
        // below keep their place in the institution mode.
        y += 13.5;
        if (set->vatStatusLine) {
            // The institution mode changes the wording only; whether the row appears at all is
            // decided by the source of the set.
            foot.addText({0, y, width, 4.5},
                         set->institutionMode ? tr("Osvobozeno od DPH §35a Zák.č.588/1992")
                                              : tr("Poskytovatel služeb neni plátce DPH"),
                         kNormal)
                .name = QStringLiteral("dph");
            y += 4.5;
        }
        if (!note.message.isEmpty()) {
            foot.addStretchText({0, y + 1, width, 4.5}, tr("Zpráva majiteli:") + u'\n' + note.message,
                                kNormal)
                .name = QStringLiteral("zprava");
            // Covers the gap of 1 and two rows of 4.5, the title and one line of the message; a
            // longer message depends on the text stretching.
            y += 10;
        }
        // A VAT payer's foot without a message is 13 + 13.5 + 1 = 27.5 high; with a message it is
        // 37.5, more than the provisional 30.
        foot.setHeight(y + 1);
        report.addBand(foot);

        // Pairs the visit with the number actually printed, so that storing does not have to
        // number the visits again.
        printed_.append({note.visitId, note.number});
        if (progress)
            progress(total);
    }

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({30, 1.5, width - 60, 4}, set->imprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addPageNumber({width - 30, 1.5, 30, 4}, tr("Strana: ") + QStringLiteral("%1"), {.size = 7},
                         Qt::AlignRight);
    report.setPageFooter(footer);
    // A set without notes still returns a document, so nullopt keeps its single meaning of a
    // failed read.
    return report.layout();
}

// ---- The VAT payer's layout ----

namespace {
// Left edges of the columns. Each column ends 2 before the next starts, for example count at 80 +
// 14 = 94 and price at 96. The widths are written out in both addColumnTitles and addLine, so a
// moved column has to be changed in both.
constexpr double kVatCount = 80, kVatPrice = 96, kVatNet = 116, kVatRate = 136, kVatGross = 148,
                 kVatHerd = 170;
}

// The layout value is what the reader receives, to choose the order of lines and the status row;
// the drawing itself follows from the overrides below.
TfrepDodaciList::TfrepDodaciList(DeliveryNoteReader read)
    : DeliveryNoteReport(DeliveryNoteLayout::VatPayer, std::move(read)) {}

// The time tells apart several visits of one day, each of which has a note of its own.
QString TfrepDodaciList::visitDateText(const QDateTime& at) const {
    return at.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

void TfrepDodaciList::addColumnTitles(ReportBand& band, double y, bool herd) const {
    band.addText({kVatCount, y, 14, 4}, tr("počet"), kSmall, Qt::AlignRight);
    band.addText({kVatPrice, y, 18, 4}, tr("cena/jedn."), kSmall, Qt::AlignRight);
    band.addText({kVatNet, y, 18, 4}, tr("bez DPH"), kSmall, Qt::AlignRight);
    band.addText({kVatRate, y, 10, 4}, tr("DPH%"), kSmall, Qt::AlignRight);
    band.addText({kVatGross, y, 20, 4}, tr("celk.s DPH"), kSmall, Qt::AlignRight);
    // Only the title depends on the herd flag; addLine prints the animal of a line whenever it has
    // one.
    if (herd)
        band.addText({kVatHerd + 2, y, width_ - kVatHerd - 2, 4}, tr("zvíře chovu"), kSmall).name =
            QStringLiteral("zvireChovu");
}

// The name starts at the left edge and stops 1 short of the count column.
void TfrepDodaciList::addLine(ReportBand& band, const DeliveryNoteLine& line) const {
    band.addText({0, 0.25, kVatCount - 1, 4}, line.name, kNormal).name = QStringLiteral("nazev");
    band.addText({kVatCount, 0.25, 14, 4}, dnNumber(line.count), kNormal, Qt::AlignRight);
    band.addText({kVatPrice, 0.25, 18, 4}, dnMoney(line.unitPrice), kNormal, Qt::AlignRight);
    band.addText({kVatNet, 0.25, 18, 4}, dnMoney(line.total), kNormal, Qt::AlignRight);
    band.addText({kVatRate, 0.25, 10, 4}, dnNumber(line.vatRate), kNormal, Qt::AlignRight);
    band.addText({kVatGross, 0.25, 20, 4}, dnMoney(line.totalWithVat), kNormal, Qt::AlignRight);
    band.addText({kVatHerd + 2, 0.25, width_ - kVatHerd - 2, 4}, line.herdAnimal, kNormal).name =
        QStringLiteral("kus");
}

// The amounts end at 140 + 28 = 168, the right edge of the column with VAT (148 + 20), so the sums
// stand under the figures they add up.
double TfrepDodaciList::addTotals(ReportBand& band, const DeliveryNote& note) const {
    band.addText({100, 2, 40, 4.5}, tr("Celkem bez DPH:"), kBold);
    band.addText({140, 2, 28, 4.5}, dnAmount(note.totalWithoutVat), kBold, Qt::AlignRight).name =
        QStringLiteral("bezDPH");
    band.addText({100, 6.5, 40, 4.5}, tr("Celkem s DPH:"), kBold);
    band.addText({140, 6.5, 28, 4.5}, dnAmount(note.totalWithVat), kBold, Qt::AlignRight).name =
        QStringLiteral("sDPH");
    // The lower edge of the second row, 6.5 + 4.5. It has to grow with any row added here, because
    // document() places the issuer's row from it.
    return 11;
}

// ---- The non-payer's layout ----

namespace {
// Without the rate and the amount with VAT the name column can be 100 wide instead of 80. The
// count still ends 2 before the price, and the price 2 before the total.
constexpr double kCount = 100, kPrice = 116, kTotal = 138, kHerd = 162;
}

TfrepDodList::TfrepDodList(DeliveryNoteReader read)
    : DeliveryNoteReport(DeliveryNoteLayout::NonPayer, std::move(read)) {}

// Gives the day alone, without the time that the VAT payer's layout adds.
QString TfrepDodList::visitDateText(const QDateTime& at) const {
    return at.toString(QStringLiteral("dd.MM.yyyy"));
}

void TfrepDodList::addColumnTitles(ReportBand& band, double y, bool herd) const {
    band.addText({kCount, y, 14, 4}, tr("počet"), kSmall, Qt::AlignRight);
    band.addText({kPrice, y, 20, 4}, tr("cena/jedn."), kSmall, Qt::AlignRight);
    band.addText({kTotal, y, 20, 4}, tr("celkem"), kSmall, Qt::AlignRight);
    if (herd)
        band.addText({kHerd + 2, y, width_ - kHerd - 2, 4}, tr("zvíře chovu"), kSmall).name =
            QStringLiteral("zvireChovu");
}

// Leaves out the rate and the total with VAT, although the source fills them in for this layout
// too.
void TfrepDodList::addLine(ReportBand& band, const DeliveryNoteLine& line) const {
    band.addText({0, 0.25, kCount - 1, 4}, line.name, kNormal).name = QStringLiteral("nazev");
    band.addText({kCount, 0.25, 14, 4}, dnNumber(line.count), kNormal, Qt::AlignRight);
    band.addText({kPrice, 0.25, 20, 4}, dnMoney(line.unitPrice), kNormal, Qt::AlignRight);
    band.addText({kTotal, 0.25, 20, 4}, dnMoney(line.total), kNormal, Qt::AlignRight);
    band.addText({kHerd + 2, 0.25, width_ - kHerd - 2, 4}, line.herdAnimal, kNormal).name =
        QStringLiteral("kus");
}

// Prints note.total, which the source sets separately: the sum of the lines for stored visits, the
// amount to pay without its rounding for a draft. It ends at 138 + 20 = 158, like the column above
// it.
double TfrepDodList::addTotals(ReportBand& band, const DeliveryNote& note) const {
    band.addText({100, 2, 38, 4.5}, tr("Celkem:"), kBold);
    band.addText({138, 2, 20, 4.5}, dnAmount(note.total), kBold, Qt::AlignRight).name =
        QStringLiteral("celkem");
    // The lower edge of the single row, 2 + 4.5.
    return 6.5;
}

}  // namespace karmo
