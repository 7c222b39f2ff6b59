/*
 * Reads the delivery notes a request asks for, whether one visit, those of a document or those of
 * a period, and lays them out as sheets for printing. DeliveryNoteReprint::build calls
 * ReadDeliveryNotePrint and passes its result to PaintDeliveryNotePrint, which reads no database.
 * The reader runs one statement for the visits and one for each kind of item, with the same
 * condition from dnpCondition and the same values from dnpBind, then joins them by visit and
 * gathers visits of the same number into one sheet. The request's VAT flag decides the order of
 * items, the columns and the totals.
 */
#include "sales/delivery_note_prints.h"

#include <QHash>

#include "core/base/session.h"
#include "core/routines/routines.h"
#include "sales/report_texts.h"

namespace karmo {

namespace {

using sales::DeliveryNoteScope;

// The visits of a print, as a condition on navsteva "n" with its values bound by dnpBind.
QString dnpCondition(const sales::DeliveryNotePrintRequest& r) {
    // Only a single visit is taken without asking for a number, so it can be printed before it has
    // a note; a document or a period leaves out visits whose number is empty.
    switch (r.scope) {
        case DeliveryNoteScope::Visit:
            return QStringLiteral("n.id = :visit");
        case DeliveryNoteScope::Document:
            return QStringLiteral("n.doklad = :doc AND n.dodak <> ''");
        case DeliveryNoteScope::Period:
            break;
    }
    return QStringLiteral("n.dodak <> '' AND n.datum >= :from AND n.datum < :until");
}

// Has to follow dnpCondition case by case: a placeholder added there needs its value here. The
// statement is taken by value and returned with the values bound, so the call can wrap the
// statement inside select().
Sql dnpBind(Sql sql, const sales::DeliveryNotePrintRequest& r) {
    switch (r.scope) {
        case DeliveryNoteScope::Visit:
            return sql.bind("visit", r.visitId);
        case DeliveryNoteScope::Document:
            return sql.bind("doc", r.docNumber);
        case DeliveryNoteScope::Period:
            break;
    }
    // Both ends pass through the period helpers because the condition takes the start inclusively
    // and the end exclusively.
    return sql.bind("from", PeriodStart(r.from)).bind("until", PeriodUntil(r.to));
}

// The items of one kind of every visit of the print, by visit; nullopt on failure (reported).
// `table` is one of the three item tables named below.
std::optional<QHash<int, QList<DeliveryNoteItem>>> dnpItems(Session& session, const char* table,
                                                            const sales::DeliveryNotePrintRequest& r) {
    // Only the statement for drugs selects the batch column, so it may be read from a row only
    // under this flag.
    const bool drugs = QLatin1String(table) == QLatin1String("leky");
    // The VAT payer's note lists each kind by rate; the other as booked.
    const QString order = r.withVat ? QStringLiteral("i.dph, i.cis") : QStringLiteral("i.cis");
    // The visit leads the order and the chosen keys follow within it. The rows are appended as
    // they come, so each visit's list keeps that order and isn't sorted again.
    const auto rows = session.db.select(dnpBind(
        Sql(QStringLiteral("SELECT i.navsteva, i.nazev, i.pocet, i.cena, i.dph, i.celkem, i.kus%1 "
                           "FROM %2 i JOIN navsteva n ON n.id = i.navsteva WHERE %3 ORDER BY i.navsteva, %4")
                .arg(drugs ? QStringLiteral(", i.sarze") : QString(), QLatin1String(table), dnpCondition(r),
                     order)),
        r));
    if (!rows)
        return std::nullopt;
    QHash<int, QList<DeliveryNoteItem>> items;
    for (const Row& row : *rows) {
        DeliveryNoteItem item;
        item.name = row.value("nazev").toString();
        if (drugs) {
            const QString batch = row.value("sarze").toString();
            // The batch is added only if the name doesn't carry the mark already, so it isn't
            // printed twice. A drug "X" with batch "A1" becomes "X č.š.:A1"; a drug without a
            // batch keeps its name.
            if (!batch.isEmpty() && !item.name.contains(QStringLiteral("č.š.:")))
                item.name += QStringLiteral(" č.š.:") + batch;
        }
        item.count = row.value("pocet").toDouble();
        item.unitPrice = row.value("cena").toDouble();
        item.vatRate = row.value("dph").toDouble();
        item.total = row.value("celkem").toDouble();
        // Each item is rounded for itself, and the sheet later adds these rounded amounts, so its
        // total agrees with the printed column. An item of 12.35 at 21 percent gives 14.9435, kept
        // as 14.94.
        item.totalWithVat = RoundToHundredth(item.total * (1 + item.vatRate / 100));
        item.herdAnimal = row.value("kus").toString();
        items[row.value("navsteva").toInt()].append(item);
    }
    return items;
}

const ReportFont kDnpSmall{.size = 6};
const ReportFont kDnpItem{.size = 8};
const ReportFont kDnpText{.size = 9};
const ReportFont kDnpLine{.size = 10};
const ReportFont kDnpBold{.size = 10, .bold = true};

// The columns of the two layouts (millimetres from the left margin).
struct DnpColumns {
    // Each number but the last is the left edge of a column; herdWidth is the width of the last
    // column, which differs between the layouts.
    double count, price, net, rate, gross, herd, herdWidth;
};
// The edges leave 2 mm between columns: count 80 to 94, price 96 to 114, net 116 to 134, rate 136
// to 146, gross 148 to 168 and herd 170 to 190. The layout without VAT never draws rate and gross,
// so their zeros aren't used as positions. Moving an edge means checking the widths given in
// PaintDeliveryNotePrint.
constexpr DnpColumns kDnpVat{80, 96, 116, 136, 148, 170, 20};
constexpr DnpColumns kDnpPlain{100, 116, 138, 0, 0, 160, 30};

}  // namespace

// Gives six lines in either case, with the company numbers fifth and the phones sixth, so they
// keep their place in the customer's box. A second supplement takes the second line; without one
// the fourth line is left blank instead.
QStringList ReprintCustomerLines(const Row& o) {
    auto v = [&o](const char* field) { return o.value(QString::fromLatin1(field)).toString(); };
    // The first supplement, if filled, replaces the whole personal name. Otherwise the title is
    // put in front only when there is one, and without it a missing first name leaves no blank at
    // the start.
    QString name = v("dodatek1");
    if (name.isEmpty())
        name = v("titul").isEmpty() ? WithoutLeadingBlanks(v("jmeno") + u' ' + v("prijmeni"))
                                    : v("titul") + u' ' + v("jmeno") + u' ' + v("prijmeni");
    const QString street = v("ulice") + u' ' + v("cp");
    const QString town = v("psc").isEmpty() ? v("obec") : v("psc") + QStringLiteral("  ") + v("obec");
    QString ids;
    // The tax number is appended with its own leading blanks, which part it from the company
    // number; if both are missing, the line stays empty but is still returned.
    if (!v("ICO").isEmpty())
        ids = DeliveryNoteReprint::tr("IČ: ") + v("ICO");
    if (!v("DIC").isEmpty())
        ids += DeliveryNoteReprint::tr("   DIČ: ") + v("DIC");
    const QString phones = PayerPhoneLine(OwnerPhoneText(v("tel1"), v("tel2"), v("fax")));
    if (!v("dodatek2").isEmpty())
        return {name, v("dodatek2"), street, town, ids, phones};
    return {name, street, town, QString(), ids, phones};
}

// The row needs the patient's name under the alias pjmeno, because the plain name jmeno belongs to
// the owner in the same statement.
QString ReprintPatientLine(const Row& p) {
    auto v = [&p](const char* field) { return p.value(QString::fromLatin1(field)).toString(); };
    if (IsHerdPatient(v("druh")))
        return DeliveryNoteReprint::tr("Farma: ") + v("rasa") + DeliveryNoteReprint::tr("  Stáj: ") +
               v("pjmeno");
    QString line = DeliveryNoteReprint::tr("Pacient: ") + v("druh");
    // Empty parts are skipped together with their comma: species "pes", no breed and name "Rek"
    // give "Pacient: pes, Rek". The species stands first, even when it is empty.
    for (const char* part : {"rasa", "pjmeno", "pohlavi"}) {
        if (!v(part).isEmpty())
            line += QStringLiteral(", ") + v(part);
    }
    if (!v("rfid").isEmpty())
        line += DeliveryNoteReprint::tr(", RFID:") + v("rfid");
    return line;
}

std::optional<DeliveryNotePrintData> ReadDeliveryNotePrint(Session& session,
                                                           const sales::DeliveryNotePrintRequest& r,
                                                           const ReportProgress& progress) {
    // The owner, patient and attending user of a visit may be gone: their texts print empty.
    const auto visits = session.db.select(dnpBind(
        Sql(QStringLiteral(
                "SELECT n.id, n.datum, n.dodak, m.titul, m.jmeno, m.prijmeni, m.dodatek1, m.dodatek2, "
                "m.ulice, m.cp, m.psc, m.obec, m.ICO, m.DIC, m.tel1, m.tel2, m.fax, p.druh, p.rasa, "
                "p.jmeno AS pjmeno, p.pohlavi, p.rfid, u.jmeno AS ujmeno FROM navsteva n "
                "LEFT JOIN majitel m ON m.id = n.Majitel LEFT JOIN pacient p ON p.id = n.Pacient "
                "LEFT JOIN users u ON u.id = n.userID WHERE %1 ORDER BY n.dodak, n.datum, n.id")
                .arg(dnpCondition(r))),
        r));
    // No visits found isn't a failure: the print then comes back without sheets.
    if (!visits)
        return std::nullopt;
    QList<QHash<int, QList<DeliveryNoteItem>>> kinds;
    // This order is the order on the paper: services, drugs, materials. One failed kind gives up
    // the whole print, since a note without some of its items would show too low a total; the
    // document overview instead goes on without that kind.
    for (const char* table : {"vykony", "leky", "pzt"}) {
        auto items = dnpItems(session, table, r);
        if (!items)
            return std::nullopt;
        kinds.append(std::move(*items));
    }

    DeliveryNotePrintData print;
    print.withVat = r.withVat;
    // A single visit is laid out as a whole report with title and summary, the other scopes as a
    // run of groups; the painter chooses its bands by this flag.
    print.oneVisit = r.scope == DeliveryNoteScope::Visit;
    const int total = int(visits->size());
    for (const Row& row : *visits) {
        const QString number = row.value("dodak").toString();
        // The visits of one number follow one another; the first one gives the header.
        if (print.notes.isEmpty() || print.notes.last().number != number) {
            DeliveryNoteSheet sheet;
            sheet.number = number;
            sheet.date = row.value("datum").toDate();
            sheet.customer = ReprintCustomerLines(row);
            sheet.patientLine = ReprintPatientLine(row);
            sheet.herd = IsHerdPatient(row.value("druh").toString());
            print.notes.append(sheet);
        }
        DeliveryNoteSheet& sheet = print.notes.last();
        DeliveryNoteVisit visit;
        visit.id = row.value("id").toInt();
        visit.at = row.value("datum").toDateTime();
        // A visit without items of a kind gets an empty list from value(), so nothing is added for
        // it.
        for (const auto& kind : kinds)
            visit.items += kind.value(visit.id);
        for (const DeliveryNoteItem& item : visit.items) {
            // The totals run over the visits of the sheet, not only the current one. Both are kept
            // whatever the VAT flag says; the painter picks those it prints.
            sheet.totalWithoutVat += item.total;
            sheet.totalWithVat += item.totalWithVat;
        }
        // Set again at each visit, so a note with several visits names the user of the last one,
        // while its date and customer come from the first.
        sheet.vet = row.value("ujmeno").toString();
        sheet.visits.append(visit);
        if (progress)
            progress(total);
    }
    return print;
}

ReportDocument PaintDeliveryNotePrint(const Session& session, const DeliveryNotePrintData& print) {
    Report report;
    const double width = report.contentWidth();
    const tuser& practice = session.CurrentUser;
    const DnpColumns& col = print.withVat ? kDnpVat : kDnpPlain;
    // The name ends 2 mm before the count column, which gives 78 mm with VAT and 98 mm without.
    const double nameWidth = col.count - 2;

    for (const DeliveryNoteSheet& note : print.notes) {
        // ---- The header: title, practice, customer, patient ----
        ReportBand head(print.oneVisit ? ReportBandKind::Title : ReportBandKind::GroupHeader, 48,
                        QStringLiteral("head"));
        // Each note begins on a new page, so that it can be handed out by itself.
        head.setStartsNewPage(true);
        head.addText({0, 0, 140, 6},
                     DeliveryNoteReprint::tr("Dodací list za veterinární ošetření z ") +
                         note.date.toString(QStringLiteral("dd.MM.yyyy")),
                     {.size = 11, .bold = true})
            .name = QStringLiteral("nadpis");
        head.addText({150, 0.5, 12, 4}, DeliveryNoteReprint::tr("číslo:"), kDnpItem);
        head.addText({162, 0.5, width - 162, 4}, note.number, kDnpItem, Qt::AlignRight).name =
            QStringLiteral("cislo");

        head.addText({0, 8, 40, 3}, DeliveryNoteReprint::tr("Dodavatel"), kDnpSmall);
        head.addText({0, 11, 95, 5}, practice.PracticeName, kDnpBold).name = QStringLiteral("dodavatel");
        head.addText({0, 16, 95, 4}, practice.PracticeStreet, kDnpText);
        head.addText({0, 20, 95, 4}, practice.PracticeStreet2, kDnpText);
        head.addText({0, 24, 95, 4}, practice.PracticeTown, kDnpText);
        head.addText({0, 28.5, 45, 4}, DeliveryNoteReprint::tr("IČ:") + practice.PracticeCompanyId, kDnpText);
        head.addText({45, 28.5, 50, 4}, DeliveryNoteReprint::tr("Tel:") + practice.PracticePhone, kDnpText);
        head.addText({0, 32.5, 45, 4}, DeliveryNoteReprint::tr("DIČ:") + practice.PracticeVatId, kDnpText);
        head.addText({45, 32.5, 50, 4}, DeliveryNoteReprint::tr("Fax:") + practice.PracticeFax, kDnpText);
        head.addText({0, 36.5, 95, 4}, DeliveryNoteReprint::tr("Ord.doba:") + practice.OfficeHours, kDnpText);

        head.addText({100, 8, 40, 3}, DeliveryNoteReprint::tr("Odběratel"), kDnpSmall);
        head.addBox({100, 11, width - 100, 29});
        // Six lines of 4.5 mm from 12 on end at 39, inside the box that runs from 11 to 40. A
        // seventh line would cross its lower edge.
        for (int n = 0; n < note.customer.size(); ++n)
            head.addText({102, 12 + n * 4.5, width - 104, 4.5}, note.customer[n], kDnpLine).name =
                QStringLiteral("odberatel%1").arg(n + 1);
        head.addText({0, 42, width, 5}, note.patientLine, kDnpLine).name = QStringLiteral("pacient");
        report.addBand(head);

        for (const DeliveryNoteVisit& visit : note.visits) {
            // ---- The visit's row: its time and the column titles ----
            ReportBand row(ReportBandKind::Detail, 6, QStringLiteral("visit"));
            row.addText({0, 1, 40, 4}, visit.at.toString(QStringLiteral("dd.MM.yy hh:mm")), kDnpText).name =
                QStringLiteral("datum");
            row.addText({col.count, 1.5, 14, 4}, DeliveryNoteReprint::tr("počet"), kDnpItem, Qt::AlignRight);
            row.addText({col.price, 1.5, 18, 4}, DeliveryNoteReprint::tr("cena/jedn."), kDnpItem,
                        Qt::AlignRight);
            if (print.withVat) {
                row.addText({col.net, 1.5, 18, 4}, DeliveryNoteReprint::tr("bez DPH"), kDnpItem,
                            Qt::AlignRight);
                row.addText({col.rate, 1.5, 10, 4}, DeliveryNoteReprint::tr("DPH%"), kDnpItem,
                            Qt::AlignRight);
                row.addText({col.gross, 1.5, 20, 4},
                            print.oneVisit ? DeliveryNoteReprint::tr("celk.s DPH")
                                           : DeliveryNoteReprint::tr("celkem s DPH"),
                            kDnpItem, Qt::AlignRight);
            } else {
                // Without VAT the net column becomes the total and is 2 mm wider, 138 to 158, just
                // before the herd column at 160.
                row.addText({col.net, 1.5, 20, 4}, DeliveryNoteReprint::tr("celkem"), kDnpItem,
                            Qt::AlignRight);
            }
            if (note.herd)
                row.addText({col.herd, 1.5, col.herdWidth, 4}, DeliveryNoteReprint::tr("zvíře chovu"),
                            kDnpItem, Qt::AlignHCenter)
                    .name = QStringLiteral("zvireChovu");
            report.addBand(row);

            // ---- Its items ----
            for (const DeliveryNoteItem& item : visit.items) {
                // Items are bands of their own after the visit's row, so a visit is as long as its
                // items need; a visit without items prints its time and column titles only.
                ReportBand line(ReportBandKind::Detail, 4, QStringLiteral("item"));
                line.addText({0, 0, nameWidth, 4}, item.name, kDnpItem).name = QStringLiteral("nazev");
                line.addText({col.count, 0, 14, 4}, MoneyText(item.count), kDnpItem, Qt::AlignRight);
                line.addText({col.price, 0, 18, 4}, MoneyText(item.unitPrice), kDnpItem, Qt::AlignRight);
                if (print.withVat) {
                    line.addText({col.net, 0, 18, 4}, MoneyText(item.total), kDnpItem, Qt::AlignRight);
                    line.addText({col.rate, 0, 10, 4}, RateText(item.vatRate), kDnpItem, Qt::AlignHCenter);
                    line.addText({col.gross, 0, 20, 4}, MoneyText(item.totalWithVat), kDnpItem,
                                 Qt::AlignRight)
                        .name = QStringLiteral("sDPH");
                } else {
                    line.addText({col.net, 0, 20, 4}, MoneyText(item.total), kDnpItem, Qt::AlignRight);
                }
                line.addText({col.herd, 0, col.herdWidth, 4}, item.herdAnimal, kDnpItem, Qt::AlignHCenter)
                    .name = QStringLiteral("kus");
                report.addBand(line);
            }
        }

        // ---- The note's totals, issuer and vet ----
        ReportBand foot(print.oneVisit ? ReportBandKind::Summary : ReportBandKind::GroupFooter, 26,
                        QStringLiteral("totals"));
        // The closing band mirrors the kind of the header: a summary for a single visit, a group
        // footer otherwise.
        foot.addLine({0, 0.5}, {width, 0.5});
        foot.addText({0, 2, 100, 4.5}, DeliveryNoteReprint::tr("Doklad vystavil: ") + practice.UserName,
                     kDnpText)
            .name = QStringLiteral("vystavil");
        if (print.withVat) {
            foot.addText({110, 2, 45, 5}, DeliveryNoteReprint::tr("Celkem bez DPH:"), kDnpBold);
            foot.addText({155, 2, width - 155, 5}, AmountText(note.totalWithoutVat, 9), kDnpBold,
                         Qt::AlignRight)
                .name = QStringLiteral("celkemBezDPH");
            foot.addText({110, 7, 45, 5}, DeliveryNoteReprint::tr("Celkem s DPH:"), kDnpBold);
            foot.addText({155, 7, width - 155, 5}, AmountText(note.totalWithVat, 9), kDnpBold, Qt::AlignRight)
                .name = QStringLiteral("celkemSDPH");
        } else {
            // This layout prints the sum of the item totals without any VAT added, in line with
            // its single total column.
            foot.addText({110, 2, 45, 5}, DeliveryNoteReprint::tr("Celkem:"), kDnpBold);
            foot.addText({155, 2, width - 155, 5}, AmountText(note.totalWithoutVat, 9), kDnpBold,
                         Qt::AlignRight)
                .name = QStringLiteral("celkem");
        }
        // The practice's amounts are in crowns whatever the workstation's locale says.
        foot.addText({0, 13, width, 4},
                     DeliveryNoteReprint::tr("Pozn.: všechny cenové položky jsou kalkulovány v ") +
                         DeliveryNoteReprint::tr("Kč"),
                     kDnpItem);
        // The lines from here on move with the layout. With VAT the vet's line stands at 17 and
        // the band ends at 22; without it the tax sentence takes 17 to 21, the vet's line moves to
        // 21 and the band ends at 26.
        double y = 17;
        if (!print.withVat) {
            // Any nonzero institution mode prints the exemption from VAT, and mode 0 the sentence
            // that the provider isn't a VAT payer.
            foot.addText({0, y, width, 4},
                         session.Settings.InstitutionMode != 0
                             ? DeliveryNoteReprint::tr("Osvobozeno od DPH §35a Zák.č.588/1992")
                             : DeliveryNoteReprint::tr("Poskytovatel služeb neni plátce DPH"),
                         kDnpItem)
                .name = QStringLiteral("dph");
            y += 4;
        }
        // An institution names no attending vet.
        foot.addText({0, y, width, 4.5},
                     session.Settings.InstitutionMode == 1
                         ? QString()
                         : DeliveryNoteReprint::tr("Ošetřující lékař: ") + note.vet,
                     kDnpText)
            .name = QStringLiteral("lekar");
        // Set last, once y is final; the height of 26 given at the start is that of the longer
        // variant.
        foot.setHeight(y + 5);
        report.addBand(foot);
    }
    // Only the print of a single visit carries the imprint at the foot of the page.
    if (print.oneVisit)
        report.setPageFooter(ImprintPageFooter(session.ReportImprint, width));
    return report.layout();
}

// Keeps its own request and reads nothing until build(); the session is held by reference and has
// to outlive the form.
DeliveryNoteReprint::DeliveryNoteReprint(Session& session, sales::DeliveryNotePrintRequest request)
    : session_(session), request_(std::move(request)) {}

// The form's name depends on two things in the request, VAT or not and one visit or several, which
// makes four names. The scopes of a document and of a period share a name.
QString DeliveryNoteReprint::name() const {
    const bool one = request_.scope == DeliveryNoteScope::Visit;
    if (request_.withVat)
        return one ? QStringLiteral("TfrepDodaciListQ") : QStringLiteral("TfrepDodaciListyQ");
    return one ? QStringLiteral("TfrepDodListQ") : QStringLiteral("TfrepDodListyQ");
}

ReportDocument DeliveryNoteReprint::build(const ReportProgress& progress) {
    const auto print = ReadDeliveryNotePrint(session_, request_, progress);
    // After a failed read the document is empty, without a title or any band, unlike the
    // overviews, which still print their heading.
    if (!print)
        return ReportDocument{};
    return PaintDeliveryNotePrint(session_, *print);
}

}  // namespace karmo
