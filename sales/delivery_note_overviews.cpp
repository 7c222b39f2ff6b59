/*
 * Turns visits into two printed overviews, one by day for a period and one by animal for a billing
 * document. Each goes through a reader and a painter: build() calls ReadDailyOverview or
 * ReadDocumentOverview, which fills a plain structure from the database with its sums already
 * made, and hands it to the matching Paint function, which runs no statement and only lays out
 * bands. The grouping into days or animals compares each row with the last group, so it depends on
 * the ORDER BY of the statement. A failed read still gives a printed report, with its title and
 * zero totals.
 */
#include "sales/delivery_note_overviews.h"

#include <QHash>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "sales/options.h"
#include "sales/report_texts.h"

namespace karmo {

namespace {

const ReportFont kDnoSmall{.size = 8};
const ReportFont kDnoText{.size = 9};
const ReportFont kDnoBoldText{.size = 9, .bold = true};
const ReportFont kDnoTitle{.size = 12, .bold = true};

// A column that is NULL, as after a LEFT JOIN that found no owner or patient, comes back as an
// empty string, so the texts built from it need no check of their own.
QString dnoField(const Row& row, const char* field) {
    return row.value(QString::fromLatin1(field)).toString();
}

// ---- The document overview's amounts ----

// The amounts of every visit of the document, by visit, from its items of the three kinds.
QHash<int, VisitAmounts> dnoAmounts(Session& session, const QString& docNumber) {
    const VatSettingsRecord& vat = session.VatSettings;
    QHash<int, VisitAmounts> amounts;
    // The bases are kept apart from the amounts because the VAT is taken once from a visit's whole
    // base at a rate, not item by item.
    QHash<int, double> reducedBase;
    QHash<int, double> standardBase;
    // Each kind of item by its own statement; one that fails leaves its kind at 0.
    for (const char* table : {"leky", "vykony", "pzt"}) {
        // The table name is put into the text of the statement, since a placeholder can't stand
        // for a table; it comes from the fixed list above, while the document number is bound as a
        // value.
        const QString kind = QLatin1String(table);
        const auto rows =
            session.db.select(Sql(QStringLiteral("SELECT i.navsteva, i.nazev, i.celkem, i.dph FROM %1 i "
                                                 "JOIN navsteva n ON n.id = i.navsteva WHERE n.doklad = :doc")
                                      .arg(kind))
                                  .bind("doc", docNumber));
        if (!rows)
            continue;
        for (const Row& row : *rows) {
            const int visit = row.value("navsteva").toInt();
            const double total = row.value("celkem").toDouble();
            const double rate = row.value("dph").toDouble();
            // The first item of a visit makes a zeroed record here. A visit without items
            // therefore has no entry in the map, and a caller has to look it up with value(),
            // which gives zeros for it.
            VisitAmounts& a = amounts[visit];
            // Only services are looked at by name: a drug or a material stays in its own column
            // even if its name mentions travel. An item adds to exactly one of the four columns,
            // so their sum is the visit's total.
            if (kind == QLatin1String("leky"))
                a.drugs += total;
            else if (kind == QLatin1String("pzt"))
                a.other += total;
            else if (dnoField(row, "nazev").contains(QStringLiteral("cestovné")))  // case-sensitive
                a.travel += total;
            else
                a.services += total;
            // The rates are compared exactly and an item enters one base at most. Were the two
            // rates equal, the reduced base would take the item and its VAT would still be counted
            // once.
            if (rate == vat.ReducedRate)
                reducedBase[visit] += total;
            else if (rate == vat.StandardRate)
                standardBase[visit] += total;
        }
    }
    // The derived amounts wait until the three kinds are read, because a visit's base can grow
    // with each of them. With rates of 10 and 20, items of 200 at the first and 100 at the second
    // give a total of 300, a VAT of 20 + 20 = 40 and a total with VAT of 340. Nothing is rounded
    // here.
    for (auto it = amounts.begin(); it != amounts.end(); ++it) {
        VisitAmounts& a = it.value();
        a.total = a.drugs + a.services + a.other + a.travel;
        a.vat = vat.ReducedRate / 100 * reducedBase.value(it.key()) +
                vat.StandardRate / 100 * standardBase.value(it.key());
        a.totalWithVat = a.total + a.vat;
    }
    return amounts;
}

void dnoAdd(VisitAmounts& sums, const VisitAmounts& a, bool roundVat) {
    sums.drugs += a.drugs;
    sums.services += a.services;
    sums.other += a.other;
    sums.travel += a.travel;
    sums.total += a.total;
    sums.totalWithVat =
        roundVat ? RoundToHundredth(sums.totalWithVat + a.totalWithVat) : sums.totalWithVat + a.totalWithVat;
    sums.vat = roundVat ? RoundToHundredth(sums.vat + a.vat) : sums.vat + a.vat;
}

// The seven amounts in their print order.
QList<double> dnoColumns(const VisitAmounts& a) {
    // The headings in PaintDocumentOverview follow this same order and are matched to the amounts
    // by position alone, so a change here needs the same change there.
    return {a.drugs, a.services, a.other, a.travel, a.total, a.totalWithVat, a.vat};
}

// Seven columns of 20 mm with a gap of 1 mm start at 42, 63, 84, 105, 126, 147 and 168, so the
// last one ends at 188. The first 42 mm hold the date and the note's number.
constexpr double kDnoFirstAmount = 42;
constexpr double kDnoAmountStep = 21;

// The seven amounts across a band at `y`, each `width` characters wide.
void dnoAddAmounts(ReportBand& band, double y, const VisitAmounts& a, int width, const ReportFont& font,
                   const QString& name) {
    // The texts are named by column from 1, so "castka" gives castka1 for drugs up to castka7 for
    // the VAT.
    const QList<double> values = dnoColumns(a);
    for (int i = 0; i < values.size(); ++i)
        band.addText({kDnoFirstAmount + i * kDnoAmountStep, y, 20, 4.5}, AmountText(values[i], width), font,
                     Qt::AlignRight)
            .name = name + QString::number(i + 1);
}

}  // namespace

// ---- The daily overview ----

std::optional<DailyOverview> ReadDailyOverview(Session& session, const QDate& from, const QDate& to,
                                               const ReportProgress& progress) {
    // Workplaces that keep their own books see their own notes only.
    const bool own = UdajePracoviste(session);
    // The upper bound is exclusive so that a visit at a later hour of the last day still counts.
    // Sorting by time first puts the visits of a day next to one another, which the loop below
    // needs; the id settles ties, so that the order is the same at each print.
    Sql sql(QStringLiteral(
                "SELECT n.datum, n.dodak, n.C_celkem, m.titul, m.jmeno, m.prijmeni, m.ulice, m.cp, m.psc, "
                "m.obec, p.druh, p.rasa, p.jmeno AS pjmeno FROM navsteva n "
                "LEFT JOIN majitel m ON m.id = n.Majitel LEFT JOIN pacient p ON p.id = n.Pacient "
                "WHERE n.dodak <> '' AND n.datum >= :from AND n.datum < :until%1 "
                "ORDER BY n.datum, n.dodak, n.id")
                .arg(own ? QStringLiteral(" AND n.userID = :user") : QString()));
    // The same flag that put the :user condition into the statement goes along with the binding,
    // so the placeholders and the values agree.
    BindListPeriod(sql, session, from, to, own);
    const auto rows = session.db.select(sql);
    if (!rows)
        return std::nullopt;

    DailyOverview overview{from, to, {}, 0};
    const int total = int(rows->size());
    for (const Row& row : *rows) {
        const QDate day = row.value("datum").toDate();
        // A new day opens when the date differs from the last one: visits on the 3rd, 3rd and 4th
        // give two days with two rows and one. A day without notes has no entry. The emptiness
        // test has to come first, as last() needs an element.
        if (overview.days.isEmpty() || overview.days.last().date != day)
            overview.days.append({day, {}, 0});
        DailyOverviewRow r;
        r.number = dnoField(row, "dodak");
        // An empty title would leave a blank in front of the name, hence the trimming before the
        // address is joined on. The cut to 60 applies to name and address together, so a long name
        // leaves less of the address.
        r.payer =
            TruncateText(WithoutLeadingBlanks(dnoField(row, "titul") + u' ' + dnoField(row, "jmeno") + u' ' +
                                              dnoField(row, "prijmeni")) +
                             QStringLiteral(", ") + dnoField(row, "ulice") + u' ' + dnoField(row, "cp") +
                             QStringLiteral(", ") + dnoField(row, "psc") + u' ' + dnoField(row, "obec"),
                         60);
        // For a herd the patient's breed field holds the farm and its name field the stable. For a
        // single animal only species and breed are printed, without its name.
        r.animal = TruncateText(IsHerdPatient(dnoField(row, "druh"))
                                    ? TfrepDodaky0::tr("farma: ") + dnoField(row, "rasa") +
                                          TfrepDodaky0::tr(" stáj: ") + dnoField(row, "pjmeno")
                                    : TfrepDodaky0::tr("zvíře: ") + dnoField(row, "druh") +
                                          QStringLiteral(", ") + dnoField(row, "rasa"),
                                60);
        // The amount is the one stored with the visit, not a sum of its items as in the document
        // overview. It enters the row, the day and the whole period at once, so no later pass over
        // the rows is needed.
        r.total = row.value("C_celkem").toDouble();
        overview.days.last().rows.append(r);
        overview.days.last().total += r.total;
        overview.total += r.total;
        // The callback may be empty, as it is by default. It gets the number of visits at each
        // step, not the position reached, so the receiver has to count the calls itself.
        if (progress)
            progress(total);
    }
    return overview;
}

// Works from the structure alone: the sums are printed as the reader made them. Without days the
// loop adds no band and only the title and the closing total remain.
ReportDocument PaintDailyOverview(const Session& session, const DailyOverview& overview) {
    Report report;
    const double width = report.contentWidth();
    const tuser& practice = session.CurrentUser;

    ReportBand title(ReportBandKind::Title, 14, QStringLiteral("title"));
    title
        .addText({0, 0, width, 6},
                 TfrepDodaky0::tr("Denní přehled dodacích listů:  ") + practice.PracticeName +
                     TfrepDodaky0::tr(" IČ:") + practice.PracticeCompanyId,
                 kDnoTitle)
        .name = QStringLiteral("nadpis");
    title
        .addText({0, 6.5, width, 6},
                 TfrepDodaky0::tr("od ") + overview.from.toString(QStringLiteral("dd.MM.yyyy")) +
                     TfrepDodaky0::tr(" do ") + overview.to.toString(QStringLiteral("dd.MM.yyyy")),
                 kDnoTitle)
        .name = QStringLiteral("obdobi");
    report.addTitle(title);

    // The bands of a day go in as header, visits and footer, and they print in the order in which
    // they are added.
    for (const DailyOverviewDay& day : overview.days) {
        ReportBand head(ReportBandKind::GroupHeader, 11, QStringLiteral("day"));
        head.addText({0, 1, 40, 4.5}, day.date.toString(QStringLiteral("dd.MM.yyyy")), kDnoBoldText).name =
            QStringLiteral("den");
        head.addText({0, 6, 25, 4}, TfrepDodaky0::tr("doklad"), kDnoSmall);
        head.addText({25, 6, 100, 4}, TfrepDodaky0::tr("plátce / zvíře"), kDnoSmall);
        head.addText({width - 30, 6, 30, 4}, TfrepDodaky0::tr("celkem"), kDnoSmall, Qt::AlignRight);
        head.addLine({0, 10.5}, {width, 10.5});
        report.addBand(head);

        for (const DailyOverviewRow& row : day.rows) {
            ReportBand line(ReportBandKind::Detail, 9, QStringLiteral("visit"));
            // A visit takes two lines of 4.5 mm in a band of 9, the payer above and the animal
            // below; number and amount stand beside them.
            line.addText({0, 0.5, 25, 4}, row.number, kDnoSmall).name = QStringLiteral("cislo");
            line.addText({25, 0, 130, 4.5}, row.payer, kDnoText).name = QStringLiteral("platce");
            line.addText({25, 4.5, 130, 4.5}, row.animal, kDnoText).name = QStringLiteral("zvire");
            line.addText({width - 30, 0, 30, 4.5}, MoneyText(row.total), kDnoText, Qt::AlignRight).name =
                QStringLiteral("celkem");
            report.addBand(line);
        }

        ReportBand foot(ReportBandKind::GroupFooter, 7, QStringLiteral("dayTotal"));
        foot.addLine({width - 30, 0.5}, {width, 0.5});
        foot.addText({width - 80, 1.5, 45, 4.5}, TfrepDodaky0::tr("Celkem za den:"), kDnoText,
                     Qt::AlignRight);
        foot.addText({width - 30, 1.5, 30, 4.5}, AmountText(day.total, 9), kDnoText, Qt::AlignRight).name =
            QStringLiteral("zaDen");
        report.addBand(foot);
    }

    ReportBand summary(ReportBandKind::Summary, 8, QStringLiteral("summary"));
    summary.addText({width - 80, 2, 45, 5}, TfrepDodaky0::tr("Celkem:"), kDnoBoldText, Qt::AlignRight);
    summary.addText({width - 30, 2, 30, 5}, MoneyText(overview.total), kDnoBoldText, Qt::AlignRight).name =
        QStringLiteral("celkemVse");
    report.addBand(summary);
    report.setPageFooter(ImprintPageFooter(session.ReportImprint, width));
    return report.layout();
}

// Nothing is read yet; build() does the reading anew at each call. The session is held by
// reference and has to outlive the form.
TfrepDodaky0::TfrepDodaky0(Session& session, const QDate& from, const QDate& to)
    : session_(session), from_(from), to_(to) {}

ReportDocument TfrepDodaky0::build(const ReportProgress& progress) {
    // A failed read leaves the report without rows.
    const auto overview = ReadDailyOverview(session_, from_, to_, progress);
    // The empty overview carries the period, so the title still names the days asked for.
    return PaintDailyOverview(session_, overview.value_or(DailyOverview{from_, to_, {}, 0}));
}

// ---- The overview of a document ----

std::optional<DocumentOverview> ReadDocumentOverview(Session& session, const QString& docNumber,
                                                     const ReportProgress& progress) {
    // Breed and name come first in the order, before the time, so that the visits of an animal
    // stand together and form one group.
    const auto rows = session.db.select(
        Sql(QStringLiteral("SELECT n.id, n.datum, n.dodak, m.jmeno, m.prijmeni, p.druh, p.rasa, "
                           "p.jmeno AS pjmeno FROM navsteva n "
                           "LEFT JOIN majitel m ON m.id = n.Majitel LEFT JOIN pacient p ON p.id = n.Pacient "
                           "WHERE n.doklad = :doc ORDER BY p.rasa, p.jmeno, n.datum, n.dodak, n.id"))
            .bind("doc", docNumber));
    if (!rows)
        return std::nullopt;
    // The items are read only after the visits succeeded, and for the whole document at once
    // instead of by a statement for each visit.
    const QHash<int, VisitAmounts> amounts = dnoAmounts(session, docNumber);

    DocumentOverview overview;
    overview.docNumber = docNumber;
    overview.paymentAssessment = session.Settings.ReceiptTitle != 0;
    // The owner is taken from the first visit in the sorted order; a document without visits
    // leaves the name empty.
    if (!rows->isEmpty())
        overview.owner = dnoField(rows->first(), "jmeno") + u' ' + dnoField(rows->first(), "prijmeni");
    const int total = int(rows->size());
    for (const Row& row : *rows) {
        // The title is also the key of the group, compared after the cut to 110 characters:
        // neighbouring visits whose titles agree up to there share one group.
        const QString title = TruncateText(
            IsHerdPatient(dnoField(row, "druh"))
                ? TfrepDodaky1::tr("farma: ") + dnoField(row, "rasa") + QStringLiteral("   ") +
                      TfrepDodaky1::tr("stáj: ") + dnoField(row, "pjmeno")
                : dnoField(row, "druh") + u' ' + dnoField(row, "rasa") + u' ' + dnoField(row, "pjmeno"),
            110);
        // A group runs while the animal stays the same from one visit to the next.
        if (overview.groups.isEmpty() || overview.groups.last().title != title)
            overview.groups.append({title, {}, {}});
        OverviewGroup& group = overview.groups.last();
        const OverviewVisit visit{row.value("datum").toDate(), dnoField(row, "dodak"),
                                  amounts.value(row.value("id").toInt())};
        group.visits.append(visit);
        dnoAdd(group.sums, visit.amounts, true);
        if (progress)
            progress(total);
    }
    // The groups are added up only when they are finished. They are added without further
    // rounding, so the document's VAT is the sum of the group figures already rounded, for example
    // 0.66 + 0.66 = 1.32.
    for (const OverviewGroup& group : overview.groups)
        dnoAdd(overview.total, group.sums, false);
    return overview;
}

ReportDocument PaintDocumentOverview(const Session& session, const DocumentOverview& overview) {
    Report report;
    const double width = report.contentWidth();

    ReportBand title(ReportBandKind::Title, 12, QStringLiteral("title"));
    title
        .addText({0, 0, width, 6},
                 (overview.paymentAssessment ? TfrepDodaky1::tr("Dodací listy k platebnímu výměru:  ")
                                             : TfrepDodaky1::tr("Dodací listy k faktuře:  ")) +
                     overview.docNumber,
                 kDnoTitle)
        .name = QStringLiteral("nadpis");
    title.addText({0, 7, width, 4}, overview.owner, kDnoSmall).name = QStringLiteral("majitel");
    report.addTitle(title);

    const QStringList headings{TfrepDodaky1::tr("léky"),      TfrepDodaky1::tr("úkony"),
                               TfrepDodaky1::tr("ostatní"),   TfrepDodaky1::tr("cestovné"),
                               TfrepDodaky1::tr("celkem"),    TfrepDodaky1::tr("celkem s DPH"),
                               TfrepDodaky1::tr("částka DPH")};
    for (const OverviewGroup& group : overview.groups) {
        ReportBand head(ReportBandKind::GroupHeader, 11, QStringLiteral("animal"));
        head.addText({0, 1, width, 4.5}, group.title, kDnoBoldText).name = QStringLiteral("zvire");
        head.addText({0, 6, 20, 4}, TfrepDodaky1::tr("datum"), kDnoSmall);
        head.addText({20, 6, 22, 4}, TfrepDodaky1::tr("dodací list"), kDnoSmall);
        // Placed with the same start and step as dnoAddAmounts uses, so that each heading stands
        // over its amounts.
        for (int i = 0; i < headings.size(); ++i)
            head.addText({kDnoFirstAmount + i * kDnoAmountStep, 6, 20, 4}, headings[i], kDnoSmall,
                         Qt::AlignRight);
        head.addLine({0, 10.5}, {width, 10.5});
        report.addBand(head);

        for (const OverviewVisit& visit : group.visits) {
            ReportBand line(ReportBandKind::Detail, 4.5, QStringLiteral("visit"));
            line.addText({0, 0, 20, 4.5}, visit.date.toString(QStringLiteral("dd.MM.yyyy")), kDnoSmall).name =
                QStringLiteral("datum");
            line.addText({20, 0, 22, 4.5}, visit.number, kDnoSmall).name = QStringLiteral("dodak");
            dnoAddAmounts(line, 0, visit.amounts, 8, kDnoSmall, QStringLiteral("castka"));
            report.addBand(line);
        }

        ReportBand foot(ReportBandKind::GroupFooter, 7, QStringLiteral("animalTotal"));
        foot.addLine({0, 0.5}, {width, 0.5});
        foot.addText({0, 1.5, 40, 4.5}, TfrepDodaky1::tr("Stáj celkem:"), kDnoSmall);
        dnoAddAmounts(foot, 1.5, group.sums, 9, kDnoSmall, QStringLiteral("stajCelkem"));
        report.addBand(foot);
    }

    ReportBand summary(ReportBandKind::Summary, 8, QStringLiteral("summary"));
    // The document's total goes on a page of its own, after the last animal.
    summary.setStartsNewPage(true);
    summary.addText({0, 2, 40, 4.5}, TfrepDodaky1::tr("Faktura celkem:"), kDnoBoldText).name =
        QStringLiteral("fakturaCelkem");
    dnoAddAmounts(summary, 2, overview.total, 9, {.size = 8, .bold = true}, QStringLiteral("celkem"));
    report.addBand(summary);
    report.setPageFooter(ImprintPageFooter(session.ReportImprint, width));
    return report.layout();
}

TfrepDodaky1::TfrepDodaky1(Session& session, QString docNumber)
    : session_(session), docNumber_(std::move(docNumber)) {}

ReportDocument TfrepDodaky1::build(const ReportProgress& progress) {
    // Stands in for a failed read: number and kind of document are set here too, since the title
    // is chosen from them.
    DocumentOverview none;
    none.docNumber = docNumber_;
    none.paymentAssessment = session_.Settings.ReceiptTitle != 0;
    return PaintDocumentOverview(session_,
                                 ReadDocumentOverview(session_, docNumber_, progress).value_or(none));
}

}  // namespace karmo
