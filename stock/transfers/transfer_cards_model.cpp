/*
 * Opens a card list at a typed name prefix and answers row 0 only if the first row read really
 * begins with it, ignoring case; otherwise -1.
 */
#include "stock/transfers/transfer_cards_model.h"

namespace karmo {

int TransferCardsModel::locatePrefix(const QString& prefix) {
    ListRows* list = listRows();
    if (!list || prefix.isEmpty())
        return -1;
    beginResetModel();
    const auto opened = list->openAtPrefix(prefix);
    endResetModel();
    if (!opened || !*opened || list->rows().isEmpty())
        return -1;
    const QString name = list->rows().first().value(QStringLiteral("nazev")).toString();
    return name.startsWith(prefix, Qt::CaseInsensitive) ? 0 : -1;
}

}  // namespace karmo
