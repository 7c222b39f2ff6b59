#pragma once

#include <QImage>
#include <optional>

#include "clinical/drawing_records.h"
#include "clinical/ui_drawing_templates_dialog.h"
#include "core/base/form_dialog.h"

class QLabel;

namespace karmo {

class Session;

// The catalogue of drawing templates ("Šablony kreseb"): new ones from picture files (stored as
// bitmaps), renamed and deleted by their key. Opened to pick (`PickMode`), it hands the chosen
// template to the paint program and gives back the new drawing's date, time and title.
class TfCisKreseb : public UiFormDialog<Ui::TfCisKreseb> {
    Q_OBJECT

  public:
    TfCisKreseb(Session& session, QWidget* parent = nullptr);

    // Opened from the drawings of a case: the drawing's date, time and title once a template went
    // to the paint program; nothing when it was closed.
    static std::optional<DrawingPick> pick(Session& session, QWidget* parent);

    bool PickMode = false;

    void FormShow();
    std::optional<DrawingPick> result() const { return result_; }
    int currentTemplate() const;
    const QImage& picture() const { return picture_; }

    void NbtnClick();
    void ObtnClick();
    void ZbtnClick();
    void OkBtnClick();
    void DBGrid1DblClick();
    void HelpBtnClick();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Reads the templates again and makes the one with this id current (the last one for 0).
    void reload(int selectId);
    void currentChanged();
    void showPicture(const std::optional<QImage>& picture);

    Session& session_;
    QLabel* Image1;
    QImage picture_;
    std::optional<DrawingPick> result_;
};

}  // namespace karmo
