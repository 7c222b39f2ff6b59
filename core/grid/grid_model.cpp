#include "core/grid/grid_model.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "core/routines/routines.h"

namespace karmo {

namespace {

QString localeDecimalPoint() {
    return QLocale().decimalPoint();
}

// A number typed with a decimal comma or point (the first of either is the separator).
std::optional<double> parseCellNumber(const QString& text) {
    const QString plain = DecimalCommaToPoint(text);
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> parseCellInteger(const QString& text) {
    if (!IsIntegerText(text))
        return std::nullopt;
    QString plain = text.trimmed();
    if (plain.startsWith(u'+'))
        plain.remove(0, 1);
    bool ok = false;
    const qint64 value = plain.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// printf's %d with optional flag "-", width and precision, once; "%%" is a percent sign.
QString formatIntegerMask(const QString& mask, qint64 value) {
    static const QRegularExpression formatSpecifier(QStringLiteral("%(-)?([0-9]+)?(?:\\.([0-9]+))?d|%%"));
    QString out;
    qsizetype from = 0;
    bool used = false;
    auto it = formatSpecifier.globalMatch(mask);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += mask.mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        if (m.captured(0) == QLatin1String("%%")) {
            out += u'%';
            continue;
        }
        if (used) {  // a second integer has no argument: the mask is not usable
            return {};
        }
        used = true;
        QString digits = QString::number(value < 0 ? -value : value);
        if (!m.captured(3).isEmpty())
            digits = digits.rightJustified(m.captured(3).toInt(), u'0');
        if (value < 0)
            digits.prepend(u'-');
        const int width = m.captured(2).toInt();
        digits =
            m.captured(1).isEmpty() ? digits.rightJustified(width, u' ') : digits.leftJustified(width, u' ');
        out += digits;
    }
    out += mask.mid(from);
    return out;
}

// The sections of a number pattern ("positive;negative;zero"), quotes respected.
QStringList maskSections(const QString& mask) {
    QStringList sections(1);
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            sections.last() += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            sections.last() += c;
        } else if (c == u';') {
            sections.append(QString());
        } else {
            sections.last() += c;
        }
    }
    return sections;
}

QString unquoted(const QString& text) {
    QString out;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

// A number pattern of digit placeholders: "0" a digit always shown, "#" a digit shown when
// significant, "." the decimal separator, "," anywhere among the integer digits groups
// thousands; text before and after the placeholders is kept.
QString formatNumberMask(const QString& mask, double value) {
    const QStringList sections = maskSections(mask);
    QString section = sections.first();
    bool ownNegative = false;
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        ownNegative = true;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }

    // The placeholder span, outside quotes.
    qsizetype first = -1, last = -1;
    QChar quote;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (c == u'0' || c == u'#' || ((c == u'.' || c == u',') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return unquoted(section);
    const QString prefix = unquoted(section.left(first));
    const QString suffix = unquoted(section.mid(last + 1));
    const QString body = section.mid(first, last - first + 1);

    const qsizetype point = body.indexOf(u'.');
    const QString intPart = point >= 0 ? body.left(point) : body;
    const QString fracPart = point >= 0 ? body.mid(point + 1) : QString();
    const bool grouping = intPart.contains(u',');
    const int intMin = static_cast<int>(intPart.count(u'0'));
    const int decMin = static_cast<int>(fracPart.count(u'0'));
    const int decMax = decMin + static_cast<int>(fracPart.count(u'#'));

    const double magnitude = ownNegative ? std::fabs(value) : value;
    QString fixed = QString::number(std::fabs(magnitude), 'f', decMax);
    QString whole = fixed.section(u'.', 0, 0);
    QString fraction = fixed.section(u'.', 1, 1);
    while (fraction.size() > decMin && fraction.endsWith(u'0'))
        fraction.chop(1);
    whole.remove(QRegularExpression(QStringLiteral("^0+")));
    whole = whole.rightJustified(intMin, u'0');
    if (grouping) {
        const QString group = QLocale().groupSeparator();
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, group);
    }
    QString number = whole;
    if (!fraction.isEmpty())
        number += localeDecimalPoint() + fraction;
    const bool negative = magnitude < 0 && (number.contains(QRegularExpression(QStringLiteral("[1-9]"))));
    return (negative ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

// A date-time pattern: d dd ddd dddd, m mm mmm mmmm (minutes right after an hour), yy yyyy,
// h hh, n nn, s ss, z zzz, "/" the date separator, quoted text kept.
QString formatDateMask(const QString& mask, const QDateTime& dt) {
    const QLocale locale;
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    while (i < mask.size()) {
        const QChar c = mask[i];
        if (c == u'"' || c == u'\'') {
            qsizetype end = mask.indexOf(c, i + 1);
            if (end < 0)
                end = mask.size();
            out += mask.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const QChar lc = c.toLower();
        qsizetype run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == lc)
            ++run;
        const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        bool token = true;
        switch (lc.unicode()) {
            case 'd':
                if (run == 1)
                    out += QString::number(dt.date().day());
                else if (run == 2)
                    out += two(dt.date().day());
                else if (run == 3)
                    out += locale.dayName(dt.date().dayOfWeek(), QLocale::ShortFormat);
                else
                    out += locale.dayName(dt.date().dayOfWeek(), QLocale::LongFormat);
                break;
            case 'm':
                if (afterHour && run <= 2) {
                    out += run == 1 ? QString::number(dt.time().minute()) : two(dt.time().minute());
                } else if (run == 1) {
                    out += QString::number(dt.date().month());
                } else if (run == 2) {
                    out += two(dt.date().month());
                } else if (run == 3) {
                    out += locale.monthName(dt.date().month(), QLocale::ShortFormat);
                } else {
                    out += locale.monthName(dt.date().month(), QLocale::LongFormat);
                }
                break;
            case 'y':
                out += run <= 2 ? two(dt.date().year() % 100) : QString::number(dt.date().year());
                break;
            case 'h':
                out += run == 1 ? QString::number(dt.time().hour()) : two(dt.time().hour());
                break;
            case 'n':
                out += run == 1 ? QString::number(dt.time().minute()) : two(dt.time().minute());
                break;
            case 's':
                out += run == 1 ? QString::number(dt.time().second()) : two(dt.time().second());
                break;
            case 'z':
                out += run < 3 ? QString::number(dt.time().msec())
                               : QStringLiteral("%1").arg(dt.time().msec(), 3, 10, QLatin1Char('0'));
                break;
            default:
                token = false;
                out += c == u'/' ? QStringLiteral(".") : QString(run, c);
                break;
        }
        if (token)
            afterHour = lc == u'h';
        i += run;
    }
    return out;
}

}  // namespace

std::optional<QString> ConvertCellText(TColumnFormat format, const QString& text, const QDate& today) {
    if (text.isEmpty())
        return text;
    switch (format) {
        case cfString:
            return text;
        case cfInteger: {
            const auto value = parseCellInteger(text);
            if (!value)
                return std::nullopt;
            return QString::number(*value);
        }
        case cfNumber: {
            const auto value = parseCellNumber(text);
            if (!value)
                return std::nullopt;
            QString out = FloatToSqlText(*value);
            return out.replace(u'.', localeDecimalPoint());
        }
        case cfDate: {
            if (QStringLiteral("NTHJD").contains(text.at(0).toUpper()))
                return today.toString(QStringLiteral("d.M.yyyy"));
            const QDate date = DateFromText(text);
            if (!date.isValid())
                return std::nullopt;
            return date.toString(QStringLiteral("d.M.yyyy"));
        }
    }
    return text;
}

QString ApplyDisplayMask(TColumnFormat format, const QString& mask, const QString& text) {
    if (mask.isEmpty())
        return text;
    switch (format) {
        case cfString:
            return text;
        case cfInteger: {
            const auto value = parseCellInteger(text);
            if (!value)
                return text;
            const QString shown = formatIntegerMask(mask, *value);
            return shown.isNull() ? text : shown;
        }
        case cfNumber: {
            const auto value = parseCellNumber(text);
            return value ? formatNumberMask(mask, *value) : text;
        }
        case cfDate: {
            const QDateTime dt = DateTimeFromText(text);
            return dt.isValid() ? formatDateMask(mask, dt) : text;
        }
    }
    return text;
}

// ---- TColumnTitle ----------------------------------------------------------------------------

void TColumnTitle::setCaption(const QString& caption) {
    caption_ = caption;
    column_.changed();
}

void TColumnTitle::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    column_.changed();
}

QFont TColumnTitle::font() const {
    return font_.value_or(column_.collection().grid().defaultFont());
}

void TColumnTitle::setFont(const QFont& font) {
    font_ = font;
    column_.changed();
}

void TColumnTitle::assign(const TColumnTitle& source) {
    if (source.alignment_)
        alignment_ = source.alignment_;
    if (source.caption_)
        caption_ = source.caption_;
    if (source.font_)
        font_ = source.font_;
    column_.changed();
}

void TColumnTitle::restoreDefaults() {
    caption_.reset();
    alignment_.reset();
    font_.reset();
    column_.changed();
}

// ---- TColumn --------------------------------------------------------------------------------

TColumn::TColumn(TDataGridColumns& collection, int internalCol)
    : collection_(collection), title_(*this), internalCol_(internalCol) {}

void TColumn::changed() {
    collection_.grid().columnChanged(this);
}

QColor TColumn::color() const {
    return color_.value_or(collection_.grid().defaultColor());
}

void TColumn::setColor(const QColor& color) {
    color_ = color;
    changed();
}

QFont TColumn::font() const {
    return font_.value_or(collection_.grid().defaultFont());
}

void TColumn::setFont(const QFont& font) {
    font_ = font;
    changed();
}

Qt::Alignment TColumn::alignment() const {
    return alignment_.value_or(Qt::AlignLeft);
}

void TColumn::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    changed();
}

bool TColumn::readOnly() const {
    return readOnly_.value_or(!(collection_.grid().options() & goEditing));
}

void TColumn::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    changed();
}

