/*
 * Reads the documents of the table uhrady for a period and turns them into the book of visits, the
 * VAT records, the sales-slip book and a spreadsheet of items. Their statements go through
 * dbkStatement, so period, workplace and D series are filtered alike, and the D series setting is
 * read before each of them. Groups by day or payment form start where the value changes from one
 * row to the next, which makes the ORDER BY of those statements part of the logic. The VAT records
 * and sales slips are collected with their totals before build() prints them, while visits can
 * also be printed row by row and items go straight into the sheet. A failed read ends in false or
 * nullopt, never in a partial result.
 */
#include "takings/document_books.h"

#include <QStringBuilder>
#include <array>

#include "core/base/interaction.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/accounting_filters.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Exactly 14 characters long; DocumentBookPayer compares that many and skips one more, so a
// different text needs both numbers changed.
const QString kDbkStateOrder = QStringLiteral("Státní zakázka");

// A NULL column becomes an empty text, so callers can join the parts without testing each one.
QString dbkText(const Row& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

double dbkAmount(const Row& row, const char* field) {
    return row.value(QLatin1String(field)).toDouble();  // NULL counts 0
}

// "dd.MM.yyyy", written by hand: the item spreadsheet writes a date on every line of a year.
QString dbkDay(const QDate& date) {
    int year = 0, month = 0, day = 0;
    if (!date.isValid())
        return QString();
    date.getDate(&year, &month, &day);
    // The array below has room for exactly four digits of the year, so any other year is left to
    // Qt.
    if (year < 1000 || year > 9999)
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    // Each digit is cut out by division and remainder: 7 March 2024 gives 0 and 7, 0 and 3, then
    // 2024 / 1000 = 2, 2024 / 100 % 10 = 0, 2024 / 10 % 10 = 2 and 2024 % 10 = 4, that is
    // "07.03.2024".
    const char16_t text[] = {
        char16_t(u'0' + day / 10),    char16_t(u'0' + day % 10),        u'.',
        char16_t(u'0' + month / 10),  char16_t(u'0' + month % 10),      u'.',
        char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10), char16_t(u'0' + year / 10 % 10),
        char16_t(u'0' + year % 10)};
    // The array has no closing zero, so the length 10 must be given. QString copies the
    // characters, and the local array may end with the function.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

// An amount of a column with the mask "######0.00".
QString dbkMoney(double x) {
    return FormatFixed(0, 2, x);
}

// A value of the recapitulation: "%8.2f" and a blank.
QString dbkRecap(double x) {
    return FormatTwoDecimals(x) + u' ';
}

// The patient as the books write it: species, breed and name.
QString dbkPatient(const Row& row) {
    // pacid is the id from the LEFT JOIN, so NULL means that no patient row matched. Returning
    // early avoids a text made only of the two blanks.
    if (row.value("pacid").isNull())
        return {};
    return dbkText(row, "druh") + u' ' + dbkText(row, "rasa") + u' ' + dbkText(row, "pjmeno");
}

// Reads by name what kDbkAmountColumns selects, for the VAT records and the sales slips alike. A
// new amount has to be added in that list, here and in VatBookAmounts::add, or it is missing from
// the rows or the totals.
VatBookAmounts dbkAmounts(const Row& row) {
    VatBookAmounts a;
    a.toPay = dbkAmount(row, "kuhrade");
    a.paid = dbkAmount(row, "uhrada");
    a.advance = dbkAmount(row, "zaloha");
    a.rounding = dbkAmount(row, "halire");
    a.base0 = dbkAmount(row, "zaklad0");
    a.base5 = dbkAmount(row, "zaklad5");
    a.base22 = dbkAmount(row, "zaklad22");
    a.vat0 = dbkAmount(row, "dan0");
    a.vat5 = dbkAmount(row, "dan5");
    a.vat22 = dbkAmount(row, "dan22");
    return a;
}

// Has no comma at either end, so the statements that insert it bring their own. The prefix u.
// requires that uhrady is called u there.
const char* const kDbkAmountColumns =
    "u.kuhrade, u.uhrada, u.zaloha, u.halire, u.zaklad0, u.zaklad5, u.zaklad22, u.dan0, u.dan5, u.dan22";

// The conditions every book adds after its period: the workplace's users and the D series.
QString dbkConditions(const WorkplaceUserFilter& workplace, bool leaveOutDSeries) {
    // The result is put behind a condition that is already complete, which is why the D series
    // part begins with AND. An empty second part leaves the D series in.
    return workplace.condition(QStringLiteral("u.userID")) +
           (leaveOutDSeries ? QStringLiteral(" AND u.GE = 0") : QString());
}

// The text must hold %1 where the conditions go, and the parameters :od and :do. QString::arg
// replaces every %1, so a statement of several parts gets the conditions in each of them.
Sql dbkStatement(const Session& session, const QString& text, const QDate& from, const QDate& to,
                 bool leaveOutDSeries) {
    const WorkplaceUserFilter workplace(session);
    Sql sql(text.arg(dbkConditions(workplace, leaveOutDSeries)));
    // The end is the start of the day after "to", compared with "less than". For 1 to 31 January
    // the bounds are 1 January 0:00 and 1 February 0:00, so a document from the last evening still
    // counts. The workplace filter that wrote the condition also binds its values, hence one
    // object for both.
    sql.bind("od", from.startOfDay()).bind("do", to.addDays(1).startOfDay());
    workplace.bind(sql);
    return sql;
}

// The words around the two dates are translated in the context of TfrepKniha for the other books
// too, so a translation entered there serves all of them.
ReportBand dbkTitle(const QString& title, const QDate& from, const QDate& to, double width) {
    ReportBand band(ReportBandKind::Title, 12, QStringLiteral("title"));
    band.addText({0, 0, width, 5}, title, {.size = 11, .bold = true}).name = QStringLiteral("titul");
    band.addText({0, 6, width, 5}, TfrepKniha::tr("od ") + dbkDay(from) + TfrepKniha::tr(" do ") + dbkDay(to),
                 {.size = 9})
        .name = QStringLiteral("obdobi");
    return band;
}

ReportBand dbkFooter(const Session& session, double width) {
    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText({30, 1.5, width - 60, 4}, session.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 30, 1.5, 14, 4}, TfrepKniha::tr("Strana:"), {.size = 7}, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), {.size = 7}, Qt::AlignRight).name =
        QStringLiteral("strana");
    return footer;
}

