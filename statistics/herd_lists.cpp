/*
 * Reads every herd with its owner and puts the list out as a printed report, a plain text file or
 * a rich-text file. All three take their records from the same read, so they agree on order and
 * content. The report draws each herd as a block of positioned texts, while the two files share
 * one set of text lines per herd. The read and the block are also available to other reports. A
 * failed read ends an output before any of it is produced.
 */
#include "statistics/herd_lists.h"

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/output/rtf_writer.h"
#include "core/routines/routines.h"
#include "statistics/period_lists.h"
#include "statistics/prints_menu.h"

namespace karmo {

namespace {

using namespace list_fonts;

// Joins the species at first and first + 1 into one text of up to two lines. The callers pass 0 or
// 2, and 3 would read past the four entries.
QString hlBlock(const HerdRecord& herd, int first, bool breakAlways) {
    QString text = HerdSpeciesText(herd.species[first], herd.counts[first]);
    const QString second = HerdSpeciesText(herd.species[first + 1], herd.counts[first + 1]);
    // With breakAlways the second line is there even when empty. Without it, an empty second
    // species leaves a single line, and its count is dropped as well.
    if (breakAlways || !herd.species[first + 1].isEmpty())
        text += u'\n' + second;
    return text;
}

}  // namespace

// Sorting by the owner's id after the names keeps two owners of the same name apart; otherwise
// their herds could mix and the owner headings would repeat. The herd's own id then fixes the
// order within an owner. A herd whose owner record is missing is left out by the join.
Sql HerdListStatement() {
    return Sql(QStringLiteral(
        "SELECT c.majitel, c.pacient, c.farma, c.staj, c.kodstaj, c.kodKU, c.jmenoKU, c.druh1, c.druh2, "
        "c.druh3, c.druh4, c.pocet1, c.pocet2, c.pocet3, c.pocet4, m.prijmeni, m.jmeno, m.titul, m.ulice, "
        "m.cp, m.psc, m.obec FROM chovy c JOIN majitel m ON c.majitel = m.id "
        "ORDER BY m.prijmeni, m.jmeno, m.id, c.id"));
}

std::optional<QList<HerdRecord>> ReadHerds(Session& session) {
    QList<HerdRecord> herds;
    // The rows are copied into plain records, so the callers can run further queries for each herd
    // once this loop has ended.
    const bool ok = session.db.forEachRow(HerdListStatement(), [&](const Row& r) {
        HerdRecord h;
        h.owner = r.value("majitel").toInt();
        h.patient = r.value("pacient").toInt();
        h.farm = r.value("farma").toString();
        h.stable = r.value("staj").toString();
        h.stableCode = r.value("kodstaj").toString();
        h.areaCode = r.value("kodKU").toString();
        h.areaName = r.value("jmenoKU").toString();
        // The columns count from 1 and the arrays from 0: druh1 and pocet1 go to index 0, druh4
        // and pocet4 to index 3. A NULL count reads as 0 and is then not printed.
        for (int i = 0; i < 4; ++i) {
            h.species[i] = r.value(QStringLiteral("druh%1").arg(i + 1)).toString();
            h.counts[i] = r.value(QStringLiteral("pocet%1").arg(i + 1)).toInt();
        }
        h.ownerText = ListOwnerText(r);
        herds.append(h);
        return true;
    });
    if (!ok)
        return std::nullopt;
    return herds;
}

// A count below 1 is taken as not given: "skot" with 12 gives "skot  (12)", with 0 just "skot".
QString HerdSpeciesText(const QString& species, int count) {
    return count >= 1 ? species + QStringLiteral("  (") + QString::number(count) + u')' : species;
}

// Always four lines, even when species are missing. Values with a label or another species after
// them on the line are padded, so that what follows starts in the same column from herd to herd.
QStringList HerdTextLines(const HerdRecord& h) {
    const auto species = [&h](int i) { return HerdSpeciesText(h.species[i], h.counts[i]); };
    return {HerdListTexts::tr("farma: ") + ListLeftTrimmed(h.farm),
            HerdListTexts::tr("stáj:  ") + PadRight(h.stable, 30, u' ') + u' ' + HerdListTexts::tr("kód stáje: ") +
                PadRight(h.stableCode, 7, u' ') + u' ' + HerdListTexts::tr("kat.území: ") +
                PadRight(h.areaName, 30, u' ') + u' ' + HerdListTexts::tr("kód k.ú.: ") + PadRight(h.areaCode, 5, u' '),
            HerdListTexts::tr("zvířata: ") + PadRight(species(0), 25, u' ') + u' ' + species(1),
            HerdListTexts::tr("zvířata: ") + PadRight(species(2), 25, u' ') + u' ' + species(3)};
}

// Draws at fixed positions from the top of the band, in rows at 0, 4 and 8. The last row is 8 high
// for two lines of species, so the block reaches down to 16 and the band has to leave that much
// room.
void AddHerdBlock(ReportBand& band, const HerdRecord& h, bool breakAlways) {
    band.addText({0, 0, 15, 4}, HerdListTexts::tr("farma:"), kDetail);
    band.addText({15, 0, 120, 4}, h.farm, kBold).name = QStringLiteral("farma");
    band.addText({0, 4, 15, 4}, HerdListTexts::tr("stáj:"), kDetail);
    band.addText({15, 4, 37, 4}, h.stable, kDetail).name = QStringLiteral("staj");
    band.addText({52, 4, 15.5, 4}, HerdListTexts::tr("kód stáje:"), kDetail);
    band.addText({67.7, 4, 12, 4}, h.stableCode, kDetail).name = QStringLiteral("kodstaj");
    band.addText({80, 4, 17.2, 4}, HerdListTexts::tr("kat.území:"), kDetail);
    band.addText({97.4, 4, 50, 4}, h.areaName, kDetail).name = QStringLiteral("jmenoKU");
    band.addText({148, 4, 16, 4}, HerdListTexts::tr("kód k.ú.:"), kDetail);
    band.addText({164.3, 4, 25, 4}, h.areaCode, kDetail).name = QStringLiteral("kodKU");
    band.addText({0, 8, 15, 4}, HerdListTexts::tr("zvířata:"), kDetail);
    // The four species stand in two columns, the first pair on the left and the second pair on the
    // right, each pair one above the other.
    band.addText({15, 8, 56, 8}, hlBlock(h, 0, breakAlways), kDetail).name = QStringLiteral("zvirata1");
    band.addText({71.4, 8, 60, 8}, hlBlock(h, 2, breakAlways), kDetail).name = QStringLiteral("zvirata2");
}

// ---- TfrepChovy ----

ReportDocument TfrepChovy::build(const ReportProgress& progress) {
    // The herds are read at each build, so a report object built again shows the current records.
    session_.ui.setBusy(true);
    const std::optional<QList<HerdRecord>> herds = ReadHerds(session_);
    session_.ui.setBusy(false);
    // A failed read and an empty card index both give an empty document, without even the title.
    if (!herds || herds->isEmpty())
        return {};
    Report report;
    const double width = report.contentWidth();
    ReportBand title(ReportBandKind::Title, 19, QStringLiteral("title"));
    title.addText({0, 0, width, 6}, tr("Seznam chovů"), kTitle, Qt::AlignHCenter).name = QStringLiteral("titulek");
    title.addText({0, 7, width, 4}, tr("z kartotéky"), kSmall, Qt::AlignHCenter);
    title
        .addText({0, 12, width, 5},
                 session_.CurrentUser.PracticeName + tr(" IČ:") + session_.CurrentUser.PracticeCompanyId, kBold,
                 Qt::AlignHCenter)
        .name = QStringLiteral("licence");
    report.addTitle(title);

    // A heading is added whenever the owner changes, which works only because the query keeps an
    // owner's herds next to each other. The empty start value makes the first herd open one too.
    std::optional<int> owner;
    for (const HerdRecord& h : *herds) {
        if (owner != h.owner) {
            owner = h.owner;
            ReportBand header(ReportBandKind::GroupHeader, 7, QStringLiteral("owner"));
            header.addText({0, 1.5, width, 4.5}, h.ownerText, kBold).name = QStringLiteral("chovatel");
            report.addBand(header);
        }
        ReportBand detail(ReportBandKind::Detail, kHerdBlockHeight, QStringLiteral("herd"));
        // With true each species text has its second line even when it is empty, unlike in the
        // farm procedures report.
        AddHerdBlock(detail, h, true);
        report.addBand(detail);
        if (progress)
            progress(int(herds->size()));
    }
    report.addBand(ReportBand(ReportBandKind::Summary, 1, QStringLiteral("summary")));
    report.setPageFooter(ListPageFooterUndated(session_, width));
    return std::move(report).layout();
}

// ---- The text and rich-text lists ----

bool ExportHerdListText(Session& session) {
    session.ui.setBusy(true);
    const std::optional<QList<HerdRecord>> herds = ReadHerds(session);
    session.ui.setBusy(false);
    // Only a failed read stops here. With no herds at all the list is still written, with its
    // heading alone.
    if (!herds)
        return false;
    TextReportFile file(session);
    StartTextList(session, file, {HerdListTexts::tr("                  S E Z N A M  CH O V U"), QString()});
    // The owner is repeated above every herd, without grouping, so each entry can be read by
    // itself.
    for (const HerdRecord& h : *herds) {
        file.addLine(h.ownerText);
        file.addLines(HerdTextLines(h));
        file.addLine();
    }
    return file.finish(HerdListTexts::tr("Seznam chovů byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

// Builds the document in memory and touches no file, so the caller decides where it goes. The
// practice's name and address come from the current user.
QByteArray HerdListRtf(const Session& session, const QList<HerdRecord>& herds) {
    const tuser& u = session.CurrentUser;
    RtfWriter rtf(RtfWriter::k8pt);
    rtf.line(u.PracticeName + QStringLiteral(", ") + u.PracticeStreet + u' ' + u.PracticeStreet2 + u' ' +
             u.PracticeTown);
    rtf.line({});
    rtf.line({});
    // The size holds for all following lines until it is set again. Without the return to 8 pt
    // after the heading, the whole list would print at 12 pt.
    rtf.setSize(RtfWriter::k12pt);
    rtf.line(HerdListTexts::tr("Seznam chovů"), true);
    rtf.setSize(RtfWriter::k8pt);
    rtf.line({});
    rtf.line({});
    // As in the text file, each herd carries its owner's line, here followed by two blank lines as
    // a gap.
    for (const HerdRecord& h : herds) {
        rtf.line(h.ownerText, true);
        for (const QString& line : HerdTextLines(h))
            rtf.line(line);
        rtf.line({});
        rtf.line({});
    }
    return rtf.document();
}

bool ExportHerdListRtf(Session& session) {
    session.ui.setBusy(true);
    const std::optional<QList<HerdRecord>> herds = ReadHerds(session);
    session.ui.setBusy(false);
    if (!herds)
        return false;
    const QString fileName = QStringLiteral("sestava.rtf");
    // The message and the opening below come only after a successful write, so the user is never
    // pointed to a file that was not saved.
    if (!WriteTempFile(session, fileName, HerdListRtf(session, *herds)))
        return false;
    session.ui.message(Severity::Information, HerdListTexts::tr("Dokumentace byla uložena do souboru ") +
                                                  ShownTempPath(session.paths, fileName));
    // The result is that of the opening: false here can also mean that the file was saved but
    // could not be opened.
    return ShellOpen(session, session.paths.tempFolder() + fileName);
}

}  // namespace karmo
