#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

// The national reference files the postcode and cadastral lists load districts from. A file is
// only opened for reading; its text is decoded from the code page the file declares (Windows-1250
// when it declares none), and values lose the blanks on their right.

// The values of `columns` (names compared ignoring case) of every record of a dBASE file. nullopt,
// with `error` set, when the file cannot be read or lacks a column.
std::optional<QList<QStringList>> ReadDbfRows(const QString& path, const QStringList& columns,
                                              QString* error);

// The same for a Paradox table.
std::optional<QList<QStringList>> ReadParadoxRows(const QString& path, const QStringList& columns,
                                                  QString* error);

}  // namespace karmo
