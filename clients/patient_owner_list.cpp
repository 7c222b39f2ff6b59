/*
 * Lists animals joined to their owners in one window and turns the same rows into a printed
 * report, a text file, a spreadsheet and a mail addressee. The list pages through a reduced set of
 * columns, so opening a patient card first rereads the whole joined record by the animal's id and
 * then lends it to the session as the current owner and patient. Both tables have columns such as
 * id and jmeno; the owner's copies carry the suffix "_1", and the code below depends on that
 * naming. The window must be attached to a command context before its card and documentation
 * commands can work. A saved card sets PatientEdited, which the opener registered at the end uses
 * to refresh the card index.
 */
#include "clients/patient_owner_list.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

#include "clients/card_index.h"
#include "clients/windows.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/plugin/openers.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Every column of the animal, then the owner's; the owner's columns that the animal has too are
// renamed with "_1".
constexpr const char* kPatientOwnerSelect =
    "SELECT pacient.*, majitel.id AS id_1, majitel.prijmeni, majitel.sprijmeni, majitel.jmeno AS jmeno_1, "
    "majitel.sjmeno AS sjmeno_1, majitel.titul, majitel.dodatek1, majitel.dodatek2, majitel.ulice, "
    "majitel.cp, majitel.psc, majitel.obec, majitel.stat, majitel.okres, majitel.ico, majitel.dic, "
    "majitel.kredit, majitel.tel1, majitel.tel2, majitel.fax, majitel.bonita, majitel.kateg, majitel.sleva, "
    "majitel.email, majitel.chovatel, majitel.typ, majitel.barva AS barva_1, majitel.cdokladu, "
    "majitel.narozen, majitel.postadr, majitel.neuhrady, majitel.evidovan, majitel.archiv AS archiv_1 "
    "FROM pacient, majitel";

// A null value, or a field the record does not contain, comes back as an empty string, so callers
// can join the parts without checking them. QSqlRecord looks names up without regard to case,
// which is why "PRIJMENI" finds the column selected as prijmeni.
QString patientListValue(const QSqlRecord& row, const char* field) {
    return row.value(QString::fromLatin1(field)).toString();
}

// Gives the date as text, for example 5 March 2020 as "05.03.2020", and an empty string for a null
// date.
QString patientListDate(const QSqlRecord& row, const char* field) {
    const QVariant value = row.value(QString::fromLatin1(field));
    return value.isNull() ? QString() : value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
}

// `field` is the name in the result row and `column` the qualified SQL name. They differ where
// both tables have the column: the owner's first name is read as JMENO_1, but SQL has to say
// majitel.jmeno, since a bare jmeno would be ambiguous in the join.
ListColumn patientListColumn(const char* field, const QString& title, int width, const char* column) {
    const QString expression = QString::fromLatin1(column);
    return ListColumn{QString::fromLatin1(field), title, width, Qt::AlignLeft, expression, expression, {}};
}

// Strips leading spaces only. With an empty surname the joined text starts with the separator, so
// " Jan" becomes "Jan"; separators further inside stay even when the parts around them are empty.
QString patientListTrimmed(QString text) {
    while (text.startsWith(u' '))
        text.remove(0, 1);
    return text;
}

// The owner as the text exports describe him: name, address, and the telephone and e-mail he has.
QString patientOwnerText(const QSqlRecord& row) {
    auto v = [&row](const char* field) { return patientListValue(row, field); };
    QString owner = patientListTrimmed(v("PRIJMENI") + u' ' + v("JMENO_1") + u' ' + v("ULICE") + u' ' +
                                       v("CP") + QStringLiteral(", ") + v("PSC") + u' ' + v("OBEC"));
    // The label is added together with the number, so an owner without a telephone leaves no
    // dangling ", tel: ". The e-mail below works the same way.
    if (!v("TEL1").isEmpty())
        owner += TfSeznam1::tr(", tel: ") + v("TEL1");
    if (!v("EMAIL").isEmpty())
        owner += TfSeznam1::tr(", mail: ") + v("EMAIL");
    return owner;
}

}  // namespace