void TColumn::setLimitToList(bool limit) {
    limitToList_ = limit;
}

void TColumn::setEditMask(const QString& mask) {
    editMask_ = mask;
}

void TColumn::setMaxLength(int length) {
    maxLength_ = qMax(0, length);
}

void TColumn::setFormat(TColumnFormat format) {
    if (format == format_)
        return;
    format_ = format;
    displayMask_.clear();
    changed();
}

void TColumn::setDisplayMask(const QString& mask) {
    displayMask_ = mask;
    changed();
}

void TColumn::setPickList(const QStringList& items) {
    pickList_ = items;
}

void TColumn::setPopupMenu(QMenu* menu) {
    popupMenu_ = menu;
}

void TColumn::setDropDownRows(int rows) {
    dropDownRows_ = qMax(0, rows);
}

void TColumn::setButtonStyle(TColumnButtonStyle style) {
    buttonStyle_ = style;
}

void TColumn::assign(const TColumn& source) {
    restoreDefaults();
    if (source.color_)
        color_ = source.color_;
    if (source.font_)
        font_ = source.font_;
    if (source.alignment_)
        alignment_ = source.alignment_;
    if (source.readOnly_)
        readOnly_ = source.readOnly_;
    title_.assign(source.title_);
    dropDownRows_ = source.dropDownRows_;
    buttonStyle_ = source.buttonStyle_;
    pickList_ = source.pickList_;
    popupMenu_ = source.popupMenu_;
    changed();
}

