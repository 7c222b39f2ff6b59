#pragma once

#include <QWidget>

#include "casecard/ui_medical_reports.h"

class QMenu;

namespace karmo {

class Session;
class TfKartaPripadu;

// Windows of other subsystems that the case card's documents open by name. They take what they
// work on from the session: DialogId the row to edit (0 = a new one) and, where named below,
// DialogText; after a save they set DialogOk and DialogId to the stored row.
//   TfTextZpravy   DialogText "Zprava" (a medical report) or "Zadanka" (a text request)
//   TfTiskZpravy   DialogId the report; DialogText "1" to print with the stamp, else "0"
//   TfProtokol     DialogId the bite protocol to edit, 0 for a new one
//   TfrepDKK       DialogText the certificate kind ("0" DKK, "1" DKL, "2" OCD), "1"/"0" whether
//                  the assessment data are filled in, then the breeding station
//   TfrepRevers    DialogText the form ("R" consent, "E" euthanasia, "U" death) and "1"/"0" for
//                  the stamp; the consent prints the record of CurrentVisitId
//   TfOsvedceni2, TfrepDokumentace, TfrepChorobopis: nothing passed

// The tab "Zprávy": the case's medical reports, the practice's own forms and the fixed forms.
class MedicalReportsPage : public QWidget {
    Q_OBJECT

  public:
    MedicalReportsPage(Session& session, TfKartaPripadu* card, QWidget* parent);

    // Reads the reports again and selects `selectId` (the first report when it is not there).
    void reload(int selectId = 0);
    int selectedId() const;

    ::Ui::MedicalReportsPage ui;

  private:
    void rowChanged();
    void openEditor(bool edit);
    void deleteReport();
    void printReport();
    void biteProtocol();
    void certificate(int kind);
    void consent(const QString& kind);
    bool openWindow(const QString& name);

    Session& session_;
    TfKartaPripadu* card_;
    QList<QString> texts_;
};

// The pop-up menu of the card's "Dokument." button, created on the card once.
QMenu* DocumentationMenu(Session& session, TfKartaPripadu* card);
// The value templates offered by the visit's "&Hodnoty" button (its context menu); the button's
// tool tip holds the chosen template's name.
void AttachValueTemplateMenu(Session& session, TfKartaPripadu* card);

}  // namespace karmo
