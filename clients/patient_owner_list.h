#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

#include "clients/owner_animal_list.h"
#include "core/base/session.h"

namespace karmo {

// The condition of the patient-and-owner list: every animal that is not a herd with its owner,
// with `aliveOnly` only the animals not marked dead.
QString PatientOwnerCondition(bool aliveOnly);

// The patient-and-owner list: one row per animal that is not a herd with the columns of the
// animal and of its owner that it shows and describes, ordered by species, breed and name, read a
// window at a time. The owner's columns whose names the animal has too come with "_1" (ID_1 the
// owner's id, JMENO_1 his first name). Sorting and filter conditions use the table columns behind
// the shown fields.
ListDefinition PatientOwnerListDefinition();

// An animal (a herd too) with every column of its own and of its owner, the owner's
// columns the animal has too with "_1"; nullopt when there is none or the statement failed
// (reported).
std::optional<Row> PatientOwnerRecord(Database& db, const QVariant& patientId);

// The owner and the animal of a whole record (PatientOwnerRecord) as the shared records describe
// them.
void PatientOwnerRecords(const QSqlRecord& row, tmajitel& owner, tpacient& patient);

// The e-mail to the owner of a row: name, address and telephone, and the animal's name, species,
// breed, colour, sex and birth date. An empty addressee without a row.
MailAddressee PatientOwnerMailAddressee(const std::optional<QSqlRecord>& row);

// The owner line of the printed list: name, title, address, and the telephone when there is one.
QString PatientOwnerReportLine(const QSqlRecord& row);
// The printed list: per animal its species, breed, name, chip, rabies tag, sex, birth date and
// colour with a line describing the owner.
ReportDocument PatientOwnerListReport(Session& session, const QList<QSqlRecord>& rows);

// The text export: three lines per animal: species, breed, name, sex, birth date and colour in
// fixed widths; its owner with address and the contacts he has; a line of one blank.
std::optional<QStringList> PatientOwnerTextLines(Session& session, const Sql& query);
bool WritePatientOwnerTextExport(Session& session, const Sql& query);
// The list in seventeen columns.
bool WritePatientOwnerSpreadsheet(Session& session, const Sql& query);
// Every animal with a warning note (herds included), ordered by the note: the note, the animal
// and its id, then its owner. nullopt when the statement failed (reported).
std::optional<QStringList> WarningNoteLines(Session& session);
bool WriteWarningNoteList(Session& session);

// The window "fSeznam1": the patient-and-owner list, with the patient card of a row (double click
// or Enter), the animal in the card index, its documentation and the list of warning notes.
class TfSeznam1 : public AnimalListWindow {
    Q_OBJECT

  public:
    explicit TfSeznam1(Session& session, QWidget* parent = nullptr);

    // Set when a patient card opened from the list was saved; the opener then refreshes the
    // card index.
    bool PatientEdited = false;

    void FormShow();
    // The patient card of a whole record (PatientOwnerRecord), with its owner and animal as the
    // session's current ones while it is shown; the animal's id when the card saved a change.
    std::optional<QVariant> openPatientCard(const QSqlRecord& row);
    void miNajitzvireClick();
    void miDokumentaceClick();
    void BitBtn1Click();

  protected:
    QString condition(bool aliveOnly) const override { return PatientOwnerCondition(aliveOnly); }
    ReportDocument report(const QList<QSqlRecord>& rows) override;
    void writeText() override;
    void writeSpreadsheet() override;
    void commandsChanged() override;

  private:
    // Moves the card index to the row's owner and animal; false when it is not there.
    bool locateInCardIndex();

    QAction* findAnimal_;
    QAction* documentation_;
};

}  // namespace karmo
