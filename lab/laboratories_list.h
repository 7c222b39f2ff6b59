#pragma once

#include <QList>
#include <optional>

#include "core/dialogs/list_window.h"
#include "lab/laboratories.h"

class QComboBox;

namespace karmo {

// The list of laboratories "Číselník laboratoří": name and address lines with the testing
// laboratory's number, new, edit and delete through the editor TfLab, a laboratory that a request
// names is not deleted. Typed letters search the names.
class TfLaby : public ListWindow {
    Q_OBJECT

  public:
    explicit TfLaby(Session& session, QWidget* parent = nullptr);

    // "X": after the question, deletes the current laboratory unless a request names it.
    void ZBtnClick();
    void HelpBtnClick();

  private:
    static ListDefinition definition();
    // The editor on a new laboratory (nullptr) or on the row; the saved row's id.
    std::optional<QVariant> editLaboratory(const QSqlRecord* record);
};

// ---- The laboratory choice of the request forms ---------------------------------------------------

// Fills the choice with the laboratories' names, each bound to its id, and selects the entry at
// `position` (none for -1; the first when the list is shorter).
void FillLabChoice(QComboBox* choice, const QList<LabChoice>& labs, int position = 0);
// The id bound to the chosen entry; nothing when none is chosen.
std::optional<int> ChosenLabId(const QComboBox* choice);
// The "•••" beside the choice: for a user with the code-list right it shows the list of
// laboratories for maintenance, then fills the choice again and selects the entry at the position
// chosen before (a laboratory added or removed before it shifts the choice). Without the right it
// does nothing. True when the list was shown.
bool MaintainLabChoice(Session& session, QWidget* owner, QComboBox* choice, bool placeholder);

}  // namespace karmo
