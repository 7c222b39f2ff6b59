#pragma once

#include <QString>
#include <optional>

#include "clinical/ui_xray_record_dialog.h"
#include "clinical/xray_record.h"
#include "core/base/form_dialog.h"

class QComboBox;

namespace karmo {

struct CommandContext;
class Session;

// "Skiagrafický záznam": one record of the X-ray book, new (IsNew: the current owner, patient and
// case, the proposed picture number) or the stored record DialogId. WithoutCase gives the record
// no case and lets the user choose the animal; OfferTransfer shows what a new record hands to the
// visit's record. A save gives the saved number and the transfer text and closes; a refused or
// failed save keeps the dialog on the field to correct. "Záznam" prints the exposure protocol
// from what the form shows, saved or not.
class TfSkiagraf : public UiFormDialog<Ui::TfSkiagraf> {
    Q_OBJECT

  public:
    TfSkiagraf(CommandContext& context, QWidget* parent = nullptr);

    // Set by the caller before showing.
    bool IsNew = true;
    bool WithoutCase = false;
    bool OfferTransfer = false;
    qint64 DialogId = 0;  // edit: the record's number

    // Results: the number saved, and what the record hands to the visit's record.
    std::optional<qint64> SavedNumber;
    QString TransferText;
    // Read when the dialog is shown: the last number issued + 1.
    qint64 ProposedXrayNumber = 0;
    int OwnerId = 0;
    int PatientId = 0;

    // Prepares a showing; run() shows the dialog modally after it and gives the saved number.
    void FormShow();
    std::optional<qint64> run();

    void OkBtnClick();
    void ZaznamBtnClick();
    void DgBtnClick();
    void KrajinyBtnClick();
    void KBtnClick();
    void PacientiBtnClick();
    void KalendarBtnClick();
    void HelpBtnClick();
    // "..." of a text list and the caption button of a number list (0..2 the parameters, 3 "cm").
    void editTextList(XrayTextList list);
    void editNumberList(int index);
    // The right click on the caption button of parameter 0..2.
    void renameParameter(int index);

    QComboBox* numberBox(int index) const;

  private:
    bool prepare();
    void fillEntry(const XrayEntry& entry);
    XrayEntry entryFromForm() const;
    void fillTextList(XrayTextList list);
    void fillNumberList(int index);
    void fillRegions();
    void showParameterCaption(int index, const QString& caption);
    QComboBox* textBox(XrayTextList list) const;

    CommandContext& context_;
    Session& session_;
    int caseId_ = 0;
};

}  // namespace karmo