void TColumn::restoreDefaults() {
    title_.restoreDefaults();
    color_.reset();
    font_.reset();
    alignment_.reset();
    readOnly_.reset();
    pickList_.clear();
    buttonStyle_ = cbsAuto;
    changed();
}

// ---- TDataGridColumns -----------------------------------------------------------------------

TColumn* TDataGridColumns::items(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

TColumn* TDataGridColumns::add() {
    items_.push_back(std::make_unique<TColumn>(*this, count()));
    TColumn* column = items_.back().get();
    grid_.columnAdded();
    return column;
}

void TDataGridColumns::resize(int count) {
    while (this->count() > count)
        items_.pop_back();
    while (this->count() < count)
        items_.push_back(std::make_unique<TColumn>(*this, this->count()));
}

// ---- DataGridModel --------------------------------------------------------------------------

DataGridModel::DataGridModel(QObject* parent)
    : QAbstractTableModel(parent),
      columns_(*this),
      defaultColor_(QPalette().color(QPalette::Base)),
      fixedColor_(QPalette().color(QPalette::Button)) {
    cells_.assign(static_cast<size_t>(rowCount_), QStringList(colCount_));
    columns_.resize(colCount_);
}

DataGridModel::~DataGridModel() = default;

void DataGridModel::setGridRowCount(int count) {
    count = qMax(1, count);
    if (count == rowCount_)
        return;
    if (fixedRows_ >= count) {
        beginResetModel();
        fixedRows_ = count - 1;
        rowCount_ = count;
        cells_.resize(static_cast<size_t>(count), QStringList(colCount_));
        endResetModel();
        return;
    }
    const int oldQtRows = rowCount_ - headerRows();
    const int newQtRows = count - headerRows();
    if (newQtRows > oldQtRows) {
        beginInsertRows(QModelIndex(), oldQtRows, newQtRows - 1);
        rowCount_ = count;
        cells_.resize(static_cast<size_t>(count), QStringList(colCount_));
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), newQtRows, oldQtRows - 1);
        rowCount_ = count;
        cells_.resize(static_cast<size_t>(count));
        endRemoveRows();
    }
}

