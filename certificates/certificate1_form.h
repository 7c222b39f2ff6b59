#pragma once

#include <QChar>
#include <QLineEdit>
#include <QList>
#include <QPair>

#include "certificates/older_certificate_dialog.h"
#include "certificates/ui_certificate1_form.h"

class QCheckBox;

namespace karmo {

// "Údaje pro POTVRZENÍ O ZDRAVOTNÍM STAVU ZVÍŘETE/ZVÍŘAT" of type 1: a stored certificate corrected
// and printed on the official two-page layout. The place of origin and the destination come from
// the address lists, the diagnoses from the diagnosis list; the animal list shows 20 of its 30
// lines and judges the herd's animals by their withdrawal records.
class TfOsvedceni1 : public OlderCertificateDialog {
    Q_OBJECT

  public:
    TfOsvedceni1(Session& session, CommandContext* context, QWidget* parent = nullptr);

    void PuvodBtnClick();
    void UmisteniBtnClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void CheckBox9Click();
    void TiskBtnClick();

  protected:
    void retranslate() override { ui.retranslateUi(this); }
    void readFields(OlderCertificate& c) const override;
    void showFields(const OlderCertificate& c) override;

  private:
    QList<QPair<QLineEdit*, QString>> textFields() const;
    QList<QCheckBox*> purposeBoxes() const;
    void pickPlace(QChar kind);
    void pickDiagnosis(QLineEdit* line);

    Ui::TfOsvedceni1 ui;
};

}  // namespace karmo
