/*
 * Shows the laboratories as a list to maintain and serves the laboratory combo boxes of other
 * forms. definition() describes the columns and routes new and edit to editLaboratory, which runs
 * TfLab and hands back the saved id, while ZBtnClick deletes. Both paths pass mayChange first, so
 * a user without the right gets a warning and nothing is changed. The free functions at the end
 * fill a combo box, read its chosen id and fill it again after maintenance.
 */
#include "lab/laboratories_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "lab/laboratory_dialog.h"

namespace karmo {

namespace {

constexpr int kLaboratoriesHelp = 28;

QString listText(const char* text) {
    return QCoreApplication::translate("karmo::TfLaby", text);
}

bool mayChange(Session& session) {
    if (MayMaintainLaboratories(session))
        return true;
    session.ui.message(Severity::Warning, listText("Nemáte oprávnění pro tuto operaci!"));
    return false;
}

}  // namespace

// Static because it is handed to the ListWindow constructor before the TfLaby part exists. The
// callbacks therefore receive the window as an argument, and the cast down holds because only
// TfLaby uses this definition.
ListDefinition TfLaby::definition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fLaby");
    d.caption = listText(QT_TRANSLATE_NOOP("karmo::TfLaby", "Číselník laboratoří"));
    d.select = LaboratoryListSelect();
    d.initialOrder = {QStringLiteral("nazev"), QStringLiteral("id")};
    ListColumn name;
    name.field = QStringLiteral("nazev");
    name.title = listText(QT_TRANSLATE_NOOP("karmo::TfLaby", "Název laboratoře - Adresa 1.řádek"));
    name.width = 220;
    d.columns.append(name);
    const char* lines[] = {QT_TRANSLATE_NOOP("karmo::TfLaby", "Adresa 2.řádek"),
                           QT_TRANSLATE_NOOP("karmo::TfLaby", "Adresa 3.řádek"),
                           QT_TRANSLATE_NOOP("karmo::TfLaby", "Adresa 4.řádek")};
    // Fields count from 1 but titles from 2, since the name is the first address line: adr1 stands
    // under "Adresa 2.řádek".
    for (int i = 0; i < 3; ++i) {
        ListColumn line;
        line.field = QStringLiteral("adr%1").arg(i + 1);
        line.title = listText(lines[i]);
        line.width = 170;
        d.columns.append(line);
    }
    ListColumn number;
    number.field = QStringLiteral("cSVU");
    number.title = listText(QT_TRANSLATE_NOOP("karmo::TfLaby", "č.lab."));
    number.width = 60;
    number.alignment = Qt::AlignRight;
    number.text = [](const QSqlRecord& r) {
        return LaboratoryNumberText(r.value(QStringLiteral("cSVU")).toInt());
    };
    d.columns.append(number);
    d.sort = ListSort::None;
    d.onNew = [](ListWindow& w) { return static_cast<TfLaby&>(w).editLaboratory(nullptr); };
    d.onEdit = [](ListWindow& w, const QSqlRecord& record) {
        return static_cast<TfLaby&>(w).editLaboratory(&record);
    };
    return d;
}

TfLaby::TfLaby(Session& session, QWidget* parent) : ListWindow(session, &TfLaby::definition, parent) {
    // "X" refuses a laboratory that requests name, in the statement that deletes.
    deleteButton()->setVisible(true);
    connect(deleteButton(), &QPushButton::clicked, this, &TfLaby::ZBtnClick);
    QHBoxLayout* buttons = buttonLayout();
    auto* help = AddListButton(buttons, buttons->indexOf(deleteButton()) + 1, QStringLiteral("HelpBtn"),
                               tr("Nápověda"), tr("nápověda"));
    connect(help, &QPushButton::clicked, this, &TfLaby::HelpBtnClick);
}

// An empty result covers a missing right, a cancelled editor and a save that did not succeed.
std::optional<QVariant> TfLaby::editLaboratory(const QSqlRecord* record) {
    if (!mayChange(session()))
        return std::nullopt;
    TfLab editor(session(), this);
    // Without a record LabId stays 0 and the editor writes a new row. The values come from the
    // list's row and are not read again; a row deleted meanwhile is noticed when saving.
    if (record)
        editor.showLaboratory({record->value(QStringLiteral("id")).toInt(),
                               record->value(QStringLiteral("nazev")).toString(),
                               record->value(QStringLiteral("adr1")).toString(),
                               record->value(QStringLiteral("adr2")).toString(),
                               record->value(QStringLiteral("adr3")).toString(),
                               record->value(QStringLiteral("cSVU")).toInt()});
    const auto id = editor.run();
    return id ? std::optional<QVariant>(*id) : std::nullopt;
}

void TfLaby::ZBtnClick() {
    grid()->setFocus();
    const auto record = currentRecord();
    if (!record || !mayChange(session()))
        return;
    if (session().ui.ask(tr("Chcete záznam opravdu smazat záznam?"), {Answer::Yes, Answer::No},
                         Severity::Question) != Answer::Yes)
        return;
    const int id = record->value(QStringLiteral("id")).toInt();
    const int row = currentRow();
    // The following id is taken before deleting, because openList() reads the rows anew. Of three
    // rows, deleting row 1 remembers the id of row 2; deleting row 2 leaves the value invalid.
    const QVariant next = row + 1 < count() ? rows()[row + 1].value(QStringLiteral("id")) : QVariant();
    const LabDelete deleted = DeleteLaboratory(session(), id);
    if (deleted == LabDelete::Referenced)
        session().ui.message(Severity::Warning, tr("Záznam nelze smazat. Odkazují se na něj žádanky."));
    if (deleted != LabDelete::Deleted)
        return;
    // On at the laboratory that followed; after the last one, at the first.
    openList();
    if (next.isValid())
        locateId(next);
}

void TfLaby::HelpBtnClick() {
    ShowHelp(session(), kLaboratoriesHelp);
    grid()->setFocus();
}

void FillLabChoice(QComboBox* choice, const QList<LabChoice>& labs, int position) {
    // Clearing and adding items changes the current index by itself; blocked signals keep the
    // form's handlers from reacting to these steps.
    const QSignalBlocker block(choice);
    choice->clear();
    for (const LabChoice& lab : labs)
        choice->addItem(lab.name, lab.id);
    // A position past the end selects the last entry: 5 with three laboratories gives min(5, 2) =
    // 2.
    choice->setCurrentIndex(labs.isEmpty() || position < 0 ? -1 : qMin<int>(position, int(labs.size()) - 1));
}

// The placeholder entry counts as chosen and gives 0, so the caller has to treat 0 as no
// laboratory.
std::optional<int> ChosenLabId(const QComboBox* choice) {
    if (choice->currentIndex() < 0)
        return std::nullopt;
    return choice->currentData().toInt();
}

// The position is remembered, not the id. With entry 2 chosen, a new laboratory sorted before it
// leaves 2 selected, which is now the entry that was at 1.
bool MaintainLabChoice(Session& session, QWidget* owner, QComboBox* choice, bool placeholder) {
    if (!MayMaintainLaboratories(session))
        return false;
    const int position = choice->currentIndex();
    {
        // The inner block destroys the list window before the combo box is filled again.
        TfLaby list(session, owner);
        list.FormShow();
        session.ui.runModal(list);
    }
    FillLabChoice(choice, ReadLabChoices(session, placeholder), position);
    return true;
}

}  // namespace karmo
