/*
 * Builds the list window of received invoices from a ListDefinition: columns, query, and the
 * callbacks that open the invoice dialog for a new or an existing row. The constructor hands the
 * base class a definition for the current year, then adds the year box and the help button. From
 * then on the window's state is the pair from_ and to_. A change of the year box replaces both,
 * and the caption and the condition of the list are derived from them again.
 */
#include "stock/received_invoices/received_invoices_list.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/routines/routines.h"
#include "stock/received_invoices/received_invoice_dialog.h"
#include "stock/received_invoices/received_invoices.h"

namespace karmo {

namespace {

QString receivedInvoicesCaption(const QDate& from, const QDate& to) {
    return QStringLiteral("Seznam přijatých faktur za období ") + ReceivedInvoiceDateText(from) +
           QStringLiteral(" až ") + ReceivedInvoiceDateText(to);
}

// Turns the dialog's result into what the list callbacks return: the id as a QVariant, or nullopt
// passed on as it is.
std::optional<QVariant> savedInvoice(const std::optional<int>& id) {
    return id ? std::optional<QVariant>(*id) : std::nullopt;
}

// The book opens on the current year.
QPair<QDate, QDate> receivedInvoicesThisYear(const Session& session) {
    return ReceivedInvoiceBounds(QString::number(session.clock.today().year()));
}

ListDefinition receivedInvoicesDefinition(const QPair<QDate, QDate>& bounds) {
    const auto& [from, to] = bounds;
    const ReceivedInvoicesQuery query = ReceivedInvoicesListQuery(from, to);
    // Makes the text function of a date column. The field name is captured by value, because the
    // columns outlive this call.
    const auto date = [](const char* field) {
        return [name = QString::fromLatin1(field)](const QSqlRecord& row) {
            return ReceivedInvoiceDateText(row.value(name));
        };
    };
    ListDefinition d;
    d.objectName = QStringLiteral("fPFaktury");
    d.caption = receivedInvoicesCaption(from, to);
    d.paging = query.paging;
    d.where = query.condition;
    d.values = query.values;
    d.initialOrder = query.order;
    d.sort = ListSort::None;
    // The tests read cells by their position here, for example 4 for the payment date, 7 for the
    // text and 10 for the user, so moving a column means changing them too.
    d.columns = {
        {.field = QStringLiteral("id"),
         .title = QStringLiteral("ID"),
         .width = 50,
         .alignment = Qt::AlignRight},
        {.field = QStringLiteral("vystaveno"),
         .title = QStringLiteral("Vystaveno"),
         .width = 80,
         .text = date("vystaveno")},
        {.field = QStringLiteral("splatno"),
         .title = QStringLiteral("Splatno"),
         .width = 80,
         .text = date("splatno")},
        {.field = QStringLiteral("zdaneno"),
         .title = QStringLiteral("Zdaněno"),
         .width = 80,
         .text = date("zdaneno")},
        {.field = QStringLiteral("uhrazeno"),
         .title = QStringLiteral("Uhrazeno"),
         .width = 80,
         .text = ReceivedInvoicePaidText},
        {.field = QStringLiteral("nazev"), .title = QStringLiteral("Dodavatel"), .width = 160},
        {.field = QStringLiteral("uhrada"),
         .title = QStringLiteral("Uhrada"),
         .width = 80,
         .alignment = Qt::AlignRight,
         .text =
             [](const QSqlRecord& row) {
                 // Trimmed so that 1250.5 gives the cell "1250,50" with no blanks around it.
                 return FormatTwoDecimals(row.value(QStringLiteral("uhrada")).toDouble()).trimmed();
             }},
        {.field = QStringLiteral("text"), .title = QStringLiteral("Text"), .width = 200},
        {.field = QStringLiteral("cfaktury"), .title = QStringLiteral("Cfaktury"), .width = 90},
        {.field = QStringLiteral("pozn"), .title = QStringLiteral("Pozn"), .width = 150},
        {.field = QStringLiteral("jmeno"), .title = QStringLiteral("uživatel"), .width = 90},
    };
    // The id 0 makes the dialog start a new invoice; editing passes the id of the row instead.
    d.onNew = [](ListWindow& w) { return savedInvoice(TfPFaktura::run(w.session(), &w, 0)); };
    d.onEdit = [](ListWindow& w, const QSqlRecord& row) {
        return savedInvoice(TfPFaktura::run(w.session(), &w, row.value(QStringLiteral("id")).toInt()));
    };
    d.deleteTable = QStringLiteral("pfaktury");
    d.deleteQuestion = QStringLiteral("Chcete opravdu smazat vybraný záznam z knihy přijatých faktur?");
    return d;
}

}  // namespace

// The base class is constructed before from_ and to_ exist, so the bounds are worked out once for
// the definition and again in the body for the members.
TfPFaktury::TfPFaktury(Session& session, QWidget* parent)
    : ListWindow(session, receivedInvoicesDefinition(receivedInvoicesThisYear(session)), parent),
      year_(new QComboBox(this)) {
    std::tie(from_, to_) = receivedInvoicesThisYear(session);
    year_->setObjectName(QStringLiteral("RokBox"));
    year_->addItems(ReceivedInvoiceYears(session.clock.today()));
    year_->setCurrentIndex(year_->findText(QString::number(session.clock.today().year())));
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Kalendářní rok:"), this));
    bar->addWidget(year_);
    bar->addStretch(1);
    ui.layout->insertLayout(0, bar);
    // Connected only after the year has been selected, so filling the box does not read the list a
    // second time.
    connect(year_, &QComboBox::currentIndexChanged, this, &TfPFaktury::RokBoxChange);

    QHBoxLayout* buttons = buttonLayout();
    // Placed by the position of the delete button, directly after it.
    help_ = AddListButton(buttons, buttons->indexOf(deleteButton()) + 1, QStringLiteral("HelpBtn"),
                          QStringLiteral("?"), QStringLiteral("nápověda"));
    connect(help_, &QPushButton::clicked, this, &TfPFaktury::HelpBtnClick);
    resize(900, 520);
}

void TfPFaktury::showCaption() {
    setWindowTitle(receivedInvoicesCaption(from_, to_));
}

// The caption is set after the base class has run, so that the title names the chosen period
// whatever the base did to it.
void TfPFaktury::retranslate() {
    ListWindow::retranslate();
    showCaption();
}

// Works from the item's text, not its index: "2025" gives 01.01.2025 to 31.12.2025. The bounds
// must be stored before showCaption, which reads them.
void TfPFaktury::RokBoxChange(int index) {
    std::tie(from_, to_) = ReceivedInvoiceBounds(year_->itemText(index));
    showCaption();
    const ReceivedInvoicesQuery query = ReceivedInvoicesListQuery(from_, to_);
    session().ui.setBusy(true);
    setWhere(query.condition, query.values);
    session().ui.setBusy(false);
}

void TfPFaktury::HelpBtnClick() {
    // The list and its invoice dialog share one page.
    ShowHelp(session(), 65559);
    // The click may have moved the focus to the button; the grid needs it back for its keys to
    // work.
    grid()->setFocus();
}

// Delete pressed in the grid takes the same path as the delete button, question included, and true
// stops the grid from handling the key as well. Other events go to the base class.
bool TfPFaktury::eventFilter(QObject* object, QEvent* event) {
    if (object == grid() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ZBtnClick();
        return true;
    }
    return ListWindow::eventFilter(object, event);
}

}  // namespace karmo
