/*
 * Runs the form in which a picture's record is entered or corrected. The mode and row id are set
 * first, FormShow then prepares the fields and the picture, and the save button checks the values,
 * stores them and closes the form with the row's id in `saved_`. The checks, the SQL, the loading
 * of files and the zoom arithmetic are free functions; the form moves values between them and its
 * controls. The unscaled image is kept in `picture_`, and a null image there means that there is
 * nothing to zoom.
 */
#include "clinical/image_record_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Double semicolons separate the entries, and a translation has to keep them and the patterns. The
// extensions of the first entry are the same eight that IsAttachableImageFile accepts; a kind
// added only here could be attached but not opened afterwards.
QString pictureFilter() {
    return TfObrazek::tr(
        "Vše (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf *.gif *.avi);;"
        "JPEG Image File (*.jpg *.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;"
        "Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;Gif (*.gif);;Video sequence (*.avi)");
}

}  // namespace

TfObrazek::TfObrazek(Session& session, QWidget* parent) : UiFormDialog(parent), session_(session) {
    setEnterKey(EnterKey::NextField);
    // The scroll area takes ownership of the label through setWidget, so the form does not delete
    // it.
    Obrazek = new QLabel;
    Obrazek->setObjectName(QStringLiteral("Obrazek"));
    ui.ScrollBox->setWidget(Obrazek);
    ui.ScrollBox->setAlignment(Qt::AlignCenter);
    ConfigureDateEdit(ui.Datum);
    ConfigureTimeEdit(ui.cas, false);
    AttachDateSteps(ui.Datum, ui.SpinButton1Up, ui.SpinButton1Down, session.clock);
    AttachExitValidation(ui.Datum, session.ui, ValidateDateText);
    AttachExitValidation(ui.cas, session.ui, ValidateTimeText);
    // No kind is preselected. CheckImageRecord refuses index -1, so the user has to choose one on
    // purpose.
    ui.cmbTyp->setCurrentIndex(-1);
    connect(ui.OpenBtn, &QPushButton::clicked, this, &TfObrazek::OpenBtnClick);
    connect(ui.UlozitBtn, &QPushButton::clicked, this, &TfObrazek::UlozitBtnClick);
    connect(ui.SpeedButton1, &QPushButton::clicked, this, &TfObrazek::SpeedButton1Click);
    connect(ui.ServerBtn, &QPushButton::clicked, this, &TfObrazek::ServerBtnClick);
    connect(ui.MagnifyBtn, &QPushButton::clicked, this, &TfObrazek::MagnifyBtnClick);
    connect(ui.BitBtn1, &QPushButton::clicked, this, &TfObrazek::BitBtn1Click);
    connect(ui.BitBtn2, &QPushButton::clicked, this, &TfObrazek::BitBtn2Click);
    connect(ui.BitBtn3, &QPushButton::clicked, this, &TfObrazek::BitBtn3Click);
    connect(ui.BitBtn4, &QPushButton::clicked, this, &TfObrazek::BitBtn4Click);
    connect(ui.HelpBtn, &QPushButton::clicked, this, &TfObrazek::HelpBtnClick);
}

// The order matters: setRecord switches the form to editing, and FormShow would otherwise empty
// the fields as for a new record. With an id of 0 the other values of the request are ignored.
std::optional<int> TfObrazek::run(Session& session, QWidget* parent,
                                  const clinical::ImageRecordRequest& request) {
    TfObrazek form(session, parent);
    if (request.imageId != 0)
        form.setRecord(request);
    form.FormShow();
    session.ui.runModal(form);
    return form.saved();
}

// Fills the fields without touching the picture; FormShow loads it from the file field afterwards.
void TfObrazek::setRecord(const clinical::ImageRecordRequest& r) {
    ui.Datum->setText(r.date);
    ui.cas->setText(r.time);
    // A stored kind outside the list leaves the box empty, so it has to be chosen again before the
    // record can be saved.
    ui.cmbTyp->setCurrentIndex(r.type >= 0 && r.type < ui.cmbTyp->count() ? r.type : -1);
    ui.popis->setText(r.description);
    ui.soubor->setText(r.file);
    DialogId = r.imageId;
    EditMode = QStringLiteral("oprava");
}

// Forgets the result of an earlier showing, so that closing the form without saving returns
// nothing.
void TfObrazek::FormShow() {
    saved_.reset();
    ui.ServerBtn->setEnabled(session_.Workstation.NetworkDatabase);
    // A read-only user can look at the record but not store it. The click handler and
    // SaveImageRecord test the same flag again.
    ui.UlozitBtn->setEnabled(!session_.ReadOnlyUser);
    ui.EScale->setValue(100);
    clearPicture();
    if (EditMode == QLatin1String("novy")) {
        const QDateTime now = session_.clock.now();
        ui.Datum->setText(now.toString(QStringLiteral("dd.MM.yyyy")));
        ui.cas->setText(now.toString(QStringLiteral("hh:mm")));
        ui.cmbTyp->setCurrentIndex(-1);
        ui.popis->clear();
        ui.soubor->clear();
    } else {
        // When a stored record is edited, a file that is no longer there is reported; the other
        // fields stay editable.
        showPicture(ui.soubor->text(), true);
    }
    ui.Datum->setFocus();
}

