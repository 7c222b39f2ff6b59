#pragma once

#include <QString>
#include <optional>

namespace karmo {

class Session;

// The purposes of medical reports (`ucely`): each a text and the order number the user gives it,
// which may repeat; the hidden key `klic` addresses one row, so that two purposes of one order
// number and text are still two.

// The statement of the list, in its order (the order number, then the rows as entered).
QString PurposesSelect();
inline const QString kPurposesTable = QStringLiteral("ucely");
inline const QString kPurposesKey = QStringLiteral("klic");

// The message that refuses a purpose before it is stored, and the entry it concerns; none when
// the purpose may be stored.
enum class PurposeField { Order, Text };
struct PurposeRefusal {
    QString message;
    PurposeField field = PurposeField::Order;
};
std::optional<PurposeRefusal> CheckPurpose(int order, const QString& text);

// Stores the purpose (text without its leading blanks): a new one when `key` is 0, otherwise the
// row of that key. The row's key; nothing when the statement failed (reported), the row is gone
// or the user may only browse.
std::optional<int> SavePurpose(Session& session, int key, int order, const QString& text);

}  // namespace karmo
