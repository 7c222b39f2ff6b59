#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <array>

#include "core/routines/routines.h"
#include "sales/tests/sales_test_support.h"
#include "testing/test_files.h"

namespace karmo::estimatetest {

// A packed id: six digits with leading zeros.
inline QString PackedId(int id) {
    return QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
}
// A packed number: "%8.2f" with the workstation's decimal separator.
inline QString PackedNumber(double x) {
    return FormatTwoDecimals(x);
}

// A package as the package list hands it back.
struct PackageListText {
    std::array<int, 3> services{};
    std::array<int, 6> drugs{};
    std::array<double, 6> drugQuantities{};
    std::array<int, 2> materials{};
    std::array<double, 2> materialQuantities{};
    double serviceCount = 1;
    double drugMultiplier = 1;
    double materialMultiplier = 1;
    QString name = QStringLiteral("Kastrace");

    QString text() const {
        QString t;
        for (int id : services)
            t += PackedId(id);
        for (int id : drugs)
            t += PackedId(id);
        for (double q : drugQuantities)
            t += PackedNumber(q);
        for (int id : materials)
            t += PackedId(id);
        for (double q : materialQuantities)
            t += PackedNumber(q);
        return t + PackedNumber(serviceCount) + PackedNumber(drugMultiplier) +
               PackedNumber(materialMultiplier) + name;
    }
};

// A vaccination or deworming package as its form hands it back.
struct VaccinationText {
    std::array<int, 6> drugs{};
    std::array<int, 3> services{};
    double vaccinations = 1;
    double materialPrice = 0;
    std::array<double, 6> drugQuantities{};
    QString name = QStringLiteral("Vakcinace psa");

    QString text() const {
        QString t;
        for (int id : drugs)
            t += PackedId(id);
        for (int id : services)
            t += PackedId(id);
        t += PackedNumber(vaccinations) + PackedNumber(materialPrice);
        for (double q : drugQuantities)
            t += PackedNumber(q);
        return t + name;
    }
};

// The sales practice with the rates of services (21 %) and materials (10 %) and a selected
// client whose identity document and birth date the card index shows.
class EstimateTest : public salestest::SalesTest {
  protected:
    EstimateTest() {
        s.Settings.VatRateServices = 21;
        s.Settings.VatRateMaterials = 10;
        run(Sql("UPDATE majitel SET cdokladu = '204123456', narozen = '3.4.1970' WHERE id = :id")
                .bind("id", owner));
        selectPatient(patient);
        s.CurrentOwner.Phones = QStringLiteral("602111222");
        s.CurrentPatient.Sex = QStringLiteral("fena");
        s.CurrentPatient.BirthDate = QStringLiteral("12.05.2020");
    }

    void run(const Sql& sql) { ASSERT_TRUE(db().execute(sql)); }

    // A file of the home folder's Sablony/, its folder made.
    void writeTemplate(const QString& name, const QByteArray& bytes) {
        const QString path = s.paths.templatesFolder() + name;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(testing::WriteAll(path, bytes));
    }
    void writeIni(const QByteArray& bytes) { ASSERT_TRUE(testing::WriteAll(s.paths.iniFile(), bytes)); }
    QByteArray tempFile(const QString& name) { return testing::ReadAll(s.paths.tempFolder() + name); }
};

}  // namespace karmo::estimatetest
