#pragma once

#include <QWidget>
#include <memory>

namespace karmo {

namespace Ui {
class TfSplashScreen;
}

// The borderless window shown while the program starts.
class TfSplashScreen : public QWidget {
    Q_OBJECT

  public:
    explicit TfSplashScreen(QWidget* parent = nullptr);
    ~TfSplashScreen() override;

  private:
    std::unique_ptr<Ui::TfSplashScreen> ui_;
};

}  // namespace karmo
