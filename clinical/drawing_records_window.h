#pragma once

#include <QList>
#include <optional>

#include "clinical/drawing_records.h"
#include "clinical/ui_drawing_records_window.h"
#include "core/base/form_dialog.h"

class QLabel;

namespace karmo {

class Session;

// The drawings of the current case ("Kresby"): the list by date with the selected drawing, a new
// drawing from a template through the paint program, its date, time and title corrected, deleted,
// and the two comparison prints.
class TfKresby : public UiFormDialog<Ui::TfKresby> {
    Q_OBJECT

  public:
    TfKresby(Session& session, QWidget* parent = nullptr);

    static void run(Session& session, QWidget* parent);

    void FormShow();
    const QList<CaseDrawing>& drawings() const { return drawings_; }
    std::optional<CaseDrawing> current() const;
    QLabel* pictureLabel() const { return DBImage1; }

    void NbtnClick();
    void ObtnClick();
    void ZbtnClick();
    void OkBtnClick();
    void TiskBtnClick();
    void Tisk1Btnclick();
    void HelpBtnClick();

  private:
    // Reads the case's drawings again, positioned on the drawing with this id (else the first).
    void reload(int selectId);
    void currentChanged();
    void preview(bool sideBySide);

    Session& session_;
    QLabel* DBImage1;
    QList<CaseDrawing> drawings_;
};

}  // namespace karmo
