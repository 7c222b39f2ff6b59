/*
 * Draws the splash window by hand: the constructor fixes its size and centres it on the primary
 * screen, and paintEvent fills the background and writes two lines of text.
 */
#include "app/splash_screen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace karmo {

TfSplashScreen::TfSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SplashScreen"));
    // Must precede the centring below, which reads the size through rect().
    setFixedSize(278, 216);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfSplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x1f, 0x5f, 0x8b));
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(28);
    title.setBold(true);
    p.setFont(title);
    // Without its bottom 40 pixels the area is 176 high, so the title centres near 88, not 108.
    p.drawText(rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("KARMO"));
    QFont small = font();
    small.setPointSize(9);
    p.setFont(small);
    p.drawText(rect().adjusted(0, 120, 0, 0), Qt::AlignCenter, tr("program pro veterinární ordinaci"));
}

}  // namespace karmo