void DataGridModel::setGridColCount(int count) {
    count = qMax(1, count);
    if (count != colCount_) {
        if (fixedCols_ >= count) {
            beginResetModel();
            fixedCols_ = count - 1;
            colCount_ = count;
            for (QStringList& row : cells_)
                row.resize(count);
            endResetModel();
        } else if (count > colCount_) {
            beginInsertColumns(QModelIndex(), colCount_, count - 1);
            colCount_ = count;
            for (QStringList& row : cells_)
                row.resize(count);
            endInsertColumns();
        } else {
            beginRemoveColumns(QModelIndex(), count, colCount_ - 1);
            colCount_ = count;
            for (QStringList& row : cells_)
                row.resize(count);
            endRemoveColumns();
        }
    }
    if (!syncing_) {
        syncing_ = true;
        columns_.resize(count);
        syncing_ = false;
    }
}

void DataGridModel::columnAdded() {
    if (syncing_)
        return;
    syncing_ = true;
    setGridColCount(columns_.count());
    syncing_ = false;
}

void DataGridModel::setFixedRows(int count) {
    count = qBound(0, count, rowCount_ - 1);
    if (count == fixedRows_)
        return;
    beginResetModel();
    fixedRows_ = count;
    endResetModel();
}

void DataGridModel::setFixedCols(int count) {
    count = qBound(0, count, colCount_ - 1);
    if (count == fixedCols_)
        return;
    beginResetModel();
    fixedCols_ = count;
    endResetModel();
}

QString DataGridModel::cell(int col, int row) const {
    if (row < 0 || row >= rowCount_ || col < 0 || col >= colCount_)
        return {};
    return cells_[static_cast<size_t>(row)][col];
}

void DataGridModel::setCell(int col, int row, const QString& text) {
    if (row < 0 || row >= rowCount_ || col < 0 || col >= colCount_)
        return;
    QString& cell = cells_[static_cast<size_t>(row)][col];
    if (cell == text)
        return;
    cell = text;
    if (row < headerRows()) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex index = indexOf(col, row);
        Q_EMIT dataChanged(index, index);
    }
}

QStringList DataGridModel::rowCells(int row) const {
    if (row < 0 || row >= rowCount_)
        return QStringList(colCount_);
    return cells_[static_cast<size_t>(row)];
}

void DataGridModel::setRowCells(int row, const QStringList& cells) {
    for (int col = 0; col < colCount_; ++col)
        setCell(col, row, col < cells.size() ? cells[col] : QString());
}

void DataGridModel::setOptions(TGridOptions options) {
    beginResetModel();
    options_ = options;
    endResetModel();
}

void DataGridModel::setRowCountMin(int count) {
    rowCountMin_ = qMax(0, count);
    if (rowCountMin_ > 0 && rowCount_ < rowCountMin_)
        setGridRowCount(rowCountMin_);
    Q_EMIT rowCountMinChanged();
}

void DataGridModel::setDefaultFont(const QFont& font) {
    defaultFont_ = font;
    if (rowCount_ > headerRows())
        Q_EMIT dataChanged(index(0, 0), index(rowCount_ - headerRows() - 1, colCount_ - 1));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, colCount_ - 1);
}