// Joins each animal to its owner and leaves out the herds, which are stored in the same table with
// druh 'chov'. An animal whose owner row is absent drops out through the join, and one with a null
// druh drops out too, because a comparison with null is not true in SQL.
QString PatientOwnerCondition(bool aliveOnly) {
    QString condition = QStringLiteral("pacient.druh <> 'chov' AND pacient.majitel = majitel.id");
    if (aliveOnly)
        condition += QStringLiteral(" AND pacient.dead = 0");
    return condition;
}

// Describes the list to the generic list window: what to read, how to join and order it, which
// columns to show and what to do on a double click. A shown column needs its field in the paging
// columns as well, under the same alias.
ListDefinition PatientOwnerListDefinition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fSeznam1");
    d.caption = TfSeznam1::tr("Seznam pacientů a jejich majitelů");
    // The shown columns and what the row's look, the mail, the printed list and the exports read;
    // the patient card reads the whole record (PatientOwnerRecord). A window is read by the index
    // pacient_seznam in the opening order. The animals page on their own in every order; the join
    // to the owners is declared for a sort in the program, which reads the two tables apart.
    d.paging = ListPaging{
        .columns = QStringLiteral(
            "pacient.id, pacient.majitel, pacient.druh, pacient.rasa, pacient.jmeno, pacient.rfid, "
            "pacient.lyss, pacient.tetovani, pacient.pohlavi, pacient.dt_nar, pacient.barva, "
            "pacient.zivcislo, pacient.dead, pacient.prodano, majitel.id AS id_1, majitel.prijmeni, "
            "majitel.jmeno AS jmeno_1, majitel.titul, majitel.ulice, majitel.cp, majitel.psc, majitel.obec, "
            "majitel.tel1, majitel.email"),
        .from = QStringLiteral("pacient, majitel"),
        .id = QStringLiteral("pacient.id"),
        .parentTable = QStringLiteral("majitel"),
        .parentId = QStringLiteral("majitel.id"),
        .childTable = QStringLiteral("pacient"),
        .parentLink = QStringLiteral("pacient.majitel"),
        .pagesOnParent = false,
        .readApart = true};
    // Dead animals are part of the list; only the herds are excluded here.
    d.where = PatientOwnerCondition(false);
    d.initialOrder = {QStringLiteral("pacient.druh"), QStringLiteral("pacient.rasa"),
                      QStringLiteral("pacient.jmeno")};
    d.columns = {
        patientListColumn("DRUH", TfSeznam1::tr("Druh "), 57, "pacient.druh"),
        patientListColumn("RASA", TfSeznam1::tr("Plemeno"), 115, "pacient.rasa"),
        patientListColumn("JMENO", TfSeznam1::tr("Jméno pacienta"), 119, "pacient.jmeno"),
        patientListColumn("ID", TfSeznam1::tr("Reg.číslo(ID)"), 0, "pacient.id"),
        patientListColumn("RFID", TfSeznam1::tr("RFID"), 99, "pacient.rfid"),
        patientListColumn("LYSS", TfSeznam1::tr("Lyssetka"), 80, "pacient.lyss"),
        patientListColumn("TETOVANI", TfSeznam1::tr("Tetování"), 72, "pacient.tetovani"),
        patientListColumn("POHLAVI", TfSeznam1::tr("Pohlaví"), 56, "pacient.pohlavi"),
        patientListColumn("DT_NAR", TfSeznam1::tr("Narozen"), 67, "pacient.dt_nar"),
        patientListColumn("BARVA", TfSeznam1::tr("Barva "), 0, "pacient.barva"),
        patientListColumn("ZIVCISLO", TfSeznam1::tr("Životní/Ušní číslo"), 90, "pacient.zivcislo"),
        patientListColumn("PRIJMENI", TfSeznam1::tr("Příjmení"), 113, "majitel.prijmeni"),
        patientListColumn("JMENO_1", TfSeznam1::tr("Jméno"), 65, "majitel.jmeno"),
        patientListColumn("ULICE", TfSeznam1::tr("Ulice "), 97, "majitel.ulice"),
        patientListColumn("CP", TfSeznam1::tr("č.p."), 19, "majitel.cp"),
        patientListColumn("OBEC", TfSeznam1::tr("Obec "), 143, "majitel.obec"),
        patientListColumn("TEL1", TfSeznam1::tr("Telefon"), 0, "majitel.tel1"),
        patientListColumn("EMAIL", TfSeznam1::tr("Email"), 125, "majitel.email"),
    };
    d.sort = ListSort::ColumnToFront;
    // ID is the animal's id, because the owner's is selected as ID_1. The edit handler below
    // relies on this when it rereads the record.
    d.idField = QStringLiteral("ID");
    d.rowLook = OwnerAnimalRowLook;
    d.mailTo = PatientOwnerMailAddressee;
    // The paged row lacks fields the card's records need, such as ICO, SLEVA, ANAMNEZA and PAS, so
    // the full record is read by id first. The cast requires that this definition is used only by
    // a TfSeznam1, as its constructor does. An empty result means that nothing was saved.
    d.onEdit = [](ListWindow& list, const QSqlRecord& row) -> std::optional<QVariant> {
        const auto record = PatientOwnerRecord(list.session().db, row.value(QStringLiteral("ID")));
        if (!record)
            return std::nullopt;
        return static_cast<TfSeznam1&>(list).openPatientCard(*record);
    };
    return d;
}

