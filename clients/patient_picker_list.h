#pragma once

#include <QSqlRecord>
#include <QString>
#include <optional>

#include "clients/windows.h"
#include "core/dialogs/list_window.h"

class QPushButton;

namespace karmo {

class Session;

// The text a pick from the list of owners and their animals gives, 140 characters:
// the owner's id (1-10) and the animal's id (11-20), each right-aligned in ten characters, the
// owner's name and address (21-80) and the animal's description (81-140), each cut or filled with
// blanks to 60 characters. `row` is a row of the picker's list.
QString PatientPickText(const QSqlRecord& row);

// Reads the text of a pick into what a caller takes from it (the text kept as it is); the ids are
// 0 when the text is not one.
clients::PickedPatient ParsePatientPick(const QString& pickText);

// "Seznam majitelů a jejich pacientů": every animal with its owner, ordered by the owner's name,
// from which another window picks one animal (the X-ray record, the health-certificate list, the
// grooming and cemetery records). Always opened for picking: a pick gives the row with its packed
// text (PatientPickText). Typed letters find the first owner whose surname starts with them.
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

// Creates the picker, shows it modally and frees it: the animal picked, nothing when none was.
std::optional<clients::PickedPatient> RunPatientPicker(Session& session, QWidget* parent);

}  // namespace karmo