// The table "Rozúčtování DPH": a row per rate with its base, VAT and their sum, and the total.
struct DbkRecapRow {
    QString caption;
    double base, vat;
    // A piece of the element names and never printed: "snizena" leads to "dph_snizena_zaklad".
    // Only the pointer is kept, so it has to be a literal or something else that outlives the
    // list.
    const char* name;
};
// Works on a copy of the rates so that the total can be appended as one more row and go through
// the same loop. With three rates there are four rows, the band is 10 + 4.5 * 4 = 28 high, and the
// rows stand at 10, 14.5, 19 and 23.5.
ReportBand dbkRecapitulation(const QList<DbkRecapRow>& rates, const ReportFont& text,
                             const ReportFont& bold) {
    QList<DbkRecapRow> rows = rates;
    double base = 0, vat = 0;
    for (const DbkRecapRow& r : rates) {
        base += r.base;
        vat += r.vat;
    }
    rows.append({TfrepZaznamyDPH::tr("CELKEM"), base, vat, "celkem"});
    ReportBand band(ReportBandKind::Summary, 10 + 4.5 * rows.size(), QStringLiteral("rekapitulace"));
    band.addText({0, 1, 60, 4}, TfrepZaznamyDPH::tr("Rozúčtování DPH"), bold);
    const double x[] = {0, 25, 55, 85};
    const QString heads[] = {TfrepZaznamyDPH::tr("sazba"), TfrepZaznamyDPH::tr("základ"),
                             TfrepZaznamyDPH::tr("částka DPH"), TfrepZaznamyDPH::tr("celkem")};
    for (int c = 0; c < 4; ++c)
        band.addText({x[c], 5.5, 28, 4}, heads[c], bold, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    for (int i = 0; i < rows.size(); ++i) {
        const DbkRecapRow& r = rows[i];
        const double y = 10 + 4.5 * i;
        const QString prefix = QStringLiteral("dph_") + QLatin1String(r.name) + u'_';
        // Only the caption of the total row is bold; its figures keep the normal font.
        const bool last = i == rows.size() - 1;
        band.addText({x[0], y, 25, 4}, r.caption, last ? bold : text).name = prefix + QStringLiteral("sazba");
        band.addText({x[1], y, 28, 4}, dbkRecap(r.base), text, Qt::AlignRight).name =
            prefix + QStringLiteral("zaklad");
        band.addText({x[2], y, 28, 4}, dbkRecap(r.vat), text, Qt::AlignRight).name =
            prefix + QStringLiteral("dan");
        // The last column is computed from the unrounded base and VAT of the row: 1000 and 210
        // give 1210. In the total row the same sum covers all rates.
        band.addText({x[3], y, 28, 4}, dbkRecap(r.base + r.vat), text, Qt::AlignRight).name =
            prefix + QStringLiteral("celkem");
    }
    return band;
}

}  // namespace

// A note that begins with the state-order prefix names the payer itself: from "Státní zakázka
// Obec" the 14 characters and the one after them are dropped and "Obec" remains. With nothing
// behind the prefix the payer is empty. Any other note is ignored and the owner's surname and
// first name are used, which leaves a single blank when the document has no owner.
QString DocumentBookPayer(const QString& note, const QString& surname, const QString& firstName) {
    if (note.left(14) == kDbkStateOrder)
        return note.mid(15);
    return surname + u' ' + firstName;
}

// Adds field by field, for the totals of a payment form as well as for those of a whole book. The
// values are added as read, before any rounding for print.
void VatBookAmounts::add(const VatBookAmounts& o) {
    toPay += o.toPay;
    paid += o.paid;
    advance += o.advance;
    rounding += o.rounding;
    base0 += o.base0;
    base5 += o.base5;
    base22 += o.base22;
    vat0 += o.vat0;
    vat5 += o.vat5;
    vat22 += o.vat22;
}

// ---- The book of visits ----

Sql VisitBookStatement(const Session& session, const QDate& from, const QDate& to, bool leaveOutDSeries) {
    // The item sums come with each document (no statement per row); a sales slip's other items
    // are its own lines. ReadVisitBook reads the columns by position (VisitBookColumn).
    return dbkStatement(
        session,
        QStringLiteral(
            "SELECT u.doklad, u.typ, u.datum1, u.pacient, m.prijmeni, m.jmeno, p.id AS pacid, p.druh, "
            "p.rasa, "
            "p.jmeno AS pjmeno, "
            "(SELECT SUM(l.celkem) FROM leky l WHERE l.doklad = u.doklad) AS leky, "
            "(SELECT SUM(v.celkem) FROM vykony v WHERE v.doklad = u.doklad) AS ukony, "
            "IIF(u.typ = 'P', (SELECT SUM(s.pocet * s.cena) FROM prodejky s WHERE s.doklad = u.doklad), "
            "(SELECT SUM(z.celkem) FROM pzt z WHERE z.doklad = u.doklad)) AS ostatni "
            "FROM uhrady u LEFT JOIN majitel m ON m.id = u.majitel LEFT JOIN pacient p ON p.id = u.pacient "
            "WHERE u.doklad <> '' AND u.datum1 >= :od AND u.datum1 < :do%1 "
            "ORDER BY u.datum1, u.doklad"),
        from, to, leaveOutDSeries);
}