// Reads the full joined record of one animal. Unlike the list condition it does not filter on
// druh, so a herd's id would be found as well.
std::optional<Row> PatientOwnerRecord(Database& db, const QVariant& patientId) {
    const auto row =
        db.selectFirst(Sql(QString::fromLatin1(kPatientOwnerSelect) +
                           QStringLiteral(" WHERE pacient.id = :id AND majitel.id = pacient.majitel"))
                           .bind("id", patientId));
    // The outer optional is empty when the read failed and the inner one when no row matched, for
    // instance after the animal was deleted. Callers get the same empty result for both.
    if (!row || !*row)
        return std::nullopt;
    return **row;
}

// Copies a joined row into the two session records. It needs the row of PatientOwnerRecord: with a
// paged row the absent fields would silently turn into empty texts and zeros. Members not assigned
// here keep their previous values.
void PatientOwnerRecords(const QSqlRecord& row, tmajitel& owner, tpacient& patient) {
    auto v = [&row](const char* field) { return patientListValue(row, field); };
    // ID_1 is the owner and ID, used further down, the animal; swapping them would open the card
    // on the wrong records.
    owner.Id = row.value(QStringLiteral("ID_1")).toInt();
    owner.Surname = v("PRIJMENI");
    owner.FirstName = v("JMENO_1");
    owner.Title = v("TITUL");
    owner.Street = v("ULICE");
    owner.HouseNo = v("CP");
    owner.PostCode = v("PSC");
    owner.Town = v("OBEC");
    owner.CompanyId = v("ICO");
    owner.VatId = v("DIC");
    owner.Phones = OwnerPhoneText(v("TEL1"), v("TEL2"), v("FAX"));
    owner.Email = v("EMAIL");
    // A null discount becomes 0.
    owner.Discount = row.value(QStringLiteral("SLEVA")).toInt();
    owner.Note1 = v("DODATEK1");
    owner.Note2 = v("DODATEK2");
    patient.OwnerId = row.value(QStringLiteral("MAJITEL")).toInt();
    patient.Id = row.value(QStringLiteral("ID")).toInt();
    patient.Species = v("DRUH");
    patient.Breed = v("RASA");
    patient.Name = v("JMENO");
    // The birth date is kept as text, and an unknown one as an empty string.
    patient.BirthDate = patientListDate(row, "DT_NAR");
    patient.Sex = v("POHLAVI");
    patient.History = v("ANAMNEZA");
    patient.Colour = v("BARVA");
    patient.Tattoo = v("TETOVANI");
    patient.Rfid = v("RFID");
    patient.RabiesTag = v("LYSS");
    patient.Passport = v("PAS");
}

