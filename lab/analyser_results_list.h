#pragma once

#include <QString>
#include <optional>

#include "core/base/form_dialog.h"
#include "lab/analyser_files.h"
#include "lab/ui_analyser_results_list.h"

class QLabel;

namespace karmo {

class RowsModel;
class Session;

// "Seznam výsledků" of an in-clinic analyser: the results of the last file read (request number,
// patient, date, type), the selected one's type and text. A click on a column title moves the
// column to the front and orders by it; "Vybrat", a double click or Enter gives the selected
// result back packed as the case card stores it. Its texts are fixed Czech texts.
class AnalyserResultsList : public UiFormDialog<Ui::AnalyserResultsList> {
    Q_OBJECT

  public:
    AnalyserResultsList(Session& session, AnalyserKind kind, QWidget* parent);
    ~AnalyserResultsList() override;

    // The picked result, packed; nothing until one was picked.
    const std::optional<QString>& picked() const { return picked_; }
    int count() const;
    // The field names of the columns in their present order.
    QStringList columnFields() const;

    void OKBtnClick();
    void TitleClick(int position);
    void HelpBtnClick();

  protected:
    // Lists the stored results; nothing picked yet.
    void listResults();
    bool eventFilter(QObject* watched, QEvent* event) override;
    Session& session_;

  private:
    void reopen();
    void rowChanged();

    AnalyserResultsTable table_;
    QList<AnalyserFileResult> results_;
    QStringList fields_;
    RowsModel* model_ = nullptr;
    QLabel* countLabel_;
    std::optional<QString> picked_;
};

// The laboratory station's results: the file named in Karmo.ini [VetTest] resfile is read when
// the form is made.
class TfVetLab : public AnalyserResultsList {
    Q_OBJECT

  public:
    TfVetLab(Session& session, QWidget* parent = nullptr);
    void FormShow();
};

// The haematology analyser's results: a workbook chosen with "..." (starting in [Exigo] respath)
// is read when the form is shown and whenever "s jednotkami" ([Exigo] units) changes.
class TfExigo : public AnalyserResultsList {
    Q_OBJECT

  public:
    TfExigo(Session& session, QWidget* parent = nullptr);
    void FormShow();
    void OpenBtnClick();
    void ChkUnitsClick();

  private:
    void readFile();
    QString folder_;
    bool settingUnits_ = false;
};

}  // namespace karmo
