#include "clients/owner_card.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

#include "clients/postcodes_form.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The text columns of the card with their edits.
struct OwnerTextField {
    const char* column;
    const char* edit;
};
constexpr OwnerTextField kOwnerTextFields[] = {
    {"prijmeni", "Edit2"},  {"jmeno", "Edit3"},     {"titul", "Edit4"},     {"ulice", "Edit5"},
    {"cp", "Edit6"},        {"psc", "Edit7"},       {"obec", "Edit8"},      {"tel1", "Edit9"},
    {"fax", "Edit10"},      {"typ", "Edit12"},      {"ico", "Edit13"},      {"dic", "Edit14"},
    {"tel2", "Edit15"},     {"chovatel", "Edit17"}, {"email", "Edit18"},    {"okres", "Edit19"},
    {"kateg", "Edit20"},    {"cdokladu", "Edit22"}, {"narozen", "Edit23"},  {"dodatek1", "Edit24"},
    {"dodatek2", "Edit25"}, {"stat", "Edit26"},     {"neuhrady", "Edit27"},
};

// The columns an insert writes, in its order (`evidovan` and the search keys are added apart).
const QStringList kInsertColumns = {"prijmeni", "jmeno",    "titul",    "ulice",  "cp",       "psc",
                                    "obec",     "okres",    "stat",     "tel1",   "fax",      "kredit",
                                    "typ",      "ico",      "dic",      "tel2",   "bonita",   "sleva",
                                    "barva",    "chovatel", "email",    "kateg",  "cdokladu", "narozen",
                                    "dodatek1", "dodatek2", "neuhrady", "postadr"};

// The columns an update may write, in its order.
const QStringList kUpdateColumns = {"prijmeni", "sprijmeni", "jmeno",    "sjmeno",   "titul",    "ulice",
                                    "cp",       "psc",       "obec",     "okres",    "stat",     "tel1",
                                    "tel2",     "fax",       "email",    "kredit",   "ico",      "dic",
                                    "typ",      "bonita",    "sleva",    "kateg",    "chovatel", "cdokladu",
                                    "narozen",  "barva",     "dodatek1", "dodatek2", "neuhrady", "postadr"};

// The values with the search keys computed from the names.
OwnerValues withSearchKeys(OwnerValues values) {
    values.insert(QStringLiteral("sprijmeni"),
                  UpperCaseCzech(values.value(QStringLiteral("prijmeni")).toString()));
    values.insert(QStringLiteral("sjmeno"), UpperCaseCzech(values.value(QStringLiteral("jmeno")).toString()));
    return values;
}

bool mayWrite(const QString& column, const OwnerSaveRights& rights) {
    if (column == u"kredit")
        return rights.creditUnlocked;
    if (column == u"bonita")
        return rights.mayRate;
    return true;
}

// A value compared as the database stores it (an empty text and NULL are both "nothing").
QVariant comparable(const QVariant& value) {
    if (value.typeId() == QMetaType::QString || value.isNull())
        return value.toString();
    return value;
}

}  // namespace

