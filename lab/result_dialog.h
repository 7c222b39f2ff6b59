#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "lab/analyser_transfer.h"
#include "lab/result_templates.h"
#include "lab/ui_result_dialog.h"

namespace karmo {

class Session;

// The examination result "Laboratorní vyšetření" of the current case and visit: its date and
// time, its name, and either its text (typed, copied from a result template, received from an
// analyser on the serial port or picked from an imported DASTA file) or the outside file it is
// kept in. A save gives the saved row's id (SavedId) and closes the form; a refused or failed
// save keeps it open with what was typed.
class TfVysledek : public UiFormDialog<Ui::TfVysledek> {
    Q_OBJECT

  public:
    explicit TfVysledek(Session& session, QWidget* parent = nullptr);

    // Set by the caller before FormShow.
    bool IsNew = true;
    int RecordId = 0;      // the row edited
    QDateTime ProposedAt;  // the date and time of a new result; invalid: now
    std::optional<int> SavedId;

    // FormCreate and FormShow: reads the templates and the row edited; false when the form cannot be
    // shown (the row is gone: said; a statement failed: reported).
    bool FormShow();
    // FormShow, then the form modally: the saved row's id, nothing when nothing was saved.
    std::optional<int> run();

    void UlozitBtnClick();
    void cmbTypChange();
    void RadioGroupClick();
    void OpenBtnClick();
    void NahledBtnClick();
    void BitBtn1Click();
    void PrenosBtnClick();

    AnalyserTransfer& transfer() { return transfer_; }
    Analyser chosenAnalyser() const;
    const QList<ResultTemplate>& templates() const { return templates_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The fields a complete analyser record brings.
    void applyRecord(const AnalyserFields& fields);
    void transferStateChanged(AnalyserTransfer::State state);
    void enableTransfer();
    bool inFile() const;

    Session& session_;
    QList<ResultTemplate> templates_;
    QString resultFolder_;  // where the file dialog starts
    bool inFile_ = false;   // "ze souboru"
    AnalyserTransfer transfer_;
};

}  // namespace karmo
