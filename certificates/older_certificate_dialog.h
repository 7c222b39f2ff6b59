#pragma once

#include <QString>
#include <optional>

#include "certificates/older_certificate.h"
#include "core/base/form_dialog.h"

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace karmo {

class CertificateAnimalsPanel;
class CertificateDateFields;
class HealthChecksPanel;
class Session;
struct CommandContext;

// What the forms of the two older certificate types share: opening a stored certificate
// (CertificateId) of the card index's current owner and animal, its health checks with the
// vaccination and deworming pickers, the animal list ("ROZPIS >") beside the herd, the date and
// time fields, and "Uložit", which saves and closes. Each type's form moves its own fields.
class OlderCertificateDialog : public FormDialog {
    Q_OBJECT

  public:
    int CertificateId = 0;
    // Opening a stored certificate is all these forms do.
    QString EditMode = QStringLiteral("oprava");

    // Loads the certificate; false when that failed (reported) or it is gone (said).
    bool FormShow();
    // Shows the form modally: the id of the certificate saved, nothing when none was.
    std::optional<int> run();
    std::optional<int> savedId() const { return saved_; }

    // The certificate as the form shows it, and the form showing one.
    OlderCertificate certificate() const;
    void showCertificate(const OlderCertificate& certificate);

    void OkBtnClick();
    void StornoBtnClick();
    void HelpBtnClick();
    void rozpisbtnClick();

    HealthChecksPanel* healthChecks() const { return checks_; }
    CertificateAnimalsPanel* animalsPanel() const { return animals_; }
    CertificateDateFields* dateFields() const { return dates_; }

  protected:
    OlderCertificateDialog(Session& session, CommandContext* context, CertificateType type, QWidget* parent);

    // Builds the shared parts once the form's widgets exist: the health checks into `checksHost`'s
    // place, the animal list below `sections` in the form's layout.
    void setUpParts(QWidget* checksHost, QVBoxLayout* layout, QLayout* sections, QComboBox* years,
                    QLineEdit* issueDate, QLineEdit* firstField);

    // The type's own fields into the certificate and from it.
    virtual void readFields(OlderCertificate& c) const = 0;
    virtual void showFields(const OlderCertificate& c) = 0;

    Session& session_;
    CommandContext* context_;

  private:
    void fillYears(int year);

    CertificateType type_;
    HealthChecksPanel* checks_ = nullptr;
    CertificateAnimalsPanel* animals_ = nullptr;
    CertificateDateFields* dates_ = nullptr;
    QComboBox* years_ = nullptr;
    QLineEdit* firstField_ = nullptr;
    OlderCertificate loaded_;
    std::optional<int> saved_;
};

}  // namespace karmo
