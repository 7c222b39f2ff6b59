#include "stock/routines/stock_routines.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <utility>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/routines/routines.h"
#include "core/routines/stock_movements.h"

namespace karmo {

namespace {

// The stores' names are the same in every language: a journal note or a list written under one
// language names the store as one written under the other.
constexpr std::array<std::pair<const char*, const char*>, 4> kDisplayNames{{
    {"sklad1", "sklad 1"},
    {"sklad2", "sklad 2"},
    {"sklad3", "sklad 3"},
    {"skladp", "sklad P"},
}};

// The letters of code page 852 (byte from 128 up) with their Windows-1250 bytes. Byte 222, the
// capital U with ring, is read as a plain "U" as the suppliers' programs always did.
constexpr std::array<std::pair<unsigned char, unsigned char>, 81> kCp852Letters{{
    {128, 199}, {129, 252}, {130, 233}, {131, 226}, {132, 228}, {133, 249}, {134, 230}, {135, 231},
    {136, 179}, {137, 235}, {138, 213}, {139, 245}, {140, 238}, {141, 143}, {142, 196}, {143, 198},
    {144, 201}, {145, 197}, {146, 229}, {147, 244}, {148, 246}, {149, 188}, {150, 190}, {151, 140},
    {152, 156}, {153, 214}, {154, 220}, {155, 141}, {156, 157}, {157, 163}, {159, 232}, {160, 225},
    {161, 237}, {162, 243}, {163, 250}, {164, 165}, {165, 185}, {166, 142}, {167, 158}, {168, 202},
    {169, 234}, {171, 159}, {172, 200}, {173, 186}, {181, 193}, {182, 194}, {183, 204}, {184, 170},
    {189, 175}, {190, 191}, {198, 195}, {199, 227}, {208, 240}, {209, 208}, {210, 207}, {211, 203},
    {212, 239}, {213, 210}, {214, 205}, {215, 206}, {216, 236}, {221, 222}, {222, 'U'}, {224, 211},
    {225, 223}, {226, 212}, {227, 209}, {228, 241}, {229, 242}, {230, 138}, {231, 154}, {232, 192},
    {233, 218}, {234, 224}, {235, 219}, {236, 253}, {237, 221}, {238, 254}, {251, 251}, {252, 216},
    {253, 248},
}};

}  // namespace

QString GetStoreDisplayName(const QString& storeTable) {
    for (const auto& [table, name] : kDisplayNames) {
        if (storeTable == QLatin1String(table))
            return QString::fromLatin1(name);
    }
    return QStringLiteral("sklad 0");
}

QString ParseStoreDisplayName(const QString& displayName) {
    for (const auto& [table, name] : kDisplayNames) {
        if (displayName == QLatin1String(name))
            return QString::fromLatin1(table);
    }
    return QStringLiteral("sklad");
}

QString GetStockMovementText(int kind) {
    return StockMovementKindText(kind);
}

QByteArray ConvertCp852ToCp1250(const QByteArray& text) {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};  // 0: dropped
        for (int byte = 0; byte < 127; ++byte)
            t[byte] = static_cast<char>(byte);
        for (const auto& [cp852, cp1250] : kCp852Letters)
            t[cp852] = static_cast<char>(cp1250);
        return t;
    }();
    QByteArray converted;
    converted.reserve(text.size());
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        // A NUL stays, as every byte below 127 does; only the table's zero entries are dropped.
        if (value == 0 || table[value] != 0)
            converted.append(table[value]);
    }
    return converted;
}

QString SanitizeDateText(const QString& text) {
    return DateFromText(text).isValid() ? text : QStringLiteral("01.01.1900");
}

}  // namespace karmo
