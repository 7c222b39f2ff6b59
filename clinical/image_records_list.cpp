/*
 * Builds and runs the window that lists pictures and imaging orders. How the list is read depends
 * on its first column and on the filter, so paging, condition and values are worked out together
 * by the ImageList functions. The year and kind boxes are the only store of the filter: filter()
 * reads them anew each time. A change in a box replaces the condition alone, while a title click
 * or FormShow also replaces the paging. While filling_ is set, box changes do not reach the list.
 */
#include "clinical/image_records_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <algorithm>

#include "casecard/api.h"
#include "clinical/image_record_dialog.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/session.h"

namespace karmo {

namespace {

// The order must never be empty, as its first entry becomes the sort expression. The search lambda
// holds its own copy of the field, because it runs long after this call's reference has ended.
ListColumn imageColumn(const QString& field, const QString& title, int width,
                       std::function<QString(const QSqlRecord&)> text = {}) {
    ListColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.text = std::move(text);
    c.sortOrder = ImageListOrder(field);
    c.sortExpression = c.sortOrder.first();
    c.searchValue = [field](const QString& typed) { return ImageListSearchValue(field, typed); };
    return c;
}

// Year 0 stands for every year, and the kind stays at -1, so the list starts unfiltered by kind.
// The indexes into f rely on the order of ImageListFields. The second column sorts by typ1 but
// takes its text from TYP.
ListDefinition imageListDefinition(int year) {
    const QStringList f = ImageListFields();
    ListDefinition d;
    d.objectName = QStringLiteral("fObrazky");
    d.caption = TfObrazky::tr("Seznam obrazové dokumentace");
    d.paging = ImageListPaging(f[0]);
    d.where = ImageListCondition(f[0], {.year = year});
    d.values = ImageListValues({.year = year});
    d.initialOrder = ImageListOrder(f[0]);
    d.sort = ListSort::ColumnToFront;
    d.columns = {
        imageColumn(f[0], TfObrazky::tr("datum"), 125,
                    [](const QSqlRecord& r) {
                        return r.value(QStringLiteral("DATUM"))
                            .toDateTime()
                            .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
                    }),
        imageColumn(
            f[1], TfObrazky::tr("typ"), 45,
            [](const QSqlRecord& r) { return ImageListKindText(r.value(QStringLiteral("TYP")).toInt()); }),
        imageColumn(f[2], TfObrazky::tr("chovatel"), 170,
                    [](const QSqlRecord& r) { return ImageListOwner(r); }),
        imageColumn(f[3], TfObrazky::tr("zvíře"), 200,
                    [](const QSqlRecord& r) { return ImageListAnimal(r); }),
        imageColumn(f[4], TfObrazky::tr("popis"), 220),
        imageColumn(f[5], TfObrazky::tr("soubor"), 260),
    };
    // Gives the list a value only when the record form returned one; a DICOM study or a form left
    // without a result gives nothing.
    d.onEdit = [](ListWindow& list, const QSqlRecord& row) -> std::optional<QVariant> {
        Session& s = list.session();
        const QString dicom = row.value(QStringLiteral("DICOM")).toString();
        if (!dicom.isEmpty()) {
            // An imaging order has no file: its study opens in the DICOM viewer.
            OpenDicomStudy(s, dicom);
            return std::nullopt;
        }
        if (const auto saved = TfObrazek::run(s, &list, ImageRecordRequestOf(row)))
            return QVariant(*saved);
        return std::nullopt;
    };
    return d;
}

}  // namespace

// The year is captured by value when the declaration is made. A clock before 2000 gives 0, every
// year, which agrees with the year box left without a selection below.
TfObrazky::TfObrazky(Session& session, QWidget* parent)
    : ListWindow(session, ListDeclaration([year = session.clock.today().year()] {
                     return imageListDefinition(year >= 2000 ? year : 0);
                 }),
                 parent) {
    newButton()->hide();
    editButton()->hide();
    deleteButton()->hide();
    // Whole-row selection is needed by selectedRecords(): selectedRows() reports only rows
    // selected in all their columns.
    grid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The title click chooses how the list is read before the list sorts itself.
    disconnect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, nullptr);
    // ColumnTitleClick calls TitleClick itself, so the list still sorts once for each click.
    connect(grid()->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfObrazky::ColumnTitleClick);