// Builds the address, the owner's description and the animal's description for a mail from the
// current row. Without a row all of it stays as default-constructed.
MailAddressee PatientOwnerMailAddressee(const std::optional<QSqlRecord>& row) {
    MailAddressee to;
    if (!row)
        return to;
    const QSqlRecord& r = *row;
    auto v = [&r](const char* field) { return patientListValue(r, field); };
    to.address = v("EMAIL");
    to.clientText = v("PRIJMENI") + u' ' + v("JMENO_1") + QStringLiteral(", ") + v("ULICE") + u' ' + v("CP") +
                    QStringLiteral(", ") + v("OBEC");
    if (!v("TEL1").isEmpty())
        to.clientText += TfSeznam1::tr(", tel: ") + v("TEL1");
    to.animalText = v("JMENO") + QStringLiteral(" - ") + v("DRUH") + u' ' + v("RASA") + u' ' + v("BARVA") +
                    u' ' + v("POHLAVI") + TfSeznam1::tr(", nar.") + AnimalListBirthDate(r);
    return to;
}

// The owner's line in the printed list. It differs from patientOwnerText: it has the title, a
// comma before the street, and no e-mail.
QString PatientOwnerReportLine(const QSqlRecord& row) {
    auto v = [&row](const char* field) { return patientListValue(row, field); };
    QString line =
        patientListTrimmed(v("PRIJMENI") + u' ' + v("JMENO_1") + u' ' + v("TITUL") + QStringLiteral(", ") +
                           v("ULICE") + u' ' + v("CP") + QStringLiteral(", ") + v("PSC") + u' ' + v("OBEC"));
    if (!v("TEL1").isEmpty())
        line += TfSeznam1::tr(", tel: ") + v("TEL1");
    return line;
}

ReportDocument PatientOwnerListReport(Session& session, const QList<QSqlRecord>& rows) {
    // Makes a reader for one field. The returned lambda outlives this call and keeps only the
    // pointer, so the name must be a string literal or something else that lives as long as the
    // report's columns.
    auto text = [](const char* field) {
        return [field](const QSqlRecord& row) { return patientListValue(row, field); };
    };
    // The first number is where a column starts and the second its width. Each column begins where
    // the one before ends: 10 + 22 = 32, 32 + 28 = 60, and so on to 160 + 20 = 180. Changing one
    // width means shifting the columns after it.
    const QList<AnimalReportColumn> columns = {
        {10, 22, TfSeznam1::tr("druh"), text("DRUH")},
        {32, 28, TfSeznam1::tr("plemeno"), text("RASA")},
        {60, 25, TfSeznam1::tr("jméno"), text("JMENO")},
        {85, 25, TfSeznam1::tr("RFID"), text("RFID")},
        {110, 18, TfSeznam1::tr("LYSS"), text("LYSS")},
        {128, 15, TfSeznam1::tr("pohlaví"), text("POHLAVI")},
        {143, 17, TfSeznam1::tr("narozen"),
         [](const QSqlRecord& row) { return ListFieldText(row.value(QStringLiteral("DT_NAR"))); }},
        {160, 20, TfSeznam1::tr("barva"), text("BARVA")},
    };
    return AnimalListReport(session, rows, 8, columns, TfSeznam1::tr("majitel:"), QStringLiteral("owner"),
                            PatientOwnerReportLine);
}

// Gives three lines for each animal: its data, its owner and a line holding one space as a
// separator. The result is empty when the shared helper delivers no lines.
std::optional<QStringList> PatientOwnerTextLines(Session& session, const Sql& query) {
    return AnimalListTextLines(
        session, query,
        TfSeznam1::tr("druh            plemeno              jmeno           pohlaví    narozen    barva"),
        QStringLiteral(
            "---------------+--------------------+---------------+----------+----------+---------------+"),
        [](const QSqlRecord& row) {
            auto v = [&row](const char* field) { return patientListValue(row, field); };
            // The pad widths 15, 20, 15, 10 and 15 match the dashes between the plus signs in the
            // rule line above, and the single spaces fall under the plus signs. Change the
            // heading, the rule and these widths together. The date is not padded here.
            const QString animal = PadRight(v("DRUH"), 15, u' ') + u' ' + PadRight(v("RASA"), 20, u' ') +
                                   u' ' + PadRight(v("JMENO"), 15, u' ') + u' ' +
                                   PadRight(v("POHLAVI"), 10, u' ') + u' ' + AnimalListBirthDate(row) + u' ' +
                                   PadRight(v("BARVA"), 15, u' ');
            return QStringList{animal, TfSeznam1::tr(" majitel: ") + patientOwnerText(row),
                               QStringLiteral(" ")};
        });
}