void DataGridModel::setDefaultColor(const QColor& color) {
    defaultColor_ = color;
    if (rowCount_ > headerRows())
        Q_EMIT dataChanged(index(0, 0), index(rowCount_ - headerRows() - 1, colCount_ - 1));
}

void DataGridModel::setFixedColor(const QColor& color) {
    fixedColor_ = color;
    if (rowCount_ > headerRows())
        Q_EMIT dataChanged(index(0, 0), index(rowCount_ - headerRows() - 1, colCount_ - 1));
}

QModelIndex DataGridModel::indexOf(int col, int row) const {
    if (row < headerRows() || row >= rowCount_ || col < 0 || col >= colCount_)
        return {};
    return index(row - headerRows(), col);
}

void DataGridModel::appendGridRow() {
    setGridRowCount(rowCount_ + 1);
}

void DataGridModel::insertGridRow(int row) {
    if (row < fixedRows_ || row > rowCount_)
        return;
    setGridRowCount(rowCount_ + 1);
    for (int r = rowCount_ - 1; r > row; --r)
        cells_[static_cast<size_t>(r)] = cells_[static_cast<size_t>(r - 1)];
    cells_[static_cast<size_t>(row)] = QStringList(colCount_);
    Q_EMIT dataChanged(indexOf(0, row), indexOf(colCount_ - 1, rowCount_ - 1));
}

void DataGridModel::deleteGridRow(int row) {
    if (row < fixedRows_ || row >= rowCount_)
        return;
    if (fixedRows_ + 1 >= rowCount_ || (rowCountMin_ > 0 && rowCount_ <= rowCountMin_)) {
        for (int col = fixedCols_; col < colCount_; ++col)
            setCell(col, row, QString());
        return;
    }
    for (int r = row; r < rowCount_ - 1; ++r)
        cells_[static_cast<size_t>(r)] = cells_[static_cast<size_t>(r + 1)];
    cells_[static_cast<size_t>(rowCount_ - 1)] = QStringList(colCount_);
    if (row < rowCount_ - 1)
        Q_EMIT dataChanged(indexOf(0, row), indexOf(colCount_ - 1, rowCount_ - 2));
    setGridRowCount(rowCount_ - 1);
}

void DataGridModel::columnChanged(const TColumn* column) {
    for (int col = 0; col < columns_.count(); ++col) {
        if (columns_.items(col) != column)
            continue;
        if (rowCount_ > headerRows())
            Q_EMIT dataChanged(index(0, col), index(rowCount_ - headerRows() - 1, col));
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
}

QString DataGridModel::shownText(int col, int row) const {
    const QString text = cell(col, row);
    const TColumn* c = column(col);
    if (!c)
        return text;
    if (row < fixedRows_) {
        const QString caption = c->title().caption();
        return caption.isEmpty() ? text : caption;
    }
    return ApplyDisplayMask(c->format(), c->displayMask(), text);
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_ - headerRows();
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount_;
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = gridRowOf(index);
    const TColumn* c = column(col);
    const bool fixedRow = row < fixedRows_;
    switch (role) {
        case Qt::DisplayRole:
            return shownText(col, row);
        case Qt::EditRole:
            return cell(col, row);
        case Qt::TextAlignmentRole:
            if (!c)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
            return QVariant::fromValue((fixedRow ? c->title().alignment() : c->alignment()) | Qt::AlignTop);
        case Qt::FontRole:
            if (!c)
                return defaultFont_;
            return fixedRow ? c->title().font() : c->font();
        case Qt::BackgroundRole:
            if (isFixedCell(col, row))
                return fixedColor_;
            return c ? c->color() : defaultColor_;
        default:
            return {};
    }
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCell(index.column(), gridRowOf(index), value.toString());
    return true;
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || fixedRows_ == 0)
        return QAbstractTableModel::headerData(section, orientation, role);
    const TColumn* c = column(section);
    switch (role) {
        case Qt::DisplayRole:
            return shownText(section, 0);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue((c ? c->title().alignment() : Qt::AlignLeft) | Qt::AlignVCenter);
        case Qt::FontRole:
            return c ? c->title().font() : defaultFont_;
        default:
            return {};
    }
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isFixedCell(index.column(), gridRowOf(index)))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if ((options_ & goEditing) && !(options_ & goRowSelect))
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace karmo
