/*
 * Shows the joined list of owners and animals in a modal window and turns the chosen row into a
 * PickedPatient. The row travels as text: the list definition names PatientPickText as the packer,
 * and RunPatientPicker hands the picked text to ParsePatientPick. These two functions share one
 * fixed layout, so a change of width or order in one has to be made in the other. The registration
 * at the end offers the picker to other windows as a command.
 */
#include "clients/patient_picker_list.h"

#include "clients/owner_animal_list.h"

#include <QDate>
#include <QPushButton>
#include <QTableView>

#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

constexpr int kPickerHelpTopic = 65599;

// Serves both the list's column and the pick text, so the two show a date alike: 5 March 2020
// becomes "5.3.2020", without leading zeros or time. A null date gives empty text.
QString pickerBirthDate(const QVariant& value) {
    if (value.isNull())
        return QString();
    return value.toDateTime().date().toString(QStringLiteral("d.M.yyyy"));
}

ListColumn pickerColumn(const QString& field, const QString& title) {
    ListColumn column;
    column.field = field;
    column.title = title;
    return column;
}

ListDefinition patientPickerList() {
    ListDefinition d;
    d.objectName = QStringLiteral("fPacienti");
    d.caption = TfPacienti::tr("Seznam majitelů a jejich pacientů");
    // The animal's columns that repeat an owner's column name carry "_1".
    // A window reads owners by their key (the index majitel_poradi) and then their animals, so an
    // owner's animals always stand together.
    d.paging = OwnerAnimalPaging(QStringLiteral(
        "majitel.id, majitel.prijmeni, majitel.jmeno, majitel.titul, majitel.ulice, majitel.cp, "
        "majitel.obec, pacient.majitel AS majitel_1, pacient.id AS id_1, pacient.druh, pacient.rasa, "
        "pacient.jmeno AS jmeno_1, pacient.dt_nar, pacient.pohlavi, pacient.rfid, pacient.lyss, "
        "pacient.tetovani"));
    // An inner join: an animal whose owner is not in majitel does not appear, nor does an owner
    // without animals.
    d.where = QStringLiteral("majitel.id = pacient.majitel");
    // The two ids settle ties. Without majitel.id the animals of two owners with the same name
    // could mix, and pacient.id gives the animals of one owner a fixed order.
    d.initialOrder = {QStringLiteral("majitel.prijmeni"), QStringLiteral("majitel.jmeno"),
                      QStringLiteral("majitel.id"), QStringLiteral("pacient.id")};
    d.sort = ListSort::None;
    d.searchColumn = 0;
    // The animal's id identifies a row. The plain id is the owner's and repeats on each of his
    // animals.
    d.idField = QStringLiteral("id_1");
    // The positions matter: the assignments below reach prijmeni as 0 and dt_nar as 6, so a column
    // put before either of them shifts those indexes.
    d.columns = {
        pickerColumn(QStringLiteral("prijmeni"), TfPacienti::tr("Prijmeni")),
        pickerColumn(QStringLiteral("jmeno"), TfPacienti::tr("Jmeno")),
        pickerColumn(QStringLiteral("titul"), TfPacienti::tr("Titul")),
        pickerColumn(QStringLiteral("druh"), TfPacienti::tr("Druh")),
        pickerColumn(QStringLiteral("rasa"), TfPacienti::tr("Rasa")),
        pickerColumn(QStringLiteral("jmeno_1"), TfPacienti::tr("Jmeno_1")),
        pickerColumn(QStringLiteral("dt_nar"), TfPacienti::tr("Dt_nar")),
        pickerColumn(QStringLiteral("pohlavi"), TfPacienti::tr("Pohlavi")),
        pickerColumn(QStringLiteral("rfid"), QStringLiteral("RFID")),
        pickerColumn(QStringLiteral("lyss"), QStringLiteral("LYSS")),
        pickerColumn(QStringLiteral("tetovani"), TfPacienti::tr("Tetovani")),
    };
    // Typed letters search the surname, the list's leading order column.
    d.columns[0].sortExpression = QStringLiteral("majitel.prijmeni");
    d.columns[6].text = [](const QSqlRecord& row) { return pickerBirthDate(row.value("dt_nar")); };
    d.pickText = &PatientPickText;
    return d;
}

}  // namespace

