/*
 * Runs the window of one case, from filling it out of the session to writing the user's edits
 * back. OpenCaseCard drives it: FormShow fills the head and hands over to loadVisits, which reads
 * the visits into visits_ and calls selectVisit to show one of them and announce it to the tabs by
 * visitSelected. The handlers of the fields store their own value and copy it into the session or
 * visits_ after a successful write. saveEdits runs them together before another visit is selected
 * and before the card closes. The flags loading_, shown_ and closing_ mute handlers while the
 * fields are being set or cleared.
 */
#include "casecard/case_card_window.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>
#include <memory>

#include "booking/windows.h"
#include "casecard/card_extensions.h"
#include "casecard/case_commands.h"
#include "casecard/charging.h"
#include "casecard/new_case.h"
#include "casecard/options.h"
#include "casecard/organ_systems_dialog.h"
#include "casecard/ready_case_card.h"
#include "casecard/visit_items.h"
#include "casecard/weights_window.h"
#include "casecard/windows.h"
#include "clinical/windows.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/date_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/dialogs/value_list_dialog.h"
#include "core/notes/notes_form.h"
#include "core/plugin/commands.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "core/routines/visit_checks.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The buttons and tabs that other subsystems fill; the card's own ones are not listed.
const char* const kExtensionButtons[] = {
    "DGBtn",         "EkgBtn",      "ChovBtn",  "OchranaBtn",  "MikrobiologieBtn", "UctenkaBtn",
    "DouctovaniBtn", "PokladnaBtn", "DodakBtn", "DodListyBtn", "StZakazkaBtn",     "DokumentBtn",
    "TriasyBtn",     "KresbyBtn",   "RtgBtn",   "HodnotyBtn"};
// The help topic of the card.
constexpr int kCaseCardHelp = 3;
// Tab pages; the panel beside the visit's record for the vital signs; the panels under the visits
// for the case's examination results and its images.
const char* const kExtensionTabs[] = {"TabSheet2",  "TabSheet3",    "TabSheet4",  "TabSheet5",
                                      "TriasPanel", "ResultsPanel", "ImagesPanel"};

// Either right is enough here; the grey colour in loadVisits asks for the accounting right on top
// of this.
bool seesAllPrices(const Session& s) {
    return HasRight(s, RightAccounting) || HasRight(s, RightAllPrices);
}

QString dayText(const QDateTime& at) {
    return at.isValid() ? at.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

}  // namespace

// Sets up and connects the widgets but fills in nothing of a case, which is left to FormShow, so
// that the card can be built ahead of its opening.
TfKartaPripadu::TfKartaPripadu(CommandContext& opener, QWidget* parent)
    : UiFormDialog(parent), session_(opener.session), context_(opener.session, this, opener.main) {
    setEnterKey(EnterKey::Ignored);
    ui.NavstevyGrid->setColumnCount(1);
    ui.NavstevyGrid->setHorizontalHeaderLabels({tr("Datum")});
    ui.NavstevyGrid->horizontalHeader()->setStretchLastSection(true);
    ui.NavstevyGrid->verticalHeader()->hide();
    ui.eVaha->setDecimals(3);
    // The position in this list is the stored assessment, so entries may not be moved or inserted:
    // assessmentChanged takes 2 as death and 3 as euthanasia. The blank entry at 10 stands for no
    // text.
    ui.cmbHodnoceni->addItems({tr("vyléčeno"), tr("nedoléčeno"), tr("exitus"), tr("eutanasie"),
                               tr("uspokojivě"), tr("infaustní"), tr("dubiózně"), tr("hospitalizace "),
                               tr("předáno"), tr("uzavřeno"), QString()});
    // The position is what selectVisit restores from the visit's weight in a case of kind S, so
    // the order is fixed here too.
    ui.cmbPlaceno->addItems({tr("státem"), tr("chovatel")});
    ui.LZamek->hide();
    ConfigureDateEdit(ui.Datum);
    AttachDateSteps(ui.Datum, ui.DatumUp, ui.DatumDown, session_.clock);

    // loadVisits blocks this signal while it rebuilds the grid and calls selectVisit itself, so
    // the connection serves the user's own moves in the list.
    connect(ui.NavstevyGrid, &QTableWidget::currentCellChanged, this, [this](int row) { selectVisit(row); });
    connect(ui.eVaha, &QLineEdit::editingFinished, this, &TfKartaPripadu::SaveNavsteva);
    // activated comes from the user's choice and not from setCurrentIndex, so selectVisit can show
    // a stored death without the questions of assessmentChanged being asked again.
    connect(ui.cmbHodnoceni, &QComboBox::activated, this, &TfKartaPripadu::assessmentChanged);
    connect(ui.cmbPlaceno, &QComboBox::activated, this, &TfKartaPripadu::PlatbaRadioExit);
    connect(ui.Lpripad, &QLineEdit::editingFinished, this, &TfKartaPripadu::nameLeft);
    connect(ui.Lid, &QLineEdit::editingFinished, this, &TfKartaPripadu::identLeft);
    connect(ui.cmbReferent->lineEdit(), &QLineEdit::editingFinished, this, &TfKartaPripadu::referentLeft);
    connect(ui.Uzavrit, &QCheckBox::toggled, this, &TfKartaPripadu::closeToggled);
    connect(ui.OtevriBtn, &QPushButton::clicked, this, &TfKartaPripadu::reopenClicked);
    connect(ui.Datum, &QLineEdit::editingFinished, this, &TfKartaPripadu::nextVisitLeft);
    // textEdited reports typing but not setText, so a date filled in by the program is not checked
    // for a day off here.
    connect(ui.Datum, &QLineEdit::textEdited, this, &TfKartaPripadu::nextVisitTyped);
    connect(ui.Button7, &QPushButton::clicked, this, &TfKartaPripadu::openOrganSystems);
    connect(ui.ChancelBtn, &QPushButton::clicked, this, &TfKartaPripadu::closeClicked);
    connect(ui.RefBtn, &QPushButton::clicked, this, &TfKartaPripadu::editReferringVets);
    connect(ui.OrderBtn, &QPushButton::clicked, this, &TfKartaPripadu::OrderBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfKartaPripadu::HelpBtnClick);
    connect(ui.ZmenaSkladuBtn, &QPushButton::clicked, this, &TfKartaPripadu::ZmenaSklBtnClick);
    // The record's text templates, from its pop-up menu or by Ctrl+T in the record (eventFilter);
    // the shortcut is shown in the menu.
    auto* notes = new QAction(tr("Šablony textů"), this);
    // showRecordMenu finds the action by this name. The action is added to no widget, so its
    // shortcut does not fire by itself; eventFilter catches the key.
    notes->setObjectName(QStringLiteral("miNotes"));
    notes->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(notes, &QAction::triggered, this, &TfKartaPripadu::miNotesClick);
    ui.MemoZaznam->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.MemoZaznam, &QWidget::customContextMenuRequested, this, &TfKartaPripadu::showRecordMenu);
    ui.OrderBtn->setEnabled(context_.windows.has(booking::Appointment));
    ui.MemoZaznam->installEventFilter(this);
    // Plain labels have no click signals, so the double click on the weight label and the click on
    // the vet's name are caught in eventFilter.
    ui.LHmotnost->installEventFilter(this);
    ui.osetril->installEventFilter(this);
    ui.NavstevyGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.NavstevyGrid, &QWidget::customContextMenuRequested, this, &TfKartaPripadu::showVisitMenu);
    applyExtensions();
}

