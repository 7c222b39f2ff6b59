/*
 * Turns the documents issued in a period into a printable list. ReadDocumentListPrint runs one
 * query and folds its rows, which arrive in date order, into days, while sums by payment form run
 * alongside and become text once all rows are read. PaintDocumentListPrint needs no database: it
 * lays the finished data out in bands, with heads and rows sharing the column constants declared
 * here. build() chains the two, so the layout sees only what the reading stored.
 */
#include "sales/document_list_print.h"

#include <QMap>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "sales/report_texts.h"

namespace karmo {

namespace {

// The right to see every user's documents.
constexpr int kAccountingRight = 8;
// The payment form whose amount the recapitulation splits into crowns and euros.
const QString kCash = QStringLiteral("hotově");

QString dlpField(const Row& row, const char* field) {
    return row.value(QString::fromLatin1(field)).toString();
}

// The joined administration decides the text of a state-paid document: ovsid is null when the LEFT
// JOIN on platce matched no row, and a notice is printed then in place of a blank name. Any other
// document shows the owner, surname first.
QString dlpPayer(const Row& row) {
    if (dlpField(row, "platistat") == QStringLiteral("1")) {
        if (row.value("ovsid").isNull())
            return TfrepDokladyS::tr("adresa vet.správy nenalezena");
        return dlpField(row, "a1") + u' ' + dlpField(row, "a2");
    }
    return dlpField(row, "prijmeni") + u' ' + dlpField(row, "jmeno");
}

// A null pacid means the join found no patient, so the text stays empty. A herd keeps its farm in
// the breed field and its stable in the name field, hence the separate wording. For a single
// animal the leading blanks are cut, since an empty rfid would otherwise leave one before the
// species.
QString dlpPatient(const Row& row) {
    if (row.value("pacid").isNull())
        return {};
    if (IsHerdPatient(dlpField(row, "druh")))
        return TfrepDokladyS::tr("Farma: ") + dlpField(row, "rasa") + TfrepDokladyS::tr("  Stáj: ") +
               dlpField(row, "pjmeno");
    return WithoutLeadingBlanks(dlpField(row, "rfid") + u' ' + dlpField(row, "druh") + u' ' +
                                dlpField(row, "rasa") + u' ' + dlpField(row, "pjmeno"));
}

// Sums of amounts by payment form, in the order of the forms' names.
using DlpSums = QMap<QString, double>;

// QMap iterates by ascending key, so the pairs come out sorted by the form's name. PaidByFormText
// keeps the order it is given, which makes this the place where the printed order is fixed.
QList<QPair<QString, double>> dlpPairs(const DlpSums& sums) {
    QList<QPair<QString, double>> pairs;
    for (auto it = sums.begin(); it != sums.end(); ++it)
        pairs.append({it.key(), it.value()});
    return pairs;
}

const ReportFont kDlpText{.size = 7};
const ReportFont kDlpBold{.size = 7, .bold = true};

// The columns: from the left margin, with their widths.
struct DlpColumn {
    double x, width;
};
// The columns adjoin: kDlpMoney is the first of five equal amount columns, so they end at 56 + 5 *
// 14 = 126, where the currency begins. Changing one width means moving every column to its right.
constexpr DlpColumn kDlpNumber{0, 17}, kDlpKind{17, 5}, kDlpPayer{22, 34}, kDlpMoney{56, 14},
    kDlpCurrency{126, 5}, kDlpIssued{131, 14}, kDlpDue{145, 14}, kDlpTaxable{159, 14}, kDlpForm{173, 17};

// Counts from 0: column 0 starts at 56 and column 4, the paid amount, at 56 + 4 * 14 = 112.
double dlpMoneyX(int column) {
    return kDlpMoney.x + column * kDlpMoney.width;
}

}  // namespace

// With a form name of up to 10 characters and an amount of up to 12, an entry takes 10 + 1 + 12 +
// 6 = 29 characters, so entries line up under each other in a fixed-pitch font. No pairs give an
// empty text, which the painting takes as "no footer".
QString PaidByFormText(const QList<QPair<QString, double>>& paidByForm, const QString& cashNote) {
    QString text;
    for (const auto& [form, paid] : paidByForm) {
        text += PadRight(form, 10, u' ') + u':' + PadLeft(MoneyText(paid), 12, u' ');
        // The day footers pass no note, so the split into crowns and euros appears in the
        // recapitulation alone.
        if (form == kCash && !cashNote.isEmpty())
            text += QStringLiteral(" (") + cashNote + u')';
        text += QStringLiteral("      ");
    }
    return text;
}

std::optional<DocumentListPrintData> ReadDocumentListPrint(Session& session, const QDate& from,
                                                           const QDate& to) {
    // Without the accounting right a user lists his own documents only.
    const bool own = !HasRight(session, kAccountingRight);
    // LEFT JOINs keep a document in the list even when its owner, issuer, administration or
    // patient has no row. The upper bound is exclusive, so a time of day stored in datum1 cannot
    // drop documents of the last day. The :user condition exists only for a user without the
    // right, which is why the same flag goes to BindListPeriod.
    Sql sql(
        QStringLiteral(
            "SELECT u.doklad, u.typ, u.forma, u.datum1, u.datum2, u.datum3, u.zaloha, u.zaklad, u.cdph, "
            "u.kuhrade, u.uhrada, u.kurs, u.platistat, u.pid, m.prijmeni, m.jmeno, us.jmeno AS ujmeno, "
            "o.id AS ovsid, o.a1, o.a2, p.id AS pacid, p.druh, p.rasa, p.jmeno AS pjmeno, p.rfid "
            "FROM uhrady u LEFT JOIN majitel m ON m.id = u.majitel LEFT JOIN users us ON us.id = u.userID "
            "LEFT JOIN ovs o ON o.id = u.platce LEFT JOIN pacient p ON p.id = u.pacient "
            "WHERE u.datum1 >= :from AND u.datum1 < :until%1 ORDER BY u.datum1, u.doklad")
            .arg(own ? QStringLiteral(" AND u.userID = :user") : QString()));
    BindListPeriod(sql, session, from, to, own);
    const auto rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;

    DocumentListPrintData list{from, to, {}, {}};
    // Runs parallel to list.days: both grow in the same step, so daySums[i] belongs to days[i].
    // The sums are kept apart because a ListedDay carries only the finished footer text.
    QList<DlpSums> daySums;
    DlpSums periodSums;
    double cashCrowns = 0;
    double cashEuros = 0;
    for (const Row& row : *rows) {
        ListedDocument d;
        d.number = dlpField(row, "doklad");
        d.kind = dlpField(row, "typ");
        d.payer = dlpPayer(row);
        d.patient = dlpPatient(row);
        if (!dlpField(row, "pid").isEmpty())
            d.pid = TfrepDokladyS::tr("PID: ") + dlpField(row, "pid");
        d.advance = row.value("zaloha").toDouble();
        d.base = row.value("zaklad").toDouble();
        d.vat = row.value("cdph").toDouble();
        d.toPay = row.value("kuhrade").toDouble();
        const double paid = row.value("uhrada").toDouble();
        const double rate = row.value("kurs").toDouble();
        // uhrada is held in crowns and kurs is the euro rate, with 0 or null for a document in
        // crowns. For example, 250 paid at a rate of 25 is listed as 10 with the currency "E",
        // while 250 at rate 0 stays 250.
        d.paid = rate != 0 ? RoundToHundredth(paid / rate) : paid;
        d.currency = rate != 0 ? QStringLiteral("E") : TfrepDokladyS::tr("Kč");
        d.issued = row.value("datum1").toDate();
        d.due = row.value("datum2").toDate();
        d.taxable = row.value("datum3").toDate();
        d.paymentForm = dlpField(row, "forma");
        d.issuer = dlpField(row, "ujmeno");

        // Comparing with the last day is enough because the query orders by datum1; without that
        // order a date could open several groups. toDate() drops a time of day, so documents
        // issued at different hours share one day.
        if (list.days.isEmpty() || list.days.last().date != d.issued) {
            list.days.append({d.issued, {}, {}});
            daySums.append(DlpSums());
        }
        list.days.last().documents.append(d);
        // The sums take the crown amount, not d.paid, because a form's total may mix documents in
        // both currencies. A form met for the first time starts at 0 through operator[].
        daySums.last()[d.paymentForm] += paid;
        periodSums[d.paymentForm] += paid;
        // Splits the cash total for the recapitulation's note. With 1000 paid at rate 0 and 250 at
        // rate 25, the cash sum is 1250 crowns while the note shows 1000 crowns and 10 euros. The
        // euros are added unrounded, so the note can differ by a hundredth from the sum of the
        // rounded rows.
        if (d.paymentForm == kCash) {
            if (rate == 0)
                cashCrowns += paid;
            else if (rate > 0)
                cashEuros += paid / rate;
        }
    }
    // A period of one day has no day footers: the recapitulation says it all.
    if (from != to) {
        for (int i = 0; i < list.days.size(); ++i)
            list.days[i].paidByForm = PaidByFormText(dlpPairs(daySums[i]));
    }
    // Built even when the period has no cash document; PaidByFormText then finds no cash entry to
    // attach it to and the note is not printed.
    const QString cashNote = MoneyText(cashCrowns) + TfrepDokladyS::tr(" Kč") + QStringLiteral(", ") +
                             MoneyText(cashEuros) + TfrepDokladyS::tr(" EUR");
    list.recapitulation = PaidByFormText(dlpPairs(periodSums), cashNote);
    return list;
}

// Bands are added in reading order: title, then for each day its head, its documents and an
// optional footer, then the recapitulation and the key to the kinds. The page footer is set before
// layout(), which produces the result from everything collected.
ReportDocument PaintDocumentListPrint(const Session& session, const DocumentListPrintData& list) {
    Report report;
    const double width = report.contentWidth();

    ReportBand title(ReportBandKind::Title, 8, QStringLiteral("title"));
    title.addText({0, 0, 80, 5}, TfrepDokladyS::tr("Seznam vystavených dokladů "),
                  {.size = 10, .bold = true});
    title
        .addText({80, 0, width - 80, 5},
                 TfrepDokladyS::tr("od ") + list.from.toString(QStringLiteral("dd.MM.yyyy")) +
                     TfrepDokladyS::tr(" do ") + list.to.toString(QStringLiteral("dd.MM.yyyy")),
                 {.size = 10, .bold = true})
        .name = QStringLiteral("obdobi");
    report.addTitle(title);

    // These titles and the amounts[] array of the document rows are matched by index alone through
    // dlpMoneyX(), so a change of order or number has to be made in both.
    const QStringList amountTitles{TfrepDokladyS::tr("záloha"), TfrepDokladyS::tr("základ"),
                                   TfrepDokladyS::tr("DPH"), TfrepDokladyS::tr("k úhradě"),
                                   TfrepDokladyS::tr("úhrada")};
    auto dateText = [](const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); };
    for (const ListedDay& day : list.days) {
        ReportBand head(ReportBandKind::GroupHeader, 16, QStringLiteral("day"));
        head.addText({0, 1, 30, 4}, dateText(day.date), {.size = 8, .bold = true}).name =
            QStringLiteral("den");
        // The currency caption is centred over all five amount columns, 5 * 14 = 70 wide.
        head.addText({kDlpMoney.x, 1, 5 * kDlpMoney.width, 4},
                     QStringLiteral("---------------------------- ") + TfrepDokladyS::tr("Kč") +
                         QStringLiteral(" ------------------------------------"),
                     kDlpText, Qt::AlignHCenter);
        head.addText({kDlpNumber.x, 6, kDlpNumber.width, 4}, TfrepDokladyS::tr("doklad"), kDlpText);
        head.addText({kDlpKind.x, 6, kDlpKind.width, 4}, TfrepDokladyS::tr("typ"), kDlpText,
                     Qt::AlignHCenter);
        head.addText({kDlpPayer.x, 6, kDlpPayer.width, 4}, TfrepDokladyS::tr("přijato od"), kDlpText);
        // This title sits one line below the others and may run 30 into the amount columns,
        // because their titles occupy only the line above.
        head.addText({kDlpPayer.x, 10, kDlpPayer.width + 30, 4}, TfrepDokladyS::tr("pacient/účel platby"),
                     kDlpText);
        for (int i = 0; i < amountTitles.size(); ++i)
            head.addText({dlpMoneyX(i), 6, kDlpMoney.width, 4}, amountTitles[i], kDlpText, Qt::AlignRight);
        head.addText({kDlpCurrency.x, 6, kDlpCurrency.width, 4}, TfrepDokladyS::tr("měna"), kDlpText,
                     Qt::AlignHCenter);
        head.addText({kDlpIssued.x, 6, kDlpIssued.width, 4}, TfrepDokladyS::tr("vystaveno"), kDlpText,
                     Qt::AlignHCenter);
        head.addText({kDlpDue.x, 6, kDlpDue.width, 4}, TfrepDokladyS::tr("splatnost"), kDlpText,
                     Qt::AlignHCenter);
        head.addText({kDlpTaxable.x, 6, kDlpTaxable.width, 4}, TfrepDokladyS::tr("zdaň.pl."), kDlpText,
                     Qt::AlignHCenter);
        head.addText({kDlpForm.x, 6, kDlpForm.width, 4}, TfrepDokladyS::tr("forma"), kDlpText);
        head.addLine({0, 15}, {width, 15});
        report.addBand(head);

        for (const ListedDocument& d : day.documents) {
            // The height of 7.5 holds two lines of 3.5: the tabular columns at 0, and the patient,
            // case identifier and issuer at 3.5.
            ReportBand row(ReportBandKind::Detail, 7.5, QStringLiteral("document"));
            row.addText({kDlpNumber.x, 0, kDlpNumber.width, 3.5}, d.number, kDlpText).name =
                QStringLiteral("doklad");
            row.addText({kDlpKind.x, 0, kDlpKind.width, 3.5}, d.kind, kDlpText, Qt::AlignHCenter);
            row.addText({kDlpPayer.x, 0, kDlpPayer.width, 3.5}, d.payer, kDlpText).name =
                QStringLiteral("platce");
            const double amounts[] = {d.advance, d.base, d.vat, d.toPay, d.paid};
            for (int i = 0; i < 5; ++i)
                row.addText({dlpMoneyX(i), 0, kDlpMoney.width, 3.5}, MoneyText(amounts[i]), kDlpText,
                            Qt::AlignRight);
            row.addText({kDlpCurrency.x, 0, kDlpCurrency.width, 3.5}, d.currency, kDlpText, Qt::AlignHCenter)
                .name = QStringLiteral("mena");
            row.addText({kDlpIssued.x, 0, kDlpIssued.width, 3.5}, dateText(d.issued), kDlpText,
                        Qt::AlignHCenter);
            row.addText({kDlpDue.x, 0, kDlpDue.width, 3.5}, dateText(d.due), kDlpText, Qt::AlignHCenter);
            row.addText({kDlpTaxable.x, 0, kDlpTaxable.width, 3.5}, dateText(d.taxable), kDlpText,
                        Qt::AlignHCenter);
            row.addText({kDlpForm.x, 0, kDlpForm.width, 3.5}, d.paymentForm, kDlpText);
            row.addText({kDlpNumber.x, 3.5, 17, 3.5}, TfrepDokladyS::tr("zvire:"), kDlpText);
            // The second line does not follow the columns above it. Its fields have their own
            // places, patient 22 to 92, identifier 95 to 135, issuer's label 138 to 152 and the
            // issuer from there to the edge, so none overlaps its neighbour.
            row.addText({kDlpPayer.x, 3.5, 70, 3.5}, d.patient, kDlpText).name = QStringLiteral("pacient");
            row.addText({95, 3.5, 40, 3.5}, d.pid, kDlpText).name = QStringLiteral("pid");
            row.addText({138, 3.5, 14, 3.5}, TfrepDokladyS::tr("vystavil:"), kDlpText);
            row.addText({152, 3.5, width - 152, 3.5}, d.issuer, kDlpText).name = QStringLiteral("vystavil");
            report.addBand(row);
        }

        // The text is empty for a period of a single day, and the whole band is left out then, its
        // line included.
        if (!day.paidByForm.isEmpty()) {
            ReportBand foot(ReportBandKind::GroupFooter, 6, QStringLiteral("dayTotal"));
            foot.addLine({0, 0.5}, {width, 0.5});
            foot.addText({0, 1.5, 22, 4}, TfrepDokladyS::tr("Celkem za den:"), kDlpBold);
            // Courier New is needed here: PaidByFormText aligns by padding with blanks, which
            // works only where all characters are equally wide.
            foot.addText({22, 1.5, width - 22, 4}, day.paidByForm,
                         {.family = QStringLiteral("Courier New"), .size = 7})
                .name = QStringLiteral("zaDen");
            report.addBand(foot);
        }
    }

