#include "core/base/help.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/help/help_topics.h"
#include "core/help/help_window.h"

namespace karmo {

void ShowHelp(Session& session, int context) {
    ShowHelpFrom(session, context, HelpFolder());
}

void ShowHelpFrom(Session& session, int context, const QString& folder) {
    for (const QString& file : {HelpDocumentationPath(folder), HelpCollectionPath(folder)}) {
        if (!QFile::exists(file)) {
            session.ui.message(
                Severity::Information,
                QCoreApplication::translate("Help", "Nápovědu nelze otevřít: chybí soubor %1.").arg(file));
            return;
        }
    }
    HelpWindow* window = HelpWindow::find();
    // A help opened before the language was switched reads the other language's collection.
    if (window && QFileInfo(window->collectionFile()) != QFileInfo(HelpCollectionPath(folder))) {
        delete window;
        window = nullptr;
    }
    if (!window) {
        window = new HelpWindow(HelpCollectionPath(folder));
        if (!window->isReady()) {
            session.ui.message(Severity::Information,
                               QCoreApplication::translate("Help", "Nápovědu nelze otevřít ze souboru %1: %2")
                                   .arg(HelpCollectionPath(folder), window->error()));
            delete window;
            return;
        }
    }
    // A modal form blocks every window that is not its own: the help opened from one belongs to
    // it for that time, and becomes a window of its own again when asked from elsewhere.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == window)
        modal = nullptr;
    if (window->parentWidget() != modal)
        window->setParent(modal, Qt::Window);
    window->showTopic(context);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace karmo
