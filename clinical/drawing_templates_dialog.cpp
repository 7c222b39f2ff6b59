/*
 * Lists the stored drawing templates with a preview, lets a user who may write add, rename and
 * delete them, and hands the chosen one to the paint program. Each list item carries its template
 * id; a change of the current row runs currentChanged, and showPicture then keeps picture_ and the
 * preview in step. Adding, renaming and deleting go through reload, so the list is read from the
 * database again. PickMode has to be set before FormShow, which lays out the form by it.
 */
#include "clinical/drawing_templates_dialog.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScrollArea>

#include "clinical/drawing_templates.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/routines.h"

namespace karmo {

TfCisKreseb::TfCisKreseb(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::Ignored);
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui.ScrollBox->setWidget(Image1);
    ui.ScrollBox->setWidgetResizable(true);
    AttachDateTimeEdits(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, ui.cas, ui.SpinButton2Up,
                        ui.SpinButton2Down, session.clock, session.ui);
    connect(ui.Nbtn, &QPushButton::clicked, this, &TfCisKreseb::NbtnClick);
    connect(ui.Obtn, &QPushButton::clicked, this, &TfCisKreseb::ObtnClick);
    connect(ui.Zbtn, &QPushButton::clicked, this, &TfCisKreseb::ZbtnClick);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfCisKreseb::OkBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfCisKreseb::HelpBtnClick);
    connect(ui.DBGrid1, &QListWidget::itemDoubleClicked, this, &TfCisKreseb::DBGrid1DblClick);
    connect(ui.DBGrid1, &QListWidget::currentRowChanged, this, &TfCisKreseb::currentChanged);
}

// PickMode is set between construction and FormShow because FormShow reads it. The return value of
// runModal is not needed: FormShow empties result_, and it stays empty unless OkBtnClick gets
// through.
std::optional<DrawingPick> TfCisKreseb::pick(Session& session, QWidget* parent) {
    TfCisKreseb form(session, parent);
    form.PickMode = true;
    form.FormShow();
    session.ui.runModal(form);
    return form.result();
}

void TfCisKreseb::FormShow() {
    result_.reset();
    ui.OkBtn->setVisible(PickMode);
    ui.Panel1->setVisible(PickMode);
    const bool write = !session_.ReadOnlyUser;
    ui.Nbtn->setEnabled(write);
    if (PickMode) {
        ui.Datum->setText(session_.CurrentVisitDate);
        ui.cas->setText(session_.CurrentVisitTime.left(5));
        ui.Edit1->clear();
    }
    reload(-1);
    ui.DBGrid1->setFocus();
}

