/*
 * Shows the compiled help through one QHelpEngine, which feeds the contents tree, the index list,
 * the full-text search and the page browser. The constructor wires these parts and only then loads
 * the collection, because the engine reports its progress by signals. Clicks in the tree, the
 * index and the result list end in showPage, as does showTopic, which also records the topic for
 * the notice. Searches are asynchronous: searchClicked starts one and showSearchResults fills the
 * list when the engine signals the end.
 */
#include "core/help/help_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchResult>
#include <QListWidget>
#include <QTextBrowser>

#include "core/help/help_topics.h"

namespace karmo {

// Reads the pages and their pictures out of the compiled help.
class HelpBrowser : public QTextBrowser {
  public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

    // Pages and pictures with a qthelp address exist only inside the collection, so their bytes
    // come from the engine. Other addresses keep the base class's handling.
    QVariant loadResource(int type, const QUrl& name) override {
        if (name.scheme() == QLatin1String("qthelp"))
            return engine_.fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

  private:
    QHelpEngine& engine_;
};

HelpWindow::HelpWindow(const QString& collectionFile, QWidget* parent)
    : QWidget(parent, Qt::Window), engine_(new QHelpEngine(collectionFile, this)) {
    ui.setupUi(this);
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing destroys the window, so it must be created with new, and a pointer kept across a
    // close is no longer valid; find() gives the current one.
    setAttribute(Qt::WA_DeleteOnClose);
    // The collection belongs to the program's files: the help only reads it. Its full-text index
    // is made by the build beside it; the engine only checks that it is current.
    engine_->setReadOnly(true);
    browser_ = new HelpBrowser(*engine_, this);
    browser_->setObjectName(QStringLiteral("Browser"));
    ui.Splitter->addWidget(browser_);
    ui.Splitter->setStretchFactor(1, 3);
    ui.NoticeLabel->hide();

    QHelpContentWidget* contents = engine_->contentWidget();
    contents->setObjectName(QStringLiteral("ContentsTree"));
    ui.ContentsTab->layout()->addWidget(contents);
    // The contents are read in the background; the groups open expanded, as the help is short.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents, &QTreeView::expandAll);
    connect(contents, &QTreeView::clicked, this, &HelpWindow::contentsClicked);
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showPage);

    QHelpIndexWidget* index = engine_->indexWidget();
    index->setObjectName(QStringLiteral("IndexList"));
    ui.IndexTab->layout()->addWidget(index);
    connect(ui.IndexEdit, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    connect(index, &QListView::clicked, this, &HelpWindow::indexClicked);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link, const QString&) { showPage(link.url); });
    // A keyword that leads to several pages opens the first of them, without asking which.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& links, const QString&) {
                if (!links.isEmpty())
                    showPage(links.first().url);
            });

    QHelpSearchEngine* search = engine_->searchEngine();
    connect(search, &QHelpSearchEngine::indexingStarted, this, [this] { indexing_ = true; });
    connect(search, &QHelpSearchEngine::indexingFinished, this, [this] { indexing_ = false; });
    connect(search, &QHelpSearchEngine::searchingFinished, this, &HelpWindow::showSearchResults);
    connect(ui.SearchButton, &QPushButton::clicked, this, &HelpWindow::searchClicked);
    connect(ui.SearchEdit, &QLineEdit::returnPressed, this, &HelpWindow::searchClicked);
    connect(ui.SearchResults, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toUrl()); });
    connect(ui.SearchResults, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toUrl()); });

    // Loading comes last: the contents and indexing signals can follow from it, and a connection
    // made later could miss them.
    ready_ = engine_->setupData();
}

// Walks all widgets of the application, hidden ones included, and returns the first HelpWindow.
HelpWindow* HelpWindow::find() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<HelpWindow*>(widget))
            return window;
    return nullptr;
}

QString HelpWindow::error() const {
    return engine_->error();
}

QString HelpWindow::collectionFile() const {
    return engine_->collectionFile();
}

// The topic and the ownPage_ flag are stored before showNotice, which reads both. They stay stored
// so that a language change can build the notice again.
void HelpWindow::showTopic(int context) {
    const HelpTarget target = HelpTargetOf(context);
    context_ = context;
    ownPage_ = target.ownPage;
    showPage(target.url);
    showNotice();
}

// An invalid address, such as the empty one, leaves the shown page as it is.
void HelpWindow::showPage(const QUrl& url) {
    if (url.isValid())
        browser_->setSource(url);
}

void HelpWindow::contentsClicked(const QModelIndex& index) {
    if (QHelpContentItem* item = engine_->contentModel()->contentItemAt(index))
        showPage(item->url());
}

// Activating the item makes the index widget emit documentActivated or documentsActivated, so a
// single click reaches showPage through the same connections as an activation by the widget
// itself.
void HelpWindow::indexClicked(const QModelIndex& index) {
    engine_->indexWidget()->setCurrentIndex(index);
    engine_->indexWidget()->activateCurrentItem();
}

// Blank input only empties the list and the status. Otherwise the old results go at once and the
// new ones arrive later in showSearchResults.
void HelpWindow::searchClicked() {
    const QString words = ui.SearchEdit->text().trimmed();
    ui.SearchResults->clear();
    if (words.isEmpty()) {
        ui.SearchStatus->clear();
        return;
    }
    ui.SearchStatus->setText(tr("Hledá se…"));
    engine_->searchEngine()->search(words);
}

void HelpWindow::showSearchResults(int count) {
    ui.SearchResults->clear();
    for (const QHelpSearchResult& result : engine_->searchEngine()->searchResults(0, count)) {
        auto* item = new QListWidgetItem(result.title(), ui.SearchResults);
        item->setData(Qt::UserRole, result.url());
        item->setToolTip(result.url().path());
    }
    ui.SearchStatus->setText(count == 0 ? tr("Nic nenalezeno.") : tr("Nalezené stránky: %1").arg(count));
}

// The engine's signals alone change indexing_, so events must be processed while waiting. A round
// handles events for about 50 ms at most, so the wait can overrun the limit a little.
bool HelpWindow::waitForSearchIndex(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (indexing_ && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !indexing_;
}

QUrl HelpWindow::currentPage() const {
    return browser_->source();
}

QString HelpWindow::pageText() const {
    return browser_->toPlainText();
}

QString HelpWindow::notice() const {
    return ownPage_ ? QString() : ui.NoticeLabel->text();
}

void HelpWindow::showNotice() {
    ui.NoticeLabel->setText(ownPage_ ? QString()
                                     : tr("Toto okno zatím nemá v nápovědě vlastní stránku (téma %1). "
                                          "Zobrazuje se obsah nápovědy.")
                                           .arg(context_));
    ui.NoticeLabel->setVisible(!ownPage_);
}

// retranslateUi resets the form's own texts; the notice is composed in code, so it is built again
// after that.
void HelpWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        showNotice();
    }
    QWidget::changeEvent(event);
}

}  // namespace karmo
