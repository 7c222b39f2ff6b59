/*
 * Edits the animal list of a certificate next to a grid of the herd it is filled from. openHerd
 * loads herd_ and remembers patient_, which the withdrawal check and the removal use later, so it
 * has to come before them. Menu commands, F2 and a drop all copy the current herd animal into the
 * line selected_, while setLines and lines carry the whole list in and out. The certificate type
 * decides the columns, the source of the herd and which ways of inserting are offered. The day of
 * issue is fetched through the issueDate callback whenever a command needs it.
 */
#include "certificates/certificate_animals_panel.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>

#include "certificates/older_certificate.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/list_window.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The drag of a herd animal: only the herd grid gives it, only the animal list takes it.
const QString kHerdAnimalDrag = QStringLiteral("application/x-karmo-herd-animal");
// The mouse moves this far with the button held before a drag begins.
constexpr int kDragThreshold = 7;

}  // namespace

// Builds the grids, then the signal connections, then the two menus. The cells must exist before
// selectLine writes its marker, and the menu actions before updateMenu enables or disables them.
CertificateAnimalsPanel::CertificateAnimalsPanel(Session& session, QWidget* parent, CertificateType type)
    : QWidget(parent), session_(session), type_(type) {
    ui.setupUi(this);
    herdModel_ = new CertificateHerdModel(herdDescription(), ui.DBGrid2);
    ui.DBGrid2->setModel(herdModel_);
    if (olderColumns()) {
        ui.zvirata->setColumnCount(6);
        setOlderLineTitles();
    }
    for (int row = 0; row < kCertificateAnimalLines; ++row) {
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        // Without the editable flag the line number, and the marker that replaces it, cannot be
        // typed over.
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        ui.zvirata->setItem(row, 0, number);
        // Cells are made for the hidden lines too, because lines() and setLine() use item()
        // without a null test.
        for (int column = 1; column <= textColumns(); ++column)
            ui.zvirata->setItem(row, column, new QTableWidgetItem);
        // Lines past those shown are filled by loading and by inserting all, and saved.
        ui.zvirata->setRowHidden(row, row >= shownLines());
    }
    ui.zvirata->setColumnWidth(0, 30);
    ui.zvirata->setColumnWidth(1, 160);
    ui.zvirata->setColumnWidth(textColumns(), 200);
    selectLine(0);
    connect(ui.zvirata, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { selectLine(row); });
    // The grids themselves receive the keys, their viewports the mouse and drag events, so
    // eventFilter has to watch both.
    ui.zvirata->installEventFilter(this);
    ui.zvirata->viewport()->installEventFilter(this);
    ui.DBGrid2->installEventFilter(this);
    ui.DBGrid2->viewport()->installEventFilter(this);
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would stay with the old one.
    connect(ui.DBGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
        const int row = current.row();
        // A search text the selected animal no longer begins with is dropped; the oldest type's
        // box takes the animal's identification instead.
        if (!locate_.isEmpty() && row >= 0 && row < herd_.size() &&
            !UpperCaseCzech(herd_.at(row).ident).startsWith(UpperCaseCzech(locate_))) {
            locate_ = herdDescription() ? herd_.at(row).ident : QString();
            ui.LocateT->setText(locate_);
        }
    });
    connect(ui.SpeedButton3, &QToolButton::clicked, this, &CertificateAnimalsPanel::closeRequested);
    connect(ui.SpeedButton4, &QToolButton::clicked, this, &CertificateAnimalsPanel::SpeedButton4Click);

    animalMenu_ = new QMenu(this);
    animalMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    all_ = animalMenu_->addAction(tr("Vložit všechna zvířata"), this, &CertificateAnimalsPanel::VsechnaClick);
    all_->setObjectName(QStringLiteral("Vsechna"));
    single_ =
        animalMenu_->addAction(tr("Vkládat jednotlivě"), this, &CertificateAnimalsPanel::JednotliveClick);
    single_->setObjectName(QStringLiteral("Jednotlive"));
    single_->setShortcut(QKeySequence(Qt::Key_F2));
    showHerd_ =
        animalMenu_->addAction(tr("Zobrazit popis chovu"), this, &CertificateAnimalsPanel::ZobrazitChovClick);
    showHerd_->setObjectName(QStringLiteral("ZobrazitChov"));
    check_ = animalMenu_->addAction(tr("Kontrola ochranných dob"), this,
                                    &CertificateAnimalsPanel::KontrolaDobClick);
    check_->setObjectName(QStringLiteral("KontrolaDob"));
    remove_ = animalMenu_->addAction(herdDescription() ? tr("Smazat osvědčovaná zvířata z popisu chovu")
                                                       : tr("Vyřadit osvědčovaná zvířata z chovu"),
                                     this, &CertificateAnimalsPanel::SmazatZvirataClick);
    remove_->setObjectName(QStringLiteral("SmazatZvirata"));
    connect(animalMenu_, &QMenu::aboutToShow, this, &CertificateAnimalsPanel::updateMenu);
    ui.zvirata->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.zvirata, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { animalMenu_->popup(ui.zvirata->viewport()->mapToGlobal(p)); });

    herdMenu_ = new QMenu(this);
    herdMenu_->setObjectName(QStringLiteral("PopupMenu2"));
    // Created for each certificate type, even where the herd grid offers no menu, because
    // changeEvent sets its text without asking for the type.
    insertPicked_ =
        herdMenu_->addAction(tr("Vložit vybrané zvíře"), this, &CertificateAnimalsPanel::VlozitZvireClick);
    insertPicked_->setObjectName(QStringLiteral("VlozitZvire"));
    insertPicked_->setShortcut(QKeySequence(Qt::Key_F2));
    if (!herdDescription()) {
        ui.DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(ui.DBGrid2, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { herdMenu_->popup(ui.DBGrid2->viewport()->mapToGlobal(p)); });
    }
    // Type 1 fills its lines by command and key only.
    ui.zvirata->viewport()->setAcceptDrops(type_ != CertificateType::Older1);
    updateMenu();
}

