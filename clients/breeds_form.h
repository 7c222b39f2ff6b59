#pragma once

#include "clients/breeds.h"
#include "clients/ui_breeds_form.h"
#include "core/base/form_dialog.h"
#include "core/dialogs/list_window.h"

class QPushButton;

namespace karmo {

// The breed list "fPlemena": all breeds, or the breeds of one species (`SpeciesFilter`, fixed for
// the window's life, compared by its lower-case key), ordered by species and breed. Typed letters
// search the breeds of the current row's species. In picking mode a pick gives the breed's name as
// its text.
class TfPlemena : public ListWindow {
    Q_OBJECT

  public:
    explicit TfPlemena(Session& session, QWidget* parent = nullptr, const QString& speciesFilter = {});

    const QString SpeciesFilter;

    void HelpBtnClick();

  private:
    static ListDefinition definitionFor(const QString& speciesFilter);
    std::optional<QVariant> editBreed(const QSqlRecord* record);
};

// The breed editor "fPlemeno": EditMode "novy" makes a new breed, any other value changes the
// breed `BreedId`. A save gives the breed's id (savedId()).
class TfPlemeno : public UiFormDialog<Ui::TfPlemeno> {
    Q_OBJECT

  public:
    explicit TfPlemeno(Session& session, QWidget* parent = nullptr);

    QString EditMode = QStringLiteral("novy");
    int BreedId = 0;

    // The id of the breed the last save wrote; nothing until a save.
    std::optional<int> savedId() const { return saved_; }

    QComboBox* cmbDruh() const { return ui.cmbDruh; }
    QLineEdit* Edit1() const { return ui.Edit1; }
    QLineEdit* Edit2() const { return ui.Edit2; }

    void FormShow();
    void OkBtnClick();
    void StornoBtnClick();

  protected:
    void firstShow() override;

  private:
    Session& session_;
    bool prepared_ = false;
    std::optional<int> saved_;
};

}  // namespace karmo
