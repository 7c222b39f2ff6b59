#pragma once

#include <QChar>
#include <QList>
#include <QPair>
#include <optional>

#include "certificates/certificate.h"
#include "certificates/ui_certificate_form.h"
#include "core/base/form_dialog.h"

class QLineEdit;

namespace karmo {

class CertificateAnimalsPanel;
class CertificateDateFields;

class Session;
struct CommandContext;

// "Údaje pro POTVRZENÍ O ZDRAVOTNÍM STAVU ZVÍŘETE/ZVÍŘAT": the certificate of the current type. A
// new certificate (EditMode "novy") is filled from the current owner, animal or herd, herd record
// and vet, and takes the next number of the year, which may be changed until the first save; an
// opened one ("oprava", CertificateId) shows its row. The place, destination and recipient come
// from the address lists, dates from the spin buttons, arrow keys and the calendar. "Uložit"
// saves and closes; "Zavřít" closes without a question.
class TfOsvedceni2 : public UiFormDialog<Ui::TfOsvedceni2> {
    Q_OBJECT

  public:
    // `context` opens the address and diagnosis lists and the calendar (none: their buttons stay
    // disabled).
    TfOsvedceni2(Session& session, CommandContext* context, QWidget* parent = nullptr);

    QString EditMode = QStringLiteral("novy");
    int CertificateId = 0;

    // Loads or presets the certificate; false when that failed (reported; the form shows what was
    // filled until then).
    bool FormShow();
    // Shows the form modally: the id of the certificate saved, nothing when none was.
    std::optional<int> run();
    std::optional<int> savedId() const { return saved_; }

    // The certificate as the form shows it, and the form showing one.
    Certificate certificate() const;
    void showCertificate(const Certificate& certificate);

    void OKBtnClick();
    void StornoBtnClick();
    void HelpBtnClick();
    // Leaving the number field of a certificate not yet saved: a number the year has is refused.
    void cisloExit();
    void PuvodBtnClick();
    void UmisteniBtnClick();
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void CheckBox9Click();
    // "ROZPIS >": the animal list over the lower part of the form; "zavře rozpis" hides it.
    void rozpisbtnClick();
    void SpeedButton3Click();
    // "Tisk": the certificate as it stands, through the template ("formulář") or on the official
    // layout in the preview, the first page or all.
    void TiskBtnClick();
    CertificateAnimalsPanel* animalsPanel() const { return animals_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QPair<QLineEdit*, QString>> textFields() const;
    QList<QCheckBox*> purposeBoxes() const;
    void fillYears(int year);
    void pickPlace(QChar kind);
    void pickDiagnosis(QLineEdit* line);

    Session& session_;
    CommandContext* context_;
    CertificateAnimalsPanel* animals_;
    CertificateDateFields* dates_;
    // What the form keeps of the certificate beyond its fields: its id and its animal lines.
    Certificate loaded_;
    std::optional<int> saved_;
};

}  // namespace karmo
