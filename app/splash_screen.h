#pragma once

#include <QWidget>

namespace karmo {

// The borderless window shown while the program starts.
class TfSplashScreen : public QWidget {
    Q_OBJECT

  public:
    explicit TfSplashScreen(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace karmo
