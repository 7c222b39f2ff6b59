#include "takings/debts.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <cmath>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kDebtCrLf = QStringLiteral("\r\n");

QString dbText(const Row& r, const char* field) {
    return r.value(QLatin1String(field)).toString();
}

double dbAmount(const Row& r, const char* field) {
    return r.value(QLatin1String(field)).toDouble();
}

// A date of the journal as the lists print it; a document without it (a receipt has no due date)
// keeps the column's width, so that the amounts after it stay under their headings.
QString dbDate(const Row& r, const char* field) {
    const QDate d = r.value(QLatin1String(field)).toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(10, QLatin1Char(' '));
}

QString amount10(double x) {
    return FormatFixed(10, 2, x);
}

// A difference of sums of amounts in crowns and hellers: below half a heller it is none, whatever
// the binary fractions of the sums left over.
bool debtIsZero(double x) {
    return std::abs(x) < 0.005;
}

// The debtor as the debtors' report and spreadsheet print him: name, address and the phones he has.
// The row holds prijmeni, jmeno, ulice, cp, psc, obec, tel1, tel2 first (DebtLinesStatement); they
// are read by position, as a list of a whole practice's debtors reads them on every line.
QString debtorText(const Row& r) {
    QString text = r.value(0).toString() + u' ' + r.value(1).toString() + QStringLiteral(", ") +
                   r.value(2).toString() + u' ' + r.value(3).toString() + QStringLiteral(", ") +
                   r.value(4).toString() + u' ' + r.value(5).toString();
    for (int phone : {6, 7}) {
        const QString number = r.value(phone).toString();
        if (!number.isEmpty())
            text += QStringLiteral(", ") + number;
    }
    return text;
}

// The head of the debt check and of the invoicing history.
QStringList debtHead(const Session& session) {
    return {session.CurrentUser.PracticeName, QString(),
            tr("Kontrola dluhů (seznam všech úhrad klienta od vzniku dluhu)"), QString()};
}

// The closing line of an owner's block: the label padded to `width`, both sums and the difference.
QString debtTotalLine(int width, double toPay, double paid) {
    return PadRight(tr("celkem"), width, u' ') + u' ' + amount10(toPay) + u' ' + amount10(paid) + u' ' +
           tr("rozdíl: ") + amount10(toPay - paid).trimmed();
}

// What was paid of a document in the history and the reminders: nothing while it is not marked paid.
double paidAmount(const Row& r) {
    return r.value(QStringLiteral("uhrazeno")).toInt() != 0 ? dbAmount(r, "uhrada") : 0.0;
}

}  // namespace

// ---- Debtors and unpaid documents -----------------------------------------------------------

Sql DebtLinesStatement(bool unpaidInvoicesMode) {
    if (unpaidInvoicesMode)
        return Sql(QStringLiteral(
            "SELECT m.prijmeni, m.jmeno, m.ulice, m.cp, m.psc, m.obec, m.tel1, m.tel2, u.doklad, u.datum1, "
            "u.datum2, u.uhrada FROM uhrady u JOIN majitel m ON m.id = u.majitel WHERE u.uhrazeno = 0 "
            "ORDER BY m.prijmeni, m.jmeno, m.id, u.datum1, u.doklad"));
    return Sql(
        QStringLiteral("SELECT prijmeni, jmeno, ulice, cp, psc, obec, tel1, tel2, kredit FROM majitel "
                       "WHERE kredit < 0 ORDER BY prijmeni, jmeno, id"));
}

std::optional<QList<DebtLine>> ReadDebtLines(Session& session, bool unpaidInvoicesMode) {
    QList<DebtLine> lines;
    const bool read = session.db.forEachRow(DebtLinesStatement(unpaidInvoicesMode), [&](const Row& r) {
        DebtLine line;
        line.debtor = debtorText(r);
        if (unpaidInvoicesMode) {
            line.document = r.value(8).toString();
            line.issued = r.value(9).toDate();
            line.due = r.value(10).toDate();
            line.debt = r.value(11).toDouble();
        } else {
            line.debt = -r.value(8).toDouble();
        }
        lines.append(line);
        return true;
    });
    if (!read)
        return std::nullopt;
    return lines;
}

