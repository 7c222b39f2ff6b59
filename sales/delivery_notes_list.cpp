/*
 * Joins the query of a period's delivery notes to a list window and lets its buttons cancel and
 * print what is listed. Handlers that need a note take the current row and stop without one;
 * printing goes on through the preview functions, cancelling through CancelDeliveryNote and,
 * unless that failed, a fresh read of the list. The period is fixed at construction and shared by
 * the list, its caption and the period prints.
 */
#include "sales/delivery_notes_list.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/list_neighbour.h"
#include "sales/delivery_notes.h"
#include "sales/report_previews.h"

namespace karmo {

namespace {

ListDefinition deliveryNotesDefinition(const QDate& from, const QDate& to) {
    const DeliveryNotesQuery query = DeliveryNotesListQuery(from, to);
    ListDefinition d;
    d.objectName = QStringLiteral("fDodaky");
    d.caption = TfDodaky::tr("Seznam vystavených dodacích listů za období ") +
                from.toString(QStringLiteral("dd.MM.yyyy")) + TfDodaky::tr(" až ") +
                to.toString(QStringLiteral("dd.MM.yyyy"));
    d.paging = query.paging;
    // The condition holds the placeholders dlfrom and dluntil and the values carry the same names,
    // so the two are taken over together.
    d.where = query.condition;
    d.values = query.values;
    d.initialOrder = query.order;
    d.sort = ListSort::None;
    // A column's text function gets the whole row: the payer column sits on prijmeni but shows
    // jmeno too, and the patient column adds rasa and pjmeno to druh.
    d.columns = {
        {.field = QStringLiteral("dodak"), .title = TfDodaky::tr("Dod. list"), .width = 80},
        {.field = QStringLiteral("datum"),
         .title = TfDodaky::tr("Datum"),
         .width = 110,
         .text = DeliveryNoteTimeText},
        {.field = QStringLiteral("prijmeni"),
         .title = TfDodaky::tr("Plátce"),
         .width = 180,
         .text = DeliveryNotePayerText},
        {.field = QStringLiteral("druh"),
         .title = TfDodaky::tr("Pacient"),
         .width = 220,
         .text = DeliveryNotePatientText},
        {.field = QStringLiteral("doklad"), .title = TfDodaky::tr("Doklad"), .width = 90},
        {.field = QStringLiteral("C_celkem"),
         .title = TfDodaky::tr("Celkem"),
         .width = 80,
         .alignment = Qt::AlignRight},
    };
    // A double click (or Enter) prints the note again; the list has no editor.
    d.onEdit = [](ListWindow& w, const QSqlRecord&) -> std::optional<QVariant> {
        // The cast holds because this file-local definition is given only to TfDodaky's
        // constructor. The handler fetches the current row itself, so the record passed in goes
        // unused.
        static_cast<TfDodaky&>(w).DuplikatBtnClick();
        return std::nullopt;
    };
    // Billed notes in grey, selected or not.
    d.rowLook = [](const QSqlRecord& row, bool, ListRowLook& look) {
        if (DeliveryNoteBilled(row))
            look.text = QColor(Qt::gray);
    };
    return d;
}

}  // namespace

// The declaration copies the dates, so it relies neither on the caller's references nor on from_
// and to_, which are set only after the base class is constructed.
TfDodaky::TfDodaky(Session& session, const QDate& from, const QDate& to, QWidget* parent)
    : ListWindow(session, ListDeclaration([from, to] { return deliveryNotesDefinition(from, to); }), parent),
      from_(from),
      to_(to) {
    editButton()->hide();
    QHBoxLayout* buttons = buttonLayout();
    int at = buttons->indexOf(deleteButton()) + 1;
    help_ = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    cancel_ = AddListButton(buttons, at++, QStringLiteral("ZrusitBtn"), {}, {});
    duplicate_ = AddListButton(buttons, at++, QStringLiteral("DuplikatBtn"), {}, {});
    duplicates_ = AddListButton(buttons, at++, QStringLiteral("DuplikatyBtn"), {}, {});
    daily_ = AddListButton(buttons, at++, QStringLiteral("Button1"), {}, {});
    // Comes after all five buttons exist, since it dereferences each; four were created without a
    // caption and get it here.
    setTexts();
    connect(help_, &QPushButton::clicked, this, &TfDodaky::HelpBtnClick);
    connect(cancel_, &QPushButton::clicked, this, &TfDodaky::ZrusitBtnClick);
    connect(duplicate_, &QPushButton::clicked, this, &TfDodaky::DuplikatBtnClick);
    connect(duplicates_, &QPushButton::clicked, this, &TfDodaky::DuplikatyBtnClick);
    connect(daily_, &QPushButton::clicked, this, &TfDodaky::Button1Click);
    resize(820, 520);
}

void TfDodaky::setTexts() {
    help_->setToolTip(tr("nápověda"));
    cancel_->setText(tr("Zrušit vystavení"));
    cancel_->setToolTip(tr("zruší vystavení dodacího listu"));
    duplicate_->setText(tr("Duplikát"));
    duplicate_->setToolTip(tr("tisk duplikátu dodacího listu"));
    duplicates_->setText(tr("Duplikáty"));
    duplicates_->setToolTip(tr("tisk duplikátů dodacích listů"));
    daily_->setText(tr("Denní přehled"));
    daily_->setToolTip(tr("tisk denního přehledu dodacích listů"));
}

void TfDodaky::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

// A setting of 302 gives 2 copies; 300 gives 0, which goes to the preview as it is.
int TfDodaky::copies() {
    // The units of the workstation's copies setting are the delivery notes'.
    return session().Workstation.PrintCopies % 100;
}

// Tests billing on the row as the list last read it, which spares a needless question;
// CancelDeliveryNote tests again in the database. The number goes from every visit that carries
// it, though only one row is selected.
void TfDodaky::ZrusitBtnClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!row)
        return;
    const QString refusal = tr("Dodací list je již zaúčtován.") + QStringLiteral("\r\n") +
                            tr("Zaúčtované dodací listy nelze smazat.");
    Interaction& ui = session().ui;
    if (DeliveryNoteBilled(*row)) {
        ui.message(Severity::Warning, refusal);
        return;
    }
    if (ui.ask(tr("Jste si jist(a), že chcete zrušit vystavení vybraného dodacího listu?"),
               {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return;
    // The row after the cancelled one stays selected; after the last row, the first.
    const QVariant next = NeighbourId(*this, QStringLiteral("id"), false);
    // The neighbour's id is taken before this call, because a visit with a cleared number no
    // longer meets the list's condition at the next read. Failed leaves the list as it stands; the
    // other two results read it again.
    switch (CancelDeliveryNote(session(), row->value(QStringLiteral("dodak")).toString())) {
        case DeliveryNoteCancel::Failed:
            return;
        case DeliveryNoteCancel::Billed:
            // Billed meanwhile on another workstation: the list shows it now.
            ui.message(Severity::Warning, refusal);
            break;
        case DeliveryNoteCancel::Cancelled:
            break;
    }
    openList();
    if (next.isValid())
        locateId(next);
    grid()->setFocus();
}

void TfDodaky::DuplikatBtnClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!row)
        return;
    // The case card and others take the visit printed as the current one.
    session().CurrentVisitId = row->value(QStringLiteral("id")).toInt();
    PreviewDeliveryNotes(session(), this,
                         {.scope = sales::DeliveryNoteScope::Visit,
                          .visitId = session().CurrentVisitId,
                          .withVat = DeliveryNoteWithVat(*row),
                          .copies = copies()});
}

// Prints by the period's dates and not by loaded rows, since the list reads a window at a time.
// The selected row only decides on VAT: with C_dph 0 there, the whole period prints without it.
void TfDodaky::DuplikatyBtnClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!row)
        return;
    // One layout for the whole period: the selected note's.
    PreviewDeliveryNotes(session(), this,
                         {.scope = sales::DeliveryNoteScope::Period,
                          .from = from_,
                          .to = to_,
                          .withVat = DeliveryNoteWithVat(*row),
                          .copies = copies()});
}

void TfDodaky::Button1Click() {
    grid()->setFocus();
    // The daily overview takes no values from a row, so it asks only that the list is not empty.
    if (count() == 0)
        return;
    PreviewDailyDeliveryNotes(session(), this, from_, to_);
}

void TfDodaky::HelpBtnClick() {
    ShowHelp(session(), 48);
    grid()->setFocus();
}

}  // namespace karmo