// Returns false without writing a file when the lines could not be obtained; otherwise the result
// is that of the writing.
bool WritePatientOwnerTextExport(Session& session, const Sql& query) {
    const auto lines = PatientOwnerTextLines(session, query);
    return lines && WriteAnimalListTextFile(session, *lines);
}

// The query has to deliver every field named here, with the owner's first name as JMENO_1. Two
// columns are headed "jméno": the first is the animal's name, the second its owner's.
bool WritePatientOwnerSpreadsheet(Session& session, const Sql& query) {
    const QList<AnimalSheetColumn> columns = {
        {TfSeznam1::tr("druh"), 10, AnimalSheetField("DRUH")},
        {TfSeznam1::tr("plemeno"), 15, AnimalSheetField("RASA")},
        {TfSeznam1::tr("jméno"), 15, AnimalSheetField("JMENO")},
        {TfSeznam1::tr("ID"), 5, AnimalSheetField("ID")},
        {TfSeznam1::tr("RFID"), 13, AnimalSheetField("RFID")},
        {TfSeznam1::tr("lyssetka"), 10, AnimalSheetField("LYSS")},
        {TfSeznam1::tr("tetování"), 10, AnimalSheetField("TETOVANI")},
        {TfSeznam1::tr("pohlaví"), 5, AnimalSheetField("POHLAVI")},
        {TfSeznam1::tr("narozeno"), 8,
         [](const QSqlRecord& row) { return ListFieldText(row.value(QStringLiteral("DT_NAR"))); }},
        {TfSeznam1::tr("barva"), 10, AnimalSheetField("BARVA")},
        {TfSeznam1::tr("životní/ušní číslo"), 13, AnimalSheetField("ZIVCISLO")},
        {TfSeznam1::tr("příjmení"), 12, AnimalSheetField("PRIJMENI")},
        {TfSeznam1::tr("jméno"), 12, AnimalSheetField("JMENO_1")},
        {TfSeznam1::tr("ulice,č.p"), 20,
         [](const QSqlRecord& row) {
             // Street and house number share one cell, so "Dlouhá" and "5" give "Dlouhá 5".
             return patientListValue(row, "ULICE") + u' ' + patientListValue(row, "CP");
         }},
        {TfSeznam1::tr("obec"), 20, AnimalSheetField("OBEC")},
        {TfSeznam1::tr("telefon"), 10, AnimalSheetField("TEL1")},
        {TfSeznam1::tr("email"), 10, AnimalSheetField("EMAIL")},
    };
    return WriteAnimalListSpreadsheet(session, query, TfSeznam1::tr("Seznam pacientů a jejich majitelů"),
                                      columns);
}

