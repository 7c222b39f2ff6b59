/*
 * Reads bite protocols together with their owner and animal and turns a row into the texts that
 * the list and the printed period report both show. The select carries no WHERE or ORDER BY, so a
 * caller can use it whole or append its own; the report does the latter. The text functions read
 * fields by the names and aliases of that select, so both must change together. The row search
 * works on rows already read and touches no database. The report fills its bands from top to
 * bottom and returns the finished layout.
 */
#include "clinical/bite_protocols.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

// Both joins are inner, so a protocol without a matching owner or animal row does not appear at
// all. Owner and animal both have a column jmeno; the alias jmeno_1 keeps the animal's name apart
// from the owner's first name when a record is read by field name.
QString BiteProtocolListSelect() {
    return QStringLiteral(
        "SELECT protokoly.*, majitel.prijmeni, majitel.jmeno, majitel.titul, majitel.ulice, majitel.cp, "
        "majitel.psc, majitel.obec, pacient.druh, pacient.rasa, pacient.pohlavi, pacient.jmeno AS jmeno_1, "
        "pacient.barva AS barva_1 FROM protokoly JOIN majitel ON protokoly.majitel = majitel.id "
        "JOIN pacient ON protokoly.pacient = pacient.id");
}

QStringList BiteProtocolListInitialOrder() {
    return {QStringLiteral("majitel.prijmeni"), QStringLiteral("majitel.jmeno"),
            QStringLiteral("majitel.titul"), QStringLiteral("pokousany")};
}

// The separators are fixed, so an empty part leaves its blank behind: without a title the text
// reads "surname firstname , street 5, ...".
QString BiteProtocolOwnerText(const QSqlRecord& r) {
    const auto f = [&r](const char* name) { return r.value(QLatin1String(name)).toString(); };
    QString text = f("prijmeni") + u' ' + f("jmeno") + u' ' + f("titul") + QStringLiteral(", ") + f("ulice") +
                   u' ' + f("cp") + QStringLiteral(", ") + f("psc") + u' ' + f("obec");
    qsizetype lead = 0;
    // The text contains commas whatever the row holds, so the loop stops at the first one at the
    // latest, even when surname, first name and title are all empty.
    while (lead < text.size() && text.at(lead) == u' ')
        ++lead;
    return text.mid(lead);
}

QString BiteProtocolAnimalText(const QSqlRecord& r) {
    // Empty values keep their place: a missing breed gives "pes, , černá, ...", so the position of
    // a part tells what it is.
    QStringList parts;
    for (const char* name : {"druh", "rasa", "barva_1", "pohlavi", "jmeno_1"})
        parts.append(r.value(QLatin1String(name)).toString());
    return parts.join(QStringLiteral(", "));
}

// Rows are tried from the top and the first match wins, so the answer depends on the order in
// which the caller has sorted them.
int FindBiteProtocolRow(const QList<QSqlRecord>& rows, const QString& field, const QString& text) {
    const auto begins = [](const QVariant& value, const QString& typed) {
        return value.toString().startsWith(typed, Qt::CaseInsensitive);
    };
    const bool animal = field.compare(QLatin1String("PacientC"), Qt::CaseInsensitive) == 0;
    const bool owner = field.compare(QLatin1String("MajitelC"), Qt::CaseInsensitive) == 0;
    // The first ", " splits the text: "pes, jez" gives comma 3, so "pes" is looked for in the
    // species and "jez", from position 5, in the breed. "pes,jez" has no blank after the comma and
    // is compared whole with the species.
    const qsizetype comma = text.indexOf(QLatin1String(", "));
    for (int row = 0; row < rows.size(); ++row) {
        const QSqlRecord& r = rows[row];
        bool found = false;
        if (animal && comma >= 0)
            found = begins(r.value("druh"), text.left(comma)) && begins(r.value("rasa"), text.mid(comma + 2));
        else if (animal)
            found = begins(r.value("druh"), text);
        else if (owner)
            found = begins(r.value("prijmeni"), text);
        else
            found = begins(r.value(field), text);
        if (found)
            return row;
    }
    return -1;
}

// The period stays as text because the title prints it as given; build() turns it into dates for
// the query. The session is held by reference and must outlive the report.
BitePeriodReport::BitePeriodReport(Session& session, QString from, QString to)
    : session_(session), from_(std::move(from)), to_(std::move(to)) {}

