/*
 * Lists the services deleted within a period and leads from a row back to its case. The opener at
 * the end asks for the period and hands its two dates as text to the dialog, which reads the rows
 * and their totals from vykonydel. The dialog keeps the rows in rows_ in the same order as the
 * grid, so a grid row number is also the index of its record. Choosing a row makes its case,
 * owner, animal and visit current in the session and then runs the case card's command, which
 * works from that state.
 */
#include "casecard/deleted_items.h"

#include <QHeaderView>

#include "casecard/new_case.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/period_dialogs.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Makes the last day count in full under the queries' "<=" test: with an end date of 31 March, a
// service deleted that day at 22:15 is still included.
QDateTime periodEnd(const QDate& to) {
    return QDateTime(to, QTime(23, 59, 59));
}

// The session's owner is replaced only once the row has been found; on failure the previous one
// stays as it was.
bool loadOwner(Session& s, int ownerId) {
    const auto row = s.db.selectFirst(Sql("SELECT id, prijmeni, jmeno, titul, ulice, cp, psc, obec, ico, "
                                          "dic, email, sleva FROM majitel WHERE "
                                          "id = :id")
                                          .bind("id", ownerId));
    // Two levels are tested: the outer value is missing when the query failed, the inner one when
    // no owner has this id. Both give false.
    if (!row || !row->has_value())
        return false;
    const Row& r = **row;
    tmajitel& o = s.CurrentOwner;
    // Clears the whole record first, so a field that is not selected here cannot keep a value of
    // the previous owner.
    o = {};
    o.Id = r.value("id").toInt();
    o.Surname = r.value("prijmeni").toString();
    o.FirstName = r.value("jmeno").toString();
    o.Title = r.value("titul").toString();
    o.Street = r.value("ulice").toString();
    o.HouseNo = r.value("cp").toString();
    o.PostCode = r.value("psc").toString();
    o.Town = r.value("obec").toString();
    o.CompanyId = r.value("ico").toString();
    o.VatId = r.value("dic").toString();
    o.Email = r.value("email").toString();
    o.Discount = r.value("sleva").toInt();
    return true;
}

// Works as loadOwner does: a failed query or an unknown id returns false before the current
// patient is touched.
bool loadPatient(Session& s, int patientId) {
    const auto row = s.db.selectFirst(
        Sql("SELECT id, majitel, druh, rasa, jmeno, pohlavi, anamneza, rfid FROM pacient WHERE id = :id")
            .bind("id", patientId));
    if (!row || !row->has_value())
        return false;
    const Row& r = **row;
    tpacient& p = s.CurrentPatient;
    p = {};
    p.Id = r.value("id").toInt();
    p.OwnerId = r.value("majitel").toInt();
    p.Species = r.value("druh").toString();
    p.Breed = r.value("rasa").toString();
    p.Name = r.value("jmeno").toString();
    p.Sex = r.value("pohlavi").toString();
    p.History = r.value("anamneza").toString();
    p.Rfid = r.value("rfid").toString();
    return true;
}

}  // namespace

// The join supplies the name of the user who deleted the service, so a row whose userid matches no
// user is not listed. Both dates are inclusive. An empty list means that nothing was deleted,
// nullopt that the read failed.
std::optional<QList<DeletedServiceRow>> ReadDeletedServices(Session& session, const QDate& from,
                                                            const QDate& to) {
    const auto rows = session.db.select(Sql("SELECT d.id, d.datum, d.nazev, d.pocet, d.cena, d.celkem, "
                                            "u.jmeno, d.majitel, d.pacient, d.pripad, "
                                            "d.navsteva FROM vykonydel d JOIN users u ON u.id = d.userid "
                                            "WHERE d.datum >= :od AND d.datum <= :do "
                                            "ORDER BY d.datum")
                                            .bind("od", QDateTime(from, QTime(0, 0)))
                                            .bind("do", periodEnd(to)));
    if (!rows)
        return std::nullopt;
    QList<DeletedServiceRow> list;
    for (const Row& r : *rows) {
        DeletedServiceRow d;
        d.id = r.value("id").toInt();
        d.at = r.value("datum").toDateTime();
        d.name = r.value("nazev").toString();
        d.count = r.value("pocet").toDouble();
        d.price = r.value("cena").toDouble();
        // The stored total is taken as it is, not worked out again from count and price.
        d.total = r.value("celkem").toDouble();
        d.userName = r.value("jmeno").toString();
        d.ownerId = r.value("majitel").toInt();
        d.patientId = r.value("pacient").toInt();
        // The case and visit ids are not shown in the grid; OpenDeletedServiceCase needs them to
        // find its way back.
        d.caseId = r.value("pripad").toInt();
        d.visitId = r.value("navsteva").toInt();
        list.append(d);
    }
    return list;
}

