#pragma once

#include <QDate>
#include <QList>

#include "casecard/diagnosis_analysis.h"
#include "casecard/ui_diagnosis_analysis_window.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;
class RowsModel;
class Session;

// "Diagnostická analýza": the cases of a period by diagnosis or by organ systems.
class TfNavstevyH : public UiFormDialog<Ui::TfNavstevyH> {
    Q_OBJECT

  public:
    TfNavstevyH(CommandContext& context, const QDate& from, const QDate& to, QWidget* parent = nullptr);

    void FormShow();
    void ComboBox1Change();
    void OrganyBtnClick();
    void DBGrid1DblClick();
    void TiskBtnClick();
    void LekyBtnClick();
    void SeznamBtnClick();

    const QList<AnalysisCase>& cases() const { return cases_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool open(const AnalysisFilter& filter, int locateId);
    const AnalysisCase* current() const;

    CommandContext& context_;
    Session& session_;
    QDate from_, to_;
    AnalysisFilter filter_;
    RowsModel* model_ = nullptr;
    QList<AnalysisCase> cases_;  // the cases of the rows shown
};

}  // namespace karmo