namespace {

// The columns of VisitBookStatement read by position: a year's book has a hundred thousand
// documents, and a lookup by name compares the column names for every value.
enum VisitBookColumn {
    // The numbers follow the SELECT list of VisitBookStatement, counted from 0. A column inserted
    // there shifts all the later ones, and nothing but the order ties the two together.
    kBookNumber = 0,
    kBookKind = 1,
    kBookIssued = 2,
    kBookPatient = 3,
    kBookSurname = 4,
    kBookName = 5,
    kBookPatientId = 6,
    kBookSpecies = 7,
    kBookBreed = 8,
    kBookPatientName = 9,
    kBookDrugs = 10,
    kBookServices = 11,
    kBookOther = 12
};

// Keeps NULL apart from zero. SUM over no lines gives NULL, so a document without drugs gets an
// empty cell, while drugs that add up to nothing are printed as a zero amount.
std::optional<double> bookAmount(const Row& row, int column) {
    const QVariant v = row.value(column);
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

}  // namespace

// Hands the documents to fn one at a time, ordered by issue time and then number, which both
// callers need for their grouping by day. The reference is valid only during the call, so fn has
// to copy what it keeps. When the result is false, fn may already have seen some documents, and
// the caller must drop what it made of them.
bool ForEachVisitBookDocument(Session& session, const QDate& from, const QDate& to,
                              const std::function<void(const VisitBookDocument&)>& fn) {
    const std::optional<bool> leaveOut = ReadDSeriesLeftOut(session);
    if (!leaveOut)
        return false;
    // Translated once before the loop, since many rows of a long period may need it.
    const QString morePatients = TfrepKniha::tr("více pacientů");
    return session.db.forEachRow(VisitBookStatement(session, from, to, *leaveOut), [&](const Row& row) {
        VisitBookDocument d;
        d.number = row.value(kBookNumber).toString();
        d.kind = row.value(kBookKind).toString();
        d.issued = row.value(kBookIssued).toDateTime();
        // Each text made in one piece.
        d.payer = row.value(kBookSurname).toString() % u' ' % row.value(kBookName).toString();
        // Three cases: no patient or 0 on the document stands for several patients; a number with
        // a matching patient row gives species, breed and name; a number whose row was not found
        // leaves the text empty.
        const QVariant patient = row.value(kBookPatient);
        if (patient.isNull() || patient.toInt() == 0)
            d.patient = morePatients;
        else if (!row.value(kBookPatientId).isNull())
            d.patient = row.value(kBookSpecies).toString() % u' ' % row.value(kBookBreed).toString() % u' ' %
                        row.value(kBookPatientName).toString();
        d.drugs = bookAmount(row, kBookDrugs);
        d.services = bookAmount(row, kBookServices);
        d.other = bookAmount(row, kBookOther);
        fn(d);
        return true;
    });
}

// Gathers the whole book in memory, with sums for each day and for the period built in the same
// pass. In the sums a missing amount counts 0, while the stored document keeps it as missing.
std::optional<VisitBook> ReadVisitBook(Session& session, const QDate& from, const QDate& to) {
    VisitBook book;
    book.from = from;
    book.to = to;
    const bool ok = ForEachVisitBookDocument(session, from, to, [&](const VisitBookDocument& d) {
        const QDate day = d.issued.date();
        // Compares only the date, without the time: documents of 3 May 9:00, 3 May 15:00 and 4 May
        // 8:00 make two days. Because of the order of the statement, looking at the last day is
        // enough. The test for an empty list must come first, as last() needs an element.
        if (book.days.isEmpty() || book.days.last().day != day)
            book.days.append({day, {}});
        // The reference points into the list and holds until the next append to it, which happens
        // only for a later document.
        VisitBookDay& current = book.days.last();
        current.drugs += d.drugs.value_or(0);
        current.services += d.services.value_or(0);
        current.other += d.other.value_or(0);
        book.drugs += d.drugs.value_or(0);
        book.services += d.services.value_or(0);
        book.other += d.other.value_or(0);
        current.documents.append(d);
    });
    if (!ok)
        return std::nullopt;
    return book;
}

namespace {

const ReportFont kBookText{.size = 7};
const ReportFont kBookBold{.size = 7, .bold = true};

struct BookColumn {
    double x, width;
};
// Position and width of the columns, shared by the day's heading, the rows, the day's total and
// the final sums, so a change here moves them all together. Each column ends shortly before the
// next one: the payer ends at 36.5 + 44.5 = 81 and the patient starts at 81.2.
const BookColumn kNumber{0, 16}, kKind{16.7, 3.5}, kIssued{20.4, 16}, kPayer{36.5, 44.5},
    kPatient{81.2, 48.5};
// In the order drugs, services, other, total, which bookSumName and bookSumTexts follow as well;
// the loops combine the three by index alone.
const BookColumn kSums[] = {{129.9, 14.6}, {144.7, 14.6}, {159.5, 14.8}, {174.6, 15.4}};

// The element names of the four sums, made once: every line of a year's book names them.
const QString& bookSumName(int i) {
    // The index must be 0 to 3 and is not checked. The reference stays valid because the names are
    // static.
    static const QString names[] = {QStringLiteral("leky"), QStringLiteral("ukony"),
                                    QStringLiteral("ostatni"), QStringLiteral("celkem")};
    return names[i];
}

// Held in place rather than in a list: every line of a year's book has its four.
std::array<QString, 4> bookSumTexts(std::optional<double> drugs, std::optional<double> services,
                                    std::optional<double> other, double total) {
    // A missing amount becomes an empty text. The total is a plain number and is therefore printed
    // in each case.
    auto t = [](std::optional<double> x) { return x ? dbkMoney(*x) : QString(); };
    return {t(drugs), t(services), t(other), dbkMoney(total)};
}

}  // namespace

// Title and page footer are set first, then layOutAsAdded is called, and bands follow only through
// add and finish. TfrepZaznamyDPH::build keeps the same order.
TfrepKniha::TfrepKniha(const Session& session, const QDate& from, const QDate& to) : session_(session) {
    const double width = report_.contentWidth();
    report_.addTitle(dbkTitle(tr("Kniha návštěv pro ") + session_.CurrentUser.PracticeName + tr(" IČ:") +
                                  session_.CurrentUser.PracticeCompanyId,
                              from, to, width));
    report_.setPageFooter(dbkFooter(session_, width));
    report_.layOutAsAdded();
}

TfrepKniha::~TfrepKniha() = default;

// Prints one document and must be called in the order of the issue days. day_ is the open day:
// empty before the first document and right after closeDay, set otherwise. A day that came back
// later would get a second heading and a second total.
void TfrepKniha::add(const VisitBookDocument& d) {
    const QDate issued = d.issued.date();
    if (day_ && day_->day != issued)
        closeDay();
    if (!day_) {
        // Only the sums of the open day are used; its documents are not stored in it, so the book
        // need not hold the records of a whole year.
        day_ = VisitBookDay{issued, {}};
        ReportBand head(ReportBandKind::GroupHeader, 10, QStringLiteral("den"));
        head.addText({0, 0.5, 40, 4}, dbkDay(issued), {.size = 8, .bold = true}).name = QStringLiteral("den");
        const QStringList heads{tr("doklad"), tr("typ"), tr("datum"), tr("přijato od"), tr("pacient")};
        const BookColumn headColumns[] = {kNumber, kKind, kIssued, kPayer, kPatient};
        // The number of the document is right-aligned in the rows, so its heading is too; the
        // other four are left-aligned.
        for (int i = 0; i < heads.size(); ++i)
            head.addText({headColumns[i].x, 5, headColumns[i].width, 4}, heads[i], kBookBold,
                         i == 0 ? Qt::AlignRight : Qt::AlignLeft);
        const QStringList sumHeads{tr("léky"), tr("úkony"), tr("ostatní"), tr("celkem")};
        for (int i = 0; i < 4; ++i)
            head.addText({kSums[i].x, 5, kSums[i].width, 4}, sumHeads[i], kBookBold, Qt::AlignRight);
        head.addLine({0, 9.5}, {report_.contentWidth(), 9.5});
        report_.addBand(std::move(head));
    }
    day_->drugs += d.drugs.value_or(0);
    day_->services += d.services.value_or(0);
    day_->other += d.other.value_or(0);

    ReportBand row(ReportBandKind::Detail, 4, QStringLiteral("doklad"));
    // Five texts and four amounts, as added below.
    row.reserve(9);
    row.addText({kNumber.x, 0, kNumber.width, 4}, d.number, kBookText, Qt::AlignRight).name =
        QStringLiteral("doklad");
    row.addText({kKind.x, 0, kKind.width, 4}, d.kind, kBookText).name = QStringLiteral("typ");
    row.addText({kIssued.x, 0, kIssued.width, 4}, dbkDay(issued), kBookText).name = QStringLiteral("datum");
    row.addText({kPayer.x, 0, kPayer.width, 4}, d.payer, kBookText).name = QStringLiteral("chovatel");
    row.addText({kPatient.x, 0, kPatient.width, 4}, d.patient, kBookText).name = QStringLiteral("zvire");
    const std::array<QString, 4> values = bookSumTexts(d.drugs, d.services, d.other, d.total());
    for (int i = 0; i < 4; ++i)
        row.addText({kSums[i].x, 0, kSums[i].width, 4}, values[i], kBookText, Qt::AlignRight).name =
            bookSumName(i);
    report_.addBand(std::move(row));
}

// Needs an open day, which both callers check, because day_ is read without a test. Prints the
// day's total and adds it to the sums of the book. The reset has to come last, since those sums
// are taken from day_; it also makes the next add start a new heading.
void TfrepKniha::closeDay() {
    const double width = report_.contentWidth();
    ReportBand foot(ReportBandKind::GroupFooter, 6, QStringLiteral("denCelkem"));
    foot.addLine({kSums[0].x, 0.5}, {width, 0.5});
    foot.addText({kPayer.x, 1, 40, 4}, tr("Celkem za den:"), kBookBold);
    const std::array<QString, 4> values =
        bookSumTexts(day_->drugs, day_->services, day_->other, day_->total());
    for (int i = 0; i < 4; ++i)
        foot.addText({kSums[i].x, 1, kSums[i].width, 4}, values[i], kBookBold, Qt::AlignRight).name =
            QStringLiteral("den_") + bookSumName(i);
    report_.addBand(std::move(foot));
    drugs_ += day_->drugs;
    services_ += day_->services;
    other_ += day_->other;
    day_.reset();
}

// Can be called once, on a book that is given up, because the report is moved out. The last day is
// closed here, as no later document with another date will do it. If nothing was added, no day is
// open and only the closing sums follow the title.
ReportDocument TfrepKniha::finish() && {
    if (day_)
        closeDay();
    const double width = report_.contentWidth();
    const ReportFont sumFont{.size = 8, .bold = true};
    ReportBand summary(ReportBandKind::Summary, 8, QStringLiteral("summary"));
    summary.addLine({0, 1}, {width, 1});
    if (session_.CurrentUser.PracticeVatPayer)
        summary.addText({0, 2, 50, 4}, tr("Kalkulováno bez DPH"), kBookText).name = QStringLiteral("bezDPH");
    summary.addText({kPayer.x + 20, 2, 30, 4}, tr("Celkem:"), sumFont);
    // The sums are plain numbers that turn into filled optionals, so all four are printed even
    // when one is zero.
    const std::array<QString, 4> values =
        bookSumTexts(drugs_, services_, other_, drugs_ + services_ + other_);
    for (int i = 0; i < 4; ++i)
        summary.addText({kSums[i].x, 2, kSums[i].width, 4}, values[i], sumFont, Qt::AlignRight).name =
            QStringLiteral("celkem_") + bookSumName(i);
    report_.addBand(std::move(summary));
    return std::move(report_).layout();
}

// Prints while reading, without building a VisitBook first. If the read fails, the half-filled
// book is simply destroyed on return and the caller gets no pages.
std::optional<ReportDocument> VisitBookPages(Session& session, const QDate& from, const QDate& to) {
    TfrepKniha book(session, from, to);
    if (!ForEachVisitBookDocument(session, from, to, [&](const VisitBookDocument& d) { book.add(d); }))
        return std::nullopt;
    return std::move(book).finish();
}

// ---- The VAT records ----

Sql VatRecordsStatement(const Session& session, const QDate& from, const QDate& to, bool leaveOutDSeries) {
    // Goes by datum3, where the book of visits goes by datum1, so the same period can hold
    // different documents. A row with NULL in typ or datum3 drops out, because a comparison with
    // NULL is not true in SQL. The %1 stays in the text for dbkStatement to fill.
    return dbkStatement(session,
                        QStringLiteral("SELECT u.datum3, u.doklad, u.typ, u.pozn, ") +
                            QLatin1String(kDbkAmountColumns) +
                            QStringLiteral(", m.prijmeni, m.jmeno "
                                           "FROM uhrady u LEFT JOIN majitel m ON m.id = u.majitel "
                                           "WHERE u.typ <> 'S' AND u.datum3 >= :od AND u.datum3 < :do%1 "
                                           "ORDER BY u.datum3, u.doklad"),
                        from, to, leaveOutDSeries);
}

// Collects the documents and their totals in one pass, so build() need not add anything up. If the
// setting or the statement cannot be read, the result is empty, which differs from a period
// without documents: that gives records with an empty list.
std::optional<VatRecords> ReadVatRecords(Session& session, const QDate& from, const QDate& to) {
    const std::optional<bool> leaveOut = ReadDSeriesLeftOut(session);
    if (!leaveOut)
        return std::nullopt;
    VatRecords records;
    records.from = from;
    records.to = to;
    const bool ok =
        session.db.forEachRow(VatRecordsStatement(session, from, to, *leaveOut), [&](const Row& row) {
            VatRecordDocument d;
            d.supplied = row.value("datum3").toDate();
            d.number = dbkText(row, "doklad");
            d.kind = dbkText(row, "typ");
            d.payer =
                DocumentBookPayer(dbkText(row, "pozn"), dbkText(row, "prijmeni"), dbkText(row, "jmeno"));
            d.amounts = dbkAmounts(row);
            records.totals.add(d.amounts);
            records.documents.append(d);
            return true;
        });
    if (!ok)
        return std::nullopt;
    return records;
}

ReportDocument TfrepZaznamyDPH::build(const ReportProgress& progress) {
    const ReportFont text{.size = 7};
    const ReportFont bold{.size = 7, .bold = true};
    Report report;
    const double width = report.contentWidth();
    report.addTitle(dbkTitle(tr("Záznamová povinnost DPH pro: ") + session_.CurrentUser.PracticeName +
                                 tr(" IČ:") + session_.CurrentUser.PracticeCompanyId,
                             records_.from, records_.to, width));
    // Where each amount column begins; each ends where the next begins.
    const double amountX[] = {98.7, 112.5, 126.2, 140.0, 153.7, 167.5};
    // The columns start 13.7 or 13.8 apart, so this width leaves a narrow gap between neighbouring
    // figures.
    const double amountWidth = 13.5;
    // The order must match amountX and the arrays values and totals below, as the loops pair them
    // by index. The names end up in the elements of the rows and, behind "celkem_", of the totals.
    const char* const amountNames[] = {"kuhrade", "z0", "zaklad5", "zaklad22", "dan5", "dan22"};

    ReportBand columns(ReportBandKind::ColumnHeader, 10, QStringLiteral("hlavicka"));
    columns.addText({0, 5, 14.5, 4}, tr("datum zd.p."), bold);
    columns.addText({14.8, 5, 15, 4}, tr("doklad"), bold);
    columns.addText({30.4, 5, 6.5, 4}, tr("typ"), bold, Qt::AlignHCenter);
    columns.addText({37.3, 5, 60, 4}, tr("přijato od"), bold);
    columns.addText({amountX[0], 5, amountWidth, 4}, tr("k úhradě"), bold, Qt::AlignRight);
    columns.addText({amountX[1], 5, amountWidth, 4}, tr("0%"), bold, Qt::AlignRight);
    // Spans the two base columns, one line above their own headings; the VAT heading does the same
    // over the last two columns.
    columns.addText({amountX[2], 1, 2 * amountWidth, 4}, tr("základ DPH"), bold, Qt::AlignHCenter);
    columns.addText({amountX[2], 5, amountWidth, 4}, tr("sníž.s."), bold, Qt::AlignRight);
    columns.addText({amountX[3], 5, amountWidth, 4}, tr("zákl.s."), bold, Qt::AlignRight);
    columns.addText({amountX[4], 1, 2 * amountWidth, 4}, tr("částka DPH"), bold, Qt::AlignHCenter);
    columns.addText({amountX[4], 5, amountWidth, 4}, tr("sníž.s."), bold, Qt::AlignRight);
    columns.addText({amountX[5], 5, amountWidth, 4}, tr("zákl.s."), bold, Qt::AlignRight);
    columns.addLine({0, 9.5}, {width, 9.5});
    report.setColumnHeader(std::move(columns));
    report.setPageFooter(dbkFooter(session_, width));
    // Called after title, column header and page footer are set and before the first row is added.
    report.layOutAsAdded();

    // Each progress call gets this total, not the number of the current row.
    const int count = int(records_.documents.size());
    for (const VatRecordDocument& d : records_.documents) {
        ReportBand row(ReportBandKind::Detail, 4, QStringLiteral("doklad"));
        row.reserve(10);
        row.addText({0, 0, 14.5, 4}, dbkDay(d.supplied), text).name = QStringLiteral("datum3");
        row.addText({14.8, 0, 15.5, 4}, d.number, text).name = QStringLiteral("doklad");
        row.addText({30.4, 0, 6.5, 4}, d.kind, text, Qt::AlignHCenter).name = QStringLiteral("typ");
        row.addText({37.3, 0, 61, 4}, d.payer, text).name = QStringLiteral("platce");
        const double values[] = {d.amounts.toPay,  d.z0(),         d.amounts.base5,
                                 d.amounts.base22, d.amounts.vat5, d.amounts.vat22};
        for (int i = 0; i < 6; ++i)
            row.addText({amountX[i], 0, amountWidth, 4}, dbkMoney(values[i]), text, Qt::AlignRight).name =
                QLatin1String(amountNames[i]);
        report.addBand(std::move(row));
        if (progress)
            progress(count);
    }

    const VatBookAmounts& t = records_.totals;
    ReportBand summary(ReportBandKind::Summary, 16, QStringLiteral("summary"));
    summary.addLine({0, 0.5}, {width, 0.5});
    summary.addText({37.3, 1.5, 40, 4}, tr("Celkem:"), bold);
    // The second value joins the 0% base and the rounding: 100.00 and 0.40 are printed as 100.40.
    // The recapitulation below uses the same sum for its 0% row, so the two agree.
    const double totals[] = {t.toPay, t.base0 + t.rounding, t.base5, t.base22, t.vat5, t.vat22};
    // dbkRecap ends in a blank; trimming it lets the right-aligned totals end where the figures of
    // the rows end.
    for (int i = 0; i < 6; ++i)
        summary
            .addText({amountX[i], 1.5, amountWidth, 4}, dbkRecap(totals[i]).trimmed(), bold, Qt::AlignRight)
            .name = QStringLiteral("celkem_") + QLatin1String(amountNames[i]);
    summary.addText({0, 7, 60, 4}, tr("REKAPITULACE:"), {.size = 8, .bold = true});
    summary.addText({0, 11.5, width, 4}, tr("typ dokladu: F=faktura, P=prodejka"), text).name =
        QStringLiteral("legenda");
    report.addBand(std::move(summary));
    report.addBand(dbkRecapitulation({{tr("0%"), t.base0 + t.rounding, t.vat0, "0"},
                                      {tr("snížená"), t.base5, t.vat5, "snizena"},
                                      {tr("základní"), t.base22, t.vat22, "zakladni"}},
                                     text, bold));
    return std::move(report).layout();
}

Sql DocumentItemsStatement(const Session& session, const QDate& from, const QDate& to, bool leaveOutDSeries) {
    // One statement for every line, in the order of the documents and within a document drugs,
    // services and other lines; the period and the conditions repeat in each part. The item
    // spreadsheet reads its columns by position (DbkItemColumn).
    const QString documents = QStringLiteral(
        "FROM uhrady u JOIN %2 ON i.doklad = u.doklad "
        "WHERE u.typ = '%3' AND u.datum3 >= :od AND u.datum3 < :do%1");
    // Builds one part of the union. The arg call works only on the short text with the order
    // number, before the joining, so the %1 of the conditions survives for dbkStatement. For the
    // same reason %2 and %3 are filled with replace: arg would take the lowest marker first and
    // put the table name where the conditions belong.
    auto part = [&](int order, const QString& columns, const char* table, const char* kind) {
        return QStringLiteral("SELECT u.datum3, u.doklad, u.typ, %1 AS druh, ").arg(order) + columns + u' ' +
               QString(documents)
                   .replace(QStringLiteral("%2"), QLatin1String(table))
                   .replace(QStringLiteral("%3"), QLatin1String(kind));
    };
    // Ends in a comma because the unit follows. Only leky supplies one; the other parts put a
    // typed NULL there, as a union needs the same number of columns with matching types.
    const QString visitLine =
        QStringLiteral("i.cis AS poradi, i.datum, i.nazev, i.pocet, i.cena, i.celkem, i.dph, ");
    // Parts 1 to 3 are the lines of invoices, part 4 those of sales slips, which have no line
    // number here and whose total is count times price. The sort goes by position, as the parts
    // share no table name: 1 is datum3, 2 the document, 4 the number of the part, 5 the line
    // number.
    const QString text =
        part(1, visitLine + QStringLiteral("i.jednotka"), "leky i", "F") + QStringLiteral(" UNION ALL ") +
        part(2, visitLine + QStringLiteral("CAST(NULL AS VARCHAR(10))"), "vykony i", "F") +
        QStringLiteral(" UNION ALL ") +
        part(3, visitLine + QStringLiteral("CAST(NULL AS VARCHAR(10))"), "pzt i", "F") +
        QStringLiteral(" UNION ALL ") +
        part(4,
             QStringLiteral(
                 "CAST(NULL AS INTEGER), i.datum, i.nazev, i.pocet, i.cena, i.pocet * i.cena, i.dph, "
                 "CAST(NULL AS VARCHAR(10))"),
             "prodejky i", "P") +
        QStringLiteral(" ORDER BY 1, 2, 4, 5");
    return dbkStatement(session, text, from, to, leaveOutDSeries);
}

namespace {

// The columns of DocumentItemsStatement read by position: a year has hundreds of thousands of
// lines, and a lookup by name compares the column names for every value.
enum DbkItemColumn {
    // Counted from 0, whereas the ORDER BY of the statement counts from 1: the document number is
    // 1 here and 2 there. Columns 0, 3 and 4 are not read, since they serve only the sorting.
    kDbkItemNumber = 1,
    kDbkItemKind = 2,
    kDbkItemDate = 5,
    kDbkItemName = 6,
    kDbkItemCount = 7,
    kDbkItemPrice = 8,
    kDbkItemTotal = 9,
    kDbkItemRate = 10,
    kDbkItemUnit = 11
};

}  // namespace

// Writes the sheet row by row while the statement runs. False means that the setting or the lines
// could not be read; otherwise the result is that of finishing the file.
bool DocumentItemsSpreadsheet(Session& session, const QDate& from, const QDate& to) {
    session.ui.setBusy(true);
    const std::optional<bool> leaveOut = ReadDSeriesLeftOut(session);
    // Reset before the result is tested, so the early return cannot leave the window busy.
    session.ui.setBusy(false);
    if (!leaveOut)
        return false;

    // The lines go from the statement straight into the sheet, which keeps only its latest rows
    // in memory; a failing read leaves no file (the sheet is saved only at the end).
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    const double widths[] = {8, 2, 8, 36, 6, 10, 10, 6, 10};
    for (int c = 0; c < 9; ++c) {
        sheet.setColumnWidth(c, widths[c]);
        // Columns 4 to 7 are count, price, total and rate; the same range decides which headings
        // are right-aligned.
        sheet.setColumnNumberFormat(c, c >= 4 && c <= 7 ? QStringLiteral("0.00") : QStringLiteral("General"));
    }
    sheet.writeText(0, 0,
                    TfrepZaznamyDPH::tr("Seznam položek dokladů za období ") + dbkDay(from) +
                        QStringLiteral(" - ") + dbkDay(to),
                    {.fontSize = 9, .bold = true});
    const QStringList heads{
        TfrepZaznamyDPH::tr("doklad"),  TfrepZaznamyDPH::tr("typ"),   TfrepZaznamyDPH::tr("datum"),
        TfrepZaznamyDPH::tr("položka"), TfrepZaznamyDPH::tr("počet"), TfrepZaznamyDPH::tr("cena/jedn."),
        TfrepZaznamyDPH::tr("celkem"),  TfrepZaznamyDPH::tr("DPH%"),  TfrepZaznamyDPH::tr("jednotka")};
    for (int c = 0; c < 9; ++c)
        sheet.writeText(
            1, c, heads[c],
            {.align = c >= 4 && c <= 7 ? SheetAlign::Right : SheetAlign::General, .bottomBorder = true});
    // Row 0 holds the title and row 1 the headings. The lambda moves this counter on, so after the
    // read it is the first free row, where the closing notes go.
    int row = 2;
    const bool ok =
        session.db.forEachRow(DocumentItemsStatement(session, from, to, *leaveOut), [&](const Row& r) {
            sheet.writeText(row, 0, r.value(kDbkItemNumber).toString());
            sheet.writeText(row, 1, r.value(kDbkItemKind).toString());
            sheet.writeText(row, 2, dbkDay(r.value(kDbkItemDate).toDate()));
            sheet.writeText(row, 3, r.value(kDbkItemName).toString());
            // NULL counts 0
            sheet.writeNumber(row, 4, r.value(kDbkItemCount).toDouble());
            sheet.writeNumber(row, 5, r.value(kDbkItemPrice).toDouble());
            sheet.writeNumber(row, 6, r.value(kDbkItemTotal).toDouble());
            sheet.writeNumber(row, 7, r.value(kDbkItemRate).toDouble());
            // Only drug lines can have a unit; for the rest the cell is not written at all.
            const QString unit = r.value(kDbkItemUnit).toString();
            if (!unit.isEmpty())
                sheet.writeText(row, 8, unit);
            ++row;
            return true;
        });
    if (!ok)
        return false;
    // Draws the line that closes the table. It starts at column 1 because column 0 gets its border
    // together with the note written next; a period without lines puts it directly below the
    // headings.
    for (int c = 1; c < 9; ++c)
        sheet.writeText(row, c, QString(), {.topBorder = true});
    sheet.writeText(
        row, 0,
        TfrepZaznamyDPH::tr("Položky jsou řazeny v pořadí léky dle dokladu, úkony dle dokladu, pzt dle "
                            "dokladu."),
        {.topBorder = true});
    sheet.writeText(
        row + 1, 0,
        TfrepZaznamyDPH::tr("Pro snadnější orientaci/kontrolu jednotlivých dokladů je setřiďte dle "
                            "sloupců doklad a DPH."));
    return file.finish();
}

// ---- The sales-slip book ----

Sql SalesSlipBookStatement(const Session& session, const QDate& from, const QDate& to, bool leaveOutDSeries) {
    // Sorts by payment form first, since ReadSalesSlipBook opens a group at each change of it. The
    // LEFT JOINs keep slips that have no owner or patient.
    return dbkStatement(
        session,
        QStringLiteral("SELECT u.forma, u.doklad, u.typ, u.pozn, ") + QLatin1String(kDbkAmountColumns) +
            QStringLiteral(", m.prijmeni, m.jmeno, p.id AS pacid, p.druh, p.rasa, p.jmeno AS pjmeno "
                           "FROM uhrady u LEFT JOIN majitel m ON m.id = u.majitel "
                           "LEFT JOIN pacient p ON p.id = u.pacient "
                           "WHERE u.datum1 >= :od AND u.datum1 < :do AND u.typ = 'P'%1 "
                           "ORDER BY u.forma, u.datum1, u.doklad"),
        from, to, leaveOutDSeries);
}

// Each slip is added to its group and to the book in one pass, so the sums of the groups make up
// the total of the book.
std::optional<SalesSlipBook> ReadSalesSlipBook(Session& session, const QDate& from, const QDate& to) {
    const std::optional<bool> leaveOut = ReadDSeriesLeftOut(session);
    if (!leaveOut)
        return std::nullopt;
    SalesSlipBook book;
    book.from = from;
    book.to = to;
    const bool ok =
        session.db.forEachRow(SalesSlipBookStatement(session, from, to, *leaveOut), [&](const Row& row) {
            SalesSlipBookSlip s;
            s.number = dbkText(row, "doklad");
            s.kind = dbkText(row, "typ");
            s.payer =
                DocumentBookPayer(dbkText(row, "pozn"), dbkText(row, "prijmeni"), dbkText(row, "jmeno"));
            s.patient = dbkPatient(row);
            s.amounts = dbkAmounts(row);
            const QString form = dbkText(row, "forma");
            // Relies on the order of the statement: forms A, A, B give two groups, but A, B, A
            // would give three. A NULL form reads as an empty text, so such slips form a group
            // with an empty heading.
            if (book.groups.isEmpty() || book.groups.last().paymentForm != form)
                book.groups.append({form, {}, {}});
            SalesSlipBookGroup& group = book.groups.last();
            group.slips.append(s);
            group.totals.add(s.amounts);
            book.totals.add(s.amounts);
            return true;
        });
    if (!ok)
        return std::nullopt;
    return book;
}

ReportDocument TfrepProdejkyDPH::build(const ReportProgress& progress) {
    const ReportFont text{.size = 7};
    const ReportFont bold{.size = 7, .bold = true};
    Report report;
    const double width = report.contentWidth();
    report.addTitle(dbkTitle(tr("Seznam prodejek pro ") + session_.CurrentUser.PracticeName + tr(" IČ:") +
                                 session_.CurrentUser.PracticeCompanyId,
                             book_.from, book_.to, width));
    // One entry serves the heading, the rows, the group's total and the final sums; the name is
    // the base of the element names, with a prefix in the two kinds of totals.
    struct Column {
        double x, width;
        const char* name;
    };
    // k úhradě, both bases, both VAT amounts, přijato, halíře.
    const Column amounts[] = {{108.0, 13.5, "kuhrade"}, {121.7, 13.5, "zaklad5"}, {135.5, 13.5, "zaklad22"},
                              {149.2, 13.5, "dan5"},    {163.0, 13.5, "dan22"},   {176.7, 7.5, "uhrada1"},
                              {184.5, 5.5, "halire"}};
    // Must return the values in the order of the columns above, as everything is matched by index.
    // The 0% base is not among them and appears only in the recapitulation.
    auto values = [](const VatBookAmounts& a) {
        // A sales slip is no receipt: what was paid is "přijato".
        return std::array<double, 7>{a.toPay, a.base5, a.base22, a.vat5, a.vat22, a.paid, a.rounding};
    };

    // The slips are counted over all groups in advance because progress is given the overall
    // number on each call.
    int count = 0;
    for (const SalesSlipBookGroup& g : book_.groups)
        count += int(g.slips.size());
    for (const SalesSlipBookGroup& group : book_.groups) {
        ReportBand head(ReportBandKind::GroupHeader, 14, QStringLiteral("forma"));
        head.addText({0, 0.5, 60, 4}, group.paymentForm, {.size = 8, .bold = true}).name =
            QStringLiteral("forma");
        head.addText({0, 9, 17, 4}, tr("doklad"), bold);
        head.addText({17.2, 9, 3, 4}, tr("typ"), bold);
        head.addText({20.4, 5, 80, 4}, tr("přijato od"), bold);
        head.addText({20.4, 9, 80, 4}, tr("pacient/účel platby"), bold);
        head.addText({amounts[0].x, 9, amounts[0].width, 4}, tr("k úhradě"), bold, Qt::AlignRight);
        head.addText({amounts[1].x, 5, 27, 4}, tr("základ DPH"), bold, Qt::AlignHCenter);
        head.addText({amounts[1].x, 9, amounts[1].width, 4}, tr("sníž.s."), bold, Qt::AlignRight);
        head.addText({amounts[2].x, 9, amounts[2].width, 4}, tr("zákl.s."), bold, Qt::AlignRight);
        head.addText({amounts[3].x, 5, 27, 4}, tr("částka DPH"), bold, Qt::AlignHCenter);
        head.addText({amounts[3].x, 9, amounts[3].width, 4}, tr("sníž.s."), bold, Qt::AlignRight);
        head.addText({amounts[4].x, 9, amounts[4].width, 4}, tr("zákl.s."), bold, Qt::AlignRight);
        // The heading is wider than the narrow column, so it starts 3 further left and still ends
        // with the figures, at 173.7 + 10.5 = 176.7 + 7.5 = 184.2.
        head.addText({amounts[5].x - 3, 9, amounts[5].width + 3, 4}, tr("přijato"), bold, Qt::AlignRight);
        head.addText({amounts[6].x, 9, amounts[6].width, 4}, tr("halíře"), {.size = 5, .bold = true},
                     Qt::AlignRight);
        head.addLine({0, 13.5}, {width, 13.5});
        report.addBand(std::move(head));

        for (const SalesSlipBookSlip& s : group.slips) {
            // Two lines high: payer and amounts on the upper one, the patient below the payer.
            ReportBand row(ReportBandKind::Detail, 8, QStringLiteral("prodejka"));
            row.addText({0, 0, 17, 4}, s.number, text).name = QStringLiteral("doklad");
            row.addText({17.2, 0, 3, 4}, s.kind, text).name = QStringLiteral("typ");
            row.addText({20.4, 0, 87, 4}, s.payer, text).name = QStringLiteral("platce");
            row.addText({20.4, 4, 87, 4}, s.patient, text).name = QStringLiteral("zvire");
            const auto v = values(s.amounts);
            // The last column, the rounding, is only 5.5 wide and therefore gets a smaller font,
            // as it does in the totals.
            for (int i = 0; i < 7; ++i)
                row.addText({amounts[i].x, 0, amounts[i].width, 4}, dbkMoney(v[i]),
                            i == 6 ? ReportFont{.size = 6} : text, Qt::AlignRight)
                    .name = QLatin1String(amounts[i].name);
            report.addBand(std::move(row));
            if (progress)
                progress(count);
        }

        ReportBand foot(ReportBandKind::GroupFooter, 6, QStringLiteral("formaCelkem"));
        foot.addLine({amounts[0].x, 0.5}, {width, 0.5});
        foot.addText({20.4, 1, 40, 4}, tr("Celkem:"), bold);
        const auto v = values(group.totals);
        for (int i = 0; i < 7; ++i)
            foot.addText({amounts[i].x, 1, amounts[i].width, 4},
                         (i == 6 ? FormatFixed(5, 2, v[i]) : FormatTwoDecimals(v[i])).trimmed(),
                         i == 6 ? ReportFont{.size = 6, .bold = true} : bold, Qt::AlignRight)
                .name = QStringLiteral("forma_") + QLatin1String(amounts[i].name);
        report.addBand(std::move(foot));
    }

    const VatBookAmounts& t = book_.totals;
    ReportBand summary(ReportBandKind::Summary, 14, QStringLiteral("summary"));
    summary.addLine({0, 0.5}, {width, 0.5});
    const QStringList captions{tr("k úhradě"),
                               tr("základ sníž.sazba"),
                               tr("základ zákl.sazba"),
                               tr("suma DPH sníž.sazba"),
                               tr("suma DPH zákl.sazba"),
                               tr("přijato"),
                               tr("halíře")};
    const auto v = values(t);
    for (int i = 0; i < 7; ++i) {
        // The last two captions are too long for their columns, so they start 3 further left and
        // are 3 wider, which keeps the right edge. The figures stand at 8.5 and leave the captions
        // space to grow downwards.
        const double x = i < 5 ? amounts[i].x : amounts[i].x - 3;
        summary.addStretchText({x, 1.5, amounts[i].width + (i < 5 ? 0 : 3), 3}, captions[i], {.size = 5},
                               Qt::AlignRight);
        summary
            .addText({amounts[i].x, 8.5, amounts[i].width, 4}, dbkMoney(v[i]),
                     i == 6 ? ReportFont{.size = 6, .bold = true} : bold, Qt::AlignRight)
            .name = QStringLiteral("celkem_") + QLatin1String(amounts[i].name);
    }
    summary.addText({20.4, 8.5, 40, 4}, tr("Celkem:"), bold);
    report.addBand(std::move(summary));
    // Only a VAT payer gets the recapitulation. The captions of the two taxed rows are the rates
    // from vat_ with a percent sign, where the VAT records print words; the 0% row again includes
    // the rounding.
    if (vat_.VatPayer) {
        ReportBand recap(ReportBandKind::Summary, 6, QStringLiteral("rekapitulaceNadpis"));
        recap.addText({0, 1, 60, 4}, tr("REKAPITULACE:"), {.size = 8, .bold = true});
        report.addBand(std::move(recap));
        report.addBand(
            dbkRecapitulation({{tr("0%"), t.base0 + t.rounding, t.vat0, "0"},
                               {FloatToSqlText(vat_.ReducedRate) + u'%', t.base5, t.vat5, "snizena"},
                               {FloatToSqlText(vat_.StandardRate) + u'%', t.base22, t.vat22, "zakladni"}},
                              text, bold));
    }
    // Set after the bands, which fits here because this report does not call layOutAsAdded and the
    // pages are asked for only in the next line.
    report.setPageFooter(dbkFooter(session_, width));
    return std::move(report).layout();
}

}  // namespace karmo