bool WriteDebtorsSpreadsheet(Session& session) {
    session.ui.setBusy(true);
    const std::optional<QList<DebtLine>> lines = ReadDebtLines(session, false);
    if (!lines) {
        session.ui.setBusy(false);
        return false;
    }
    session.ui.setBusy(false);
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    sheet.setColumnWidth(0, 60);
    sheet.setColumnWidth(1, 10);
    sheet.setColumnNumberFormat(1, QStringLiteral("0.00"));
    sheet.writeText(0, 0, tr("Seznam dlužníků"), {.fontSize = 9, .bold = true});
    sheet.writeText(1, 0, tr("Dlužník"), {.bottomBorder = true});
    sheet.writeText(1, 1, tr("Dluh"), {.align = SheetAlign::Right, .bottomBorder = true});
    int row = 2;
    double total = 0;
    for (const DebtLine& line : *lines) {
        sheet.writeText(row, 0, line.debtor);
        sheet.writeNumber(row, 1, line.debt);
        total += line.debt;
        ++row;
    }
    sheet.writeText(row, 0, tr("Dluh celkem:"), {.topBorder = true});
    sheet.writeNumber(row, 1, total, {.topBorder = true});
    return file.finish();
}

// ---- Debt check and the list of debts -------------------------------------------------------

Sql DebtCheckCountStatement() {
    return Sql(QStringLiteral("SELECT COUNT(DISTINCT majitel) FROM uhrady WHERE kuhrade > uhrada"));
}

// Every document of every owner who has one with more to pay than was paid, the owners in the
// order of their names, each owner's documents by issue. A document whose issuing user was
// deleted since keeps its place in the sums (its issuer printed empty).
Sql DebtCheckDocumentsStatement() {
    return Sql(QStringLiteral(
        "SELECT m.id, m.prijmeni, m.jmeno, m.titul, m.ulice, m.cp, m.psc, m.obec, u.doklad, u.typ, u.datum1, "
        "u.kuhrade, u.uhrada, us.jmeno AS vystavil "
        "FROM majitel m JOIN uhrady u ON u.majitel = m.id LEFT JOIN users us ON us.id = u.userID "
        "WHERE m.id IN (SELECT d.majitel FROM uhrady d WHERE d.kuhrade > d.uhrada) "
        "ORDER BY m.prijmeni, m.jmeno, m.id, u.datum1, u.cas, u.id"));
}

