// One workstation writing a free-text request in the request dialog, as a process of its own:
//
//   text_request_worker DATA_FOLDER CLIENT_IP CASE VISIT
//
// It connects, opens the dialog on a new request of the case's visit (which proposes the next number
// of the series), fills it in and prints "ready"; when a line arrives on its standard input it presses
// "Uložit" and prints
//
//   document ok NUMBER MILLISECONDS | document failed MILLISECONDS MESSAGE
//
// followed by "dialog closed" or "dialog open" (the form a refused save keeps open).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include "core/base/session.h"
#include "lab/text_record_dialog.h"
#include "testing/server_database.h"

namespace karmo {
namespace {

using testing::TestServer;
using testing::Workstation;

void printRequestLine(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int run(const QStringList& args) {
    if (args.size() < 4)
        throw std::runtime_error("usage: text_request_worker DATA_FOLDER CLIENT_IP CASE VISIT");
    Workstation w(args[0], TestServer::get().login, args[1]);
    w.session().CurrentCase.Id = args[2].toInt();
    w.session().CurrentVisitId = args[3].toInt();

    TfTextZpravy form(w.session());
    form.TextKind = lab::TextKind::Request;
    if (!form.FormShow())
        throw std::runtime_error("the dialog could not be prepared");
    const QString number = form.findChild<QLineEdit*>(QStringLiteral("cislo"))->text();
    form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("moč ze stanice ") + args[1]);
    form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))
        ->setPlainText(QStringLiteral("Prosím o vyšetření."));
    bool closed = false;
    QObject::connect(&form, &QDialog::finished, [&closed] { closed = true; });

    printRequestLine(QStringLiteral("ready"));
    std::string go;
    std::getline(std::cin, go);

    QElapsedTimer timer;
    timer.start();
    form.UlozitBtnClick();
    const QString ms = QString::number(timer.nsecsElapsed() / 1e6, 'f', 3);
    if (form.SavedId) {
        printRequestLine(QStringLiteral("document ok %1 %2").arg(number, ms));
    } else {
        QString text = w.ui().messageTexts().join(QLatin1String(" | "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        printRequestLine(QStringLiteral("document failed %1 %2")
                             .arg(ms, text.isEmpty() ? QStringLiteral("(no message)") : text));
    }
    printRequestLine(closed ? QStringLiteral("dialog closed") : QStringLiteral("dialog open"));
    return 0;
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    // A workstation without a screen: its dialog is never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        return karmo::run(app.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "text_request_worker: %s\n", e.what());
        return 2;
    }
}