// Lists the animals with a note in anamneza, two lines for each. It runs its own query and ignores
// what the list window shows, so herds and dead animals with a note are included. Ordering by the
// note puts equal notes next to each other; a null note does not pass the comparison with the
// empty string.
std::optional<QStringList> WarningNoteLines(Session& session) {
    const auto rows =
        session.db.select(Sql(QString::fromLatin1(kPatientOwnerSelect) +
                              QStringLiteral(" WHERE pacient.anamneza <> '' AND pacient.majitel = majitel.id "
                                             "ORDER BY pacient.anamneza")));
    // A failed read gives no list at all, while a read without matches still gives the three
    // heading lines.
    if (!rows)
        return std::nullopt;
    QStringList lines = {
        TfSeznam1::tr("F I L T R O V A N Ý  S E Z N A M  Z  K A R T O T É K Y"),
        TfSeznam1::tr("důležité upozornění            pacient/majitel"),
        QStringLiteral("------------------------------+---------------------------------------->")};
    for (const QSqlRecord& row : *rows) {
        auto v = [&row](const char* field) { return patientListValue(row, field); };
        // The note is padded to 30 characters so that the animal starts under "pacient/majitel" in
        // the heading, after the plus sign of the rule.
        lines.append(PadRight(v("ANAMNEZA"), 30, u' ') + u' ' + v("RASA") + u' ' + v("JMENO") + u' ' +
                     v("POHLAVI") + u' ' + AnimalListBirthDate(row) + u' ' + v("BARVA") + u' ' +
                     TfSeznam1::tr("ID: ") + v("ID"));
        lines.append(TfSeznam1::tr("   majitel: ") + patientOwnerText(row));
    }
    return lines;
}

// As with the text export, a failed read returns false before any file is written.
bool WriteWarningNoteList(Session& session) {
    const auto lines = WarningNoteLines(session);
    return lines && WriteAnimalListTextFile(session, *lines);
}

// Hands its own list definition to the shared animal list window, then adds the button for the
// warning notes and two grid actions. The actions are children of the window and are deleted with
// it.
TfSeznam1::TfSeznam1(Session& session, QWidget* parent)
    : AnimalListWindow(session, &PatientOwnerListDefinition, 21, parent) {
    auto* warnings = AddListButton(buttonLayout(), ownButtonsAt(), QStringLiteral("BitBtn1"),
                                   tr("Důležitá upozor."), tr("seznam pacientů s důležitým upozorněním"));
    connect(warnings, &QPushButton::clicked, this, &TfSeznam1::BitBtn1Click);

    findAnimal_ = new QAction(tr("Najít zvíře v kartotéce"), this);
    findAnimal_->setObjectName(QStringLiteral("miNajitzvire"));
    connect(findAnimal_, &QAction::triggered, this, &TfSeznam1::miNajitzvireClick);
    documentation_ = new QAction(tr("Zobrazit lék. dokumentaci"), this);
    documentation_->setObjectName(QStringLiteral("miDokumentace"));
    connect(documentation_, &QAction::triggered, this, &TfSeznam1::miDokumentaceClick);
    grid()->addAction(findAnimal_);
    grid()->addAction(documentation_);
    // Sets the initial enabled state. It has to come after both actions are created, because
    // commandsChanged() dereferences them.
    commandsChanged();
}

// Finding the animal needs only the card index. The documentation also needs a context in which
// its window is registered; the checks run left to right, so context() is tested before it is
// used.
void TfSeznam1::commandsChanged() {
    findAnimal_->setEnabled(cardIndex() != nullptr);
    documentation_->setEnabled(cardIndex() && context() && context()->windows.has(clients::Documentation));
}

// Clears the flag at each showing, so that PatientEdited tells only about cards saved since then.
void TfSeznam1::FormShow() {
    PatientEdited = false;
    AnimalListWindow::FormShow();
}

// Opens the card on a full joined record and returns the animal's id if the card saved something,
// otherwise nothing. The session's current owner and patient are replaced only while the card is
// open.
std::optional<QVariant> TfSeznam1::openPatientCard(const QSqlRecord& row) {
    // Without a registered card a double click does nothing.
    CommandContext* c = context();
    if (!c || !c->windows.has(clients::PatientCard))
        return std::nullopt;
    Session& s = session();
    // These are full copies and must be taken before PatientOwnerRecords() overwrites the
    // session's records.
    const tmajitel owner = s.CurrentOwner;
    const tpacient patient = s.CurrentPatient;
    // The card shows the row's owner and animal as the current ones while it is open.
    PatientOwnerRecords(row, s.CurrentOwner, s.CurrentPatient);
    // The request takes the ids out of the session now. The return value below uses
    // request.patientId because by then CurrentPatient is again the earlier patient.
    const clients::PatientCardRequest request{s.CurrentOwner.Id, s.CurrentPatient.Id};
    // The card answers true for a saved change, false for closing without one, and nothing when
    // the patient could not be read. The last two are treated alike.
    const bool saved = c->windows.open(clients::PatientCard, *c, request).value_or(false);
    // Restored before the result is examined, so the saved and the unsaved path both leave the
    // session as it was.
    s.CurrentOwner = owner;
    s.CurrentPatient = patient;
    if (!saved)
        return std::nullopt;
    // Stays set until the next FormShow(), so one saved card is enough even if later ones are
    // closed without saving.
    PatientEdited = true;
    // The list reopens on the animal the card showed.
    return QVariant(request.patientId);
}

