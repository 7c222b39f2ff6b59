#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/settings/window_layout_text.h"

namespace karmo {

class IniFile;

// Restores the stored column layout of the card index's patient grid (key "PacSortCol") or case
// grid ("CaseSortCol", with the case grid's alignment) from Karmo.ini [Global]. A layout that
// cannot be read is forgotten: the key and "PacSortDesc" are emptied, and the columns changed
// before the faulty entry keep their change. False when the stored layout was faulty.
bool RestoreGridLayout(IniFile& ini, const QString& key, QList<GridColumnLayout>& columns,
                       const QStringList& knownFields, bool caseGrid);

}  // namespace karmo
