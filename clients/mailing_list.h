#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QAction;
class QLabel;
class QSplitter;
class QStandardItemModel;
class QTableView;

namespace karmo {

class Paths;
class Session;
class TfMajitele;

// One address of the mailing list: six lines (the first is the name line) and the e-mail address.
struct MailingAddress {
    QStringList lines;  // always six
    QString email;
};

// The address of an owner (a row of majitel): his postal address split at "|" into at most six
// lines when he has one, else title, first name and surname; street and house number; postcode
// and town.
MailingAddress MailingAddressOf(const QSqlRecord& owner);
// The first line, then ", " and each further line that is not empty.
QString MailingNameText(const MailingAddress& address);

struct MailingEntry {
    qint64 id = 0;
    MailingAddress address;
};

// The mailing list of this workstation: the table Adresy of the local SQLite file, reached through
// a connection of its own. The list is scratch data that outlasts the program run.
class MailingList {
  public:
    explicit MailingList(Session& session);
    ~MailingList();
    MailingList(const MailingList&) = delete;
    MailingList& operator=(const MailingList&) = delete;

    // Opens the local file on first use; false when it cannot be opened.
    bool ensureOpen();
    // Removes every entry.
    bool clear();
    // Adds the address; its id, none when the insert failed (reported with the statement).
    std::optional<qint64> add(const MailingAddress& address);
    // Removes the entry with this id.
    bool remove(qint64 id);
    // The entries in the table's order; none when the table cannot be read.
    std::optional<QList<MailingEntry>> entries();

  private:
    Session& session_;
    QString connection_;
    bool tried_ = false;
    bool open_ = false;
};

// The text export: the title, an empty line and one line per entry (MailingNameText).
QStringList MailingListTextLines(const QList<MailingEntry>& entries);
// The lines in temp/sestava.txt, announced and opened.
bool WriteMailingListText(Session& session, const QList<MailingEntry>& entries);
// Labels of six lines on the workstation's label template, from the label number the user gives;
// a missing template is reported before the question.
bool PrintMailingLabels(Session& session, const QList<MailingEntry>& entries);
// One e-mail window per entry with an address, in the table's order; the counter is the entry's
// number among all entries, those without an address included. The number of windows opened.
int SendMailingListMail(Session& session, const QList<MailingEntry>& entries, QWidget* parent);

// The mailing list beside the owner list: its entries with the count, "e-mail", "Export" and
// "Štítky", and the owner list's commands that fill it.
class MailingListPanel : public QWidget {
    Q_OBJECT

  public:
    MailingListPanel(Session& session, TfMajitele& owners);
    ~MailingListPanel() override;

    MailingList& list() { return list_; }
    const QList<MailingEntry>& entries() const { return entries_; }
    int currentEntry() const;
    void setCurrentEntry(int row);
    QTableView* grid();

    // "Seznam" and "Zavřít": shows the panel emptied, or hides it.
    void miSeznamClick();
    // "Do seznamu": adds the owner list's current owner; from the menu the owner list then moves
    // to its next owner.
    void miDoSeznamuClick(bool fromMenu = true);
    // "Vše do seznamu": adds every owner of the owner list as it is filtered and sorted.
    void miVseDoSeznamuClick();
    // "Smazat": removes the current entry.
    void miSmazatClick();
    void EmailBtnClick();
    void ExpBtnClick();
    void StitkyBtn1Click();

  protected:
    // While the panel is shown, a double click or Enter in the owner grid adds the owner.
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    // The panel's own widgets, made when it is first needed: most openings of the owner list
    // never show it.
    void build();
    void reread(std::optional<qint64> locate = std::nullopt);

    Session& session_;
    TfMajitele& owners_;
    // The owner grid and its viewport as the filter is given them: only compared, so that telling
    // what an event is needs nothing of the register.
    const QObject* ownerGrid_;
    const QObject* ownerView_;
    MailingList list_;
    QList<MailingEntry> entries_;
    QTableView* grid_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QLabel* count_ = nullptr;
    QAction* addOne_;
};

// Puts the mailing list, hidden, beside the owner list's grid.
MailingListPanel* AttachMailingList(Session& session, TfMajitele& owners);

}  // namespace karmo
