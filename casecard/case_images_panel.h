#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "casecard/ui_case_images_panel.h"

namespace karmo {

class Session;
class CaseCardView;
struct CommandContext;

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
void OrderJivexStudy(CommandContext& context, CaseCardView& card);
// "Agfa": a worklist entry of the current patient.
void OrderAgfaStudy(CommandContext& context);
// "Seznam RTG": the patient's X-ray records; a finding copied into the record rereads the visits.
void ShowPatientXrays(CommandContext& context, CaseCardView& card);

// The case's images under the visits: the list with new, edit and delete.
class CaseImagesPanel : public QWidget {
    Q_OBJECT

  public:
    // The record dialog opens through `context`; without it only deleting is possible.
    CaseImagesPanel(CommandContext& context, QWidget* parent);

    // Reads the list again and selects the image `selectId` (the last row when it is gone).
    void reload(int selectId = 0);
    const QList<CaseImage>& images() const { return images_; }

    void NObrazkyBtnClick();
    void OObrazkyBtnClick();
    void XObrazkyBtnClick();

  private:
    const CaseImage* current() const;

    CommandContext& context_;
    Session& session_;
    Ui::CaseImagesPanel ui;
    QList<CaseImage> images_;
};

}  // namespace karmo
