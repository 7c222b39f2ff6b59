#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace karmo {

class Session;

// A stock class: a financial category of stock items (`skladklas`).
struct StockClass {
    int id = 0;
    QString name;
};

// The classes ordered by name; empty when the statement failed (reported).
QList<StockClass> LoadStockClasses(Session& session);

// What adding or renaming a class came to.
enum class StockClassChange { Done, Duplicate, Failed };

// Adds the class `name` (cut to 30 characters) unless one of that name exists; `id` receives the
// new class or the existing one.
StockClassChange AddStockClass(Session& session, const QString& name, int* id);
// Renames the class unless another class has the name (cut to 30 characters).
StockClassChange RenameStockClass(Session& session, int id, const QString& name);
// Why the class may not be deleted (booked drugs, materials or sales-slip lines use it), as the
// message to show; nullopt when it may. A failed statement refuses with an empty text.
std::optional<QString> StockClassDeleteRefusal(Session& session, int id);
// Deletes the class; the stock cards of every store that had it get no class. One unit of work.
bool DeleteStockClass(Session& session, int id);

}  // namespace karmo
