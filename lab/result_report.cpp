/*
 * Prints one stored examination result. build() reads the result together with its animal and
 * owner in a single query, turns the row into plain strings through ownerText and patientText, and
 * places them in a title, a detail and a summary band before the layout is made. The strings start
 * empty and are filled only from a row that was found, so the bands are built the same way in
 * either case.
 */
#include "lab/result_report.h"

#include <QDate>
#include <QDateTime>

#include "core/base/session.h"
#include "core/db/database.h"
#include "lab/text_records.h"

namespace karmo {

namespace {

// A null column comes out as an empty string, which is what the emptiness tests below rely on.
QString rrText(const QSqlRecord& row, const char* field) {
    return row.value(QLatin1String(field)).toString();
}

}  // namespace

TfrepVysledek::TfrepVysledek(Session& session, int resultId) : session_(session), resultId_(resultId) {}

QString TfrepVysledek::ownerText(const QSqlRecord& r) {
    QString text;
    if (!rrText(r, "titul").isEmpty())
        text = rrText(r, "titul") + u' ';
    text += rrText(r, "jmeno") + u' ' + rrText(r, "prijmeni") + QStringLiteral(", ") + rrText(r, "ulice") +
            u' ' + rrText(r, "cp");
    // With street S, number 5, postcode 100 and town T the line ends "S 5, 100  T"; without the
    // postcode it ends "S 5 T".
    if (!rrText(r, "psc").isEmpty())
        text += QStringLiteral(", ") + rrText(r, "psc") + QStringLiteral("  ") + rrText(r, "obec");
    else
        text += u' ' + rrText(r, "obec");
    return text;
}

QString TfrepVysledek::patientText(const QSqlRecord& r) {
    // For a herd, the breed and name columns hold the farm and the stable, and sex and birth date
    // are not printed.
    if (rrText(r, "druh") == QLatin1String("chov"))
        return tr("Farma: ") + rrText(r, "rasa") + tr("  Stáj: ") + rrText(r, "JMENO_1");
    QStringList parts;
    // Empty fields are skipped before joining, so no stray commas appear: "pes", no breed, "Rek"
    // and "samec" give "pes, Rek, samec".
    for (const char* field : {"druh", "rasa", "JMENO_1", "pohlavi"}) {
        if (!rrText(r, field).isEmpty())
            parts << rrText(r, field);
    }
    QString text = parts.join(QStringLiteral(", "));
    // 30.12.1899 stands for a birth date not recorded.
    const QDate born = r.value(QStringLiteral("dt_nar")).toDate();
    if (born.isValid() && born != QDate(1899, 12, 30))
        text += tr(", nar.") + born.toString(QStringLiteral("dd.MM.yyyy"));
    return text;
}

ReportDocument TfrepVysledek::build(const ReportProgress& progress) {
    Report report;
    const double width = report.contentWidth();
    QString owner, patient, name, text, date;
    // Owner and animal both have a column `jmeno`; the alias JMENO_1 keeps them apart, since the
    // row is read by column name. The inner joins mean that a result without its animal or owner
    // row is not found at all.
    const auto row = session_.db.selectFirst(
        Sql("SELECT vysledky.datum, vysledky.nazev, vysledky.text, majitel.titul, majitel.jmeno, "
            "majitel.prijmeni,"
            " majitel.ulice, majitel.cp, majitel.psc, majitel.obec, pacient.druh, pacient.rasa,"
            " pacient.jmeno AS JMENO_1, pacient.pohlavi, pacient.dt_nar"
            " FROM vysledky JOIN pacient ON pacient.id = vysledky.pacient"
            " JOIN majitel ON majitel.id = pacient.majitel WHERE vysledky.id = :id")
            .bind("id", resultId_));
    // The first test is for a failed statement, the second for no such row.
    if (row && *row) {
        const QSqlRecord& r = **row;
        owner = ownerText(r);
        patient = patientText(r);
        name = rrText(r, "nazev");
        text = EditorLines(rrText(r, "text"));
        date = r.value(QStringLiteral("datum")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    }
    if (progress)
        progress(1);

    const ReportFont font{.size = 10};
    const ReportFont label{.size = 10, .bold = true};
    // Heights are fixed here: the two label rows end at 16 and 22, and the rule at 25 still lies
    // inside the band's 30. A further row needs the rule and the band height moved along.
    ReportBand title(ReportBandKind::Title, 30, QStringLiteral("title"));
    title.addText({0, 0, width, 8}, tr("Výsledek laboratorního testu"), {.size = 14, .bold = true}).name =
        QStringLiteral("nadpis");
    title.addText({0, 11, 22, 5}, tr("Majitel:"), label);
    title.addText({22, 11, width - 22, 5}, owner, font).name = QStringLiteral("Lmajitel");
    title.addText({0, 17, 22, 5}, tr("Zvíře:"), label);
    title.addText({22, 17, width - 22, 5}, patient, font).name = QStringLiteral("Lpacient");
    title.addLine({0, 25}, {width, 25}, 0.4);
    report.addTitle(title);

    ReportBand detail(ReportBandKind::Detail, 14, QStringLiteral("detail"));
    detail.addText({0, 0, width, 6}, name, {.size = 11, .bold = true}).name = QStringLiteral("Lucel");
    // The text starts at 8 with a height of 5, inside the band's 14, and is the one item that
    // stretches with its content.
    detail.addStretchText({0, 8, width, 5}, text, font).name = QStringLiteral("mText");
    report.addBand(detail);

    ReportBand summary(ReportBandKind::Summary, 10, QStringLiteral("summary"));
    summary.addText({0, 3, 15, 5}, tr("Datum:"), label);
    summary.addText({15, 3, 60, 5}, date, font).name = QStringLiteral("Ldatum");
    report.addBand(summary);
    return report.layout();
}

}  // namespace karmo