// An aggregate without grouping returns one row even when nothing matches, and COALESCE turns the
// sum's NULL into 0. A period without deletions therefore gives 0 and 0, which differs from the
// nullopt of a failed read.
std::optional<DeletedServiceTotals> ReadDeletedServiceTotals(Session& session, const QDate& from,
                                                             const QDate& to) {
    const auto row = session.db.selectFirst(Sql("SELECT COALESCE(SUM(celkem), 0) AS suma, COUNT(id) AS pocet "
                                                "FROM vykonydel WHERE datum >= :od AND "
                                                "datum <= :do")
                                                .bind("od", QDateTime(from, QTime(0, 0)))
                                                .bind("do", periodEnd(to)));
    if (!row || !row->has_value())
        return std::nullopt;
    return DeletedServiceTotals{(*row)->value("suma").toDouble(), (*row)->value("pocet").toInt()};
}

// Looks up the case first, then makes it current, and opens the card last. If the card index
// cannot move there, owner, patient and case are loaded in that order, and the first failure ends
// the attempt. The result is that of the card's command.
bool OpenDeletedServiceCase(CommandContext& c, const DeletedServiceRow& row) {
    Session& s = c.session;
    const auto found = s.db.selectFirst(
        Sql("SELECT id, majitel, pacient FROM pripady WHERE id = :id").bind("id", row.caseId));
    if (!found)
        return false;
    // The query succeeded but found no case, so the user is told why nothing opens.
    if (!found->has_value()) {
        s.ui.message(Severity::Information, karmo::tr("Případ tohoto úkonu již neexistuje."));
        return false;
    }
    // The case's own owner and animal, in case the animal changed hands since.
    const int ownerId = (*found)->value("majitel").toInt();
    const int patientId = (*found)->value("pacient").toInt();
    // The card index moves to the case; where it cannot show the owner, the case is made current
    // as the card index would select it.
    if (!c.main.moveCardIndexTo(ownerId, patientId, row.caseId) &&
        (!loadOwner(s, ownerId) || !loadPatient(s, patientId) || !LoadCurrentCase(s, row.caseId)))
        return false;
    // Set only after the case is current; a failed load above returns before this line. It has to
    // precede the command below, which receives only its name and so cannot be told the visit.
    s.CurrentVisitId = row.visitId;
    c.main.refreshCardIndex();
    return c.main.runCommand(QStringLiteral("KartaPripBtn"));
}

// Prepares only the fixed parts: columns, buttons and keys. The grid stays empty until FormShow,
// which must run before the dialog is shown.
TfVykonyDel::TfVykonyDel(CommandContext& context, QWidget* parent) : UiFormDialog(parent), context_(context) {
    setEnterKey(EnterKey::Ignored);
    ui.DBGrid1->setColumnCount(6);
    ui.DBGrid1->setHorizontalHeaderLabels(
        {tr("Datum"), tr("Smazaný úkon"), tr("Počet"), tr("Cena"), tr("Celkem"), tr("Smazal")});
    ui.DBGrid1->verticalHeader()->hide();
    connect(ui.OKbtn, &QPushButton::clicked, this, &TfVykonyDel::OKbtnClick);
    // The signal's row and column are dropped, because OKbtnClick asks the grid for its current
    // row itself.
    connect(ui.DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { OKbtnClick(); });
    connect(ui.StornoBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(context_.session, 117); });
    ui.OKbtn->setDefault(true);
    ui.OKbtn->setAutoDefault(true);
    // Replaces the Ignored setting made at the start, so in the finished dialog Enter goes to the
    // default button, OK.
    setEnterKey(EnterKey::DefaultButton);
}