// Members such as herd_ and locate_ are gone by the time QWidget deletes the grids, and a late
// signal or event would reach handlers that read them. The selection model is a sender of its own
// and needs its own disconnect.
CertificateAnimalsPanel::~CertificateAnimalsPanel() {
    // The grids outlive the panel's own members while QWidget deletes them: they tell nobody.
    ui.zvirata->disconnect(this);
    ui.DBGrid2->disconnect(this);
    ui.DBGrid2->selectionModel()->disconnect(this);
    ui.zvirata->removeEventFilter(this);
    ui.zvirata->viewport()->removeEventFilter(this);
    ui.DBGrid2->removeEventFilter(this);
    ui.DBGrid2->viewport()->removeEventFilter(this);
}

// The order of these titles is the column order that lines() and setLine() rely on: 1
// identification, 2 age, 3 sex, 4 pregnancy, 5 note.
void CertificateAnimalsPanel::setOlderLineTitles() {
    ui.zvirata->setHorizontalHeaderLabels(
        {tr("č."), tr("ident.čísla zvířat"), tr("stáří"), tr("pohlaví"), tr("březost"), tr("poznámka")});
}

void CertificateAnimalsPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        // The form's titles are those of the current type's four columns.
        if (olderColumns())
            setOlderLineTitles();
        // The actions were made in code, so retranslateUi does not reach them. Their texts, and
        // the condition for the removal entry, have to match those in the constructor.
        all_->setText(tr("Vložit všechna zvířata"));
        single_->setText(tr("Vkládat jednotlivě"));
        showHerd_->setText(tr("Zobrazit popis chovu"));
        check_->setText(tr("Kontrola ochranných dob"));
        remove_->setText(herdDescription() ? tr("Smazat osvědčovaná zvířata z popisu chovu")
                                           : tr("Vyřadit osvědčovaná zvířata z chovu"));
        insertPicked_->setText(tr("Vložit vybrané zvíře"));
        herdModel_->retranslate();
    }
    QWidget::changeEvent(event);
}

// Returns false when the herd could not be read; the grid is then empty rather than still showing
// the previous patient. A herd without animals returns true. The certificate lines are not
// touched.
bool CertificateAnimalsPanel::openHerd(int patient) {
    patient_ = patient;
    const auto herd = herdDescription() ? HerdDescriptionAnimals(session_, patient)
                                        : PresentHerdAnimals(session_, patient, session_.clock.today());
    herd_ = herd.value_or(QList<CertifiableAnimal>());
    showHerd();
    return herd.has_value();
}

