/*
 * Carries the shared course of a form that opens a stored certificate, shows it for editing and
 * saves it. The derived form has to call setUpParts once its widgets exist and before run, because
 * loading and collecting both use the panels made there. run loads through FormShow and enters the
 * modal loop only if that succeeded; OkBtnClick collects the form's state, saves it and leaves the
 * id in saved_, which run returns. loaded_ is the base that the form's values are laid over, so
 * what the form does not edit is kept.
 */
#include "certificates/older_certificate_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "certificates/certificate_animals_panel.h"
#include "certificates/certificate_dates.h"
#include "certificates/health_checks_panel.h"
#include "core/base/clock.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/dialogs/date_time_edits.h"
#include "core/routines/routines.h"

namespace karmo {

OlderCertificateDialog::OlderCertificateDialog(Session& session, CommandContext* context,
                                               CertificateType type, QWidget* parent)
    : FormDialog(parent), session_(session), context_(context), type_(type) {
    setEnterKey(EnterKey::NextField);
    setEscapeKey(EscapeKey::Close);
    dates_ = new CertificateDateFields(session_, context_, this);
}

void OlderCertificateDialog::setUpParts(QWidget* checksHost, QVBoxLayout* layout, QLayout* sections,
                                        QComboBox* years, QLineEdit* issueDate, QLineEdit* firstField) {
    years_ = years;
    years_->setEnabled(false);
    firstField_ = firstField;
    checks_ = new HealthChecksPanel(session_, this);
    // replaceWidget hands back the layout item of the replaced widget, which the caller has to
    // delete. The host itself remains a child of the form and is therefore hidden.
    delete checksHost->parentWidget()->layout()->replaceWidget(checksHost, checks_);
    checksHost->hide();
    animals_ = new CertificateAnimalsPanel(session_, this, type_);
    // The edit is read at each call, so the panel gets the date as it stands in the form at that
    // moment.
    animals_->issueDate = [issueDate] { return DateFromText(MaskedEditText(issueDate)); };
    animals_->hide();
    for (int i = 0; i < layout->count(); ++i) {
        // The panel goes directly after `sections`, which has to be a direct item of `layout`;
        // otherwise it is not inserted.
        if (layout->itemAt(i)->layout() == sections) {
            layout->insertWidget(i + 1, animals_, 1);
            break;
        }
    }
    connect(animals_, &CertificateAnimalsPanel::closeRequested, animals_, &QWidget::hide);
}

OlderCertificate OlderCertificateDialog::certificate() const {
    OlderCertificate c = loaded_;
    c.type = type_;
    c.checks = checks_->checks();
    c.animals = animals_->lines();
    // Called last, so the type's own fields have the final say over the values set above.
    readFields(c);
    return c;
}

void OlderCertificateDialog::showCertificate(const OlderCertificate& c) {
    loaded_ = c;
    fillYears(c.year);
    checks_->setChecks(c.checks);
    animals_->setLines(c.animals);
    showFields(c);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setModified(false);
}

void OlderCertificateDialog::fillYears(int year) {
    const int current = session_.clock.today().year();
    years_->clear();
    // The range widens to take in the certificate's year: 1998 gives a list from 1998 to the
    // current year. Year 0 gives 2000 onwards with the current year selected.
    for (int y = std::min(2000, year > 0 ? year : 2000); y <= std::max(current, year); ++y)
        years_->addItem(QString::number(y));
    years_->setCurrentText(QString::number(year > 0 ? year : current));
}

bool OlderCertificateDialog::FormShow() {
    // Cleared before loading, so a failed opening cannot return the id of an earlier save.
    saved_.reset();
    session_.ui.setBusy(true);
    const auto loaded = LoadOlderCertificate(session_, CertificateId);
    if (loaded && !*loaded) {
        session_.ui.setBusy(false);
        session_.ui.message(Severity::Warning, tr("Záznam již v databázi neexistuje."));
        return false;
    }
    // After a failed load the panels are still reset, and the false result keeps run from showing
    // the form.
    bool ok = loaded.has_value();
    if (ok)
        showCertificate(**loaded);
    animals_->hide();
    animals_->selectLine(0);
    // The picker lists belong to one patient; without this they would still offer the items of the
    // animal opened before.
    checks_->reset(session_.CurrentPatient.Id);
    if (ok && !animals_->openHerd(session_.CurrentPatient.Id))
        ok = false;
    session_.ui.setBusy(false);
    firstField_->setFocus();
    return ok;
}

std::optional<int> OlderCertificateDialog::run() {
    if (FormShow())
        session_.ui.runModal(*this);
    return saved_;
}

void OlderCertificateDialog::OkBtnClick() {
    OlderCertificate c = certificate();
    session_.ui.setBusy(true);
    const CertificateSaved saved = SaveOlderCertificate(session_, c);
    session_.ui.setBusy(false);
    if (saved == CertificateSaved::Saved) {
        // The save worked on a copy, and loaded_ takes it over only on success, together with the
        // id the save put into it.
        loaded_ = c;
        saved_ = c.id;
        session_.ui.message(Severity::Information, tr("Záznam byl uložen do databáze."));
        accept();
    } else if (saved == CertificateSaved::Gone) {
        session_.ui.message(Severity::Warning, tr("Záznam již v databázi neexistuje."));
    }
}

void OlderCertificateDialog::StornoBtnClick() {
    reject();
}

void OlderCertificateDialog::HelpBtnClick() {
    ShowHelp(session_, type_ == CertificateType::Older0 ? kCertificate0HelpTopic : kCertificate1HelpTopic);
}

void OlderCertificateDialog::rozpisbtnClick() {
    animals_->show();
    animals_->animalGrid()->setFocus();
}

}  // namespace karmo