// Joins the buttons and tab pages of the form to what other subsystems have registered for them.
// It must run once for a card, since a second run would connect each action twice, and every
// listed name must exist in the form.
void TfKartaPripadu::applyExtensions() {
    const CaseCardExtensions& ext = CaseCardExtensions::registered();
    for (const char* name : kExtensionButtons) {
        auto* button = findChild<QAbstractButton*>(QString::fromLatin1(name));
        // The connection keeps a pointer into the registry, so a registered action must stay in
        // place as long as the card lives.
        if (const auto* action = ext.buttonAction(QString::fromLatin1(name)))
            connect(button, &QAbstractButton::clicked, this, [this, action] { (*action)(context_, *this); });
        button->setEnabled(ext.buttonAvailable(QString::fromLatin1(name), context_));
    }
    // A tab of another subsystem reads what it shows when it is first shown, not with the card:
    // most openings never look at most tabs. The pages that most openings show are built with
    // the card (which may be built ahead of its opening) and only read when shown.
    for (const char* name : kExtensionTabs) {
        const QString tab = QString::fromLatin1(name);
        auto* page = findChild<QWidget*>(tab);
        if (const auto* fill = ext.tabPage(tab)) {
            // Building gets the page ready now; filling is only noted in pendingPages_ and done by
            // fillShownPages when the page comes into view.
            if (const auto* build = ext.tabBuild(tab))
                (*build)(context_, *this, page);
            pendingPages_.append({page, fill});
        } else {
            // A page nobody fills stays in the form but is disabled.
            page->setEnabled(false);
        }
    }
    connect(ui.PageControl, &QTabWidget::currentChanged, this, [this] {
        // Until FormShow sets shown_ there is no case to read for, so a change of tab made while
        // the card is being set up fills nothing.
        if (!shown_)
            return;
        const Database::ReadScope reads(session_.db);
        fillShownPages();
    });
}

// Fills the waiting pages that are the current tab or lie inside it, so a panel on the record tab
// is filled together with that tab. A filled page leaves the list and is not filled again when the
// user returns to it.
void TfKartaPripadu::fillShownPages() {
    QWidget* tab = ui.PageControl->currentWidget();
    // The index moves on only past pages that stay. With A, B and C waiting and A and C due,
    // removing A puts B at 0, B is skipped, and C is then found at 1.
    for (qsizetype i = 0; i < pendingPages_.size();) {
        const PendingPage pending = pendingPages_[i];
        if (pending.page != tab && !tab->isAncestorOf(pending.page)) {
            ++i;
            continue;
        }
        // The entry is copied and removed before its filler runs, so a filler that changes the tab
        // cannot start the same page again.
        pendingPages_.removeAt(i);
        (*pending.fill)(context_, *this, pending.page);
    }
}

// Enables a button the rules allow, when something stands behind it that can run.
void TfKartaPripadu::setAvailable(QAbstractButton* button, bool wanted) {
    // Both conditions must hold: a rule of the card can switch a button off but cannot switch on
    // one whose subsystem reports it as unavailable.
    button->setEnabled(wanted &&
                       CaseCardExtensions::registered().buttonAvailable(button->objectName(), context_));
}

