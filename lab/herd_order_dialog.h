#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "core/base/form_dialog.h"
#include "lab/herd_order.h"
#include "lab/herd_order_report.h"
#include "lab/laboratories.h"
#include "lab/state_lab.h"
#include "lab/state_lab_request_dialog.h"
#include "lab/ui_herd_order_dialog.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace karmo {

class Session;

// The order of a veterinary examination "Objednávka veterinárního vyšetření" (request kind 1):
// laboratory, number, reason and payer, the sample materials, samples and anamnesis, the
// examinations and biochemistry with ten free texts, signs of BSE, the cost and the payment, who
// receives the result, place and date. Below them, on demand, the list of up to 49 sampled animals
// filled from the herd's register (or with the patient itself); the list is not stored and reaches
// paper only through "Tisk". "Uložit" saves and closes; "Šablona" writes a separate result.
class TfObjVetVys : public StateLabFormDialog<Ui::TfObjVetVys> {
    Q_OBJECT

  public:
    explicit TfObjVetVys(Session& session, QWidget* parent = nullptr);

    // Prepares the form; false when it cannot be shown (the order is gone: said; a statement
    // failed: reported).
    bool FormShow();

    void UlozitBtnClick() { saveRequest(tr("Vyberte laboratoř.")); }
    void TiskBtnClick();
    void PlatiClick();
    // The sample list shown or hidden, the herd list beside it shown or hidden.
    void VzorkyBtnClick();
    void SpeedButton3Click();
    void ZobrazitChovClick();
    void SpeedButton4Click();
    // The herd list into the sample list: all of it from row 1, or its current animal into the
    // current row.
    void VsechnaClick();
    void JednotliveClick();

    // The order as the form holds it.
    StateLabRequest request() const override;
    // The printed order as the form shows it, the sample list included.
    HerdOrderPrintValues printValues() const;
    // The sample list's rows 1 to 49, five cells each.
    QList<QStringList> sampleRows() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QCheckBox*> boxes(const QString& prefix, int first, int last) const;
    QList<QLineEdit*> freeTextEdits() const;
    std::array<int, 4> masks() const;
    int sendToMask() const;
    void setupSampleGrids();
    void markRow(int row);
    void copyAnimal(int herdIndex, int row);

    QButtonGroup* reason_;
    QButtonGroup* payer_;
    QButtonGroup* payment_;
    QList<HerdListAnimal> herd_;
    int markedRow_ = 1;
};

}  // namespace karmo
