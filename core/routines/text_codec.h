#pragma once

#include <QByteArray>
#include <QString>

namespace karmo {

// Windows-1250, the Central European code page of the files that outside programs read and
// write. Characters the code page cannot hold are written as '?'; bytes it leaves undefined are
// read as U+FFFD.
QByteArray EncodeCp1250(const QString& text);
QString DecodeCp1250(const QByteArray& bytes);

}  // namespace karmo
