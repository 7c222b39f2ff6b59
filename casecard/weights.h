#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

#include "casecard/ui_weight_dialog.h"
#include "casecard/ui_weights_window.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;

// One weighing of a patient.
struct Weighing {
    int id = 0;
    QDateTime at;
    double weight = 0;  // kg
};

// The patient's weighings, newest first; nullopt when the statement failed (reported).
std::optional<QList<Weighing>> ReadWeighings(Session& session, int patientId);
// Adds a weighing of the day (at 00:00); its id, nullopt on failure.
std::optional<int> AddWeighing(Session& session, int patientId, const QDateTime& at, double weight);
// Corrects the weight of the weighing `id`; false when the statement failed or the weighing is
// gone (both told to the user).
bool CorrectWeighing(Session& session, int id, double weight);
// Deletes the weighing `id`; false when the statement failed (reported).
bool DeleteWeighing(Session& session, int id);

// Enters a new weighing of the patient PatientId (IsNew), or corrects the weight of the weighing
// WeighingId: its day cannot be changed.
class TfVaha : public UiFormDialog<Ui::TfVaha> {
    Q_OBJECT

  public:
    explicit TfVaha(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;
    int PatientId = 0;
    int WeighingId = 0;  // the weighing corrected
    bool saved = false;  // after OK: the weighing was stored

    // A correction shows the weighing's day and weight before FormShow.
    void setWeighing(const Weighing& weighing);
    void FormShow();

  private:
    void okClicked();

    Session& session_;
};

// The weighings of CurrentPatient: new, correct, delete.
class TfVahy : public UiFormDialog<Ui::TfVahy> {
    Q_OBJECT

  public:
    explicit TfVahy(Session& session, QWidget* parent = nullptr);

    void FormShow();
    const QList<Weighing>& weighings() const { return rows_; }

  private:
    void reload(int selectId);
    void newClicked();
    void correctClicked();
    void deleteClicked();
    const Weighing* selected() const;

    Session& session_;
    QList<Weighing> rows_;
};

}  // namespace karmo
