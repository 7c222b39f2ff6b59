#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QBrush>
#include <QDateTime>
#include <QString>
#include <QTableView>

#include "certificates/places.h"
#include "core/db/database.h"
#include "testing/practice_fixture.h"

namespace karmo::certtest {

// A cell of a grid shown through a model (the herd beside the animal list): its text, whether it is
// red, and the row made current as a click on it makes it.
inline QString CellText(const QTableView& grid, int row, int column) {
    return grid.model()->index(row, column).data().toString();
}
inline bool CellIsRed(const QTableView& grid, int row, int column) {
    return grid.model()->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::red);
}
inline int RowCount(const QTableView& grid) {
    return grid.model()->rowCount();
}
inline void SetCurrentCell(QTableView& grid, int row, int column) {
    grid.setCurrentIndex(grid.model()->index(row, column));
}
inline int CurrentRow(const QTableView& grid) {
    return grid.currentIndex().isValid() ? grid.currentIndex().row() : -1;
}

// A stored certificate as the list and the forms find it; only what a test names.
struct StoredCertificate {
    int year = 2026;
    int number = 1;
    QVariant type = 2;  // an invalid variant stores an empty `typ`
    QDateTime issued = QDateTime(QDate(2026, 3, 10), QTime(8, 15));
    QDateTime validUntil = QDateTime(QDate(2026, 3, 13), QTime(8, 15));
    QString keeper = QStringLiteral("Jan Novák");  // P1
    QString farm{};                                // P4
    int purposes = 0;                              // P9
    QString otherPurpose{};                        // P11
    int count = 1;                                 // P12
    QString species = QStringLiteral("skot");      // P13
    int owner = 0;
    int patient = 0;
};

inline int AddCertificate(Database& db, const StoredCertificate& c) {
    const auto id =
        db.insertReturningId(Sql("INSERT INTO osvedceni (rok, cislo, typ, datum, platnost, P1, P4, P9, P11, "
                                 "P12, P13, majitel, pacient)"
                                 " VALUES (:rok, :cislo, :typ, :datum, :platnost, :p1, :p4, :p9, :p11, :p12, "
                                 ":p13, :majitel, :pacient)"
                                 " RETURNING id")
                                 .bind("rok", c.year)
                                 .bind("cislo", c.number)
                                 .bind("typ", c.type.isValid() ? c.type : QVariant(QMetaType(QMetaType::Int)))
                                 .bind("datum", c.issued)
                                 .bind("platnost", c.validUntil)
                                 .bind("p1", c.keeper)
                                 .bind("p4", c.farm)
                                 .bind("p9", c.purposes)
                                 .bind("p11", c.otherPurpose)
                                 .bind("p12", c.count)
                                 .bind("p13", c.species)
                                 .bind("majitel", c.owner)
                                 .bind("pacient", c.patient));
    EXPECT_TRUE(id) << "The certificate could not be written.";
    return id ? static_cast<int>(*id) : 0;
}

inline void AddCertificateAnimal(Database& db, int certificate, const QString& id, const QString& sex = {}) {
    EXPECT_TRUE(
        db.execute(Sql("INSERT INTO osvzvirata (OSV, A, B, C, D, E) VALUES (:osv, :a, :b, '', '', '')")
                       .bind("osv", certificate)
                       .bind("a", id)
                       .bind("b", sex)));
}

inline int CertificateAnimalCount(Database& db, int certificate) {
    const auto row =
        db.selectFirst(Sql("SELECT COUNT(*) FROM osvzvirata WHERE OSV = :osv").bind("osv", certificate));
    return row && *row ? (**row).value(0).toInt() : -1;
}

// A place stored as the address dialog stores it.
inline int AddPlace(Session& session, Place place) {
    EXPECT_EQ(SavePlace(session, place), PlaceSaved::Saved);
    return place.id;
}

}  // namespace karmo::certtest
