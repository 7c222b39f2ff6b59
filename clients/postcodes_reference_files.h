#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/files/paradox_table.h"
#include "core/files/table_file.h"

namespace karmo {

// The national reference files the postcode and cadastral lists load districts from. A file is
// only opened for reading; its text is decoded from the code page the file declares (Windows-1250
// when it declares none), and values lose the blanks on their right (a dBASE value on its left too).
//
// The files come from outside and may be damaged, so nothing in them is trusted: every length,
// count and block number is checked against the file before it is used, the whole file is read
// once into memory (refused above a size no genuine file reaches), and a file that does not hold
// together is refused as a whole with a Czech message naming the file and what is wrong with it.

// The values of `columns` (names compared ignoring case) of every record of a dBASE file, deleted
// records left out. nullopt, with `error` set, when the file cannot be read, is damaged or lacks a
// column.
std::optional<QList<QStringList>> ReadDbfRows(const QString& path, const QStringList& columns,
                                              QString* error);

// Paradox tables are read by ReadParadoxRows of core/files/paradox_table.h, with the same checks.

// The reader behind the one above, over a file's bytes. `problem` says what is wrong without the
// file's name. `codePageFile` is the text of the dBASE file's .cpg companion (read when the file's
// header names no code page).
std::optional<QList<QStringList>> ReadDbfTable(const QByteArray& bytes, const QStringList& columns,
                                               const QByteArray& codePageFile, QString* problem);

}  // namespace karmo
