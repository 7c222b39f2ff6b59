#pragma once

#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <optional>

#include "core/base/form_dialog.h"
#include "invoicing/ui_administration_dialog.h"

namespace karmo {

class Session;

// The address editor of a veterinary administration "Adresa veterinární správy": a new
// administration (IsNew) or the administration AdministrationId, whose lines the caller put into
// the edits (showLines). A save gives the saved row's id (SavedId) and closes the editor; a
// refused or failed save keeps it open.
class TfOVSka : public UiFormDialog<Ui::TfOVSka> {
    Q_OBJECT

  public:
    explicit TfOVSka(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;
    int AdministrationId = 0;
    // Result: the saved row's id; nothing while nothing was saved.
    std::optional<int> SavedId;

    void showLines(const QStringList& lines);
    QList<QLineEdit*> edits() const { return {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4}; }

    // Prepares a showing; run() shows the editor modally after it and gives the saved row's id.
    void FormShow();
    std::optional<int> run();
    void OkBtnClick();

  private:
    Session& session_;
};

}  // namespace karmo
