/*
 * Builds the splash window from its generated form and centres it on the primary screen, if there
 * is one.
 */
#include "app/splash_screen_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/ui_splash_screen_window.h"

namespace karmo {

TfSplashScreen::TfSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TfSplashScreen>()) {
    ui_->setupUi(this);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

// Defined here, where Ui::TfSplashScreen is complete, as unique_ptr needs for the deletion.
TfSplashScreen::~TfSplashScreen() = default;

}  // namespace karmo