// 0 stands for no current row, and the callers take it as nothing to act on.
int TfCisKreseb::currentTemplate() const {
    const QListWidgetItem* item = ui.DBGrid1->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// An id that matches no row, such as -1, leaves the first row current; 0 matches each row in turn,
// so the last one wins. A failed read shows as an empty list.
void TfCisKreseb::reload(int selectId) {
    const auto templates = ReadDrawingTemplates(session_).value_or(QList<DrawingTemplate>());
    // Clearing and filling the list would report passing rows and load their pictures, so its
    // signals are blocked and currentChanged is called once by hand at the end.
    const QSignalBlocker blocker(ui.DBGrid1);
    ui.DBGrid1->clear();
    int select = templates.isEmpty() ? -1 : 0;
    for (const DrawingTemplate& t : templates) {
        auto* item = new QListWidgetItem(t.title, ui.DBGrid1);
        item->setData(Qt::UserRole, t.id);
        if (t.id == selectId || (selectId == 0))
            select = ui.DBGrid1->count() - 1;
    }
    ui.DBGrid1->setCurrentRow(select);
    currentChanged();
}

void TfCisKreseb::showPicture(const std::optional<QImage>& picture) {
    picture_ = picture.value_or(QImage());
    if (picture_.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(picture_));
}

void TfCisKreseb::currentChanged() {
    const int id = currentTemplate();
    const bool any = id != 0;
    const bool write = !session_.ReadOnlyUser;
    ui.Zbtn->setEnabled(any && write);
    ui.Obtn->setEnabled(any && write);
    if (!any) {
        showPicture(std::nullopt);
        ui.Edit1->clear();
        return;
    }
    showPicture(ReadDrawingTemplatePicture(session_, id));
    // A picked template's title is the drawing's title until the user changes it.
    ui.Edit1->setText(ui.DBGrid1->currentItem()->text());
}

void TfCisKreseb::NbtnClick() {
    if (session_.ReadOnlyUser)
        return;
    const QString folder = session_.paths.file(QStringLiteral("kresby"));
    const auto file = session_.ui.openFileName(
        QString(), folder, QString(),
        tr("Vše (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf *.gif);;JPEG Image File (*.jpg *.jpeg);;Bitmaps "
           "(*.bmp);;"
           "Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;Gif (*.gif)"));
    if (!file || file->isEmpty())
        return;
    const auto picture = LoadDrawingPictureFile(session_, *file);
    if (!picture)
        return;
    // The picture is previewed while the title is asked for; when that question is cancelled,
    // currentChanged brings back the picture of the current template.
    showPicture(picture);
    const auto title = session_.ui.inputText(tr("Název kresby"), tr("Zadejte název kresby"), QString());
    if (!title) {
        currentChanged();
        return;
    }
    const auto id = AddDrawingTemplate(session_, *title, *picture);
    reload(id.value_or(0));
}

void TfCisKreseb::ObtnClick() {
    const int id = currentTemplate();
    if (id == 0 || session_.ReadOnlyUser)
        return;
    const auto title = session_.ui.inputText(tr("Název kresby"), tr("Zadejte nový název kresby"), QString());
    if (!title)
        return;
    RenameDrawingTemplate(session_, id, *title);
    reload(id);
}

void TfCisKreseb::ZbtnClick() {
    const int id = currentTemplate();
    if (id == 0 || session_.ReadOnlyUser)
        return;
    if (session_.ui.ask(tr("Chcete opravdu smazat vybranou kresbu?"), {Answer::Yes, Answer::No},
                        Severity::Information) != Answer::Yes)
        return;
    // Remembered because reload goes to the first row. Deleting row 4 of rows 0 to 4 leaves 4
    // items, so min(4, 3) selects row 3; deleting the sole item gives -1, no row.
    const int row = ui.DBGrid1->currentRow();
    DeleteDrawingTemplate(session_, id);
    reload(-1);
    ui.DBGrid1->setCurrentRow(std::min(row, ui.DBGrid1->count() - 1));
}

// Needs a current template and a picture that could be shown. Outside PickMode a double-click
// still leads here although OkBtn is hidden; no date is read then, and result_ becomes a default
// DrawingPick.
void TfCisKreseb::OkBtnClick() {
    if (currentTemplate() == 0 || picture_.isNull())
        return;
    DrawingPick pick;
    if (PickMode) {
        // Checked before the hand-over, so a refused date or time starts no paint program and the
        // dialog stays open.
        const QString typed = MaskedEditText(ui.Datum).trimmed() + u' ' + MaskedEditText(ui.cas).trimmed();
        if (!ValidateDateTimeText(session_.ui, typed))
            return;
        pick = {DateTimeFromText(typed), ui.Edit1->text().left(20)};
    }
    if (!HandOverDrawing(session_, picture_))
        return;
    result_ = pick;
    showPicture(std::nullopt);
    accept();
}

void TfCisKreseb::DBGrid1DblClick() {
    if (ui.DBGrid1->count() > 0)
        OkBtnClick();
}

void TfCisKreseb::HelpBtnClick() {
    ShowHelp(session_, 36);
}

void TfCisKreseb::keyPressEvent(QKeyEvent* event) {
    // While picking, Enter acts like a double-click on the list and is kept from the base class.
    if (PickMode && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        DBGrid1DblClick();
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

}  // namespace karmo