ReportDocument BitePeriodReport::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    const ReportFont heading{.size = 12, .bold = true};
    const ReportFont row{.size = 8};
    const ReportFont rowBold{.size = 8, .bold = true};
    // A null or unreadable date prints as an empty cell.
    const auto date = [](const QVariant& value) {
        return value.toDate().isValid() ? value.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };

    ReportBand title(ReportBandKind::Title, 40, QStringLiteral("title"));
    title.addText({0, 0, width, 6}, tr("Seznam vyšetření na vzteklinu"), heading, Qt::AlignHCenter);
    title.addText({0, 7, width, 5}, tr("pro"), {.size = 10}, Qt::AlignHCenter);
    title
        .addText({0, 12, width, 5},
                 session_.CurrentUser.PracticeName + tr(" IČ:") + session_.CurrentUser.PracticeCompanyId,
                 {.size = 10, .bold = true}, Qt::AlignHCenter)
        .name = QStringLiteral("practice");
    title.addText({0, 18, width, 5}, tr("od ") + from_ + tr(" do ") + to_, {.size = 10}, Qt::AlignHCenter)
        .name = QStringLiteral("period");
    // The column headings, once above the first protocol.
    title.addText({0, 27, 20, 4}, tr("datum"), rowBold);
    title.addText({20, 27, 80, 4}, tr("majitel/chovatel"), rowBold);
    title.addText({100, 27, 65, 4}, tr("pacient"), rowBold);
    title.addText({165, 27, 25, 4}, tr("očkován"), rowBold);
    // The two heading rows share their x positions and widths with the two lines of the protocol
    // block below; a column moved here must be moved there too.
    title.addText({0, 31, 70, 4}, tr("pokousaný"), rowBold);
    title.addText({70, 31, 25, 4}, tr("poraněn"), rowBold);
    title.addText({95, 31, 70, 4}, tr("místo pokousání"), rowBold);
    title.addText({165, 31, 25, 4}, tr("katastr"), rowBold);
    title.addLine({0, 36}, {width, 36});
    report.addTitle(title);

    session_.ui.setBusy(true);
    // The period's last day counts whole: the bound is the start of the day after it.
    const QDate to = DateFromText(to_);
    // With 31 March as the end the bound is 1 April, so an examination at 14:30 on 31 March still
    // counts. The id at the end of the ORDER BY gives protocols of the same date and owner a fixed
    // order.
    const auto rows = session_.db.select(
        Sql(BiteProtocolListSelect() +
            QStringLiteral(" WHERE protokoly.datum1 >= :od AND protokoly.datum1 < :do "
                           "ORDER BY protokoly.datum1, majitel.prijmeni, majitel.jmeno, protokoly.id"))
            .bind("od", DateFromText(from_))
            .bind("do", to.isValid() ? to.addDays(1) : to));
    session_.ui.setBusy(false);
    int printed = 0;
    // A failed query is treated as an empty one: the report still gets its title, footer and a
    // count of 0.
    for (const QSqlRecord& r : rows.value_or(Rows())) {
        ReportBand block(ReportBandKind::Detail, 9, QStringLiteral("protocol"));
        block.addText({0, 0.5, 20, 4}, date(r.value("datum1")), row).name = QStringLiteral("date");
        block.addText({20, 0.5, 80, 4}, BiteProtocolOwnerText(r), row).name = QStringLiteral("owner");
        block.addText({100, 0.5, 65, 4}, BiteProtocolAnimalText(r), row).name = QStringLiteral("animal");
        block.addText({165, 0.5, 25, 4}, r.value("ockovano").toString(), row);
        block.addText({0, 4.5, 70, 4}, r.value("pokousany").toString(), row).name = QStringLiteral("injured");
        block.addText({70, 4.5, 25, 4}, date(r.value("poranen")), row);
        block.addText({95, 4.5, 70, 4}, r.value("misto").toString(), row);
        block.addText({165, 4.5, 25, 4}, r.value("katastr").toString(), row);
        report.addBand(block);
        ++printed;
        // The callback gets the number of rows, not the current position, and is called once per
        // protocol. Reading rows-> holds here because the loop body runs only when the query
        // returned rows.
        if (progress)
            progress(int(rows->size()));
    }

    ReportBand summary(ReportBandKind::Summary, 8, QStringLiteral("summary"));
    summary.addLine({0, 1}, {width, 1});
    summary.addText({0, 2, 45, 5}, tr("Celkem vyšetřeno zvířat:"), {.size = 10, .bold = true});
    summary.addText({45, 2, 30, 5}, QString::number(printed), {.size = 10, .bold = true}).name =
        QStringLiteral("count");
    report.addBand(summary);

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    // The imprint leaves 40 free on both sides: the page number fills the right one, and the equal
    // gap on the left keeps the imprint centred on the page.
    footer.addText({40, 1.5, width - 80, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("imprint");
    footer.addPageNumber({width - 40, 1.5, 40, 4}, tr("Strana:") + QStringLiteral(" %1"), {.size = 7},
                         Qt::AlignRight);
    report.setPageFooter(footer);
    return report.layout();
}

}  // namespace karmo
