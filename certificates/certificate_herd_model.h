#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>

#include "certificates/certificate_animals.h"

namespace karmo {

// The herd beside a certificate's animal list as a table model: a herd has thousands of animals, so
// the grid asks for the texts of the cells it shows instead of being given a cell object for each
// of them. Every certificate type but the oldest shows the present animals with the ends of their
// running withdrawals (meat, milk, drug); the oldest shows its herd description with the end it
// keeps itself. An animal in a withdrawal period on the day the herd was read is red.
class CertificateHerdModel : public QAbstractTableModel {
  public:
    // `description`: the oldest type's columns.
    explicit CertificateHerdModel(bool description, QObject* parent = nullptr);

    // Shows these animals, judged on `today` (the model is reset).
    void setAnimals(const QList<CertifiableAnimal>& animals, const QDate& today);
    // The column titles in the current language again.
    void retranslate();

    // The text a cell shows.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    bool description_;
    QList<CertifiableAnimal> animals_;
    QDate today_;
};

}  // namespace karmo
