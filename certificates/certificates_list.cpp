/*
 * Shows one year's certificates on top of the shared ListWindow and starts creating, editing,
 * deleting and printing them. The year box is the only filter: its text is bound as `rok` through
 * setWhere(), and a change of year or of the current row recomputes which buttons are enabled.
 * Creating and editing go through `context_`, which may be null, and move the card index before a
 * form opens. The handlers that change data test the right again themselves, since keys can reach
 * them without the buttons.
 */
#include "certificates/certificates_list.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "certificates/certificate_form.h"
#include "certificates/certificates.h"
#include "certificates/windows.h"
#include "clients/windows.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/users/rights_check.h"

namespace karmo {

namespace {

QString certificateTime(const QSqlRecord& r, const char* field) {
    // An empty date gives an invalid QDateTime, whose text is empty, so the cell stays blank.
    return r.value(QLatin1String(field)).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

ListColumn certificateColumn(const char* field, const QString& title, int width,
                             std::function<QString(const QSqlRecord&)> text = {}) {
    ListColumn c;
    c.field = QLatin1String(field);
    c.title = title;
    c.width = width;
    c.text = std::move(text);
    c.sortExpression = CertificateSortExpression(c.field);
    // The lambda outlives this function, so it keeps its own copy of the field name instead of a
    // reference into the local `c`.
    const QString sorted = c.field;
    c.searchValue = [sorted](const QString& typed) { return CertificateSearchValue(sorted, typed); };
    return c;
}

// The column fields have to match the table in certificates.cpp: a field missing there gets an
// empty sort expression. `ucel` is not read from the database; its text is worked out from `P9`
// and `P11`.
ListDefinition certificatesDefinition(int year) {
    ListDefinition d;
    d.objectName = QStringLiteral("fOsvedceniS");
    d.caption = TfOsvedceniS::tr("Seznam vydaných osvědčení");
    d.paging = CertificateListPaging();
    d.where = CertificateListCondition();
    // FormShow compares the first entry with the year box, so the year has to stay at the front if
    // further values are added.
    d.values = {{QStringLiteral("rok"), year}};
    d.initialOrder = CertificateListInitialOrder();
    d.sort = ListSort::ColumnToFront;
    d.columns = {
        certificateColumn("CISLO", TfOsvedceniS::tr("číslo"), 50),
        certificateColumn("P1", TfOsvedceniS::tr("chovatel"), 180),
        certificateColumn("DATUM", TfOsvedceniS::tr("vydáno"), 110,
                          [](const QSqlRecord& r) { return certificateTime(r, "DATUM"); }),
        certificateColumn("P4", TfOsvedceniS::tr("farma"), 150),
        certificateColumn("ucel", TfOsvedceniS::tr("účel vydání (přemístění)"), 190,
                          [](const QSqlRecord& r) {
                              return CertificatePurpose(r.value(QStringLiteral("P9")).toInt(),
                                                        r.value(QStringLiteral("P11")).toString());
                          }),
        certificateColumn("PLATNOST", TfOsvedceniS::tr("platné do"), 110,
                          [](const QSqlRecord& r) { return certificateTime(r, "PLATNOST"); }),
        certificateColumn("P13", TfOsvedceniS::tr("druh"), 120),
        certificateColumn("P12", TfOsvedceniS::tr("počet"), 50),
        certificateColumn("TYP", TfOsvedceniS::tr("typ"), 35),
    };
    for (ListColumn& c : d.columns) {
        if (c.field == QLatin1String("CISLO") || c.field == QLatin1String("P12") ||
            c.field == QLatin1String("TYP"))
            c.alignment = Qt::AlignRight;
    }
    // "X" is the list's own: it deletes the animal lines too.
    d.deleteTable = QStringLiteral("osvedceni");
    return d;
}

}  // namespace

TfOsvedceniS::TfOsvedceniS(Session& session, CommandContext* context, QWidget* parent)
    : ListWindow(session, ListDeclaration([this, year = session.clock.today().year()] {
                     // `this` is captured before the base class is constructed. That works because
                     // the definition only stores it in the two callbacks and does not use it
                     // while being built.
                     ListDefinition d = certificatesDefinition(year);
                     d.onNew = [this](ListWindow&) -> std::optional<QVariant> {
                         NbtnClick();
                         // NbtnClick has already reloaded the list where needed and selected the
                         // new row, so no id is handed back.
                         return std::nullopt;
                     };
                     d.onEdit = [this](ListWindow&, const QSqlRecord& row) { return open(row); };
                     return d;
                 }),
                 parent),
      context_(context) {
    // Drops the connections ListWindow made from this button to the window; otherwise one click
    // would run the base's handling as well as ZbtnClick. The new button gets the same treatment
    // below, while the edit button keeps its connection.
    disconnect(deleteButton(), nullptr, this, nullptr);
    connect(deleteButton(), &QPushButton::clicked, this, &TfOsvedceniS::ZbtnClick);
    disconnect(newButton(), nullptr, this, nullptr);
    connect(newButton(), &QPushButton::clicked, this, &TfOsvedceniS::NbtnClick);
    QHBoxLayout* buttons = buttonLayout();
    yearLabel_ = new QLabel(this);
    years_ = new QComboBox(this);
    years_->setObjectName(QStringLiteral("RokBox"));
    const int current = session.clock.today().year();
    // Ascending years put the current one last, which is why the last index is selected here and
    // in FormShow. In 2025 that is index 25 of 26 entries.
    for (int y = 2000; y <= current; ++y)
        years_->addItem(QString::number(y));
    years_->setCurrentIndex(years_->count() - 1);
    buttons->insertWidget(0, yearLabel_);
    buttons->insertWidget(1, years_);
    // Looked up after the label and the year box were inserted at the front, because they shift
    // the positions. Print lands directly after delete, and help after print.
    int at = buttons->indexOf(deleteButton()) + 1;
    print_ = AddListButton(buttons, at++, QStringLiteral("TiskBtn"), {}, {});
    help_ = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    // Connected only after the box is filled and set, so that construction does not trigger
    // RokBoxChange.
    connect(years_, &QComboBox::currentIndexChanged, this, &TfOsvedceniS::RokBoxChange);
    connect(print_, &QPushButton::clicked, this, &TfOsvedceniS::TiskBtnClick);
    connect(help_, &QPushButton::clicked, this, &TfOsvedceniS::HelpBtnClick);
    // A view gets a new selection model with each setModel(), so this connection holds only for
    // the model the grid has now.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { enableButtons(); });
    // Has to follow the creation of the label and both extra buttons, which it uses without a null
    // check. It is separate from the constructor so that retranslate() can run it again.
    setTexts();
    resize(1100, 560);
}

void TfOsvedceniS::setTexts() {
    yearLabel_->setText(tr("Kalendářní rok:"));
    newButton()->setToolTip(tr("nové osvědčení"));
    editButton()->setToolTip(tr("oprava záznamu o osvědčení"));
    deleteButton()->setToolTip(tr("zrušení záznamu o osvědčení"));
    print_->setText(tr("&Tisk"));
    print_->setToolTip(tr("vytiskne seznam osvědčení"));
    help_->setToolTip(tr("nápověda"));
    // Over the title row only: the header shows its own tool tip.
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
}

void TfOsvedceniS::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

int TfOsvedceniS::year() const {
    return years_->currentText().toInt();
}

void TfOsvedceniS::setYear(int year) {
    // The box is not editable, so a year outside its entries, such as 1999, changes nothing. A
    // year that differs from the current one triggers RokBoxChange. FormShow returns to the last
    // year, so call this after it.
    years_->setCurrentText(QString::number(year));
}

void TfOsvedceniS::FormShow() {
    {
        // Keeps the reset from running RokBoxChange, which would set the condition before the
        // base's FormShow().
        const QSignalBlocker quiet(years_);
        years_->setCurrentIndex(years_->count() - 1);
    }
    const QVariant chosen = year();
    // With the signal blocked, the bound year can lag behind the box: if 2022 was chosen before
    // the window is shown again, the condition still holds 2022. It is replaced only when the two
    // differ.
    if (definition().values.value(0).second != chosen)
        setWhere(CertificateListCondition(), {{QStringLiteral("rok"), chosen}});
    ListWindow::FormShow();
    enableButtons();
}

void TfOsvedceniS::RokBoxChange() {
    // The order of the last title click stays.
    setWhere(CertificateListCondition(), {{QStringLiteral("rok"), year()}});
    enableButtons();
}

bool TfOsvedceniS::mayChange() {
    return HasRight(session(), 0);
}

bool TfOsvedceniS::canOpen(const QSqlRecord& row) const {
    // A `typ` of 3, for instance, has no form, so such a row cannot be opened.
    const auto type = CertificateTypeOf(row.value(QStringLiteral("TYP")));
    if (!type)
        return false;
    switch (*type) {
        case CertificateType::Current:
            // This form is created directly in open(), so no registered window is needed; the
            // older two depend on the registry.
            return true;
        case CertificateType::Older0:
            return context_ && context_->windows.has(certificates::CertificateType0);
        case CertificateType::Older1:
            return context_ && context_->windows.has(certificates::CertificateType1);
    }
    return false;
}

void TfOsvedceniS::enableButtons() {
    const auto row = currentRecord();
    const bool right = HasRight(session(), 0);
    newButton()->setEnabled(right && context_);
    // The order of the tests matters: `*row` may be read only once a row is known to exist.
    editButton()->setEnabled(right && row && canOpen(*row));
    // Deleting needs neither a context nor a known type, so a row that cannot be opened can still
    // be deleted.
    deleteButton()->setEnabled(right && row);
}

void TfOsvedceniS::NbtnClick() {
    grid()->setFocus();
    if (!context_ || !mayChange())
        return;
    const auto picked = context_->windows.open(clients::PatientPicker, *context_);
    if (!picked)
        return;
    // The certificate is written for the card index's current owner and animal.
    if (!context_->main.moveCardIndexTo(picked->ownerId, picked->patientId))
        return;
    TfOsvedceni2 form(session(), context_, this);
    form.EditMode = QStringLiteral("novy");
    if (const auto saved = form.run()) {
        // The new row may not be in the list as it was read, so a failed lookup reloads the list
        // and tries once more. The second result is not used.
        if (!locateId(*saved)) {
            openList();
            locateId(*saved);
        }
    }
    grid()->setFocus();
}

std::optional<QVariant> TfOsvedceniS::open(const QSqlRecord& row) {
    if (!context_ || !mayChange() || !canOpen(row))
        return std::nullopt;
    const int id = row.value(QStringLiteral("ID")).toInt();
    // Unlike in NbtnClick, the result is not tested: the form receives the certificate's id, so
    // opening goes on even when the card index stays where it was.
    context_->main.moveCardIndexTo(row.value(QStringLiteral("MAJITEL")).toInt(),
                                   row.value(QStringLiteral("PACIENT")).toInt());
    const auto type = CertificateTypeOf(row.value(QStringLiteral("TYP")));
    if (type == CertificateType::Current) {
        TfOsvedceni2 form(session(), context_, this);
        form.EditMode = QStringLiteral("oprava");
        form.CertificateId = id;
        if (form.run())
            return QVariant(id);
        return std::nullopt;
    }
    const auto& window =
        type == CertificateType::Older0 ? certificates::CertificateType0 : certificates::CertificateType1;
    // An empty answer from the window counts as not saved, just like false.
    if (context_->windows.open(window, *context_, {.certificateId = id}).value_or(false))
        return QVariant(id);
    return std::nullopt;
}

void TfOsvedceniS::ObtnClick() {
    // The base's method differs only in the capital B, so this forwards to it and does not call
    // itself.
    OBtnClick();
}

void TfOsvedceniS::ZbtnClick() {
    grid()->setFocus();
    const auto row = currentRecord();
    if (!row || !mayChange())
        return;
    if (session().ui.ask(tr("Chcete opravdu smazat záznam ze seznamu osvědčení?"), {Answer::Yes, Answer::No},
                         Severity::Information) != Answer::Yes)
        return;
    // The row after the deleted one stays selected; after the last row, the one before.
    const int at = currentRow();
    // The list is read in portions, so the last row read need not be the last of the year. With 50
    // rows read and row 49 selected, more are fetched so that the following row is known.
    if (at + 1 >= count() && !endReached())
        extendDown();
    // Taken before the deletion, because openList() replaces the rows. Of three rows with the last
    // selected, the middle one is next; for a single row the value stays invalid and nothing is
    // looked up.
    const QVariant next = at + 1 < count() ? rows().at(at + 1).value(QStringLiteral("ID"))
                          : at > 0         ? rows().at(at - 1).value(QStringLiteral("ID"))
                                           : QVariant();
    // On failure the list is left as it is, with the row still in it.
    if (!DeleteCertificate(session(), row->value(QStringLiteral("ID")).toInt()))
        return;
    openList();
    if (next.isValid())
        locateId(next);
    enableButtons();
    grid()->setFocus();
}

void TfOsvedceniS::TiskBtnClick() {
    // Uses the year in the box and queries the database afresh, so rows the grid has not read yet
    // are in the report too.
    WriteCertificateYearList(session(), year());
    grid()->setFocus();
}

void TfOsvedceniS::HelpBtnClick() {
    ShowHelp(session(), 10);
    grid()->setFocus();
}

bool TfOsvedceniS::eventFilter(QObject* watched, QEvent* event) {
    // Delete is handled here and swallowed, so the base does not see it and the certificate goes
    // through ZbtnClick with its question and its animal lines. With an empty list the key passes
    // on to the base.
    if (watched == grid() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && !rows().isEmpty()) {
        ZbtnClick();
        return true;
    }
    return ListWindow::eventFilter(watched, event);
}

}  // namespace karmo
