#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <utility>

class QHelpEngineCore;

namespace karmo {

// Where the help of a window is. Every window that has a help button asks for its topic by a
// context number (50 the owner card, 52 the patient card, 0 the contents); a table here gives the
// number its page in the compiled help (help/karmo.qhp). A window without a page of its own gets the
// contents, and the help window says so.

// The help's namespace and virtual folder, as karmo.qhp and en/karmo_en.qhp declare them.
inline constexpr const char* kHelpNamespace = "cz.karmo.help";
inline constexpr const char* kHelpVirtualFolder = "doc";

// Every topic that has a page, with the page's path inside the help ("pages/owner_card.html").
const QList<std::pair<int, QString>>& HelpTopicPages();

// The page of a topic inside the help; empty when the topic has none (0 is the contents).
QString HelpPageOf(int context);

// The address of a page inside the help (qthelp://cz.karmo.help/doc/<page>).
QUrl HelpPageUrl(const QString& page);
QUrl HelpContentsUrl();

struct HelpTarget {
    QUrl url;
    // False when the topic was asked for but has no page, so the contents stand in for it.
    bool ownPage = true;
};
// What the help window shows for a topic: its page, or the contents (topic 0 asks for them).
HelpTarget HelpTargetOf(int context);

// The compiled help is found beside the program's executable: the build writes each language's help
// STEM.qch and its collection STEM.qhc there, next to karmo and the test programs, and an installation
// ships them with the executable (the home folder holds the practice's data, not the program's files).
// Both languages' helps have the same namespace and pages, so a topic leads to the same address in each.
//
// The stem of the help in the language the program speaks: "karmo" (Czech), "karmo_en" (English).
// The English translation of the program names it, so the help follows the language switch.
QString HelpFileStem();
QString HelpFolder();
QString HelpDocumentationPath(const QString& folder);
QString HelpCollectionPath(const QString& folder);

// The compiled help read without a window, through its collection (karmo.qhc), which it does not
// write to.
class HelpReader {
  public:
    explicit HelpReader(const QString& collectionFile);
    ~HelpReader();

    // False when the collection could not be read; error() says why.
    bool isReady() const { return ready_; }
    QString error() const;
    // The namespaces of the help files the collection holds.
    QStringList namespaces() const;
    // A page of the help; empty when the help does not hold it.
    QByteArray fileData(const QUrl& url) const;

  private:
    std::unique_ptr<QHelpEngineCore> engine_;
    bool ready_ = false;
};

}  // namespace karmo