// Fills the card for the session's current case and returns false when the visit lock is refused,
// in which case the window must not be run. The order matters: pages first, then head, lock and
// visits.
bool TfKartaPripadu::FormShow() {
    Session& s = session_;
    const PracticeSettings& p = s.Settings;
    const bool stateOrder = s.CurrentCase.Kind == QStringLiteral("S");
    const bool herd = s.CurrentPatient.Species == QStringLiteral("chov");
    // What the opening reads, it reads in one snapshot.
    const Database::ReadScope reads(s.db);
    recordReadable_ = true;
    closing_ = false;

    ui.PageControl->setTabVisible(ui.PageControl->indexOf(ui.TabSheet5), HotelZalozka(s));
    ui.Button7->setVisible(p.InstitutionMode != 0);
    setAvailable(ui.EkgBtn, s.Workstation.EcgConfigured);
    ui.ChovBtn->setVisible(herd);
    ui.OchranaBtn->setVisible(herd);
    ui.ZmenaSkladuBtn->setVisible(!p.StorePerUser);
    ui.MikrobiologieBtn->setVisible(MikrobiolZadanka(s));
    // Without a visit this sets the sums to zero and disables the buttons that need a visit, until
    // selectVisit calls it again.
    showPrices(nullptr);

    {
        const QSignalBlocker blocker(ui.cmbReferent);
        ui.cmbReferent->clear();
        ui.cmbReferent->addItems(ReferringVets(s));
    }
    // While this is set, selectVisit and SaveNavsteva return at once, so half-filled fields are
    // not written to a visit. Every way out of this method has to clear it.
    loading_ = true;
    ui.PageControl->setCurrentWidget(p.BillAtOnce != 0 ? ui.TabSheet2 : ui.TabSheet1);
    // The pages of the tab shown first are filled before the visits are read, so that they
    // follow the visit the opening selects.
    shown_ = true;
    // Called directly because shown_ was still unset when the tab changed, and because no signal
    // comes at all when the wanted tab was already the current one.
    fillShownPages();

    const CaseCardHeader header = HeaderTexts(s);
    ui.LPatientId->setText(header.patientId);
    ui.LOwner->setText(header.owner);
    ui.LAddress->setText(header.address);
    ui.LPatient->setText(header.patient);
    ui.LChip->setText(header.chip);
    ui.LBirth->setText(header.birthDate);
    ui.LSex->setText(header.sex);
    ui.LWarning->setText(header.warning);
    QPalette warning = ui.LWarning->palette();
    warning.setColor(QPalette::Window,
                     header.warning.isEmpty() ? palette().color(QPalette::Window) : Qt::white);
    ui.LWarning->setPalette(warning);
    ui.Lpripad->setText(s.CurrentCase.Name);
    // nameLeft and saveEdits go by the modified flag: a text put in by the program counts as
    // stored until the user types in the field.
    ui.Lpripad->setModified(false);
    ui.cmbReferent->setEditText(s.CurrentCase.Referent);
    ui.Lid->setText(s.CurrentCase.Ident);
    ui.Lid->setModified(false);

    // The owner's marks as the card index shows them.
    if (const auto owner = ReadOwnerMarks(s, s.CurrentOwner.Id); owner && owner->has_value()) {
        const OwnerMarks& marks = **owner;
        ui.LCredit->setText(CreditSign(marks.credit));
        ui.LCredit->setStyleSheet(marks.credit < 0 ? QStringLiteral("color: red")
                                                   : QStringLiteral("color: green"));
        // The colour is stored with red in the lowest byte, the reverse of the usual web notation:
        // 0xFF8000 gives red 0x00, green 0x80 and blue 0xFF, hence #0080ff.
        const uint bgr = marks.color;
        ui.LClientType->setText(marks.type);
        ui.LClientType->setToolTip(marks.type);
        ui.LClientType->setStyleSheet(
            QStringLiteral("color: %1")
                .arg(QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff).name()));
    }

    ui.LPlaceno->setVisible(stateOrder);
    ui.cmbPlaceno->setVisible(stateOrder);
    ui.StZakazkaBtn->setVisible(stateOrder);
    ui.LHmotnost->setVisible(!stateOrder);
    // The weight is typed here only when VahaVazenim is off; when it is on, a double click on the
    // weight label opens the weighings instead.
    ui.eVaha->setVisible(!stateOrder && !VahaVazenim(s));
    ui.LKg->setVisible(!stateOrder && !VahaVazenim(s));
    showClosedState();

    // Cleared here because selectVisit leaves these fields untouched when the case has no visit to
    // show.
    ui.MemoZaznam->clear();
    ui.eVaha->setValue(0);
    ui.Datum->setText(QString());

    // The lock is taken before the card shows anything of the visits; without it the card does
    // not open, so that no two cards of one workstation hold different visits unseen.
    lockTaken_ = false;
    if (VisitLockingOn(s)) {
        // The lock is first taken with 0 in place of a visit; selectVisit then moves it to the
        // visit it shows.
        if (!TakeVisitLock(s, 0)) {
            loading_ = false;
            return false;
        }
        // Remembered so that closing releases the lock exactly when this card has taken it, even
        // if the locking setting changes in the meantime.
        lockTaken_ = true;
    }

    const int remembered = s.CurrentVisitId;
    // Must come before loadVisits, because selectVisit does nothing while loading_ is set and no
    // visit would be shown.
    loading_ = false;
    loadVisits(remembered);
    if (visits_.isEmpty())
        MakeVisitCurrent(s, nullptr);

    if (currentRow_ >= 0 && ui.MemoZaznam->toPlainText().isEmpty())
        prefillRecord();
    // The focus starts on a button, so typing does not change the record until the user goes
    // there.
    ui.DGBtn->setFocus();
    return true;
}

// Gives null when no visit is selected. The pointer leads into visits_ and dies when loadVisits
// replaces the list, so callers that reload copy the id and dates they still need beforehand.
const CardVisit* TfKartaPripadu::current() const {
    return currentRow_ >= 0 && currentRow_ < visits_.size() ? &visits_[currentRow_] : nullptr;
}

