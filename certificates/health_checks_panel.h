#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "certificates/older_certificate.h"
#include "certificates/ui_health_checks_panel.h"

class QComboBox;

namespace karmo {

class Session;

// The health checks of the older certificate types: nine rows of the check, when it was done and
// its result, typed in directly. Rows 6 to 8 take a vaccination of the animal and row 9 a
// deworming from a drop-down list ("V", "O") laid over the row; each list is read once per opening
// of the certificate, and its blank item empties the row's check and date.
class HealthChecksPanel : public QWidget {
    Q_OBJECT

  public:
    explicit HealthChecksPanel(Session& session, QWidget* parent = nullptr);

    // A new opening for the animal `patient`: the lists are read again at their first use.
    void reset(int patient);

    QList<HealthCheck> checks() const;
    void setChecks(const QList<HealthCheck>& checks);

    // The "V" button of row `row` (1-based: 6, 7 or 8) and the "O" button of row 9.
    void VBtnClick(int row);
    void OBtnClick();
    // The list shown over its row; nothing while none is.
    QComboBox* shownList() const;
    // An item of the shown list chosen: the row takes it and the list hides.
    void choose(int index);

    QTableWidget* grid() const { return ui.DataGrid; }

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showList(HealthPickKind kind, int row);
    QComboBox* list(HealthPickKind kind) const;

    Session& session_;
    Ui::HealthChecksPanel ui;
    int patient_ = 0;
    QComboBox* vaccinations_;
    QComboBox* dewormings_;
    bool vaccinationsRead_ = false;
    bool dewormingsRead_ = false;
    int pickRow_ = -1;
};

}  // namespace karmo