// Resets the label along with the image: without turning scaled contents off, the next picture
// would be stretched as the last zoom left it.
void TfObrazek::clearPicture() {
    picture_ = QImage();
    Obrazek->clear();
    Obrazek->setScaledContents(false);
    Obrazek->resize(0, 0);
    ui.PicSize->clear();
}

// The old picture goes first, so that none of the early returns leaves it beside another file's
// path.
void TfObrazek::showPicture(const QString& path, bool missingMessage) {
    clearPicture();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (missingMessage)
            session_.ui.message(Severity::Warning, tr("Soubor neni dostupný"));
        return;
    }
    // A video has no still picture to show, so the box and the size text stay empty without a
    // message.
    if (IsVideoFile(path))
        return;
    const auto image = LoadAttachedPicture(path);
    if (!image) {
        // A file of a kind this desktop cannot decode (a metafile) or a damaged one: the record
        // stays usable, only the picture is missing.
        ui.PicSize->setText(tr("obrázek nelze zobrazit"));
        return;
    }
    picture_ = *image;
    Obrazek->setPixmap(QPixmap::fromImage(picture_));
    Obrazek->resize(picture_.size());
    ui.PicSize->setText(PictureSizeText(picture_.size()));
}

// A cancelled choice or a file that is not there leaves the current path and picture alone. The
// existence test is made here, so showPicture is asked not to report it.
void TfObrazek::OpenBtnClick() {
    const auto file =
        session_.ui.openFileName(QString(), ImageStartFolder(session_), QString(), pictureFilter());
    if (!file || file->isEmpty() || !QFileInfo(*file).isFile())
        return;
    ui.soubor->setText(*file);
    showPicture(*file, false);
}

// The form closes only after a successful save. A failed check or statement leaves it open with
// what the user typed.
void TfObrazek::UlozitBtnClick() {
    if (session_.ReadOnlyUser)
        return;
    const ImageRecordValues values{MaskedEditText(ui.Datum), MaskedEditText(ui.cas),
                                   ui.cmbTyp->currentIndex(), ui.popis->text(), ui.soubor->text()};
    const ImageRecordCheck check = CheckImageRecord(values);
    if (check != ImageRecordCheck::Passed) {
        session_.ui.message(Severity::Warning, ImageRecordCheckText(check));
        // The focus goes to the control that cures the first fault found: a missing file and too
        // long a path both lead to the file button. The casts give the branches one common pointer
        // type.
        QWidget* focus = check == ImageRecordCheck::NoKind          ? static_cast<QWidget*>(ui.cmbTyp)
                         : check == ImageRecordCheck::NoDescription ? static_cast<QWidget*>(ui.popis)
                                                                    : static_cast<QWidget*>(ui.OpenBtn);
        focus->setFocus();
        return;
    }
    // The id 0 asks SaveImageRecord for a new row; otherwise the row being edited is changed.
    const auto id = SaveImageRecord(session_, EditMode == QLatin1String("novy") ? 0 : DialogId, values);
    if (!id)
        return;
    saved_ = *id;
    DialogId = *id;
    accept();
}

// With no path or no such file the click does nothing; other refusals are reported by
// OpenAttachedFile.
void TfObrazek::SpeedButton1Click() {
    const QString path = ui.soubor->text();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    OpenAttachedFile(session_, path);
}

// The user picks a file, but it serves only to point at its folder.
void TfObrazek::ServerBtnClick() {
    const auto file =
        session_.ui.openFileName(QString(), ImageStartFolder(session_), QString(), pictureFilter());
    if (file && !file->isEmpty())
        SetImageServerFolder(session_, *file);
}

// The size is computed from the original picture and not from the shown one, so repeated steps do
// not add up rounding errors. The percentage is read back from the control, which may have
// confined it to its own range. Scaled contents make the pixmap follow the label's size.
void TfObrazek::setZoom(int percent) {
    ui.EScale->setValue(percent);
    if (picture_.isNull())
        return;
    Obrazek->setScaledContents(true);
    Obrazek->resize(ZoomedSize(picture_.size(), ui.EScale->value()));
}

// This is the outer size of the scroll area; FitZoom and FillZoom take their own allowance off it.
QSize TfObrazek::boxSize() const {
    return ui.ScrollBox->size();
}

void TfObrazek::MagnifyBtnClick() {
    setZoom(ui.EScale->value());
}

// The test matches the limit in ZoomStep, so a click at the upper end leaves the picture as it is.
void TfObrazek::BitBtn1Click() {
    if (ui.EScale->value() < kMaxZoom - 10)
        setZoom(ZoomStep(ui.EScale->value(), true));
}

void TfObrazek::BitBtn2Click() {
    if (ui.EScale->value() > 10)
        setZoom(ZoomStep(ui.EScale->value(), false));
}

// Without a picture its size is 0 x 0, FitZoom returns nothing, and the zoom field keeps its
// value.
void TfObrazek::BitBtn3Click() {
    if (const auto zoom = FitZoom(picture_.size(), boxSize()))
        setZoom(*zoom);
}

void TfObrazek::BitBtn4Click() {
    if (const auto zoom = FillZoom(picture_.size(), boxSize()))
        setZoom(*zoom);
}

void TfObrazek::HelpBtnClick() {
    ShowHelp(session_, 69);
}

}  // namespace karmo
