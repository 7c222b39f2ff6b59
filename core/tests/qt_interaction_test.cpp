/*
 * Checks that the answer given to ask as preselected is the one Enter gives. The box is modal and
 * holds up the test, so a zero-delay timer set beforehand fires in the box's own event loop,
 * presses the key and leaves the button's text for the failure message.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "core/base/qt_interaction.h"

namespace karmo {
namespace {

// The question's box, once it is open: what Enter presses there, then Enter is pressed.
QString pressEnterInTheOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return QStringLiteral("no box");
    QPushButton* preselected = box->defaultButton();
    const QString name = preselected ? preselected->text() : QStringLiteral("none");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // A real key press reaches the widget with the focus; the box itself takes it when none has.
    QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &enter);
    return name;
}

TEST(QtInteraction, AQuestionPreselectsItsDefaultAnswerForEnter) {
    struct Case {
        Answer preselected;
        Answer enterGives;
    };
    // Both answers are tried, so a box that favours one button whatever it is told fails one case.
    const QList<Case> cases = {{Answer::No, Answer::No}, {Answer::Yes, Answer::Yes}};
    for (const Case& k : cases) {
        QtInteraction ui;
        QString pressed;
        QTimer::singleShot(0, [&] { pressed = pressEnterInTheOpenBox(); });
        const Answer answer = ui.ask(QStringLiteral("Opravdu?"), {Answer::Yes, Answer::No}, Severity::Warning,
                                     QStringLiteral("Upozornění"), k.preselected);
        EXPECT_NE(pressed, "no box");
        EXPECT_EQ(answer, k.enterGives) << pressed.toStdString();
    }
}

}  // namespace
}  // namespace karmo
