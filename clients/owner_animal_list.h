#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/dialogs/list_window.h"
#include "core/mail/mail_addressee.h"
#include "core/plugin/commands.h"
#include "core/report/report_model.h"

class QAction;
class QCheckBox;
class QPushButton;

namespace karmo {

class CardIndex;
class MainWindowServices;
class RfidButton;
struct CommandContext;
struct RfidButtonPort;
class Session;

// What the lists of animals with their owners share: the row look, the chip locate, the birth date
// as the exports write it, the text export's frame, the spreadsheet and the printed list's frame.

// A dead animal's row is grey, a sold one's struck through; otherwise white when highlighted,
// black elsewhere.
void OwnerAnimalRowLook(const QSqlRecord& row, bool highlighted, ListRowLook& look);

// The forms a typed text or a chip number may be stored in: as typed, upper-cased, lower-cased and
// with a capital first letter (each once).
QStringList OwnerAnimalCaseForms(const QString& text);

// The row typed letters lead to in a list of animals with their owners: the first whose first
// column begins with them (ignoring case), found among the rows read or, beyond them, by the
// database, the list then opening there; -1 when no row begins so (the list stays).
int OwnerAnimalPrefixRow(ListWindow& list, const QString& text);

// The animal's birth date "dd.mm.yyyy"; an unknown date reads as the zero date "30.12.1899".
QString AnimalListBirthDate(const QSqlRecord& row);

// The text export of the rows `query` reads: the title, `header` and `separator`, then the lines
// `rowLines` gives for each row. nullopt when the statement failed (reported).
std::optional<QStringList> AnimalListTextLines(Session& session, const Sql& query, const QString& header,
                                               const QString& separator,
                                               const std::function<QStringList(const QSqlRecord&)>& rowLines);
// The lines in temp/sestava.txt (Windows-1250), announced and opened.
bool WriteAnimalListTextFile(Session& session, const QStringList& lines);

// One column of a list's spreadsheet.
struct AnimalSheetColumn {
    QString title;
    int width;
    std::function<QString(const QSqlRecord&)> value;
    bool centred = false;
};
// The column whose value is the row's field as text.
std::function<QString(const QSqlRecord&)> AnimalSheetField(const char* field);
// The rows `query` reads in these columns under `title` and the column titles (bordered), every
// value as text, on landscape pages, saved as temp/sestava.xlsx, announced and opened; false when
// nothing was saved.
bool WriteAnimalListSpreadsheet(Session& session, const Sql& query, const QString& title,
                                const QList<AnimalSheetColumn>& columns);

// One column of a printed list: its heading (none: no heading) and its value per row.
struct AnimalReportColumn {
    double left, width;  // millimetres from the left margin
    QString heading;
    std::function<QString(const QSqlRecord&)> value;
};
// The printed list of the rows on A4 portrait: the title, the column headings, per row its running
// number and the columns, below them `lineLabel` and the line `line` gives (named `lineName`), page
// footers with the time of printing, the practice's imprint and the page number, and the number of
// rows at the end.
ReportDocument AnimalListReport(Session& session, const QList<QSqlRecord>& rows, double fontSize,
                                const QList<AnimalReportColumn>& columns, const QString& lineLabel,
                                const QString& lineName,
                                const std::function<QString(const QSqlRecord&)>& line);

// The owner-and-animal list's condition: every animal with its owner (an owner without animals
// has no row), with `aliveOnly` only the animals not marked dead.
QString OwnerAnimalCondition(bool aliveOnly);

// The paging of a list of owners with their animals: a window reads owners by their key, then
// their animals, so an owner's animals always stand together. `columns` are those the list reads.
ListPaging OwnerAnimalPaging(const QString& columns);

// The owner-and-animal list: one row per animal with its owner's name, address and contacts,
// ordered by the owner's surname, first name and street; the owner's and the animal's names are
// the result fields JMENO and JMENO_1. Filter conditions compare the table columns behind the
// shown fields (JMENO the owner's name, JMENO_1 the animal's, PBARVA the animal's colour).
ListDefinition OwnerAnimalListDefinition();

// The e-mail to the owner of a row: his address, name, address and telephones, and the animal's
// name, species, breed, colour, sex and birth date. An empty addressee without a row.
MailAddressee OwnerAnimalMailAddressee(const std::optional<QSqlRecord>& row);

// The printed owner-and-animal list: per animal its owner's name, address and telephone with a
// line describing the animal.
ReportDocument OwnerAnimalListReport(Session& session, const QList<QSqlRecord>& rows);
// The line describing an animal in the printed list: species, breed, colour, sex and name, then
// the birth date.
QString OwnerAnimalReportLine(const QSqlRecord& row);

// The text export of the owner-and-animal list: three lines per animal: species, breed, name,
// sex, birth date and colour in fixed widths; its owner with address and the contacts he has; a
// line of one blank. nullopt when the statement failed (reported).
std::optional<QStringList> OwnerAnimalTextLines(Session& session, const Sql& query);
bool WriteOwnerAnimalTextExport(Session& session, const Sql& query);
// The owner-and-animal list in sixteen columns, the flags centred.
bool WriteOwnerAnimalSpreadsheet(Session& session, const Sql& query);

// A list of animals with their owners: sorted by a click on a column title (the column moves to
// the front), searched by typing in the first column, filtered through the filter builder,
// narrowed to living animals, located by a chip read from the reader, printed and exported.
class AnimalListWindow : public ListWindow {
    Q_OBJECT

