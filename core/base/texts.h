#pragma once

#include <QCoreApplication>
#include <QString>

namespace karmo {

// The translation of a text shown by a plain function of the program (not a member of a class,
// which has its own tr()). lupdate files these calls under the context "karmo".
inline QString tr(const char* text) {
    return QCoreApplication::translate("karmo", text);
}

}  // namespace karmo
