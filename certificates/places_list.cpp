/*
 * Shows the places of one kind in a list window, for upkeep or for picking. placesDefinition
 * describes the query, columns and packing; the constructor adds the editor and the rights check
 * and hands the whole to ListWindow, which works through these callbacks. Creating and editing
 * both pass through edit(), which opens TfCis_Umisteni and gives the saved id back to the list.
 * PickPlace runs the same window modally and returns its packed text. The kind is fixed at
 * construction and decides captions, columns, help topic and rights.
 */
#include "certificates/places_list.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "certificates/place_dialog.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

QString placesCaption(QChar kind) {
    if (kind == PlaceKind::Origin)
        return TfCisUmisteni::tr("Seznam adres míst původu nebo odeslání");
    if (kind == PlaceKind::Recipient)
        return TfCisUmisteni::tr("Seznam adres příjemců");
    return TfCisUmisteni::tr("Seznam adres míst určení");
}

ListDefinition placesDefinition(QChar kind) {
    const bool origin = kind == PlaceKind::Origin;
    const bool recipient = kind == PlaceKind::Recipient;
    ListDefinition d;
    d.objectName = QStringLiteral("fCisUmisteni");
    d.caption = placesCaption(kind);
    d.select = PlacesListSelect();
    d.where = PlacesListCondition();
    // Fills the :typ of PlacesListCondition, so the name here and the placeholder there must stay
    // equal.
    d.values = {{QStringLiteral("typ"), QString(kind)}};
    d.initialOrder = {QStringLiteral("nazev")};
    d.sort = ListSort::ByColumn;
    // The order matters: hideColumns addresses these columns by position, counted from 0, with psc
    // at 3, katastr at 4 and prefix at 5.
    d.columns = {
        {.field = QStringLiteral("nazev"), .title = TfCisUmisteni::tr("název"), .width = 200},
        {.field = QStringLiteral("adresa"), .title = TfCisUmisteni::tr("adresa"), .width = 200},
        {.field = QStringLiteral("kraj"),
         .title = origin ? TfCisUmisteni::tr("kraj") : TfCisUmisteni::tr("adresa 1"),
         .width = 150},
        {.field = QStringLiteral("psc"), .title = TfCisUmisteni::tr("PSČ"), .width = 60},
        {.field = QStringLiteral("katastr"),
         .title = recipient ? TfCisUmisteni::tr("IČ") : TfCisUmisteni::tr("katastr"),
         .width = 80},
        {.field = QStringLiteral("prefix"), .title = TfCisUmisteni::tr("PREFIX"), .width = 50},
        {.field = QStringLiteral("regcislo"),
         .title = recipient ? TfCisUmisteni::tr("telefon") : TfCisUmisteni::tr("reg.číslo"),
         .width = 110},
    };
    d.deleteTable = QStringLiteral("osvmista");
    // Captures the kind by value, because the function is still needed after this call has
    // returned.
    d.pickText = [kind](const QSqlRecord& r) { return PackPlace(PlaceOfRow(r, kind)); };
    return d;
}

}  // namespace

// The definition is built from the parameter `kind`, since kind_ gets its value only after the
// ListWindow base is constructed. The callbacks capture `this` and read kind_ when they are
// called, so they must not run before the members are initialised.
TfCisUmisteni::TfCisUmisteni(Session& session, QChar kind, CommandContext* context, QWidget* parent)
    : ListWindow(session, ListDeclaration([this, kind] {
                     // The editor and the rights check are the window's own.
                     ListDefinition d = placesDefinition(kind);
                     d.onNew = [this](ListWindow&) { return edit(std::nullopt); };
                     d.onEdit = [this](ListWindow&, const QSqlRecord& r) {
                         return edit(PlaceOfRow(r, kind_));
                     };
                     d.canDelete = [this](ListWindow&, const QSqlRecord&) { return mayChange(); };
                     return d;
                 }),
                 parent),
      kind_(kind),
      context_(context) {
    QHBoxLayout* buttons = buttonLayout();
    help_ = AddListButton(buttons, buttons->indexOf(deleteButton()) + 1, QStringLiteral("HelpBtn"),
                          QStringLiteral("?"), {});
    connect(help_, &QPushButton::clicked, this, &TfCisUmisteni::HelpBtnClick);
    sortLabel_ = new QLabel(this);
    sortLabel_->setObjectName(QStringLiteral("trida"));
    buttons->insertWidget(0, sortLabel_);
    // After the list has sorted itself by the clicked title.
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { sortLabel_->setText(sortText()); });
    hideColumns();
    setTexts();
    resize(820, 460);
}

void TfCisUmisteni::hideColumns() {
    const bool origin = kind_ == PlaceKind::Origin;
    const bool recipient = kind_ == PlaceKind::Recipient;
    // Destinations hide psc and katastr, recipients hide only the prefix, and places of origin
    // show all seven columns.
    grid()->setColumnHidden(3, !origin && !recipient);  // psc
    grid()->setColumnHidden(4, !origin && !recipient);  // katastr
    grid()->setColumnHidden(5, recipient);              // prefix
}

void TfCisUmisteni::setTexts() {
    help_->setToolTip(tr("nápověda"));
    sortLabel_->setText(sortText());
}

void TfCisUmisteni::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

QString TfCisUmisteni::sortText() const {
    return sortTitle();
}

void TfCisUmisteni::FormShow() {
    // The base goes first; the column hiding and texts from the constructor are then applied again
    // to the list as shown.
    ListWindow::FormShow();
    hideColumns();
    setTexts();
}

std::optional<QString> TfCisUmisteni::pickedText() const {
    // Tells "nothing picked" apart from a picked row, whose text was packed by the definition's
    // pickText.
    if (!picked())
        return std::nullopt;
    return picked()->text;
}

bool TfCisUmisteni::mayChange() {
    // Destinations and places of origin are code lists of the practice; recipients have no menu
    // item of their own and stay open to every user of the certificate.
    return kind_ == PlaceKind::Recipient || HasRight(session(), RightCodeLists);
}

std::optional<QVariant> TfCisUmisteni::edit(const std::optional<Place>& place) {
    // Creating and editing are both refused here, while deleting asks mayChange through canDelete.
    // The caller gets the same empty result for a refusal as for a dialog closed without saving.
    if (!mayChange())
        return std::nullopt;
    TfCis_Umisteni dialog(session(), context_, this);
    // The dialog's own default is Destination, so the list has to pass its kind before run(), or a
    // new recipient would start as a destination.
    dialog.PlaceKind = kind_;
    dialog.IsNew = !place.has_value();
    if (place)
        dialog.setPlace(*place);
    if (const auto saved = dialog.run())
        return QVariant(*saved);
    return std::nullopt;
}

void TfCisUmisteni::HelpBtnClick() {
    // Places of origin have their own help topic, 86; destinations and recipients share 85.
    ShowHelp(session(), kind_ == PlaceKind::Origin ? 86 : 85);
    // Clicking the button can take the focus, and typed letters search only while the grid
    // receives them.
    grid()->setFocus();
}

std::optional<QString> PickPlace(Session& session, QChar kind, CommandContext* context, QWidget* parent) {
    TfCisUmisteni list(session, kind, context, parent);
    // Pick mode is set before the window is prepared and run. The result is read while `list`
    // still exists, because the pick is held by the window.
    list.PickMode = true;
    list.FormShow();
    session.ui.runModal(list);
    return list.pickedText();
}

}  // namespace karmo
