// Builds the full-text index of a help collection beside it, as the help window's search reads it,
// so that the installed help can be searched at once and the program never writes next to itself.
//
//   karmo_help_index COLLECTION.qhc
#include <QApplication>
#include <QHelpEngineCore>
#include <QHelpSearchEngine>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: karmo_help_index COLLECTION.qhc\n");
        return 2;
    }
    QHelpEngineCore engine(QString::fromLocal8Bit(argv[1]));
    if (!engine.setupData()) {
        std::fprintf(stderr, "karmo_help_index: %s\n", qPrintable(engine.error()));
        return 1;
    }
    QHelpSearchEngine search(&engine);
    QObject::connect(&search, &QHelpSearchEngine::indexingFinished, &app, &QCoreApplication::quit);
    QTimer::singleShot(0, &search, &QHelpSearchEngine::reindexDocumentation);
    // A help of a few hundred pages is indexed in seconds; a stuck indexer must not hang the build.
    QTimer::singleShot(120000, &app, [] { QCoreApplication::exit(1); });
    return app.exec();
}
