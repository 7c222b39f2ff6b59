#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/dialogs/list_window.h"
#include "core/mail/mail_addressee.h"
#include "core/report/report_model.h"

class QAction;
class QCheckBox;

namespace karmo {

class CardIndex;
class RfidButton;
struct RfidButtonPort;
class Session;

// The condition of the owner-and-animal list: every animal with its owner (an owner without
// animals has no row), with `aliveOnly` only the animals not marked dead.
QString OwnerAnimalCondition(bool aliveOnly);

// The owner-and-animal list: one row per animal with its owner's name, address and contacts,
// ordered by the owner's surname, first name and street; the owner's and the animal's names are
// the result fields JMENO and JMENO_1. Filter conditions compare the table columns behind the
// shown fields (JMENO the owner's name, JMENO_1 the animal's, PBARVA the animal's colour).
ListDefinition OwnerAnimalListDefinition();

// A dead animal's row is grey, a sold one's struck through; otherwise white when highlighted,
// black elsewhere.
void OwnerAnimalRowLook(const QSqlRecord& row, bool highlighted, ListRowLook& look);

// The e-mail to the owner of a row: his address, name, address and telephones, and the animal's
// name, species, breed, colour, sex and birth date. An empty addressee without a row.
MailAddressee OwnerAnimalMailAddressee(const std::optional<QSqlRecord>& row);

// The first row whose chip number begins with `chip`, ignoring case; -1 for none or an empty chip.
int OwnerAnimalChipRow(const QList<QSqlRecord>& rows, const QString& chip);

// The printed list of the rows on A4 portrait: the title, the column heading, per animal its
// running number, the owner's name, address and telephone with a line describing the animal,
// page footers with the time of printing, the practice's imprint and the page number, and the
// number of rows at the end.
ReportDocument OwnerAnimalListReport(Session& session, const QList<QSqlRecord>& rows);
// The line describing an animal in the printed list: species, breed, colour, sex and name, then
// the birth date.
QString OwnerAnimalReportLine(const QSqlRecord& row);

// The text export of the rows `query` reads: the title, the column heading and separator, then
// three lines per animal: species, breed, name, sex, birth date and colour in fixed widths; its
// owner with address and the contacts he has; a line of one blank. nullopt when the statement
// failed (reported).
std::optional<QStringList> OwnerAnimalTextLines(Session& session, const Sql& query);
// The lines in temp/sestava.txt (Windows-1250), announced and opened.
bool WriteOwnerAnimalTextExport(Session& session, const Sql& query);
// The rows `query` reads in sixteen fixed columns under a title and the column titles, every
// value as text, saved as temp/sestava.xlsx and opened; false when nothing was saved.
bool WriteOwnerAnimalSpreadsheet(Session& session, const Sql& query);

// The window "fSeznam": the owner-and-animal list sorted by a click on a column title (the column
// moves to the front), searched by typing in the first column, filtered through the filter
// builder, narrowed to living animals, located by a chip read from the reader, with exports, the
// owner's business card, an e-mail to him and his card in the card index.
class TfSeznam : public ListWindow {
    Q_OBJECT

  public:
    explicit TfSeznam(Session& session, QWidget* parent = nullptr);

    // The main window's card index, which "Najít majitele v kartotéce" moves; none: the command
    // is disabled.
    void setCardIndex(CardIndex* index);
    // The reader the chip button works with; without one the button does nothing.
    void setRfidPort(const RfidButtonPort& port);

    void FormShow();
    void FiltrBtnClick();
    void NulBtnClick();
    void AlivedClick();
    void PrintBtnClick();
    void ExportBtnClick();
    void XLSExportBtnClick();
    void VizitkaBtnClick();
    void HelpBtnClick();
    // The list on the first animal whose chip begins with `chip` (nothing moves without one).
    void locateChip(const QString& chip);
    void miNajitmajiteleClick();

    QCheckBox* alivedBox() const { return alived_; }

  protected:
    void firstShow() override;

  private:
    QCheckBox* alived_;
    RfidButton* rfid_;
    QAction* findOwner_;
    CardIndex* cardIndex_ = nullptr;
    bool shown_ = false;
};

}  // namespace karmo
