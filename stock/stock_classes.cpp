/*
 * Keeps the stock classes in skladklas and runs the window where the user adds, renames and
 * deletes them. Free functions do the database work and return the outcome as a value; the window
 * asks for input, shows messages and reloads its list. A name is cut and checked for duplicates
 * before it is written, and a class is checked for references before it is deleted. ListChanged
 * turns true only after a successful write.
 */
#include "stock/stock_classes.h"

#include <QPushButton>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/routines/store_tables.h"

namespace karmo {

namespace {

// Longest name stored, in characters. The cut comes before the duplicate check, so two names that
// differ only from the 31st character on count as the same.
constexpr int kNameLength = 30;

// Whether a class other than `exceptId` has the name; nullopt when the statement failed.
std::optional<std::optional<Row>> classNamed(Session& session, const QString& name, int exceptId) {
    // The outer optional tells whether the query ran, the inner one whether it found a row, so
    // callers test the outer one first.
    return session.db.selectFirst(
        Sql(QStringLiteral("SELECT id FROM skladklas WHERE trida = :trida AND id <> :id"))
            .bind("trida", name)
            .bind("id", exceptId));
}

ListDefinition classList() {
    ListDefinition list;
    list.objectName = QStringLiteral("fCisSklKlas");
    list.caption = karmo::tr("Číselník skupin");
    list.select = QStringLiteral("SELECT trida, id FROM skladklas");
    list.initialOrder = {QStringLiteral("trida"), QStringLiteral("id")};
    list.columns = {
        {QStringLiteral("trida"), karmo::tr("Název skupiny"), 220, Qt::AlignLeft, {}, {}, {}},
        {QStringLiteral("id"), QStringLiteral("ID"), 60, Qt::AlignRight, {}, {}, {}},
    };
    list.sort = ListSort::ColumnToFront;
    return list;
}

}  // namespace

QList<StockClass> LoadStockClasses(Session& session) {
    QList<StockClass> classes;
    const auto rows =
        session.db.select(Sql(QStringLiteral("SELECT id, trida FROM skladklas ORDER BY trida, id")));
    // A failed query gives the same empty list as a table without classes.
    for (const Row& row : rows.value_or(Rows()))
        classes.append({row.value(0).toInt(), row.value(1).toString()});
    return classes;
}

// Writes the new id to `id` unless that is null. For Duplicate it is the id of the class that
// already has the name; for Failed `id` is left alone. The check leaves out id 0 because a new
// class has no id yet.
StockClassChange AddStockClass(Session& session, const QString& name, int* id) {
    const QString trida = name.left(kNameLength);
    const auto existing = classNamed(session, trida, 0);
    if (!existing)
        return StockClassChange::Failed;
    if (*existing) {
        if (id)
            *id = (*existing)->value(0).toInt();
        return StockClassChange::Duplicate;
    }
    const auto newId = session.db.insertReturningId(
        Sql(QStringLiteral("INSERT INTO skladklas (trida) VALUES (:trida) RETURNING id"))
            .bind("trida", trida));
    if (!newId)
        return StockClassChange::Failed;
    if (id)
        *id = int(*newId);
    return StockClassChange::Done;
}

// The class itself is left out of the duplicate check, so saving it under its present name is not
// a Duplicate.
StockClassChange RenameStockClass(Session& session, int id, const QString& name) {
    const QString trida = name.left(kNameLength);
    const auto existing = classNamed(session, trida, id);
    if (!existing)
        return StockClassChange::Failed;
    if (*existing)
        return StockClassChange::Duplicate;
    return session.db.execute(Sql(QStringLiteral("UPDATE skladklas SET trida = :trida WHERE id = :id"))
                                  .bind("trida", trida)
                                  .bind("id", id))
               ? StockClassChange::Done
               : StockClassChange::Failed;
}

// Returns nullopt when the class may be deleted, a text when it is in use, and an empty string
// when a query failed, which also stops the deletion but leaves the window nothing to show. The
// first table with a reference decides the text: a class used in both leky and prodejky gets the
// message for leky.
std::optional<QString> StockClassDeleteRefusal(Session& session, int id) {
    static const std::pair<const char*, const char*> kUsers[] = {
        {"leky", QT_TRANSLATE_NOOP("karmo", "Záznam nelze smazat. Odkazují se na něj vyúčtované léky.")},
        {"pzt",
         QT_TRANSLATE_NOOP("karmo", "Záznam nelze smazat. Odkazují se na něj vyúčtované ostatní položky.")},
        {"prodejky",
         QT_TRANSLATE_NOOP("karmo", "Záznam nelze smazat. Odkazují se na něj vyúčtované prodejky.")},
    };
    for (const auto& [table, message] : kUsers) {
        const auto row = session.db.selectFirst(
            Sql(QStringLiteral("SELECT FIRST 1 klasid FROM %1 WHERE klasid = :id").arg(QLatin1String(table)))
                .bind("id", id));
        if (!row)
            return QString();
        if (*row)
            return karmo::tr(message);
    }
    return std::nullopt;
}

// Deletes the class and resets klasid to 0 wherever a store table had it, in one transaction, so
// that no row keeps pointing to a class that is gone. It does not check for references itself;
// StockClassDeleteRefusal has to be asked first.
bool DeleteStockClass(Session& session, int id) {
    return session.db.transaction([&] {
        if (!session.db.execute(Sql(QStringLiteral("DELETE FROM skladklas WHERE id = :id")).bind("id", id)))
            return false;
        for (const StoreTable& store : StoreTables()) {
            if (!session.db.execute(Sql(QStringLiteral("UPDATE %1 SET klasid = 0 WHERE klasid = :id")
                                            .arg(QLatin1String(store.table)))
                                        .bind("id", id)))
                return false;
        }
        return true;
    });
}

TfCisSklKlas::TfCisSklKlas(Session& session, QWidget* parent) : ListWindow(session, classList(), parent) {
    // The list's own "N" and "O" run the input box; "X" deletes with its checks here.
    newButton()->setVisible(true);
    editButton()->setVisible(true);
    newButton()->setToolTip(tr("nový záznam"));
    editButton()->setToolTip(tr("oprava záznamu"));
    // Drops the connections that already lead from the button to this window, so that a click runs
    // only the handler connected below.
    disconnect(newButton(), nullptr, this, nullptr);
    disconnect(editButton(), nullptr, this, nullptr);
    connect(newButton(), &QPushButton::clicked, this, &TfCisSklKlas::NewClick);
    connect(editButton(), &QPushButton::clicked, this, &TfCisSklKlas::EditClick);
    deleteButton_ = deleteButton();
    deleteButton_->setVisible(true);
    deleteButton_->setToolTip(tr("smaže záznam"));
    disconnect(deleteButton_, nullptr, this, nullptr);
    connect(deleteButton_, &QPushButton::clicked, this, &TfCisSklKlas::DeleteClick);
    closeButton()->setToolTip(tr("zavře okno"));
}

void TfCisSklKlas::FormShow() {
    ListChanged = false;
    ListWindow::FormShow();
}

void TfCisSklKlas::NewClick() {
    const auto name = session().ui.inputText(tr("Název skupiny"), tr("Zadejte název skupiny"));
    if (!name)
        return;
    int id = 0;
    switch (AddStockClass(session(), *name, &id)) {
        case StockClassChange::Failed:
            return;
        case StockClassChange::Duplicate:
            session().ui.message(Severity::Warning, tr("Skupina s tímto názvem již existuje!"));
            break;
        case StockClassChange::Done:
            ListChanged = true;
            break;
    }
    // Reached after Duplicate as well: `id` is then the class that already has the name, and the
    // cursor goes to it.
    openList();
    locateId(id);
}

void TfCisSklKlas::EditClick() {
    const auto record = currentRecord();
    if (!record)
        return;
    const int id = record->value(QStringLiteral("id")).toInt();
    const auto name = session().ui.inputText(tr("Název skupiny"), tr("Zadejte název skupiny"),
                                             record->value(QStringLiteral("trida")).toString());
    if (!name)
        return;
    switch (RenameStockClass(session(), id, *name)) {
        case StockClassChange::Failed:
            return;
        case StockClassChange::Duplicate:
            session().ui.message(Severity::Warning, tr("Skupina s tímto názvem již existuje!"));
            break;
        case StockClassChange::Done:
            ListChanged = true;
            break;
    }
    openList();
    locateId(id);
}

void TfCisSklKlas::DeleteClick() {
    const auto record = currentRecord();
    if (!record)
        return;
    if (session().ui.ask(tr("Chcete záznam opravdu smazat záznam?"), {Answer::Yes, Answer::No},
                         Severity::Information) != Answer::Yes)
        return;
    const int id = record->value(QStringLiteral("id")).toInt();
    if (const auto refusal = StockClassDeleteRefusal(session(), id)) {
        if (!refusal->isEmpty())
            session().ui.message(Severity::Warning, *refusal);
        return;
    }
    if (!DeleteStockClass(session(), id))
        return;
    ListChanged = true;
    const int row = currentRow();
    // The id of the row below is taken before openList reloads the rows. With 5 rows and row 1
    // deleted, it is the id from row 2. When the last row, 4, is deleted there is none, and the
    // cursor goes to count() - 1, now 3.
    const QVariant next = row + 1 < count() ? rows()[row + 1].value(QStringLiteral("id")) : QVariant();
    openList();
    if (!next.isValid() || !locateId(next))
        setCurrentRow(count() - 1);
}

}  // namespace karmo
