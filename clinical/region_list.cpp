/*
 * Lists the rows of krajiny and, with PickMode set, hands back the names picked from it.
 * definition gives ListWindow the query and the callbacks for new, edit, delete and pick, which
 * lead back into this class. MayEditClinicalCodeLists is asked for the buttons and again in the
 * callbacks that write. FormShow, which run calls itself, clears an earlier pick; picked_ gets a
 * value when pick closes the window.
 */
#include "clinical/region_list.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "clinical/diagnosis_codes.h"
#include "clinical/region_codes.h"
#include "core/base/interaction.h"
#include "core/base/session.h"

namespace karmo {

ListDefinition TfKrajiny::definition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fKrajiny");
    d.caption = QStringLiteral("Seznam snímkovaných krajin");
    d.select = QStringLiteral("SELECT id, krajina FROM krajiny");
    d.initialOrder = {QStringLiteral("krajina"), QStringLiteral("id")};
    ListColumn name;
    name.field = QStringLiteral("krajina");
    name.title = QStringLiteral("Krajina");
    name.width = 250;
    d.columns = {name};
    d.sort = ListSort::None;
    // The casts hold because definition is private and is passed on by the constructor of
    // TfKrajiny alone.
    d.onNew = [](ListWindow& w) { return static_cast<TfKrajiny&>(w).editRegion(nullptr); };
    d.onEdit = [](ListWindow& w, const QSqlRecord& record) {
        return static_cast<TfKrajiny&>(w).editRegion(&record);
    };
    d.deleteTable = QStringLiteral("krajiny");
    d.deleteQuestion = QStringLiteral("Jste si jist(a), že chcete smazat vybraný záznam?");
    d.canDelete = [](ListWindow& w, const QSqlRecord&) {
        auto& list = static_cast<TfKrajiny&>(w);
        // Remembers the count when the last row is about to go: at row 4 of 5 it holds 5, at row 2
        // it holds -1. The delete button's handler in the constructor compares it with the new
        // count.
        list.countBeforeDelete_ = list.currentRow() == list.count() - 1 ? list.count() : -1;
        return MayEditClinicalCodeLists(w.session());
    };
    d.onPick = [](ListWindow& w, const QSqlRecord&) { return static_cast<TfKrajiny&>(w).pick(); };
    return d;
}

TfKrajiny::TfKrajiny(Session& session, QWidget* parent)
    : ListWindow(session, &TfKrajiny::definition, parent) {
    newButton()->setToolTip(QStringLiteral("nová krajina"));
    editButton()->setToolTip(QStringLiteral("oprava krajiny"));
    deleteButton()->setToolTip(QStringLiteral("smazání krajiny"));
    pickButton()->setToolTip(QStringLiteral("vybrané krajiny do nálezu"));
    vybrano_ = new QLabel;
    vybrano_->setObjectName(QStringLiteral("Vybrano"));
    statusBar()->addWidget(vybrano_);
    // Mouse events reach the viewport, not the grid itself.
    grid()->viewport()->installEventFilter(this);
    // After the last row was deleted the new last row is current (the list's own rule would go to
    // the first).
    connect(deleteButton(), &QPushButton::clicked, this, [this] {
        // A delete that did not happen leaves the count as it was, and the row is not moved. With
        // 5 rows before and 4 now, row 3 becomes current.
        if (countBeforeDelete_ > 0 && count() < countBeforeDelete_)
            setCurrentRow(count() - 1);
        countBeforeDelete_ = -1;
    });
    const bool write = MayEditClinicalCodeLists(session);
    newButton()->setEnabled(write);
    editButton()->setEnabled(write);
    deleteButton()->setEnabled(write);
}

void TfKrajiny::FormShow() {
    picked_.reset();
    grid()->setSelectionMode(PickMode ? QAbstractItemView::ExtendedSelection
                                      : QAbstractItemView::SingleSelection);
    ListWindow::FormShow();
    vybrano_->setText(QStringLiteral("Vybráno: 0"));
}

void TfKrajiny::run() {
    FormShow();
    session().ui.runModal(*this);
}

bool TfKrajiny::eventFilter(QObject* object, QEvent* event) {
    // The base filter decides whether the event is consumed; counting afterwards just reads the
    // selection.
    const bool handled = ListWindow::eventFilter(object, event);
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)
        showSelected();
    return handled;
}

void TfKrajiny::showSelected() {
    vybrano_->setText(QStringLiteral("Vybráno: ") +
                      QString::number(grid()->selectionModel()->selectedRows().size()));
}

bool TfKrajiny::pick() {
    QList<int> selected;
    for (const QModelIndex& index : grid()->selectionModel()->selectedRows())
        selected.append(index.row());
    // selectedRows need not follow the list: picking row 4 and then row 1 must still give the name
    // of row 1 first.
    std::sort(selected.begin(), selected.end());
    QStringList names;
    for (int row : selected)
        names.append(rows().value(row).value(QStringLiteral("krajina")).toString());
    picked_ = JoinedRegions(names);
    accept();
    return true;
}

std::optional<QVariant> TfKrajiny::editRegion(const QSqlRecord* record) {
    if (!MayEditClinicalCodeLists(session()))
        return std::nullopt;
    const QString old = record ? record->value(QStringLiteral("krajina")).toString() : QString();
    const auto answer = session().ui.inputText(QStringLiteral("Nová položka"),
                                               QStringLiteral("Zadejte novou položku číselníku:"), old);
    // A blank name is refused, but an accepted one goes on as typed, outer blanks included.
    if (!answer || answer->trimmed().isEmpty())
        return std::nullopt;
    if (!record) {
        const auto id = AddRegion(session(), *answer);
        return id ? std::optional<QVariant>(*id) : std::nullopt;
    }
    // A difference in outer blanks alone counts as no change and writes nothing.
    if (answer->trimmed() == old.trimmed())
        return std::nullopt;
    const QVariant id = record->value(QStringLiteral("id"));
    if (!RenameRegion(session(), id.toInt(), *answer))
        return std::nullopt;
    return id;
}

}  // namespace karmo
