#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "core/db/firebird_values.h"
#include "core/grid/list_size_guard.h"

int main(int argc, char** argv) {
    karmo::ReadLocalTimeZoneOnce();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Tests run in Czech, like the program.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    ::testing::InitGoogleTest(&argc, argv);
    // A list read whole past its limit fails the test that opened it.
    karmo::SetWholeListHandler([](const QString& list, qsizetype rows) {
        ADD_FAILURE() << "The list " << qPrintable(list) << " read " << rows
                      << " rows whole; a list this large must page by a key.";
    });
    return RUN_ALL_TESTS();
}
