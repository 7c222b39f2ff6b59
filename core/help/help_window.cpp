#include "core/help/help_window.h"

#include <QApplication>
#include <QEvent>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QTextBrowser>

#include "core/help/help_topics.h"

namespace karmo {

// Reads the pages and their pictures out of the compiled help.
class HelpBrowser : public QTextBrowser {
  public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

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
    setAttribute(Qt::WA_DeleteOnClose);
    // The collection belongs to the program's files: the help only reads it.
    engine_->setReadOnly(true);
    ready_ = engine_->setupData();

    QHelpContentWidget* contents = engine_->contentWidget();
    contents->setObjectName(QStringLiteral("ContentsTree"));
    browser_ = new HelpBrowser(*engine_, this);
    browser_->setObjectName(QStringLiteral("Browser"));
    ui.Splitter->addWidget(contents);
    ui.Splitter->addWidget(browser_);
    ui.Splitter->setStretchFactor(1, 3);
    // The contents are read in the background; they open expanded, as the help is short.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents, &QTreeView::expandAll);
    connect(contents, &QHelpContentWidget::linkActivated, browser_,
            [this](const QUrl& url) { browser_->setSource(url); });
    ui.NoticeLabel->hide();
}

HelpWindow* HelpWindow::find() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<HelpWindow*>(widget))
            return window;
    return nullptr;
}

QString HelpWindow::error() const {
    return engine_->error();
}

void HelpWindow::showTopic(int context) {
    const HelpTarget target = HelpTargetOf(context);
    context_ = context;
    ownPage_ = target.ownPage;
    browser_->setSource(target.url);
    showNotice();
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

void HelpWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        showNotice();
    }
    QWidget::changeEvent(event);
}

}  // namespace karmo