bool WriteDebtCheck(Session& session, MainWindowServices& main, bool onlyUnbalanced) {
    main.showStatusText(tr("hotovo: 0%"));
    session.ui.setBusy(true);
    const auto end = [&](bool written) {
        session.ui.setBusy(false);
        main.showStatusText(QString());
        return written;
    };
    const auto count = session.db.selectFirst(DebtCheckCountStatement());
    if (!count)
        return end(false);
    const int owners = *count ? (**count).value(0).toInt() : 0;

    TextReportFile file(session);
    file.addLines(debtHead(session));
    struct Block {
        int owner = 0;
        QStringList lines;
        double toPay = 0, paid = 0;
    } block;
    int done = 0;
    QString shown;
    const auto closeBlock = [&] {
        if (block.owner == 0)
            return;
        const double difference = block.toPay - block.paid;
        if (!onlyUnbalanced || !debtIsZero(difference)) {
            file.addLines(block.lines);
            file.addLine(debtTotalLine(23, block.toPay, block.paid));
            file.addLine();
        }
        ++done;
        const QString progress =
            tr("hotovo: ") + QString::number(owners > 0 ? done * 100 / owners : 100) + u'%';
        if (progress != shown)
            main.showStatusText(shown = progress);
    };
    const bool read = session.db.forEachRow(DebtCheckDocumentsStatement(), [&](const Row& r) {
        const int owner = r.value(QStringLiteral("id")).toInt();
        if (owner != block.owner) {
            closeBlock();
            block = Block{owner, {}, 0, 0};
            block.lines << dbText(r, "prijmeni") + u' ' + dbText(r, "jmeno") + u' ' + dbText(r, "titul") +
                               QStringLiteral(", ") + dbText(r, "ulice") + u' ' + dbText(r, "cp") +
                               QStringLiteral(", ") + dbText(r, "psc") + u' ' + dbText(r, "obec")
                        << tr("doklad     T vystaveno    k úhradě     úhrada vystavil")
                        << QStringLiteral("----------+-+----------+----------+----------+---------------->");
        }
        const double toPay = dbAmount(r, "kuhrade");
        const double paid = dbAmount(r, "uhrada");
        block.lines << PadRight(dbText(r, "doklad"), 10, u' ') + u' ' + PadRight(dbText(r, "typ"), 1, u' ') +
                           u' ' + dbDate(r, "datum1") + u' ' + amount10(toPay) + u' ' + amount10(paid) +
                           u' ' + dbText(r, "vystavil");
        block.toPay += toPay;
        block.paid += paid;
        return true;
    });
    if (!read)
        return end(false);
    closeBlock();
    session.ui.setBusy(false);
    main.showStatusText(QString());
    return file.finish(tr("Kontrola dluhů byla uložena do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

// ---- The current owner ----------------------------------------------------------------------

namespace {

Sql ownerDocumentsStatement(int owner) {
    return Sql(QStringLiteral(
                   "SELECT u.doklad, u.typ, u.forma, u.datum1, u.datum2, u.kuhrade, u.uhrada, u.cas, "
                   "u.uhrazeno, us.jmeno AS vystavil FROM uhrady u LEFT JOIN users us ON us.id = u.userID "
                   "WHERE u.majitel = :majitel ORDER BY u.datum1, u.cas, u.id"))
        .bind("majitel", owner);
}

// The fields a document's line of the history and of the reminders begins with.
QString ownerDocumentLine(const Row& r) {
    return PadRight(dbText(r, "doklad"), 10, u' ') + u' ' + PadRight(dbText(r, "typ"), 1, u' ') + u' ' +
           PadRight(dbText(r, "forma"), 8, u' ') + u' ' + dbDate(r, "datum1") + u' ' + dbDate(r, "datum2") +
           u' ' + amount10(dbAmount(r, "kuhrade")) + u' ' + amount10(paidAmount(r));
}

}  // namespace

bool WriteInvoicingHistory(Session& session) {
    const tmajitel& o = session.CurrentOwner;
    session.ui.setBusy(true);
    TextReportFile file(session);
    file.addLines(debtHead(session));
    file.addLine(o.Surname + u' ' + o.FirstName + u' ' + o.Title + QStringLiteral(", ") + o.Street + u' ' +
                 o.HouseNo + QStringLiteral(", ") + o.PostCode + u' ' + o.Town);
    file.addLine(tr("doklad     T forma    vystaveno  splatno    k úhradě   úhrada     vystavil"));
    file.addLine(QStringLiteral(
        "----------+-+--------+----------+----------+----------+----------+---------------->"));
    double toPay = 0, paid = 0;
    const bool read = session.db.forEachRow(ownerDocumentsStatement(o.Id), [&](const Row& r) {
        file.addLine(ownerDocumentLine(r) + u' ' + dbText(r, "vystavil"));
        toPay += dbAmount(r, "kuhrade");
        paid += paidAmount(r);
        return true;
    });
    session.ui.setBusy(false);
    if (!read)
        return false;
    file.addLine(debtTotalLine(43, toPay, paid));
    file.addLine();
    return file.finish(tr("Kontrola dluhů byla uložena do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

bool WritePaymentReminder(Session& session, int reminder) {
    const QString name = reminder == 2 ? QStringLiteral("Vyzva2.txt") : QStringLiteral("Vyzva1.txt");
    const QString folder = session.paths.templatesFolder();
    const QString path = folder + name;
    std::optional<DocumentTemplate> letter = DocumentTemplate::load(path, folder, QStringLiteral("txt"));
    if (!letter) {
        session.ui.message(Severity::Error,
                           tr("Soubor šablony %1 nenalezen!").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const tmajitel& o = session.CurrentOwner;
    const tpacient& p = session.CurrentPatient;
    const tuser& u = session.CurrentUser;
    QString table = tr("doklad     T forma    vystaveno  splatno    k úhradě   úhrada") + kDebtCrLf +
                    QStringLiteral("----------+-+--------+----------+----------+----------+----------") +
                    kDebtCrLf;
    double toPay = 0, paid = 0;
    const bool read = session.db.forEachRow(ownerDocumentsStatement(o.Id), [&](const Row& r) {
        const QDateTime posted = r.value(QStringLiteral("cas")).toDateTime();
        table += ownerDocumentLine(r) + u' ' +
                 (posted.isValid() ? posted.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString()) +
                 kDebtCrLf;
        toPay += dbAmount(r, "kuhrade");
        paid += paidAmount(r);
        return true;
    });
    if (!read)
        return false;
    // The values go in as every template takes them: escaped when the template is RTF.
    letter->replace(QStringLiteral("<faktury>"), table);
    letter->replace(QStringLiteral("<dluh>"), amount10(toPay - paid).trimmed());

    const QString blank = QStringLiteral(" ");
    QString address =
        o.Title.isEmpty()
            ? QString(o.FirstName + blank + o.Surname).remove(QRegularExpression(QStringLiteral("^ +")))
            : o.Title + blank + o.FirstName + blank + o.Surname;
    address += QStringLiteral(", ") + o.Street + blank + o.HouseNo;
    address += o.PostCode.isEmpty() ? QStringLiteral(", ") + o.Town
                                    : QStringLiteral(", ") + o.PostCode + QStringLiteral("  ") + o.Town;
    const QList<QPair<QString, QString>> values = {
        {"<majitel>", address},
        {"<mprijmeni>", o.Surname},
        {"<mjmeno>", o.FirstName},
        {"<mtitul>", o.Title},
        {"<mulice>", o.Street},
        {"<mcp>", o.HouseNo},
        {"<mpsc>", o.PostCode},
        {"<mobec>", o.Town},
        {"<mico>", o.CompanyId},
        {"<mdic>", o.VatId},
        {"<mtel>", o.Phones},
        {"<memail>", o.Email},
        {"<zvire>", p.Species + QStringLiteral(", ") + p.Breed + QStringLiteral(", ") + p.Sex +
                        QStringLiteral(", ") + p.Colour},
        {"<pid>", QString::number(p.Id)},
        {"<pdruh>", p.Species},
        {"<prasa>", p.Breed},
        {"<pjmeno>", p.Name},
        {"<pdatnar>", p.BirthDate},
        {"<psex>", p.Sex},
        {"<pbarva>", p.Colour},
        {"<ptetovani>", p.Tattoo},
        {"<pRFID>", p.Rfid},
        {"<plysetka>", p.RabiesTag},
        {"<ppas>", p.Passport},
        {"<doktor>", u.UserName},
        {"<datum>", session.clock.today().toString(QStringLiteral("dd.MM.yyyy"))},
        {"<firma>", u.PracticeName},
        {"<uadresa>", u.PracticeStreet},
        {"<uadresa1>", u.PracticeStreet2},
        {"<utel>", u.PracticePhone},
    };
    for (const auto& [placeholder, value] : values)
        letter->replace(placeholder, value);

    const QString fileName = QStringLiteral("TxtTemp.txt");
    if (letter->escapesRtf()) {
        // An RTF letter keeps its template's own bytes, which its code page declaration reads.
        if (!letter->save(session, fileName))
            return false;
    } else {
        // A plain letter is written like every other text the program writes (UTF-8, CR LF),
        // whatever code page the practice's template came in.
        QString text = letter->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        text.replace(u'\n', kDebtCrLf);
        if (!WriteTempFile(session, fileName, text.toUtf8()))
            return false;
    }
    ShellOpen(session, session.paths.tempFolder() + fileName);
    return true;
}

}  // namespace karmo
