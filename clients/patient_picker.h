#pragma once

#include <QSqlRecord>
#include <QString>

#include "core/dialogs/list_window.h"

class QPushButton;

namespace karmo {

class Session;

// What a pick from the list of owners and their animals returns in DialogText, 140 characters:
// the owner's id (1-10) and the animal's id (11-20), each right-aligned in ten characters, the
// owner's name and address (21-80) and the animal's description (81-140), each cut or filled with
// blanks to 60 characters. `row` is a row of the picker's list.
QString PatientPickText(const QSqlRecord& row);

// What a caller takes from a pick.
struct PickedPatient {
    int ownerId = 0;
    int patientId = 0;
    QString owner;   // name and address, trailing blanks removed
    QString animal;  // species, breed, name and birth date, trailing blanks removed
};
// Reads the DialogText of a pick; the ids are 0 when the text is not one.
PickedPatient ParsePatientPick(const QString& dialogText);

// "Seznam majitelů a jejich pacientů": every animal with its owner, ordered by the owner's name,
// from which another window picks one animal (the X-ray record, the health-certificate list, the
// grooming and cemetery records). Always opened for picking: a pick leaves DialogOk 1 and the
// packed DialogText (PatientPickText); closing leaves DialogOk 0 and DialogText as it was. Typed
// letters find the first owner whose surname starts with them.
class TfPacienti : public ListWindow {
    Q_OBJECT

  public:
    explicit TfPacienti(Session& session, QWidget* parent = nullptr);

    QPushButton* helpButton() const { return helpButton_; }

  protected:
    void retranslate() override;

  private:
    QPushButton* helpButton_;
};

// Creates the picker, shows it modally and frees it; true when an animal was picked: DialogOk is
// then 1 (for the caller to reset) and the pick is in DialogText.
bool RunPatientPicker(Session& session, QWidget* parent);

}  // namespace karmo