    QHBoxLayout* buttons = buttonLayout();
    int at = 0;
    auto* yearLabel = new QLabel;
    yearLabel->setObjectName(QStringLiteral("RokLabel"));
    buttons->insertWidget(at++, yearLabel);
    RokBox = new QComboBox;
    RokBox->setObjectName(QStringLiteral("RokBox"));
    buttons->insertWidget(at++, RokBox);
    auto* kindLabel = new QLabel;
    kindLabel->setObjectName(QStringLiteral("TypLabel"));
    buttons->insertWidget(at++, kindLabel);
    cmbTyp = new QComboBox;
    cmbTyp->setObjectName(QStringLiteral("cmbTyp"));
    buttons->insertWidget(at++, cmbTyp);
    // The hidden delete button keeps its place in the layout and marks where the label and help
    // buttons go.
    at = buttons->indexOf(deleteButton()) + 1;
    TiskBtn = AddListButton(buttons, at++, QStringLiteral("TiskBtn"), {}, {});
    HelpBtn = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), {});
    connect(TiskBtn, &QPushButton::clicked, this, &TfObrazky::TiskBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TfObrazky::HelpBtnClick);

    {
        const QScopedValueRollback filling(filling_, true);
        const QDate today = session.clock.today();
        // With 2024 as the current year the box holds 25 years and "vše", 26 items, so count - 2
        // is 24, the item "2024".
        RokBox->addItems(ImageListYears(today));
        // Before 2000 only "vše" is offered, and nothing is preselected.
        RokBox->setCurrentIndex(today.year() >= 2000 ? RokBox->count() - 2 : -1);
        for (const auto& [text, code] : ImageListKinds())
            cmbTyp->addItem(text, code);
        cmbTyp->setCurrentIndex(cmbTyp->count() - 1);
    }
    // Connected only after the boxes are filled, so filling them does not set the condition again.
    connect(RokBox, &QComboBox::currentIndexChanged, this, &TfObrazky::RokBoxChange);
    connect(cmbTyp, &QComboBox::currentIndexChanged, this, &TfObrazky::cmbTypChange);
    setTexts();
    resize(1000, 560);
}

void TfObrazky::setTexts() {
    if (auto* label = findChild<QLabel*>(QStringLiteral("RokLabel")))
        label->setText(tr("Kalendářní rok:"));
    if (auto* label = findChild<QLabel*>(QStringLiteral("TypLabel")))
        label->setText(tr("Typ"));
    cmbTyp->setToolTip(tr("selekce typu obrázku"));
    TiskBtn->setText(tr("Štítky"));
    TiskBtn->setToolTip(tr("sestaví štítky pro tisk"));
    HelpBtn->setToolTip(tr("nápověda"));
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
}

void TfObrazky::retranslate() {
    ListWindow::retranslate();
    setTexts();
}

// "vše" is no number, so toInt() gives 0, the same as no selection: every year. The kind comes
// from the item's data, not its text.
ImageListFilter TfObrazky::filter() const {
    ImageListFilter f;
    f.year = RokBox->currentIndex() >= 0 ? RokBox->currentText().toInt() : 0;
    f.kind = cmbTyp->currentIndex() >= 0 ? cmbTyp->currentData().toInt() : -1;
    return f;
}

// Puts the kind back to its last item, "vše", but leaves the year box as it is. The guard keeps
// that change from setting a condition for the old first column; setPaging then sets everything at
// once, before the base class shows the list.
void TfObrazky::FormShow() {
    {
        const QScopedValueRollback filling(filling_, true);
        cmbTyp->setCurrentIndex(cmbTyp->count() - 1);
    }
    const QString first = ImageListFields().first();
    const ImageListFilter f = filter();
    setPaging(ImageListPaging(first), ImageListCondition(first, f), ImageListValues(f));
    ListWindow::FormShow();
}

void TfObrazky::applyFilter() {
    if (filling_)
        return;
    const ImageListFilter f = filter();
    // The first column is unchanged here, so the paging can stay.
    setWhere(ImageListCondition(columnFields().value(0), f), ImageListValues(f));
}

void TfObrazky::RokBoxChange() {
    applyFilter();
}

void TfObrazky::cmbTypChange() {
    applyFilter();
}

void TfObrazky::ColumnTitleClick(int position) {
    const QStringList fields = columnFields();
    if (position < 0 || position >= fields.size())
        return;
    const ImageListFilter f = filter();
    // The clicked column is not yet in front, so its field is taken by position: a click on
    // position 2 of the initial order reads along "chovatel".
    setPaging(ImageListPaging(fields[position]), ImageListCondition(fields[position], f), ImageListValues(f));
    TitleClick(position);
}

QList<QSqlRecord> TfObrazky::selectedRecords() const {
    QList<int> positions;
    for (const QModelIndex& index : grid()->selectionModel()->selectedRows())
        positions << index.row();
    // The selection model promises no row order, so rows picked as 7, 2, 5 are returned as 2, 5,
    // 7. Positions outside the rows held are skipped.
    std::sort(positions.begin(), positions.end());
    QList<QSqlRecord> records;
    for (int row : positions)
        if (row >= 0 && row < rows().size())
            records << rows().at(row);
    return records;
}

void TfObrazky::TiskBtnClick() {
    // An empty selection is passed on too, since the printing shows its own message for no rows.
    PrintImageLabels(session(), selectedRecords());
    grid()->setFocus();
}

void TfObrazky::HelpBtnClick() {
    ShowHelp(session(), 17);
}

}  // namespace karmo
