/*
 * Applies a stored column layout to a grid's columns and clears the stored one when it cannot be
 * applied.
 */
#include "core/settings/grid_layout_settings.h"

#include "core/settings/ini_file.h"

namespace karmo {

bool RestoreGridLayout(IniFile& ini, const QString& key, QList<GridColumnLayout>& columns,
                       const QStringList& knownFields, bool caseGrid) {
    if (!ini.exists())
        return true;
    const QString stored = ini.readString(QStringLiteral("Global"), key);
    if (stored.isEmpty())
        return true;
    if (ApplyGridLayout(stored, columns, knownFields, caseGrid))
        return true;
    // An emptied key reads back as no layout, so the next call returns true and leaves the columns
    // as they are.
    ini.writeString(QStringLiteral("Global"), key, QString());
    ini.writeInteger(QStringLiteral("Global"), QStringLiteral("PacSortDesc"), 0);
    return false;
}

}  // namespace karmo