void CertificateAnimalsPanel::showHerd() {
    herdModel_->setAnimals(herd_, session_.clock.today());
    if (!herd_.isEmpty())
        setCurrentHerdRow(0);
    updateMenu();
}

// Gives -1 when the grid has no current animal, which callers must test before indexing herd_.
int CertificateAnimalsPanel::currentHerdRow() const {
    const QModelIndex current = ui.DBGrid2->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CertificateAnimalsPanel::setCurrentHerdRow(int row) {
    // The identification's cell, as a click on the animal would make it.
    ui.DBGrid2->setCurrentIndex(herdModel_->index(row, 1));
}

void CertificateAnimalsPanel::updateMenu() {
    // isHidden() tells whether the herd panel itself was hidden. isVisible() would also be false
    // while the window around it is not yet shown, as when the constructor calls this.
    const bool herdShown = !ui.HerdPanel->isHidden() && !herd_.isEmpty();
    all_->setEnabled(herdShown);
    single_->setEnabled(herdShown);
    showHerd_->setEnabled(ui.HerdPanel->isHidden());
}

QList<CertificateAnimal> CertificateAnimalsPanel::lines() const {
    QList<CertificateAnimal> lines;
    const auto cell = [this](int row, int column) { return ui.zvirata->item(row, column)->text(); };
    for (int row = 0; row < kCertificateAnimalLines; ++row) {
        // The values follow the field order of CertificateAnimal (identification, sex, note, age,
        // pregnancy), not the column order, hence columns 1, 3, 5, 2, 4. With fewer columns, age
        // and pregnancy stay empty.
        if (olderColumns())
            lines.append({cell(row, 1), cell(row, 3), cell(row, 5), cell(row, 2), cell(row, 4)});
        else
            lines.append({cell(row, 1), cell(row, 2), cell(row, 3)});
    }
    while (!lines.isEmpty() && lines.last() == CertificateAnimal{})
        lines.removeLast();
    return lines;
}

// The reverse of the mapping in lines(): here the values are in column order. Types without the
// older columns drop age and pregnancy.
void CertificateAnimalsPanel::setLine(int row, const CertificateAnimal& a) {
    const QStringList cells = olderColumns() ? QStringList{a.id, a.age, a.sex, a.pregnancy, a.note}
                                             : QStringList{a.id, a.sex, a.note};
    for (int column = 0; column < cells.size(); ++column)
        ui.zvirata->item(row, column + 1)->setText(cells.at(column));
}

// Writes all 30 lines, so a shorter list also clears what stood below it.
void CertificateAnimalsPanel::setLines(const QList<CertificateAnimal>& lines) {
    for (int row = 0; row < kCertificateAnimalLines; ++row)
        setLine(row, row < lines.size() ? lines.at(row) : CertificateAnimal{});
}

// Moves the ">" marker and makes the line the target of the next insertion. Row -1, reported when
// the table has no current cell, and lines past those shown are ignored, so selected_ stays on a
// shown line.
void CertificateAnimalsPanel::selectLine(int line) {
    if (line < 0 || line >= shownLines())
        return;
    ui.zvirata->item(selected_, 0)->setText(QString::number(selected_ + 1));
    selected_ = line;
    ui.zvirata->item(line, 0)->setText(QStringLiteral(">"));
    // setCurrentCell signals back into this method. By then selected_ and the current row agree,
    // so the inner call ends here.
    if (ui.zvirata->currentRow() != line)
        ui.zvirata->setCurrentCell(line, 1);
}

bool CertificateAnimalsPanel::ask(const QString& question) {
    return session_.ui.ask(question, {Answer::Yes, Answer::No}, Severity::Information) == Answer::Yes;
}

// Empty while the herd panel is hidden, so that F2 in the animal list cannot insert an animal the
// user does not see.
std::optional<CertifiableAnimal> CertificateAnimalsPanel::currentAnimal() const {
    const int row = currentHerdRow();
    if (ui.HerdPanel->isHidden() || row < 0 || row >= herd_.size())
        return std::nullopt;
    return herd_.at(row);
}

void CertificateAnimalsPanel::VsechnaClick() {
    if (ui.HerdPanel->isHidden() || herd_.isEmpty())
        return;
    // Without a callback the date is null and therefore invalid; InsertAllAnimals then returns 30
    // empty lines and setLines clears the list.
    const QDate issued = issueDate ? issueDate() : QDate();
    setLines(InsertAllAnimals(herd_, issued, [this](const CertifiableAnimal& a) {
        return ask(tr("Zvíře %1 je v ochranné lhůtě.").arg(a.ident) + QStringLiteral("\r\n") +
                   tr("Mám přesto pokračovat?"));
    }));
}

// Works on a copy from lines() and writes back the one line that changed. A refused question or an
// invalid day of issue leaves the table as it was.
void CertificateAnimalsPanel::insertSelected() {
    const auto animal = currentAnimal();
    if (!animal)
        return;
    QList<CertificateAnimal> all = lines();
    const QDate issued = issueDate ? issueDate() : QDate();
    if (InsertAnimal(all, selected_, *animal, issued, [this](const CertifiableAnimal&) {
            // lines() may have returned fewer entries than selected_ + 1, but a successful
            // InsertAnimal has padded the list to 30. With two filled lines and selected_ at 4,
            // all.at(4) exists only because of that.
            return ask(tr("Vybrané zvíře je v ochranné lhůtě.") + QStringLiteral("\r\n") +
                       tr("Mám přesto pokračovat?"));
        }))
        setLine(selected_, all.at(selected_));
}

void CertificateAnimalsPanel::JednotliveClick() {
    insertSelected();
}

void CertificateAnimalsPanel::VlozitZvireClick() {
    insertSelected();
}

void CertificateAnimalsPanel::zvirataDragDrop() {
    insertSelected();
}

// Checks against today, not against the day of issue that decides on insertion. The oldest type
// uses the herd description's own withdrawal end instead of the running withdrawals.
void CertificateAnimalsPanel::KontrolaDobClick() {
    const QDate today = session_.clock.today();
    const WithdrawalCheck check = herdDescription()
                                      ? CheckListedExpiry(session_, patient_, lines(), today)
                                      : CheckListedWithdrawals(session_, patient_, lines(), today);
    for (const auto& [ident, drug] : check.running)
        session_.ui.message(Severity::Information,
                            tr("Zvíře %1 je v ochranné době přípravku %2").arg(ident, drug));
    // Returns before the closing message, because "none of the animals" cannot be claimed while
    // some of them could not be checked.
    if (!check.failed.isEmpty()) {
        session_.ui.message(Severity::Warning, tr("Ochranné doby se nepodařilo ověřit u zvířat: %1")
                                                   .arg(check.failed.join(QStringLiteral(", "))));
        return;
    }
    if (check.running.isEmpty())
        session_.ui.message(
            Severity::Information,
            herdDescription() ? tr("Žádné z osvědčovaných zvířat neni v ochranné době přípravku.")
                              : tr("Žádné z osvědčovaných zvířat neni v ochranné době léčebného přípravku."));
}

void CertificateAnimalsPanel::SmazatZvirataClick() {
    if (!ask(tr("Chcete záznamy opravdu smazat?")))
        return;
    if (herdDescription()) {
        // Deleting needs no day of issue, so this branch comes before the date is fetched. The
        // herd is read again afterwards, also after a partial failure, so the grid shows what is
        // left.
        const HerdRemoval removal = DeleteListedFromHerd(session_, patient_, lines());
        openHerd(patient_);
        if (removal.failed.isEmpty()) {
            session_.ui.message(Severity::Information, tr("Zvířata byla z popisu chovu smazána."));
            return;
        }
        // With three animals listed and one failing, the message gives 2 deleted, 1 not deleted
        // and that one's identification.
        session_.ui.message(Severity::Warning,
                            tr("Z popisu chovu bylo smazáno %1 zvířat; nepodařilo se smazat %2: %3")
                                .arg(removal.removed)
                                .arg(removal.failed.size())
                                .arg(removal.failed.join(QStringLiteral(", "))));
        return;
    }
    const QDate issued = issueDate ? issueDate() : QDate();
    // The date is stored as the day the animals left the herd, so it is tested before the first
    // row is updated.
    if (!issued.isValid()) {
        session_.ui.message(Severity::Warning, tr("Nesprávný formát data (dd.mm.yyyy)"));
        return;
    }
    const HerdRemoval removal = RemoveListedFromHerd(session_, patient_, lines(), issued);
    openHerd(patient_);
    if (removal.failed.isEmpty()) {
        session_.ui.message(Severity::Information, tr("Zvířata byla z chovu vyřazena."));
        return;
    }
    session_.ui.message(Severity::Warning, tr("Z chovu bylo vyřazeno %1 zvířat; nepodařilo se vyřadit %2: %3")
                                               .arg(removal.removed)
                                               .arg(removal.failed.size())
                                               .arg(removal.failed.join(QStringLiteral(", "))));
}

void CertificateAnimalsPanel::ZobrazitChovClick() {
    ui.HerdPanel->show();
    updateMenu();
}

void CertificateAnimalsPanel::SpeedButton4Click() {
    ui.HerdPanel->hide();
    updateMenu();
}

// Selects the first animal whose identification begins with the text. Without a match both the
// text and the current animal stay; an empty text just clears the box.
void CertificateAnimalsPanel::locate(const QString& text) {
    // Set before the row moves: the currentChanged handler compares the new animal with locate_
    // and would drop the search text if it still saw the old one.
    locate_ = text;
    ui.LocateT->setText(text);
    if (text.isEmpty())
        return;
    const QString wanted = UpperCaseCzech(text);
    for (int row = 0; row < herd_.size(); ++row) {
        if (UpperCaseCzech(herd_.at(row).ident).startsWith(wanted)) {
            setCurrentHerdRow(row);
            return;
        }
    }
}

// Handles F2, the type-ahead search and the drag from herd to list. Returning true keeps the event
// from the grid; whatever is not handled goes on to it as usual.
bool CertificateAnimalsPanel::eventFilter(QObject* object, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2 &&
            (object == ui.zvirata || (object == ui.DBGrid2 && !herdDescription()))) {
            insertSelected();
            return true;
        }
        if (object == ui.DBGrid2) {
            // The result may be an empty text, which locate() takes as clearing the search; no
            // result means the key is not for the search and the grid gets it.
            if (const auto text = TypeAheadText(locate_, *key)) {
                locate(*text);
                return true;
            }
        }
    }
    if (object == ui.DBGrid2->viewport() && type_ != CertificateType::Older1) {
        // The press is only noted and still reaches the grid, which makes the animal under the
        // mouse current; that is the animal a drop will insert.
        if (type == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            pressed_ = mouse->button() == Qt::LeftButton && !herd_.isEmpty();
            pressedAt_ = mouse->position().toPoint();
        } else if (type == QEvent::MouseButtonRelease) {
            pressed_ = false;
        } else if (type == QEvent::MouseMove && pressed_) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Distance is the sum of both axes, so 4 pixels across and 3 down make 7 and begin the
            // drag.
            if ((mouse->position().toPoint() - pressedAt_).manhattanLength() >= kDragThreshold) {
                // Cleared before exec(), which returns only when the drag is over; the button
                // release may go to the drag and not arrive here, and a later move would start
                // another one.
                pressed_ = false;
                auto* drag = new QDrag(ui.DBGrid2);
                auto* data = new QMimeData;
                data->setData(kHerdAnimalDrag, QByteArray::number(currentHerdRow()));
                drag->setMimeData(data);
                drag->exec(Qt::CopyAction);
                return true;
            }
        }
    }
    if (object == ui.zvirata->viewport()) {
        if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            // QDragEnterEvent derives from QDragMoveEvent, so this cast holds for both event
            // types.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData()->hasFormat(kHerdAnimalDrag))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (type == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // A foreign drop is swallowed as well, so that the table does not run its own drop
            // handling on it.
            if (!drop->mimeData()->hasFormat(kHerdAnimalDrag))
                return true;
            drop->acceptProposedAction();
            // The animal goes into the selected line, wherever it was dropped.
            zvirataDragDrop();
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

}  // namespace karmo
