/*
 * Feeds a table view with one row per animal, producing each cell's text, colour and title only
 * when the view asks. A flag fixed at construction picks one of two column sets, and the title
 * arrays, cellText and headerData all branch on it, so the three must agree on what each column
 * number means. setAnimals replaces the rows together with the day they are judged on. data then
 * takes its texts from cellText and its red colour from that stored day.
 */
#include "certificates/certificate_herd_model.h"

#include <QBrush>
#include <QCoreApplication>

namespace karmo {

namespace {

// The titles belong to the animal panel that shows them, as its other texts do.
const char* const kHerdModelContext = "karmo::CertificateAnimalsPanel";

// A title's position is its column number in cellText, and the array's length is the column count.
// Adding or moving a title therefore needs the matching case there.
const char* const kHerdModelTitles[] = {
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "zvíře"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "identifikace zvířete"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "stáří"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "pohlaví"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "březost"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "maso do"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "mléko do"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "preparát"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "poznámka"),
};
// Columns 0 to 4 are the same as in the other set. After them the note moves up from 8 to 5, and a
// single expiry at 6 stands in place of the separate meat and milk dates.
const char* const kHerdModelDescriptionTitles[] = {
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "zvíře"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "identifikace zvířete"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "stáří"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "pohlaví"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "březost"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "poznámka"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "ochrana do"),
    QT_TRANSLATE_NOOP("karmo::CertificateAnimalsPanel", "přípravek"),
};

QString herdModelDateText(const QDate& day) {
    return day.isValid() ? day.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString herdModelExpiryText(const QDateTime& at) {
    if (!at.isValid())
        return {};
    // Midnight counts as a plain day, so an end at 00:00 shows the date alone, while one at 14:30
    // shows the date followed by "14:30".
    return at.time() == QTime(0, 0) ? herdModelDateText(at.date()) : at.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

}  // namespace

CertificateHerdModel::CertificateHerdModel(bool description, QObject* parent)
    : QAbstractTableModel(parent), description_(description) {}

void CertificateHerdModel::setAnimals(const QList<CertifiableAnimal>& animals, const QDate& today) {
    // Rows and day change inside one reset, so a view never combines new animals with the old day.
    // The reset also drops the view's selection and current cell, because old indexes no longer
    // hold.
    beginResetModel();
    animals_ = animals;
    today_ = today;
    endResetModel();
}

void CertificateHerdModel::retranslate() {
    // Titles are translated each time headerData is called, so announcing the change is enough to
    // make views fetch them again. The cells and the selection are left alone.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString CertificateHerdModel::cellText(int row, int column) const {
    // The method is public and can be called without a model index, so it checks the row itself.
    // An unknown column ends in the default case and also gives an empty text.
    if (row < 0 || row >= animals_.size())
        return {};
    const CertifiableAnimal& a = animals_.at(row);
    switch (column) {
        case 0:
            return a.animal;
        case 1:
            return a.ident;
        case 2:
            return a.age;
        case 3:
            return a.sex;
        case 4:
            return a.pregnancy;
        case 5:
            // From here the column sets differ: 5 is the note or the meat date, 6 the expiry or
            // the milk date.
            return description_ ? a.note : herdModelDateText(a.withdrawal.meatUntil);
        case 6:
            return description_ ? herdModelExpiryText(a.expiry) : herdModelDateText(a.withdrawal.milkUntil);
        case 7:
            return a.withdrawal.drug;
        case 8:
            return description_ ? QString() : a.note;
        default:
            return {};
    }
}

int CertificateHerdModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(animals_.size());
}

int CertificateHerdModel::columnCount(const QModelIndex& parent) const {
    // A table has no children, so a valid parent yields zero columns, just as rowCount yields zero
    // rows.
    if (parent.isValid())
        return 0;
    return description_ ? int(std::size(kHerdModelDescriptionTitles)) : int(std::size(kHerdModelTitles));
}

QVariant CertificateHerdModel::data(const QModelIndex& index, int role) const {
    // The row check also protects the colour branch, which reads animals_ directly and not through
    // cellText.
    if (!index.isValid() || index.row() >= animals_.size())
        return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cellText(index.row(), index.column());
        // The test looks at the row only, so all cells of an animal turn red together.
        case Qt::ForegroundRole:
            // An animal in a withdrawal period today is red.
            if (animals_.at(index.row()).withdrawal.covers(today_))
                return QBrush(Qt::red);
            return {};
        default:
            return {};
    }
}

QVariant CertificateHerdModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // columnCount() without a parent gives the length of the array in use, so this range check
    // keeps the indexing below inside either array. Other roles and the vertical header fall back
    // to Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const char* const title = description_ ? kHerdModelDescriptionTitles[section] : kHerdModelTitles[section];
    return QCoreApplication::translate(kHerdModelContext, title);
}

Qt::ItemFlags CertificateHerdModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace karmo