// Reads the visits again, rebuilds the grid and selects the visit with the given id, or the newest
// one when that id is not in the list. It saves nothing of the fields: callers that want edits
// kept run saveEdits first.
void TfKartaPripadu::loadVisits(int selectId) {
    // The visits and what the selected one shows agree with each other.
    const Database::ReadScope reads(session_.db);
    // A failed read is shown like a case without visits, with an empty list and no selection.
    const auto read = ReadCardVisits(session_, session_.CurrentCase.Id);
    visits_ = read.value_or(QList<CardVisit>());
    noUnchargedVisit_ = NoUnchargedVisitInCase(session_, session_.CurrentCase.Id).value_or(false);
    // The list is sorted newest first, so row 0 is the fallback. With ids 9, 7 and 4, asking for 7
    // selects row 1, while 0 or an unknown id selects row 0.
    int row = visits_.isEmpty() ? -1 : 0;
    for (int i = 0; i < visits_.size(); ++i) {
        if (visits_[i].id == selectId && selectId > 0)
            row = i;
    }
    {
        // Without the blocker, resizing the grid and setting the current cell would call
        // selectVisit before the rows are complete.
        const QSignalBlocker blocker(ui.NavstevyGrid);
        ui.NavstevyGrid->setRowCount(int(visits_.size()));
        for (int i = 0; i < visits_.size(); ++i) {
            auto* item = new QTableWidgetItem(visits_[i].at.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
            // The colours of billing, for the users who see prices.
            if (seesAllPrices(session_)) {
                const CardVisit& v = visits_[i];
                if (!v.billed() && v.total != 0)
                    item->setForeground(Qt::red);
                // This check comes second, so for a user with the accounting right grey replaces
                // red on a visit whose charge is 0.
                if (HasRight(session_, RightAccounting) && v.charge == 0)
                    item->setForeground(Qt::gray);
            }
            ui.NavstevyGrid->setItem(i, 0, item);
        }
        if (row >= 0)
            ui.NavstevyGrid->setCurrentCell(row, 0);
    }
    // The fields still show the visit from before the reload, while the old row number may now
    // mean another one. With -1, selectVisit sees no visit being left and does not save those
    // texts to the wrong visit.
    currentRow_ = -1;
    selectVisit(row);
}

// Saves the visit being left, then settles the lock, the session, the fields and the prices of the
// new one, and tells the tabs last.
void TfKartaPripadu::selectVisit(int row) {
    if (loading_)
        return;
    // What was edited in the visit being left belongs to it.
    if (row != currentRow_ && current())
        saveEdits();
    // What the card shows of the visit it moves to, it reads in one snapshot, as an opening does.
    const Database::ReadScope reads(session_.db);
    // A row beyond the list becomes -1, the same value the grid reports when it has no current
    // cell.
    currentRow_ = row < visits_.size() ? row : -1;
    const CardVisit* v = current();
    if (!v) {
        // Listeners get 0 as the sign that there is no visit, so that they can drop what they show
        // of the previous one.
        showPrices(nullptr);
        emit visitSelected(0);
        return;
    }
    Session& s = session_;
    if (VisitLockingOn(s)) {
        // The outer optional is empty when the question itself failed, the inner one when nobody
        // else holds the visit. Only an answered question leads on to moving the lock.
        const auto held = VisitHeldElsewhere(s, v->id);
        const bool moved = held && MoveVisitLock(s, v->id);
        // A lock that cannot be read or moved refuses the editing, as a held one does.
        ui.MemoZaznam->setEnabled(moved && !held->has_value());
        // The visibility of this notice is also state: visitMenuItems and ZmenaLekareClick read
        // from it whether the visit is held elsewhere.
        ui.LZamek->setVisible(held && held->has_value());
        if (held && held->has_value())
            ui.LZamek->setText(tr("Zamčeno: ") + (*held)->userName + QStringLiteral(" (") + (*held)->address +
                               QStringLiteral(")"));
        if (!moved)
            return;
    }
    // The session is switched before visitSelected is emitted, so a listener that reads the
    // current visit from the session finds the new one.
    MakeVisitCurrent(s, v);
    ui.MemoZaznam->setPlainText(v->record);
    ui.cmbHodnoceni->setCurrentIndex(v->assessment);
    // A missing weight is shown as 0. SaveNavsteva compares in the same way, so an untouched field
    // does not turn a missing weight into a stored zero in the list.
    ui.eVaha->setValue(v->weight.value_or(0));
    ui.eVaha->setModified(false);
    // In these cases the weight carries the choice of payer: 1 selects the second entry, and 0 or
    // no weight the first.
    if (s.CurrentCase.Kind == QStringLiteral("S"))
        ui.cmbPlaceno->setCurrentIndex(int(v->weight.value_or(0)));
    ui.Datum->setText(v->nextVisit.isValid() ? dayText(v->nextVisit) : QString());
    ui.Datum->setModified(false);
    ui.osetril->setText(GetUserNameById(s, v->userId));
    showPrices(v);
    emit visitSelected(v->id);
}

// Uses 0 for no visit, as visitSelected does, so a tab can treat both sources alike.
int TfKartaPripadu::currentVisitId() const {
    const CardVisit* v = current();
    return v ? v->id : 0;
}

// The callback runs on later selections, not at once, so a page filled after a visit was selected
// has to read currentVisitId itself. The connection ends with the receiver.
void TfKartaPripadu::whenVisitSelected(QObject* receiver, std::function<void(int visitId)> then) {
    connect(this, &TfKartaPripadu::visitSelected, receiver, std::move(then));
}

// Tied to finished, which QDialog emits from its done, thus after the edits are saved and the lock
// is released. A refused closing does not call it.
void TfKartaPripadu::whenClosed(QObject* receiver, std::function<void()> then) {
    connect(this, &QDialog::finished, receiver, [then = std::move(then)] { then(); });
}

void TfKartaPripadu::whenStoreSwitched(QObject* receiver, std::function<void()> then) {
    connect(this, &TfKartaPripadu::storeSwitched, receiver, std::move(then));
}

// Saves the edits first and shows the same visit again. The id is copied before the save and the
// reload, since the pointer does not outlive the list.
void TfKartaPripadu::reloadVisits() {
    const CardVisit* v = current();
    const int keep = v ? v->id : session_.CurrentVisitId;
    if (v)
        saveEdits();
    currentRow_ = -1;
    loadVisits(keep);
}

// Applies the price rules to labels and buttons together. The texts are set even when the labels
// are hidden; hiding is what keeps the sums from the user.
void TfKartaPripadu::showPrices(const CardVisit* v) {
    Session& s = session_;
    const CardPriceRules rules = PriceRules(s, v, noUnchargedVisit_);
    const bool shown = rules.prices;
    for (QLabel* label : {ui.LT1, ui.LT2, ui.LT3, ui.LT4, ui.LT6, ui.LC1, ui.LC2, ui.LC3, ui.LC4, ui.LC5})
        label->setVisible(shown);
    ui.LT5->setVisible(shown && rules.caseTotal);
    ui.LCelk->setVisible(shown && rules.caseTotal);
    if (v) {
        // The visit's sums come from its stored lines, as they are written after every change.
        double caseTotal = 0;
        // The case total adds the totals held in visits_, while the sums of the visit are read
        // afresh. After a change of lines the list must be reloaded for the case total to follow.
        for (const CardVisit& other : visits_)
            caseTotal += other.total;
        // A failed read shows zeros.
        const VisitTotals totals = ReadVisitTotals(s, v->id).value_or(VisitTotals{});
        ui.LC1->setText(TotalLabelText(totals.services));
        ui.LC2->setText(TotalLabelText(totals.drugs));
        ui.LC3->setText(TotalLabelText(totals.materials));
        ui.LC4->setText(TotalLabelText(totals.total(), 2));
        ui.LCelk->setText(TotalLabelText(caseTotal));
        ui.LC5->setText(TotalLabelText(totals.withVat));
    } else {
        for (QLabel* label : {ui.LC1, ui.LC2, ui.LC3, ui.LC5, ui.LCelk})
            label->setText(TotalLabelText(0));
        ui.LC4->setText(TotalLabelText(0, 2));
    }
    setAvailable(ui.DodakBtn, rules.deliveryNote);
    setAvailable(ui.UctenkaBtn, rules.receipt);
    setAvailable(ui.DouctovaniBtn, rules.caseCharge);
    setAvailable(ui.PokladnaBtn, v != nullptr);
    setAvailable(ui.DodListyBtn, !visits_.isEmpty());
    // Whether this button is seen at all is decided in FormShow by the kind of the case; here only
    // its availability counts.
    setAvailable(ui.StZakazkaBtn, true);
    setAvailable(ui.OchranaBtn, v != nullptr);
}

// Puts a first text into the empty record of the current visit and saves it. A visit must be
// selected, because the pointer is used unchecked; both callers test this first.
void TfKartaPripadu::prefillRecord() {
    const CardVisit* v = current();
    // The list runs from newest to oldest, so the next row is the previous visit; the last row has
    // none and passes null.
    const CardVisit* older = currentRow_ + 1 < visits_.size() ? &visits_[currentRow_ + 1] : nullptr;
    const RecordPrefill prefill = PrefillRecord(session_, *v, older, int(visits_.size()));
    showWrittenRecord(prefill.record);
    if (prefill.weight)
        ui.eVaha->setValue(*prefill.weight);
    if (recordReadable_)
        SaveNavsteva();
}

// Writes record, weight and assessment in one go and copies them into visits_ once the write is
// confirmed. Called on many occasions, it returns early when nothing is selected or the card is
// loading.
void TfKartaPripadu::SaveNavsteva() {
    const CardVisit* v = current();
    if (loading_ || !v)
        return;
    // Nothing is written over a visit another workstation holds.
    if (!ui.MemoZaznam->isEnabled())
        return;
    // A text edited here is saved without quotes; an untouched one is not rewritten.
    const QString record = ui.MemoZaznam->toPlainText();
    const QString stored = RecordToSave(record, v->record);
    // The editor is refilled only when its text would really change, since setPlainText moves the
    // caret to the start and drops the undo history.
    if (const QString shown = RecordForEditor(stored); shown != record)
        ui.MemoZaznam->setPlainText(shown);
    const VisitRecordEdit edit{stored, ui.eVaha->value(), ui.cmbHodnoceni->currentIndex()};
    const auto saved = SaveVisitRecord(session_, *v, edit);
    // The list follows only a write that both ran and reported success; otherwise it keeps the old
    // values for the next attempt to compare with.
    if (saved && *saved) {
        CardVisit& row = visits_[currentRow_];
        row.record = edit.record;
        // Keeps a missing weight apart from zero: with no weight stored and 0 in the field nothing
        // changes, while 4.5 entered over 4.2 replaces it.
        if (edit.weight != row.weight.value_or(0))
            row.weight = edit.weight;
        row.assessment = edit.assessment;
        session_.CurrentCase.VisitWeight = row.weight.value_or(0);
    }
}

// Takes over a diagnosis chosen elsewhere as if the user had typed it. nameLeft may add the
// diagnosis line to the record, which the final SaveNavsteva then stores.
void TfKartaPripadu::DiagnosisPicked(const QString& name) {
    if (name == ui.Lpripad->text())
        return;
    ui.Lpripad->setText(name);
    // setText clears the flag, and nameLeft returns at once without it.
    ui.Lpripad->setModified(true);
    nameLeft();
    if (ui.PageControl->currentWidget() == ui.TabSheet1)
        ui.MemoZaznam->setFocus();
    SaveNavsteva();
}

// Stores whatever is still pending in the fields of the selected visit and the case. SaveNavsteva
// must stay last, because nameLeft may write the diagnosis line into the record just before.
void TfKartaPripadu::saveEdits() {
    if (ui.Lpripad->isModified())
        nameLeft();
    if (ui.Lid->isModified())
        identLeft();
    referentLeft();
    if (ui.Datum->isModified())
        nextVisitLeft();
    SaveNavsteva();
}

void TfKartaPripadu::PlatbaRadioExit() {
    const CardVisit* v = current();
    if (!v || session_.CurrentCase.Kind != QStringLiteral("S"))
        return;
    const auto written = SaveStatePayer(session_, *v, ui.cmbPlaceno->currentIndex());
    if (written && *written)
        reloadVisits();
}

void TfKartaPripadu::assessmentChanged(int index) {
    Session& s = session_;
    // A failed look-up counts as dead, so in doubt the question is not asked and the patient's
    // appointments are not removed.
    if ((index == 2 || index == 3) && !PatientDead(s, s.CurrentPatient.Id).value_or(true)) {
        const Answer answer = s.ui.ask(tr("Označit pacienta jako mrtvého?") + QStringLiteral("\r\n") +
                                           tr("Budou odstraněny i záznamy o objednávkách pacienta!"),
                                       {Answer::Yes, Answer::No});
        if (answer == Answer::Yes && MarkPatientDead(s, s.CurrentPatient.Id))
            context_.main.refreshCardIndex();
    }
    // Whatever the patient's state, the confirmation of the death or euthanasia is offered, printed
    // as the reports tab prints it.
    if ((index == 2 || index == 3) && context_.windows.has(clinical::ConsentPrint)) {
        const bool death = index == 2;
        const QString question =
            death ? tr("Vytisknout potvrzení o úhynu?") : tr("Vytisknout potvrzení o provedení eutanasie?");
        if (s.ui.ask(question, {Answer::Yes, Answer::No}) == Answer::Yes) {
            // The box is looked up by name because it need not exist in the form at that moment;
            // without it the print is made without the stamp.
            const auto* stamp = findChild<QCheckBox*>(QStringLiteral("ChkRazitko"));
            context_.windows.open(
                clinical::ConsentPrint, context_,
                {.form = death ? clinical::ConsentForm::Death : clinical::ConsentForm::Euthanasia,
                 .stamp = stamp && stamp->isChecked()});
        }
    }
    // The assessment is saved whatever was answered, since the questions concern the patient and
    // the print, not the choice itself.
    SaveNavsteva();
}

// Stores the case's name and takes over the kind that SaveCaseName returns, which may differ from
// the earlier one. On failure the modified flag stays set, so saveEdits tries again.
void TfKartaPripadu::nameLeft() {
    if (!ui.Lpripad->isModified())
        return;
    Session& s = session_;
    const QString name = ui.Lpripad->text();
    const auto kind = SaveCaseName(s, s.CurrentCase.Id, name, s.CurrentCase.Kind);
    if (!kind)
        return;
    ui.Lpripad->setModified(false);
    s.CurrentCase.Name = name;
    s.CurrentCase.Kind = *kind;
    context_.main.refreshCardIndex();
    // The check uses the new kind. The diagnosis line is placed only in the editor here and
    // reaches the database with the next SaveNavsteva.
    if (s.CurrentCase.Kind != QStringLiteral("S"))
        showWrittenRecord(WithDiagnosisLine(ui.MemoZaznam->toPlainText(), name));
}

void TfKartaPripadu::showWrittenRecord(const QString& record) {
    ui.MemoZaznam->setPlainText(record);
    // What is written next goes below the diagnosis, not into it.
    const QString shown = ui.MemoZaznam->toPlainText();
    QTextCursor caret = ui.MemoZaznam->textCursor();
    caret.setPosition(LineAfterDiagnosis(shown).value_or(int(shown.size())));
    ui.MemoZaznam->setTextCursor(caret);
}

void TfKartaPripadu::showRecordMenu(const QPoint& at) {
    // Qt hands this menu over to the caller, who must delete it. The added action belongs to the
    // card and survives the menu.
    std::unique_ptr<QMenu> menu(ui.MemoZaznam->createStandardContextMenu());
    menu->addSeparator();
    menu->addAction(findChild<QAction*>(QStringLiteral("miNotes")));
    // The position arrives relative to the viewport, not to the frame of the editor, so it has to
    // be mapped from there.
    menu->exec(ui.MemoZaznam->viewport()->mapToGlobal(at));
}

void TfKartaPripadu::miNotesClick() {
    // The record is disabled while another workstation holds the visit, and Ctrl+T or the menu
    // must not change it then either.
    if (!ui.MemoZaznam->isEnabled())
        return;
    ui.MemoZaznam->setFocus();
    if (const auto picked = PickNote(session_, this, QStringLiteral("A")))
        InsertAtCaret(ui.MemoZaznam, *picked);
}

void TfKartaPripadu::ZmenaSklBtnClick() {
    SwitchToNextStore(session_);
    // Pages that subscribed by whenStoreSwitched reread their stock on this signal; the card
    // itself shows nothing of the store.
    emit storeSwitched();
}

void TfKartaPripadu::HelpBtnClick() {
    ShowHelp(session_, kCaseCardHelp);
}

// Stores the identifier only after checking that no other case uses it. If the check or the write
// fails, the flag stays set and the session keeps the old value.
void TfKartaPripadu::identLeft() {
    Session& s = session_;
    const QString ident = ui.Lid->text();
    if (!ui.Lid->isModified() || ident == s.CurrentCase.Ident)
        return;
    const auto taken = CaseIdentTaken(s, s.CurrentCase.Id, ident);
    if (!taken)
        return;
    if (*taken) {
        s.ui.message(Severity::Warning, tr("Tento identifikátor je již použit.") + QStringLiteral("\r\n") +
                                            tr("Použijte jiný!"));
        // While the card is closing the focus is not pulled back; the refused identifier is then
        // simply not saved.
        if (!closing_)
            ui.Lid->setFocus();
        return;
    }
    if (!SaveCaseIdent(s, s.CurrentCase.Id, ident))
        return;
    ui.Lid->setModified(false);
    s.CurrentCase.Ident = ident;
    context_.main.refreshCardIndex();
}

// Compares with the session instead of a modified flag, because the text can also come from
// picking a list entry. An unchanged text returns early, so saveEdits can call this every time.
void TfKartaPripadu::referentLeft() {
    Session& s = session_;
    const QString referent = ui.cmbReferent->currentText();
    if (referent == s.CurrentCase.Referent)
        return;
    if (!SaveCaseReferent(s, s.CurrentCase.Id, referent))
        return;
    s.CurrentCase.Referent = referent;
    context_.main.refreshCardIndex();
}

// Shows either the box for closing or the button for reopening, never both. A case counts as
// closed when its closing text holds more than blanks.
void TfKartaPripadu::showClosedState() {
    const bool closed = !session_.CurrentCase.Closed.trimmed().isEmpty();
    const QSignalBlocker blocker(ui.Uzavrit);
    ui.Uzavrit->setChecked(false);
    ui.Uzavrit->setVisible(!closed);
    ui.OtevriBtn->setVisible(closed);
    ui.LUzavreno->setVisible(closed);
    ui.LUzavreno->setText(closed ? tr("Případ uzavřen ") + session_.CurrentCase.Closed : QString());
}

void TfKartaPripadu::closeToggled(bool checked) {
    Session& s = session_;
    if (!checked)
        return;
    // The closing day is the day of the selected visit.
    if (!CloseCase(s, s.CurrentCase.Id, s.CurrentVisitDate)) {
        // The box is reset silently when the closing fails, so it does not claim a state the
        // database does not have.
        const QSignalBlocker blocker(ui.Uzavrit);
        ui.Uzavrit->setChecked(false);
        return;
    }
    s.CurrentCase.Closed = s.CurrentVisitDate;
    context_.main.refreshCardIndex();
    showClosedState();
}

void TfKartaPripadu::reopenClicked() {
    Session& s = session_;
    if (!ReopenCase(s, s.CurrentCase.Id))
        return;
    s.CurrentCase.Closed.clear();
    context_.main.refreshCardIndex();
    showClosedState();
    ui.Datum->setFocus();
}

// Runs on each keystroke. An unfinished date is not valid and keeps the normal colour, and a
// failed look-up counts as a working day.
void TfKartaPripadu::nextVisitTyped() {
    const QString text = MaskedEditText(ui.Datum);
    const QDate day = DateFromText(text);
    bool dayOff = false;
    if (day.isValid())
        dayOff = IsDayOff(session_, day).value_or(false);
    ui.Datum->setStyleSheet(dayOff ? QStringLiteral("color: red") : QString());
}

// Checks and stores the next visit's date. Returns true when the field is settled, including when
// there is no visit, and false when the date was refused or not saved; closeClicked opens the
// booking only after true.
bool TfKartaPripadu::nextVisitLeft() {
    const CardVisit* v = current();
    if (!v)
        return true;
    Session& s = session_;
    const NextVisitLeft left = LeaveNextVisitEdit(s, *v, MaskedEditText(ui.Datum), ui.Datum->isModified());
    if (left.result == NextVisitLeft::Refused) {
        if (!closing_)
            ui.Datum->setFocus();
        return false;
    }
    if (left.day.isValid())
        ui.Datum->setText(left.day.toString(QStringLiteral("dd.MM.yyyy")));
    // A failure is reported and undone as a whole; the edit keeps its text.
    if (left.result == NextVisitLeft::Failed)
        return false;
    // Reached only when the date was saved or needed no saving; after a refusal or failure the
    // flag stays set, so that saveEdits tries once more.
    ui.Datum->setModified(false);
    if (left.result == NextVisitLeft::Saved) {
        // The list keeps the day at midnight, and an invalid date when the field was emptied, so
        // selectVisit shows it correctly without a reload.
        visits_[currentRow_].nextVisit = left.day.isValid() ? QDateTime(left.day, QTime(0, 0)) : QDateTime();
        context_.main.refreshAppointments();
    }
    return true;
}

void TfKartaPripadu::editReferringVets() {
    TfHodnoty editor(session_, this);
    editor.setWindowTitle(tr("Seznam referentů"));
    editor.TableName = QStringLiteral("referenti");
    editor.ValueKind = vkText;
    editor.FormShow();
    session_.ui.runModal(editor);
    // Clearing the list also empties the editable text, so a name not yet stored is kept aside and
    // put back.
    const QString text = ui.cmbReferent->currentText();
    const QSignalBlocker blocker(ui.cmbReferent);
    ui.cmbReferent->clear();
    ui.cmbReferent->addItems(ReferringVets(session_));
    ui.cmbReferent->setEditText(text);
}

// An empty masked date still holds its dots, so these are removed before the field is tested for
// blankness. Whatever the answer, the card then closes through done, which saves the edits.
void TfKartaPripadu::closeClicked() {
    Session& s = session_;
    const CardVisit* v = current();
    // Where animals are admitted, an open case should leave with its next visit booked.
    if (v && s.Settings.AdmissionMode && s.CurrentCase.Closed.trimmed().isEmpty() &&
        MaskedEditText(ui.Datum).remove(u'.').trimmed().isEmpty()) {
        const Answer answer = s.ui.ask(
            tr("Neni objednána příští návštěna.") + QStringLiteral("\r\n") + tr("Objednat další návštěvu?"),
            {Answer::Yes, Answer::No});
        if (answer == Answer::Yes) {
            // Suggests the day after the visit, not after today: a visit on 31 December gives 1
            // January.
            ui.Datum->setText(v->at.date().addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
            // Has to follow setText, which clears the flag; nextVisitLeft passes the flag on to
            // LeaveNextVisitEdit as the sign of an edit.
            ui.Datum->setModified(true);
            if (nextVisitLeft())
                OrderBtnClick();
        }
    }
    reject();
}

void TfKartaPripadu::openWeights() {
    TfVahy list(session_, this);
    list.FormShow();
    session_.ui.runModal(list);
}

void TfKartaPripadu::openOrganSystems() {
    TfOrgany dialog(session_, this);
    dialog.OrganMode = 2;
    dialog.OrganMask = session_.CurrentCase.Organs;
    dialog.FormShow();
    session_.ui.runModal(dialog);
    // Without a save in the dialog the session keeps the old mask and the card index is not
    // refreshed.
    if (dialog.saved) {
        session_.CurrentCase.Organs = dialog.OrganMask;
        context_.main.refreshCardIndex();
    }
}

// Handles the events for which the widgets offer no signal. Events go on to the base class after
// handling, except Ctrl+T, which is consumed so that the editor does not act on it.
bool TfKartaPripadu::eventFilter(QObject* watched, QEvent* event) {
    // closing_ matters here: done clears the record, and a focus change after that would otherwise
    // save the empty text over the visit.
    if (watched == ui.MemoZaznam && event->type() == QEvent::FocusOut && !closing_)
        SaveNavsteva();
    if (watched == ui.MemoZaznam && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_T && key->modifiers() == Qt::ControlModifier) {
            miNotesClick();
            return true;
        }
    }
    if (watched == ui.LHmotnost && event->type() == QEvent::MouseButtonDblClick && VahaVazenim(session_))
        openWeights();
    if (watched == ui.osetril && event->type() == QEvent::MouseButtonRelease && ZmenaLekareStitkem(session_))
        ZmenaLekareClick();
    return UiFormDialog::eventFilter(watched, event);
}

// Both reject and accept end here, so this is the one place for the last save and the release of
// the lock. Returning without the base call keeps the card open when a required referring vet is
// missing.
void TfKartaPripadu::done(int result) {
    Session& s = session_;
    if (ReferentPovinny(s) && ui.cmbReferent->currentText().trimmed().isEmpty()) {
        s.ui.message(Severity::Warning, tr("Zadejte referujícího lékaře!"));
        ui.PageControl->setCurrentWidget(ui.TabSheet1);
        ui.cmbReferent->setFocus();
        return;
    }
    // Set before saveEdits, so that a refused identifier or date does not pull the focus back into
    // a closing window.
    closing_ = true;
    saveEdits();
    // Released only after the edits are written, so that no other workstation can take the visit
    // over in between.
    if (lockTaken_) {
        ReleaseVisitLock(s);
        lockTaken_ = false;
    }
    s.CurrentVisitId = 0;
    // Undoes the disabling that selectVisit applies to a visit held elsewhere.
    ui.MemoZaznam->setEnabled(true);
    ui.MemoZaznam->clear();
    ui.Lid->clear();
    UiFormDialog::done(result);
}

// --- The visit list's pop-up menu -------------------------------------------------------------------

VisitMenuItems TfKartaPripadu::visitMenuItems() const {
    const CardVisit* v = current();
    // The visit counts as held while the lock notice shows another workstation.
    const bool held = !ui.LZamek->isHidden();
    VisitMenuItems items = VisitMenu(session_, v != nullptr, held, v && v->billed());
    items.waitingRoom = items.waitingRoom && context_.windows.has(booking::Appointment);
    return items;
}

// The rights are evaluated each time the menu opens. Entries that are not allowed appear disabled,
// except the new visit, which is left out altogether.
void TfKartaPripadu::showVisitMenu(const QPoint& at) {
    const VisitMenuItems items = visitMenuItems();
    QMenu menu(this);
    menu.addAction(tr("Změna data návštěvy"), this, &TfKartaPripadu::ChDatumNavstevyClick)
        ->setEnabled(items.changeDate);
    menu.addAction(tr("Smazat návštěvu"), this, &TfKartaPripadu::SmazatNavstevuClick)
        ->setEnabled(items.deleteVisit);
    menu.addAction(tr("Odložit návštěvu do čekárny"), this, &TfKartaPripadu::OdlozitNavstevuClick)
        ->setEnabled(items.waitingRoom);
    if (items.newVisit)
        menu.addAction(tr("Nová návštěva"), this, &TfKartaPripadu::NovaNavstevaClick);
    menu.addAction(tr("Změna ošetřujícího lékaře"), this, &TfKartaPripadu::ZmenaLekareClick)
        ->setEnabled(items.changeVet);
    menu.exec(ui.NavstevyGrid->viewport()->mapToGlobal(at));
}

// Gives nothing when the dialog is cancelled or its date is not valid. The time goes in without
// seconds.
std::optional<QDateTime> TfKartaPripadu::askVisitDateTime(const QDate& day, const QTime& time) {
    TfDatum dialog(session_, context_.host.dialogs(session_).fKalendar(), this);
    dialog.setWindowTitle(tr("Datum návštěvy"));
    dialog.setDatum(day.toString(QStringLiteral("dd.MM.yyyy")));
    dialog.setCas(time.toString(QStringLiteral("hh:mm")));
    if (!dialog.run() || !dialog.dateTime().isValid())
        return std::nullopt;
    return dialog.dateTime();
}

void TfKartaPripadu::ChDatumNavstevyClick() {
    const CardVisit* v = current();
    if (!v || !visitMenuItems().changeDate)
        return;
    // Copied because the dialog and the reload may replace the list behind v.
    const int id = v->id;
    const QDateTime old = v->at;
    const bool editable = ui.MemoZaznam->isEnabled();
    const auto chosen = askVisitDateTime(old.date(), old.time());
    // The dialog knows no seconds, so the old time is cut to the minute for the comparison: a
    // visit at 14:32:45 confirmed as 14:32 counts as unchanged and keeps its seconds.
    if (!chosen || *chosen == QDateTime(old.date(), QTime(old.time().hour(), old.time().minute())))
        return;
    // The pending edits are stored before the reload, which would otherwise fill the fields from
    // the database and lose them.
    saveEdits();
    if (ChangeVisitDate(session_, id, *chosen)) {
        currentRow_ = -1;
        loadVisits(id);
    }
    ui.MemoZaznam->setEnabled(editable);
}

void TfKartaPripadu::SmazatNavstevuClick() {
    Session& s = session_;
    const CardVisit* v = current();
    if (!v || !visitMenuItems().deleteVisit)
        return;
    if (s.ui.ask(tr("Chcete opravdu smazat vybranou návštěvu") + QStringLiteral("?"),
                 {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    const int id = v->id;
    // The list moves on to the next older visit, or to the new last one.
    const int row = currentRow_;
    // With ids 9, 7 and 4, deleting 9 selects 7, deleting 4 also selects 7, and deleting the only
    // visit gives 0.
    const int next = row + 1 < visits_.size() ? visits_[row + 1].id : (row > 0 ? visits_[row - 1].id : 0);
    if (!DeleteVisit(s, id))
        return;
    // The fields still hold the deleted visit's texts; without a current row nothing tries to save
    // them.
    currentRow_ = -1;
    const auto left = CaseVisitCount(s, s.CurrentCase.Id);
    // The count is asked of the database, and a failed count does not lead to the deletion of the
    // case.
    if (left && *left == 0) {
        s.ui.message(Severity::Information, tr("V případu nejsou žádné návštěvy.") + QStringLiteral("\r\n") +
                                                tr("Bude smazán i případ."));
        SmazatPripadClick(context_, false);
        closing_ = true;
        if (lockTaken_) {
            ReleaseVisitLock(s);
            lockTaken_ = false;
        }
        s.CurrentVisitId = 0;
        // The base method is called directly because the card's own done would ask for a referring
        // vet and save edits to a case just deleted. The release of the lock and the reset of the
        // visit are therefore repeated above.
        UiFormDialog::done(QDialog::Rejected);
        return;
    }
    loadVisits(next);
}

void TfKartaPripadu::OdlozitNavstevuClick() {
    if (!visitMenuItems().waitingRoom)
        return;
    context_.windows.open(
        booking::Appointment, context_,
        {.kind = booking::AppointmentKind::WaitingRoom, .visitId = session_.CurrentVisitId});
    ui.Datum->setFocus();
}

void TfKartaPripadu::OrderBtnClick() {
    if (!context_.windows.has(booking::Appointment))
        return;
    // If the record had the focus, losing it makes eventFilter save the text before the booking
    // window opens.
    ui.Datum->setFocus();
    const QString text = MaskedEditText(ui.Datum);
    const int visitId = session_.CurrentVisitId;
    const auto booked = context_.windows.open(
        booking::Appointment, context_,
        {.kind = booking::AppointmentKind::NextVisit, .visitId = visitId, .day = DateFromText(text)});
    // The visit's next-visit date moved with the appointment: the list shows it again.
    if (booked && booked->nextVisit.isValid())
        loadVisits(visitId);
    ui.Datum->setFocus();
}

void TfKartaPripadu::NovaNavstevaClick() {
    Session& s = session_;
    if (!s.Settings.AdmissionMode)
        return;
    const QDateTime now = s.clock.now();
    QDate day = now.date();
    QString time = now.toString(QStringLiteral("hh:mm:ss"));
    if (s.Settings.AskVisitDate) {
        const auto chosen = askVisitDateTime(now.date(), now.time());
        if (!chosen)
            return;
        // A chosen time carries no seconds from the dialog, so 09:15 is stored as 09:15:00, while
        // an unasked visit gets the current seconds.
        day = chosen->date();
        time = chosen->time().toString(QStringLiteral("hh:mm:ss"));
    }
    if (!ConfirmAnotherVisitOnDay(s, day.toString(QStringLiteral("dd.MM.yyyy"))))
        return;
    // The edits still belong to the visit shown so far, so they are written before the new one is
    // created and selected.
    saveEdits();
    const auto created =
        CreateVisit(s, s.CurrentOwner.Id, s.CurrentPatient.Id, s.CurrentCase.Id, day, time, 0);
    if (!created)
        return;
    currentRow_ = -1;
    // Selects by id, because a visit created for an earlier day does not land in the first row.
    loadVisits(*created);
    if (current() && ui.MemoZaznam->toPlainText().isEmpty())
        prefillRecord();
    ui.MemoZaznam->setFocus();
}

// Reached from the menu and from a click on the vet's name, so the right and the lock are checked
// here and not left to the menu entry.
void TfKartaPripadu::ZmenaLekareClick() {
    Session& s = session_;
    const CardVisit* v = current();
    if (!v)
        return;
    if (!HasRight(s, RightChangeAttendingVet)) {
        s.ui.message(Severity::Warning, tr("Uživatel ") + s.CurrentUser.UserName +
                                            tr(" nemá oprávnění měnit ošetřujícího lékaře!"));
        return;
    }
    // A visit held by another workstation keeps its vet.
    if (!ui.LZamek->isHidden())
        return;
    // The id and the name are fetched before the dialogs, so that the question and the change
    // refer to the visit the user started from.
    const int id = v->id;
    const QString oldName = GetUserNameById(s, v->userId);
    const auto user = ChooseUser(s, tr("Seznam uživatelů"), tr("Vyberte uživatele"));
    if (!user || user->id <= 0)
        return;
    if (s.ui.ask(tr("Chcete opravdu změnit ošetřujícího lékaře návštěvy z ") + oldName + tr(" na ") +
                     user->name + QStringLiteral("?"),
                 {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    saveEdits();
    if (ChangeAttendingVet(s, id, user->id)) {
        currentRow_ = -1;
        loadVisits(id);
    }
}

// Runs one opening of the card from start to end. An empty result means the card was not shown
// because the visit lock was refused.
std::optional<Nothing> OpenCaseCard(CommandContext& c) {
    // Each card serves one opening; the next one is built while the user is elsewhere.
    TfKartaPripadu* form = CaseCardForOpening(c);
    const bool shown = form->FormShow();
    if (shown)
        c.session.ui.runModal(*form);
    // The card goes back in both cases, shown or not, and form must not be used after this line.
    ReleaseCaseCard(c, form);
    if (!shown)
        return std::nullopt;
    return Nothing{};
}

KARMO_REGISTER_WINDOWS(Subsystem::CaseCard, [](SubsystemWindows& w) {
    // The window takes no arguments: the case to show is the one the session holds as current, so
    // the opener has to set it beforehand.
    w.add<Nothing, Nothing>(casecard::CaseCard,
                            [](CommandContext& c, const Nothing&) { return OpenCaseCard(c); });
});

}  // namespace karmo
