#pragma once

#include <QUrl>
#include <QWidget>

#include "ui_help_window.h"

class QHelpEngine;

namespace karmo {

class HelpBrowser;

// The program's help window: the contents of the help on the left, the page of the asked topic on
// the right, and above them a notice when the topic has no page of its own. One window serves the
// whole program; ShowHelp finds it open and turns it to the next topic.
class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    // Opens the help collection `collectionFile` (karmo.qhc) without writing to it.
    explicit HelpWindow(const QString& collectionFile, QWidget* parent = nullptr);

    // The help window that is open, if any.
    static HelpWindow* find();

    // False when the collection could not be read; error() says why.
    bool isReady() const { return ready_; }
    QString error() const;

    // Shows the page of the topic, or the contents with a notice when it has none.
    void showTopic(int context);

    QUrl currentPage() const;
    // The text of the shown page, as plain text.
    QString pageText() const;
    // The notice above the page; empty when the page is the topic's own.
    QString notice() const;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void showNotice();

    Ui::HelpWindow ui;
    QHelpEngine* engine_;
    HelpBrowser* browser_;
    bool ready_ = false;
    int context_ = 0;
    bool ownPage_ = true;
};

}  // namespace karmo