// Missing values leave their separators in place: an animal "pes" named "Rex" without breed and
// birth date gives "pes, , Rex, nar." before the filling.
QString PatientPickText(const QSqlRecord& row) {
    const auto trimmed = [&](const char* field) { return row.value(field).toString().trimmed(); };
    const QString owner = trimmed("prijmeni") + u' ' + trimmed("jmeno") + QStringLiteral(", ") +
                          trimmed("ulice") + u' ' + trimmed("cp") + QStringLiteral(", ") + trimmed("obec");
    const QString animal = trimmed("druh") + QStringLiteral(", ") + trimmed("rasa") + QStringLiteral(", ") +
                           trimmed("jmeno_1") + QStringLiteral(", nar.") +
                           pickerBirthDate(row.value("dt_nar"));
    // A width of ten pads on the left and never cuts; a positive int has at most ten digits, so
    // the later fields keep their places. Ids 42 and 1305 give eight blanks, "42", six blanks,
    // "1305".
    return QStringLiteral("%1").arg(row.value("majitel_1").toInt(), 10) +
           QStringLiteral("%1").arg(row.value("id_1").toInt(), 10) + PadRight(owner, 60, u' ') +
           PadRight(animal, 60, u' ');
}

// Offsets count from zero, so 0, 10, 20 and 80 are the starts of the four fields PatientPickText
// writes. Text that is too short gives empty parts, and toInt turns an empty or non-numeric part
// into 0.
clients::PickedPatient ParsePatientPick(const QString& pickText) {
    clients::PickedPatient pick;
    pick.ownerId = pickText.mid(0, 10).trimmed().toInt();
    pick.patientId = pickText.mid(10, 10).trimmed().toInt();
    const auto withoutTrailingBlanks = [](QString text) {
        while (text.endsWith(u' '))
            text.chop(1);
        return text;
    };
    pick.owner = withoutTrailingBlanks(pickText.mid(20, 60));
    pick.animal = withoutTrailingBlanks(pickText.mid(80, 60));
    pick.text = pickText;
    return pick;
}

TfPacienti::TfPacienti(Session& session, QWidget* parent)
    : ListWindow(session, &patientPickerList, parent), helpButton_(new QPushButton(this)) {
    PickMode = true;
    helpButton_->setObjectName(QStringLiteral("HelpBtn"));
    // An auto-default button in a dialog can be pressed by Enter; this one is to react only when
    // it is used itself.
    helpButton_->setAutoDefault(false);
    buttonLayout()->addWidget(helpButton_);
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        ShowHelp(this->session(), kPickerHelpTopic);
        // Gives the keyboard back to the list, so that typed letters search again after the help
        // was opened.
        grid()->setFocus();
    });
    // Called here because the base constructor cannot reach this override, and only after
    // helpButton_ exists, since the override uses it.
    retranslate();
}

void TfPacienti::retranslate() {
    ListWindow::retranslate();
    pickButton()->setToolTip(tr("přenese záznam"));
    closeButton()->setToolTip(tr("zavře okno"));
    helpButton_->setText(tr("Nápověda"));
}

std::optional<clients::PickedPatient> RunPatientPicker(Session& session, QWidget* parent) {
    TfPacienti picker(session, parent);
    picker.FormShow();
    session.ui.runModal(picker);
    // The picker lives on the stack, so the result is built as a value of its own before the
    // window is destroyed on return.
    if (!picker.picked())
        return std::nullopt;
    return ParsePatientPick(picker.picked()->text);
}

KARMO_REGISTER_WINDOWS(Subsystem::Clients, [](SubsystemWindows& w) {
    w.add<Nothing, clients::PickedPatient>(clients::PatientPicker, [](CommandContext& c, const Nothing&) {
        return RunPatientPicker(c.session, c.parent);
    });
});

}  // namespace karmo
