#pragma once

#include <shapefil.h>

#include <QByteArray>

namespace karmo {

// shapelib's DBF functions on bytes in memory instead of a file: the delivery tables are read from
// the bytes of the file a supplier sent, the orders written into bytes the caller puts into place
// as a whole. There is only the table; no code-page companion (.cpg) is read or written.

// Opens the table of `bytes` for reading; null when shapelib cannot read it. Close with DBFClose
// while `bytes` still lives.
DBFHandle OpenDbfInMemory(const QByteArray& bytes);

// Creates an empty table whose file is `bytes` (emptied first), its code page `codePage` in the
// header; null when shapelib cannot. Close with DBFClose while `bytes` still lives.
DBFHandle CreateDbfInMemory(QByteArray& bytes, const char* codePage);

}  // namespace karmo