    ReportBand summary(ReportBandKind::Summary, 12.5, QStringLiteral("summary"));
    summary.addLine({0, 1}, {width, 1});
    summary.addLine({0, 1.6}, {width, 1.6});
    summary.addText({0, 3, 40, 4.5}, TfrepDokladyS::tr("REKAPITULACE:"), {.size = 8, .bold = true});
    summary.addText({0, 8, 22, 4}, TfrepDokladyS::tr("Celkem:"), kDlpBold);
    // This text covers every form used in the period and carries the cash note besides, so it can
    // be longer than a day's; it is added as stretch text where the day footers use plain text.
    summary
        .addStretchText({22, 8, width - 22, 4}, list.recapitulation,
                        {.family = QStringLiteral("Courier New"), .size = 7})
        .name = QStringLiteral("rekapitulace");
    report.addBand(summary);
    ReportBand kinds(ReportBandKind::Summary, 6, QStringLiteral("kinds"));
    kinds.addText({0, 1, width, 4}, TfrepDokladyS::tr("typ dokladu: F=faktura, S=stvrzenka, P=prodejka"),
                  kDlpText);
    report.addBand(kinds);
    report.setPageFooter(ImprintPageFooter(session.ReportImprint, width));
    return report.layout();
}

TfrepDokladyS::TfrepDokladyS(Session& session, const QDate& from, const QDate& to)
    : session_(session), from_(from), to_(to) {}

// After a failed read the report still comes out, with the title and period but no days and an
// empty recapitulation. The progress argument is not used.
ReportDocument TfrepDokladyS::build(const ReportProgress&) {
    const auto list = ReadDocumentListPrint(session_, from_, to_);
    return PaintDocumentListPrint(session_, list.value_or(DocumentListPrintData{from_, to_, {}, {}}));
}

}  // namespace karmo