  public:
    AnimalListWindow(Session& session, ListDeclaration declare, int helpTopic, QWidget* parent = nullptr);

    // The reader the chip button works with; without one the button does nothing.
    void setRfidPort(const RfidButtonPort& port);
    // The main window's card index, which the locate commands move; none: they are disabled.
    void setCardIndex(CardIndex* index);
    CardIndex* cardIndex() const { return cardIndex_; }
    // The context of the command that opened the list, through which it opens the windows of
    // other parts of the program; none: those commands are disabled.
    void setContext(const CommandContext& context);
    CommandContext* context() { return context_ ? &*context_ : nullptr; }
    // The context, with the card index and its chip reader, of the command that opens the list.
    void attach(CommandContext& context);

    void FormShow();
    void FiltrBtnClick();
    void NulBtnClick();
    void AlivedClick();
    void PrintBtnClick();
    void ExportBtnClick();
    void XLSExportBtnClick();
    void HelpBtnClick();
    // The list on the first animal in its order whose chip begins with `chip`, ignoring case, read
    // from the database (nothing moves without one).
    void locateChip(const QString& chip);

    QCheckBox* alivedBox() const { return alived_; }

  protected:
    void firstShow() override;
    // The list's condition, with `aliveOnly` only living animals.
    virtual QString condition(bool aliveOnly) const = 0;
    virtual ReportDocument report(const QList<QSqlRecord>& rows) = 0;
    virtual void writeText() = 0;
    virtual void writeSpreadsheet() = 0;
    // Where a list adds buttons of its own (before the help button).
    int ownButtonsAt() const;
    // The card index or the main window changed: commands needing them follow.
    virtual void commandsChanged() {}

  private:
    CardIndex* cardIndex_ = nullptr;
    std::optional<CommandContext> context_;
    QCheckBox* alived_;
    RfidButton* rfid_;
    QPushButton* help_;
    int helpTopic_;
    bool shown_ = false;
};

// The window "fSeznam": the owner-and-animal list with the owner's business card, an e-mail to
// him and his card in the card index.
class TfSeznam : public AnimalListWindow {
    Q_OBJECT

  public:
    explicit TfSeznam(Session& session, QWidget* parent = nullptr);

    void VizitkaBtnClick();
    void miNajitmajiteleClick();

  protected:
    QString condition(bool aliveOnly) const override { return OwnerAnimalCondition(aliveOnly); }
    ReportDocument report(const QList<QSqlRecord>& rows) override;
    void writeText() override;
    void writeSpreadsheet() override;
    void commandsChanged() override;

  private:
    QAction* findOwner_;
};

}  // namespace karmo
