/*
 * Turns the main window's geometry and the grids' column layouts into one-line texts and back.
 * Each format function fixes the shape its reader expects, so the two must change together. The
 * geometry reader is all or nothing, while the grid reader changes the caller's columns as it goes
 * and may stop halfway. Both rely on the strict number check in the unnamed namespace.
 */
#include "core/settings/window_layout_text.h"

#include <array>

namespace karmo {

namespace {

constexpr int kGeometryFields = 7;
constexpr int kGeometryDigits = 5;
// Only this much of the text after "*" is read as the column width.
constexpr int kWidthCharacters = 30;

// An optionally signed decimal number and nothing else.
std::optional<int> wholeNumber(const QString& text) {
    // "-7" and "+7" have their digits from index 1; for an empty text or a lone sign the start
    // equals the length, and the text is refused.
    qsizetype digitsFrom = 0;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')))
        digitsFrom = 1;
    if (digitsFrom == text.size())
        return std::nullopt;
    // Checked by hand because toInt() would also accept white space around the number.
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Digits alone are not enough: 9999999999 does not fit an int, so toInt() clears `ok` and the
    // result is nullopt.
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A geometry field: five digits, after a minus sign for a negative number.
std::optional<int> geometryField(const QString& text) {
    // "00012" gives 12 and "-00012" gives -12, while "12" is refused for its length.
    const qsizetype digitsFrom = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() - digitsFrom != kGeometryDigits)
        return std::nullopt;
    // "+0012" is five characters long and wholeNumber() would take it as 12, so the plus sign has
    // to be refused here.
    if (text.at(digitsFrom) == QLatin1Char('+'))
        return std::nullopt;
    return wholeNumber(text);
}

// Returns the spelling from the list, not the one in the text; the first match wins.
std::optional<QString> knownSpelling(const QString& field, const QStringList& knownFields) {
    for (const QString& known : knownFields) {
        if (known.compare(field, Qt::CaseInsensitive) == 0)
            return known;
    }
    return std::nullopt;
}

bool isRightAlignedCaseField(const QString& field) {
    return field == QLatin1String("UZAVRENO") || field == QLatin1String("OTEVRENO") ||
           field == QLatin1String("ID");
}

}  // namespace

WindowGeometry DefaultWindowGeometry() {
    return {800, 640, 194, 216, 153, 0, 0};
}

QString FormatWindowGeometry(const WindowGeometry& geometry) {
    // The precision counts digits without the sign, so -12 becomes "-00012". Values from -99999 to
    // 99999 fit the five digits that ParseWindowGeometry() demands.
    return QString::asprintf("(%.5d,%.5d,%.5d,%.5d,%.5d,%.5d,%.5d)", geometry.width, geometry.height,
                             geometry.panel14Width, geometry.panel4Height, geometry.panel5Height,
                             geometry.left, geometry.top);
}

QString FormatMaximisedWindowGeometry(int screenWidth, int screenHeight, int panel14Width, int panel4Height,
                                      int panel5Height) {
    return FormatWindowGeometry({screenWidth, screenHeight, panel14Width, panel4Height, panel5Height, 0, 0});
}

std::optional<WindowGeometry> ParseWindowGeometry(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('(')) || !trimmed.endsWith(QLatin1Char(')')))
        return std::nullopt;
    // split() keeps empty parts, so two commas in a row count as a field, which geometryField()
    // then refuses.
    const QStringList parts = trimmed.mid(1, trimmed.size() - 2).split(QLatin1Char(','));
    if (parts.size() != kGeometryFields)
        return std::nullopt;
    std::array<int, kGeometryFields> values{};
    for (int i = 0; i < kGeometryFields; ++i) {
        const std::optional<int> value = geometryField(parts[i]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    // The same order as in FormatWindowGeometry(); panel sizes come before left and top.
    return WindowGeometry{values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

QString FormatGridLayout(const QList<GridColumnLayout>& columns) {
    QString text;
    for (const GridColumnLayout& column : columns) {
        // The last entry gets its comma too: ApplyGridLayout() reads an entry only up to a comma
        // and ignores what follows the last one.
        text += column.fieldName + QLatin1Char('|') + column.title + QLatin1Char('*') +
                QString::number(column.width) + QLatin1Char(',');
    }
    return text;
}

bool ApplyGridLayout(const QString& text, QList<GridColumnLayout>& columns, const QStringList& knownFields,
                     bool caseGrid) {
    QString rest = text;
    for (GridColumnLayout& column : columns) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        const QString entry = comma < 0 ? QString() : rest.left(comma);
        if (!entry.isEmpty()) {
            const qsizetype bar = entry.indexOf(QLatin1Char('|'));
            const qsizetype star = entry.indexOf(QLatin1Char('*'));
            // A missing star is -1 and so lies before any bar found, which makes this one
            // comparison cover both cases.
            if (bar < 0 || star < bar)
                return false;
            const std::optional<int> width = wholeNumber(entry.mid(star + 1, kWidthCharacters));
            if (!width)
                return false;
            const std::optional<QString> field = knownSpelling(entry.left(bar), knownFields);
            if (!field)
                return false;
            // Assigned only once width and field have passed, so a refused entry leaves no
            // half-changed column.
            column.fieldName = *field;
            // In "JMENO|Jméno*120" the bar is at 5 and the star at 11, so 11 - 5 - 1 = 5
            // characters from index 6 give "Jméno".
            column.title = entry.mid(bar + 1, star - bar - 1);
            column.width = *width;
            if (caseGrid)
                column.alignment = isRightAlignedCaseField(column.fieldName) ? Qt::AlignRight : Qt::AlignLeft;
        }
        // With no comma left this removes nothing, and the remaining columns find no entry either.
        rest.remove(0, comma + 1);
    }
    return true;
}

QString PatientLayoutForStorage(QString text, const QString& admissionNumberTitle, const QString& rfidTitle,
                                const QString& placementTitle, const QString& rabiesTagTitle) {
    const auto replaceAll = [&text](const QString& from, const QString& to) {
        // An empty search text would match between all characters and scatter the replacement
        // through the layout.
        if (!from.isEmpty())
            text.replace(from, to, Qt::CaseSensitive);
    };
    replaceAll(QStringLiteral("RFID_I"), QStringLiteral("RFID"));
    replaceAll(admissionNumberTitle, rfidTitle);
    replaceAll(QStringLiteral("UMISTENI"), QStringLiteral("LYSS"));
    replaceAll(placementTitle, rabiesTagTitle);
    return text;
}

}  // namespace karmo