// Takes both dates as dd.MM.yyyy text: the title shows them unchanged, the queries use the parsed
// dates.
void TfVykonyDel::FormShow(const QString& from, const QString& to) {
    Session& s = context_.session;
    setWindowTitle(tr("Seznam smazaných úkonů za období ") + from + tr(" až ") + to);
    const QDate first = QDate::fromString(from, QStringLiteral("dd.MM.yyyy"));
    const QDate last = QDate::fromString(to, QStringLiteral("dd.MM.yyyy"));
    // Busy is switched off again near the end. No path returns in between, and an early return
    // added here would have to switch it off too.
    s.ui.setBusy(true);
    const auto rows = ReadDeletedServices(s, first, last);
    // A failed read leaves an empty list, so the grid and rows_ still agree in length.
    rows_ = rows.value_or(QList<DeletedServiceRow>());
    // The rows must exist before setItem fills them; the grid then owns the items.
    ui.DBGrid1->setRowCount(int(rows_.size()));
    for (int i = 0; i < rows_.size(); ++i) {
        const DeletedServiceRow& r = rows_[i];
        // The order must follow the six column headings set in the constructor. A count of 2
        // appears as "2" and 1.5 as "1.5", while price and total have two decimals.
        const QStringList cells = {r.at.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                                   r.name,
                                   QString::number(r.count),
                                   FormatTwoDecimals(r.price).trimmed(),
                                   FormatTwoDecimals(r.total).trimmed(),
                                   r.userName};
        for (int c = 0; c < cells.size(); ++c)
            ui.DBGrid1->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    // Selects the first row so that OK works at once, without a click into the grid.
    if (!rows_.isEmpty())
        ui.DBGrid1->setCurrentCell(0, 0);
    // After a failed read of the rows the totals are not asked for, so one failure does not lead
    // to a second query.
    const auto totals = rows ? ReadDeletedServiceTotals(s, first, last) : std::nullopt;
    if (totals) {
        ui.StatusBar->setText(QString::number(totals->count) + tr(" záznamů"));
        // Padded on the left to ten characters: 1234.5 becomes "1234.50" with three spaces before
        // it.
        ui.LSuma->setText(QString::asprintf("%10.2f", totals->sum));
    } else {
        // Reached only when a read failed. A period that was read and is empty also shows 0
        // records, but with a sum of 0.00 instead of a blank.
        ui.StatusBar->setText(QStringLiteral("  ") + tr("0 záznamů"));
        ui.LSuma->clear();
    }
    s.ui.setBusy(false);
    ui.DBGrid1->setFocus();
}

// Without a selection the grid reports row -1, and the range test stops there. With three records
// only 0 to 2 pass. Nothing here closes the list.
void TfVykonyDel::OKbtnClick() {
    const int row = ui.DBGrid1->currentRow();
    if (row < 0 || row >= rows_.size())
        return;
    OpenDeletedServiceCase(context_, rows_[row]);
}

KARMO_REGISTER_OPENERS(Subsystem::Takings, {
                                               {QStringLiteral("SmazaneUkony"),
                                                QStringLiteral("TfVykonyDel"),
                                                Opener::Life::PerUse,
                                                {},
                                                [](CommandContext& c) {
                                                    TfObdobi& period = c.host.dialogs(c.session).fObdobi();
                                                    // Cancelling the period ends the opener before the
                                                    // list is built or anything is read.
                                                    if (!period.run())
                                                        return false;
                                                    TfVykonyDel list(c, c.parent);
                                                    // Fills the list before it is shown. The dialog is a
                                                    // local object, so each use starts with a new one
                                                    // and reads the period afresh.
                                                    list.FormShow(period.edit1(), period.edit2());
                                                    ShowCentredModal(c, list);
                                                    return false;
                                                },
                                                {}},
                                           });

}  // namespace karmo
