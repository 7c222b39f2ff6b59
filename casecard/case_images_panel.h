#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "casecard/case_images.h"
#include "casecard/ui_case_images_panel.h"

namespace karmo {

class Session;
class CaseCardView;
class RowsModel;
struct CommandContext;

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
    // What the image grid shows.
    const RowsModel& rows() const { return *model_; }

    void NObrazkyBtnClick();
    void OObrazkyBtnClick();
    void XObrazkyBtnClick();

  private:
    // The selected image; nullopt when none is.
    std::optional<CaseImage> current() const;

    CommandContext& context_;
    Session& session_;
    Ui::CaseImagesPanel ui;
    RowsModel* model_ = nullptr;
};

}  // namespace karmo