// Moves the card index to the animal of the current row. True means that the patient was located
// there; without a current row or a card index it returns false.
bool TfSeznam1::locateInCardIndex() {
    const auto row = currentRecord();
    if (!row || !cardIndex())
        return false;
    // The owner is read again instead of taken from the row, since the animal may have been moved
    // to another owner or deleted after the list was loaded.
    const auto found = session().db.selectFirst(
        Sql("SELECT id, majitel FROM pacient WHERE id = :id").bind("id", row->value(QStringLiteral("ID"))));
    if (!found)
        return false;
    // Only a successful read without a match brings this message; a failed read has already
    // returned above.
    if (!*found) {
        session().ui.message(Severity::Information, tr("Pacient v kartotéce nenalezen."));
        return false;
    }
    const Row& animal = **found;
    // The owner comes first and then the animal; the result is that of the second step alone.
    cardIndex()->locateOwner(animal.value(QStringLiteral("majitel")).toInt());
    return cardIndex()->locatePatient(animal.value(QStringLiteral("id")).toInt());
}

void TfSeznam1::miNajitzvireClick() {
    locateInCardIndex();
}

// Works through the card index: the animal is located there first, and only then do cases() belong
// to it.
void TfSeznam1::miDokumentaceClick() {
    CommandContext* c = context();
    // Success here also guarantees a card index, which is why it is used below without another
    // check.
    if (!locateInCardIndex() || !c)
        return;
    // An animal without cases gets a message instead of an empty documentation window.
    if (cardIndex()->cases().isEmpty()) {
        session().ui.message(Severity::Information, tr("Vybraný pacient ještě nemá žádnou dokumentaci."));
        return;
    }
    // The documentation of the whole patient, not only of his current case.
    c->windows.open(clients::Documentation, *c, {clients::DocumentationScope::WholePatient});
}

// Writes the warning notes of the whole card index, not of the rows listed, and returns the
// keyboard focus from the button to the grid.
void TfSeznam1::BitBtn1Click() {
    WriteWarningNoteList(session());
    grid()->setFocus();
}

ReportDocument TfSeznam1::report(const QList<QSqlRecord>& rows) {
    return PatientOwnerListReport(session(), rows);
}

// Exports through query(), the list's own query, unlike the warning notes, which have a fixed one.
void TfSeznam1::writeText() {
    WritePatientOwnerTextExport(session(), query());
}

void TfSeznam1::writeSpreadsheet() {
    WritePatientOwnerSpreadsheet(session(), query());
}

// Registers the window under "SeznamPaM". The first function shows it modally and returns whether
// a card was saved; the second takes that answer and refreshes the card index only if so.
KARMO_REGISTER_OPENERS(Subsystem::Clients, {{"SeznamPaM",
                                             "TfSeznam1",
                                             Opener::Life::PerUse,
                                             {},
                                             [](CommandContext& c) {
                                                 // The window lives on the stack for one use, so
                                                 // PatientEdited must be read before the function
                                                 // ends. It is attached before being shown, as its
                                                 // commands depend on the context.
                                                 TfSeznam1 window(c.session, c.parent);
                                                 window.attach(c);
                                                 ShowCentredModal(c, window);
                                                 return window.PatientEdited;
                                             },
                                             [](CommandContext& c, bool edited) {
                                                 // The card index shows the animals as saved.
                                                 if (edited)
                                                     c.main.refreshCardIndex();
                                             }}});

}  // namespace karmo