QColor NoteColour(int value) {
    if (value & 0x80000000)
        return QPalette().color(QPalette::WindowText);
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

int NoteColourValue(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

std::optional<PickedPostcode> ParsePostcodePick(const QString& dialogText) {
    if (dialogText.isEmpty())
        return std::nullopt;
    auto trimmedRight = [](QString text) {
        while (!text.isEmpty() && text.back() == u' ')
            text.chop(1);
        return text;
    };
    PickedPostcode picked;
    picked.town = trimmedRight(dialogText.mid(5, 35));
    picked.postcode = trimmedRight(dialogText.left(3) + u' ' + dialogText.mid(3, 2));
    return picked;
}

OwnerValues OwnerValuesFromRow(const QSqlRecord& row) {
    OwnerValues values;
    for (const OwnerTextField& field : kOwnerTextFields)
        values.insert(QString::fromLatin1(field.column),
                      row.value(QString::fromLatin1(field.column)).toString());
    values.insert(QStringLiteral("postadr"), row.value(QStringLiteral("postadr")).toString());
    values.insert(QStringLiteral("kredit"), row.value(QStringLiteral("kredit")).toDouble());
    values.insert(QStringLiteral("bonita"), row.value(QStringLiteral("bonita")).toInt());
    values.insert(QStringLiteral("sleva"), row.value(QStringLiteral("sleva")).toInt());
    values.insert(QStringLiteral("barva"), row.value(QStringLiteral("barva")).toInt());
    return values;
}

OwnerSaveRights OwnerSaveRightsOf(const Session& session, bool creditUnlocked) {
    OwnerSaveRights rights;
    rights.readOnly = session.ReadOnlyUser;
    rights.mayRate = !session.ReadOnlyUser && HasRight(session, RightClientDiscounts);
    rights.creditUnlocked = creditUnlocked && !session.ReadOnlyUser && HasRight(session, RightAccounting);
    return rights;
}

std::optional<int> InsertOwner(Database& db, const OwnerValues& values, const QDate& registered,
                               const OwnerSaveRights& rights) {
    if (rights.readOnly)
        return std::nullopt;
    OwnerValues row = withSearchKeys(values);
    if (!rights.creditUnlocked)
        row.insert(QStringLiteral("kredit"), 0.0);
    if (!rights.mayRate)
        row.insert(QStringLiteral("bonita"), 100);
    QStringList columns = {QStringLiteral("prijmeni"), QStringLiteral("sprijmeni"), QStringLiteral("jmeno"),
                           QStringLiteral("sjmeno")};
    for (const QString& column : kInsertColumns.mid(2))
        columns.append(column);
    columns.append(QStringLiteral("evidovan"));
    QStringList placeholders;
    for (const QString& column : columns)
        placeholders.append(u':' + column);
    Sql sql(QStringLiteral("INSERT INTO majitel (%1) VALUES (%2) RETURNING id")
                .arg(columns.join(u','), placeholders.join(u',')));
    for (const QString& column : columns) {
        if (column == u"evidovan")
            sql.bind(QStringLiteral("evidovan"), registered);
        else
            sql.bind(column, row.value(column));
    }
    const auto id = db.insertReturningId(sql);
    if (!id)
        return std::nullopt;
    return static_cast<int>(*id);
}

bool UpdateOwner(Database& db, int id, const OwnerValues& loaded, const OwnerValues& values,
                 const OwnerSaveRights& rights) {
    if (rights.readOnly)
        return false;
    const OwnerValues before = withSearchKeys(loaded);
    const OwnerValues now = withSearchKeys(values);
    QStringList assignments;
    QList<QString> columns;
    for (const QString& column : kUpdateColumns) {
        if (!mayWrite(column, rights) || comparable(before.value(column)) == comparable(now.value(column)))
            continue;
        assignments.append(column + QStringLiteral(" = :") + column);
        columns.append(column);
    }
    if (assignments.isEmpty())
        return true;
    Sql sql(
        QStringLiteral("UPDATE majitel SET %1 WHERE id = :id").arg(assignments.join(QStringLiteral(", "))));
    for (const QString& column : columns)
        sql.bind(column, now.value(column));
    sql.bind(QStringLiteral("id"), id);
    return db.execute(sql).has_value();
}

// ---- TfMajitel ------------------------------------------------------------------------------

TfMajitel::TfMajitel(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    ui.Edit2->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
    ui.Edit24->setToolTip(tr("Je-li vyplněn, použije se jako 1.řádek fakturační adresy"));
    ui.Edit25->setToolTip(tr("Je-li vyplněn, použije se jako 2.řádek fakturační adresy"));
    ui.Edit11->setDecimals(2);
    ui.Edit11->setMinValue(-1000000);
    ui.Edit11->setMaxValue(10000000);
    ui.Edit16->setDecimals(0);
    ui.Edit16->setMinValue(0);
    ui.Edit16->setMaxValue(10000);
    ui.Edit21->setDecimals(0);
    ui.Edit21->setMinValue(-100);
    ui.Edit21->setMaxValue(1000);
    setCancelButton(ui.Storno);
    connect(ui.Ulozit, &QPushButton::clicked, this, &TfMajitel::UlozitClick);
    connect(ui.Storno, &QPushButton::clicked, this, &TfMajitel::StornoClick);
    connect(ui.ChKreditBtn, &QPushButton::clicked, this, &TfMajitel::ChKreditBtnClick);
    connect(ui.SpeedButton2, &QPushButton::clicked, this, &TfMajitel::SpeedButton2MouseUp);
    connect(ui.PSCBtn, &QPushButton::clicked, this, &TfMajitel::PSCBtnClick);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfMajitel::HelpBtnClick);
}

void TfMajitel::retranslate() {
    UiFormDialog::retranslate();
    if (!IsNew && prepared_)
        setWindowTitle(tr("Karta majitele č.: ") + QString::number(ownerId_));
}

void TfMajitel::firstShow() {
    if (!prepared_)
        FormShow();
}

void TfMajitel::setNoteColour(int value) {
    noteColour_ = value;
    QPalette palette = ui.Edit12->palette();
    palette.setColor(QPalette::Text, NoteColour(value));
    ui.Edit12->setPalette(palette);
}

void TfMajitel::fillFromRow(const QSqlRecord& row) {
    ownerId_ = row.value(QStringLiteral("id")).toInt();
    loaded_ = OwnerValuesFromRow(row);
    for (const OwnerTextField& field : kOwnerTextFields)
        findChild<QLineEdit*>(QString::fromLatin1(field.edit))
            ->setText(loaded_.value(QString::fromLatin1(field.column)).toString());
    ui.Edit11->setValue(loaded_.value(QStringLiteral("kredit")).toDouble());
    // The credit counts as changed only when the user changed what the edit showed.
    loaded_.insert(QStringLiteral("kredit"), ui.Edit11->value());
    ui.Edit16->setValue(loaded_.value(QStringLiteral("bonita")).toInt());
    ui.Edit21->setValue(loaded_.value(QStringLiteral("sleva")).toInt());
    setNoteColour(loaded_.value(QStringLiteral("barva")).toInt());
    ui.Memo1->setPlainText(ConvertPipesToLineBreaks(loaded_.value(QStringLiteral("postadr")).toString())
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const QDateTime registered = row.value(QStringLiteral("evidovan")).toDateTime();
    ui.evidence->setText(registered.isValid() ? registered.date().toString(QStringLiteral("d.M.yyyy"))
                                              : QString());
}

OwnerValues TfMajitel::values() const {
    OwnerValues values;
    for (const OwnerTextField& field : kOwnerTextFields)
        values.insert(QString::fromLatin1(field.column),
                      findChild<QLineEdit*>(QString::fromLatin1(field.edit))->text());
    // The memo's lines are stored joined by "|".
    values.insert(QStringLiteral("postadr"), ui.Memo1->toPlainText().split(u'\n').join(u'|'));
    values.insert(QStringLiteral("kredit"), ui.Edit11->value());
    values.insert(QStringLiteral("bonita"), static_cast<int>(ui.Edit16->value()));
    values.insert(QStringLiteral("sleva"), static_cast<int>(ui.Edit21->value()));
    values.insert(QStringLiteral("barva"), noteColour_);
    return values;
}

void TfMajitel::FormShow() {
    prepared_ = true;
    saved_.reset();
    ui.Edit16->setEnabled(HasRight(session_, RightClientDiscounts));
    if (IsNew) {
        ui.evidence->setText(session_.clock.today().toString(QStringLiteral("d.M.yyyy")));
        for (QLineEdit* edit : findChildren<QLineEdit*>())
            edit->clear();
        ui.Memo1->clear();
        ui.Edit11->setValue(0);
        ui.Edit16->setValue(100);
        ui.Edit21->setValue(0);
        setNoteColour(kWindowTextColourValue);
        loaded_.clear();
    } else {
        setWindowTitle(tr("Karta majitele č.: ") + QString::number(ownerId_));
    }
    creditUnlocked_ = false;
    ui.Edit11->setEnabled(false);
    ui.ChKreditBtn->setEnabled(HasRight(session_, RightAccounting));
    const bool debts = session_.Settings.ShowOwnerDebts;
    ui.Edit27->setVisible(debts);
    ui.Label_Edit27->setVisible(debts);
    ui.PSCBtn->setEnabled(!session_.ReadOnlyUser);
    ui.Ulozit->setEnabled(!session_.ReadOnlyUser);
    ui.Edit2->setFocus();
}

void TfMajitel::UlozitClick() {
    // The rights are those of the user who saves, whatever the buttons showed.
    if (session_.ReadOnlyUser)
        return;
    if (ui.Edit2->text().isEmpty()) {
        session_.ui.message(Severity::Error, tr("Příjmení musí být zadáno."));
        ui.Edit2->setFocus();
        return;
    }
    if (session_.Settings.RequireOwnerEmail) {
        const QString email = ui.Edit18->text();
        if (email.isEmpty()) {
            session_.ui.message(Severity::Error, tr("E-mail musí být zadán."));
            ui.Edit18->setFocus();
            return;
        }
        if (!email.contains(u'@') && email != u"x") {
            session_.ui.message(Severity::Warning, tr("Neplatný e-mail"));
            ui.Edit18->setFocus();
            return;
        }
    }
    const OwnerSaveRights rights = OwnerSaveRightsOf(session_, creditUnlocked_);
    if (IsNew) {
        const auto id = InsertOwner(session_.db, values(), session_.clock.today(), rights);
        if (!id)
            return;
        ownerId_ = *id;
    } else if (!UpdateOwner(session_.db, ownerId_, loaded_, values(), rights)) {
        return;
    }
    saved_ = ownerId_;
    accept();
}

void TfMajitel::StornoClick() {
    saved_.reset();
    reject();
}

void TfMajitel::ChKreditBtnClick() {
    if (!HasRight(session_, RightAccounting))
        return;
    creditUnlocked_ = true;
    ui.Edit11->setEnabled(true);
    ui.Edit11->setFocus();
}

void TfMajitel::SpeedButton2MouseUp() {
    QColorDialog dialog(NoteColour(noteColour_), this);
    dialog.setOption(QColorDialog::NoButtons, false);
    if (session_.ui.runModal(dialog) == QDialog::Accepted)
        setNoteColour(NoteColourValue(dialog.selectedColor()));
}

void TfMajitel::PSCBtnClick() {
    std::optional<PickedPostcode> picked;
    {
        TfCisPSC picker(session_, this);
        picker.PickMode = true;
        picker.FormShow();
        session_.ui.runModal(picker);
        if (picker.picked())
            picked = ParsePostcodePick(picker.picked()->text);
    }
    if (picked) {
        ui.Edit8->setText(picked->town);
        ui.Edit7->setText(picked->postcode);
        ui.Edit19->setFocus();
    } else {
        ui.Edit7->setFocus();
    }
}

void TfMajitel::HelpBtnClick() {
    ShowHelp(session_, 50);
}

void TfMajitel::keyPressEvent(QKeyEvent* event) {
    // Enter saves, except in the postal-address memo, where it starts a new line.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ui.Memo1->hasFocus())
        return;
    UiFormDialog::keyPressEvent(event);
}

std::optional<int> RunOwnerCard(Session& session, QWidget* parent, int ownerId) {
    TfMajitel card(session, parent);
    if (ownerId == 0) {
        card.IsNew = true;
    } else {
        const auto row = session.db.selectFirst(
            Sql(QStringLiteral("SELECT * FROM majitel WHERE id = :id")).bind(QStringLiteral("id"), ownerId));
        if (!row || !*row)
            return std::nullopt;
        card.IsNew = false;
        card.fillFromRow(**row);
    }
    card.FormShow();
    session.ui.runModal(card);
    return card.savedOwnerId();
}

}  // namespace karmo
