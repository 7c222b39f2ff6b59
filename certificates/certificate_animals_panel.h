#pragma once

#include <QDate>
#include <QList>
#include <QPoint>
#include <QWidget>
#include <functional>

#include "certificates/certificate_animals.h"
#include "certificates/certificate_herd_model.h"
#include "certificates/certificates.h"
#include "certificates/ui_certificate_animals_panel.h"

class QMenu;
class QAction;
class QTableView;

namespace karmo {

class Session;

// The animal list of the certificate form ("ROZPIS >"): 30 numbered lines of certified animals
// beside the present animals of the herd with their running withdrawals (red while one runs
// today). The lines are filled all at once, one by one with F2, or by dragging an animal onto the
// list, always into the selected line; an animal in a withdrawal period on the day of issue needs
// a Yes. From the list the vet checks the listed animals' withdrawals and removes them from the
// herd.
//
// The older certificate types keep five columns per line (identification, age, sex, pregnancy,
// note). Type 1 shows 20 of its 30 lines and takes no drag; type 0 lists every animal of the herd
// description with the withdrawal end the description itself keeps, checks the listed animals
// against it and deletes them from the description instead of marking them as gone.
class CertificateAnimalsPanel : public QWidget {
    Q_OBJECT

  public:
    explicit CertificateAnimalsPanel(Session& session, QWidget* parent = nullptr,
                                     CertificateType type = CertificateType::Current);
    ~CertificateAnimalsPanel() override;

    // The day of issue the insertions are judged on (the form's "dne"; invalid when not a date).
    std::function<QDate()> issueDate;

    // Reads the present animals of the herd; false when that failed (reported).
    bool openHerd(int patient);
    const QList<CertifiableAnimal>& herd() const { return herd_; }

    // The lines, up to the last one with an identification; and the list showing them.
    QList<CertificateAnimal> lines() const;
    void setLines(const QList<CertificateAnimal>& lines);
    // The selected line (0-based), marked ">".
    int selectedLine() const { return selected_; }
    void selectLine(int line);

    void VsechnaClick();
    void JednotliveClick();
    void VlozitZvireClick();
    void KontrolaDobClick();
    void SmazatZvirataClick();
    void ZobrazitChovClick();
    void SpeedButton4Click();
    // A drop of the herd grid's animal onto the list.
    void zvirataDragDrop();

    QTableWidget* animalGrid() const { return ui.zvirata; }
    QTableView* herdGrid() const { return ui.DBGrid2; }
    QMenu* animalMenu() const { return animalMenu_; }
    QMenu* herdMenu() const { return herdMenu_; }
    QString locateText() const { return locate_; }

  signals:
    void closeRequested();

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void showHerd();
    int currentHerdRow() const;
    void setCurrentHerdRow(int row);
    void updateMenu();
    void insertSelected();
    bool ask(const QString& question);
    void locate(const QString& text);
    std::optional<CertifiableAnimal> currentAnimal() const;
    void setLine(int row, const CertificateAnimal& animal);
    void setOlderLineTitles();

    bool olderColumns() const { return type_ != CertificateType::Current; }
    bool herdDescription() const { return type_ == CertificateType::Older0; }
    int shownLines() const { return type_ == CertificateType::Older1 ? 20 : kCertificateAnimalLines; }
    int textColumns() const { return olderColumns() ? 5 : 3; }

    Session& session_;
    CertificateType type_;
    Ui::CertificateAnimalsPanel ui;
    int patient_ = 0;
    QList<CertifiableAnimal> herd_;
    CertificateHerdModel* herdModel_;
    int selected_ = 0;
    QString locate_;
    QPoint pressedAt_;
    bool pressed_ = false;
    QMenu* animalMenu_;
    QAction* all_;
    QAction* single_;
    QAction* showHerd_;
    QAction* check_;
    QAction* remove_;
    QMenu* herdMenu_;
    QAction* insertPicked_;
};

}  // namespace karmo
