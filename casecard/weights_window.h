#pragma once

#include <QList>

#include "casecard/ui_weights_window.h"
#include "casecard/weights.h"
#include "core/base/form_dialog.h"

namespace karmo {

class RowsModel;
class Session;

// The weighings of CurrentPatient: new, correct, delete.
class TfVahy : public UiFormDialog<Ui::TfVahy> {
    Q_OBJECT

  public:
    explicit TfVahy(Session& session, QWidget* parent = nullptr);

    void FormShow();
    const QList<Weighing>& weighings() const { return rows_; }

  private:
    void reload(int selectId);
    void newClicked();
    void correctClicked();
    void deleteClicked();
    const Weighing* selected() const;

    Session& session_;
    RowsModel* model_ = nullptr;
    QList<Weighing> rows_;  // the weighings of the rows shown
};

}  // namespace karmo
