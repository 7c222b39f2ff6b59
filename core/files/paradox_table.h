#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/files/table_file.h"

namespace karmo {

// Paradox tables, the single-table files that other programs and other installations of this one
// exchange. Writing, reading and updating a record go through pxlib; before pxlib sees a file, the
// file's header, its fields and its chain of data blocks are checked here against the file's length,
// so that a damaged or made-up file is refused whole with a Czech message instead of being read
// past its end.

// The field types written and read here, with the codes of a Paradox header.
enum class ParadoxType : quint8 {
    Alpha = 0x01,      // text of `width` bytes
    Short = 0x03,      // 2-byte integer
    Long = 0x04,       // 4-byte integer
    Currency = 0x05,   // 8-byte floating point ("Money")
    Number = 0x06,     // 8-byte floating point
    Timestamp = 0x15,  // 8 bytes: milliseconds since 1 January of year 1
};

// A column of a table: its name, its type and, for a text, its width in characters.
struct ParadoxColumn {
    QString name;
    ParadoxType type = ParadoxType::Alpha;
    int width = 0;  // Alpha only; the other types have their own
};

// The values of `columns` (names compared ignoring case) of every record of a Paradox table, as
// texts, the records in the order of the table's chain of data blocks. nullopt, with `error` set
// ("Soubor „…“ nelze načíst: …."), when the file cannot be read, is damaged or lacks a column.
std::optional<QList<QStringList>> ReadParadoxRows(const QString& path, const QStringList& columns,
                                                  QString* error);
// The same over a file's bytes; `problem` says what is wrong without the file's name.
std::optional<QList<QStringList>> ReadParadoxTable(const QByteArray& bytes, const QStringList& columns,
                                                   QString* problem);

// The records of a table whose columns are exactly `columns`: the same names (ignoring case) in the
// same order, of the same types; a text column may be wider in the file, but no value may be longer
// than the column's width. Each record's values come typed: a text as QString (in the code page of
// the file), Short and Long as int, Number and Currency as double, Timestamp as QDateTime; a blank
// value as a null QVariant. nullopt, with `error` set, when the file is refused; the message names the
// record (1 the first) whose value is wrong.
std::optional<QList<QVariantList>> ReadParadoxRecords(const QString& path,
                                                      const QList<ParadoxColumn>& columns, QString* error);
std::optional<QList<QVariantList>> ReadParadoxRecordBytes(const QByteArray& bytes,
                                                          const QList<ParadoxColumn>& columns,
                                                          QString* problem);

// Writes a new table of these columns and rows at `path` (a file of that name is replaced), texts in
// Windows-1250 with that code page in the header; a null value stays blank. The file is read back
// and compared before true comes back; false, with `error` set, when anything failed (the file may
// then be incomplete: the caller writes under a temporary name).
bool WriteParadoxTable(const QString& path, const QList<ParadoxColumn>& columns,
                       const QList<QVariantList>& rows, QString* error);

// Sets the value of `column` in record `record` (0 the first, in the order ReadParadoxRecords gives)
// in place, the file checked first as the reader checks it. False, with `error` set, when the file is
// refused or the record could not be written.
bool UpdateParadoxValue(const QString& path, const QList<ParadoxColumn>& columns, int record, int column,
                        const QVariant& value, QString* error);

}  // namespace karmo
