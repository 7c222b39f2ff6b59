#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "casecard/ui_case_images_panel.h"

namespace karmo {

class Session;
class TfKartaPripadu;

// One image record of a case (table obrazky).
struct CaseImage {
    int id = 0;
    QDateTime at;
    int type = 0;  // 0 RTG, 1 FOTO, 2 UZV, 3 EKG, 4 VIDEO
    QString description;
    QString file;
    QString dicom;  // the DICOM study id; empty for a plain file
};

// "RTG", "FOTO", "UZV", "EKG" or "VIDEO"; empty for any other type.
QString ImageTypeText(int type);
// The case's images, newest first; nullopt when the statement failed (reported).
std::optional<QList<CaseImage>> ReadCaseImages(Session& session, int caseId);
// Removes the record (the file itself stays); false when the statement failed (reported).
bool DeleteCaseImage(Session& session, int imageId);

// The text an X-ray record hands back for the visit's record ("RTG snímek: ..."), built from the
// summary of the X-ray dialog; empty when nothing was chosen for transfer.
QString XraySummaryText(const QString& summary);
// The record with the X-ray text placed in the clinical examination, before the diagnosis.
QString InsertXrayText(const QString& record, const QString& text);

// Sablony/<name>.xls, the measured-value template the "Hodnoty" button names.
QString ValueTemplatePath(const Session& session, const QString& name);

// The imaging orders and the X-ray list of the "Žádanky" tab, for the page that holds them.
// "JIVEX": a new DICOM order of the case; the image list follows.
void OrderJivexStudy(Session& session, TfKartaPripadu* card);
// "Agfa": a worklist entry of the current patient.
void OrderAgfaStudy(Session& session, TfKartaPripadu* card);
// "Seznam RTG": the patient's X-ray records; a finding copied into the record rereads the visits.
void ShowPatientXrays(Session& session, TfKartaPripadu* card);
// Whether the window behind one of those is there (a button of a missing one stays disabled).
bool CaseCardWindowAvailable(TfKartaPripadu* card, const QString& window);

// The case's images under the visits: the list with new, edit and delete.
class CaseImagesPanel : public QWidget {
    Q_OBJECT

  public:
    CaseImagesPanel(Session& session, TfKartaPripadu* card, QWidget* parent);

    // Reads the list again and selects the image `selectId` (the last row when it is gone).
    void reload(int selectId = 0);
    const QList<CaseImage>& images() const { return images_; }

    void NObrazkyBtnClick();
    void OObrazkyBtnClick();
    void XObrazkyBtnClick();

  private:
    const CaseImage* current() const;

    Session& session_;
    Ui::CaseImagesPanel ui;
    TfKartaPripadu* card_;
    QList<CaseImage> images_;
};

}  // namespace karmo
