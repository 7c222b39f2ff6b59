#pragma once

#include <QUrl>
#include <QWidget>

#include "ui_help_window.h"

class QHelpEngine;
class QModelIndex;

namespace karmo {

class HelpBrowser;

// The program's help window: on the left the contents laid out like the main menu, an index of
// the windows' names and a full-text search; on the right the page of the asked topic, and above
// them a notice when the topic has no page of its own. One window serves the whole program;
// ShowHelp finds it open and turns it to the next topic. A single click on a title opens its page.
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
    // The collection the window reads: the help of one language.
    QString collectionFile() const;

    // Shows the page of the topic, or the contents with a notice when it has none.
    void showTopic(int context);

    QUrl currentPage() const;
    // The text of the shown page, as plain text.
    QString pageText() const;
    // The notice above the page; empty when the page is the topic's own.
    QString notice() const;

    // Waits while the help engine checks or updates its full-text index (at most `milliseconds`);
    // true when the index can be searched.
    bool waitForSearchIndex(int milliseconds);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void showNotice();
    void showPage(const QUrl& url);
    void contentsClicked(const QModelIndex& index);
    void indexClicked(const QModelIndex& index);
    void searchClicked();
    void showSearchResults(int count);

    Ui::HelpWindow ui;
    QHelpEngine* engine_;
    HelpBrowser* browser_;
    bool ready_ = false;
    bool indexing_ = false;
    int context_ = 0;
    bool ownPage_ = true;
};

}  // namespace karmo
