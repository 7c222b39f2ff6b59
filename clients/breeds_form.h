#pragma once

#include "clients/breeds.h"
#include "clients/ui_breed_form.h"
#include "core/base/form_dialog.h"
#include "core/dialogs/list_window.h"

class QPushButton;

namespace karmo {

// The breed list "fPlemena": all breeds, or the breeds of one species (`SpeciesFilter`, fixed for
// the window's life, compared by its lower-case key), ordered by species and breed. Typed letters
// search the breeds of the current row's species. In picking mode the breed's name is returned in
// DialogText with DialogOk 1.
class TfPlemena : public ListWindow {
    Q_OBJECT

  public:
    explicit TfPlemena(Session& session, QWidget* parent = nullptr, const QString& speciesFilter = {});

    const QString SpeciesFilter;

    void HelpBtnClick();

  private:
    static ListDefinition definitionFor(const QString& speciesFilter);
    void editBreed(const QSqlRecord* record);
};

// The breed editor "fPlemeno": EditMode "novy" makes a new breed, any other value changes the
// breed whose id is in DialogId. A save leaves DialogOk 1 and the breed's id in DialogId.
class TfPlemeno : public UiFormDialog<Ui::TfPlemeno> {
    Q_OBJECT

  public:
    explicit TfPlemeno(Session& session, QWidget* parent = nullptr);

    QString EditMode = QStringLiteral("novy");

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
};

}  // namespace karmo
