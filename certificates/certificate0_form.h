#pragma once

#include <QLineEdit>
#include <QList>
#include <QPair>

#include "certificates/older_certificate_dialog.h"
#include "certificates/ui_certificate0_form.h"

class QCheckBox;
class QComboBox;

namespace karmo {

// "Údaje pro POTVRZENÍ O ZDRAVOTNÍM STAVU ZVÍŘETE/ZVÍŘAT" of the oldest type: a stored certificate
// corrected and printed. Its five purposes, means of transport and five yes/no answers are its
// own; the dates of validity and of issue are shown and printed, never written back. "Tisk" fills
// the practice's RTF template of the first page or of all pages.
class TfOsvedceni0 : public OlderCertificateDialog {
    Q_OBJECT

  public:
    TfOsvedceni0(Session& session, CommandContext* context, QWidget* parent = nullptr);

    void TiskBtnClick();

  protected:
    void retranslate() override { ui.retranslateUi(this); }
    void readFields(OlderCertificate& c) const override;
    void showFields(const OlderCertificate& c) override;

  private:
    QList<QPair<QLineEdit*, QString>> textFields() const;
    QList<QCheckBox*> purposeBoxes() const;
    QList<QPair<QComboBox*, int>> answerLists() const;

    Ui::TfOsvedceni0 ui;
};

}  // namespace karmo
