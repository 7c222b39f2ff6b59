#pragma once

#include "clients/herd_animals.h"
#include "clients/ui_herd_animals_form_card.h"
#include "clients/ui_herd_animals_form_list.h"
#include "core/base/form_dialog.h"

namespace karmo {

class RowsModel;
struct CommandContext;

// The herd animal card "fZvireChovu": IsNew makes a new animal of the current patient, else it
// changes the animal given to showAnimal. A save gives the animal's id (savedId()) and closes
// the card.
class TfZvireChovu : public UiFormDialog<Ui::TfZvireChovu> {
    Q_OBJECT

  public:
    explicit TfZvireChovu(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;

    // Fills the edits with the animal (editing).
    void showAnimal(const HerdAnimal& animal);
    HerdAnimal animal() const;
    // The id of the animal the save wrote; nothing until then.
    std::optional<int> savedId() const { return saved_; }

    void FormShow();
    void OKbtnClick();
    void ChkBoxClick();
    void KalendarBtnClick(QLineEdit* edit);

  protected:
    void firstShow() override;

  private:
    Session& session_;
    bool prepared_ = false;
    int animalId_ = 0;
    std::optional<int> saved_;
};

// The herd description "fPopisChovu": the animals of the current patient, by number, with the
// filter "jen zvířata ve stavu", new, edit, delete, delete of the removed animals and the export.
// In PickMode a pick gives the animal's pick text (picked()).
class TfPopisChovu : public UiFormDialog<Ui::TfPopisChovu> {
    Q_OBJECT

  public:
    explicit TfPopisChovu(Session& session, QWidget* parent = nullptr);

    bool PickMode = false;
    // The pick text of the animal picked (HerdAnimalPickText); nothing until a pick.
    const std::optional<QString>& picked() const { return picked_; }

    const QList<HerdAnimal>& animals() const { return animals_; }
    int currentRow() const;
    void setCurrentRow(int row);

    void FormShow();
    // Reads the animals again with the current filter, staying on the animal `locateId` (> 0).
    void reopen(int locateId = 0);
    void CheckBox1Click();
    void NbtnClick();
    void ObtnClick();
    void ZbtnClick();
    void VBtnClick();
    void SeznamBtnClick();
    void OKbtnClick();
    void HelpBtnClick();

  protected:
    void firstShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool FormKeyPress(QKeyEvent* event);
    // After the animal card: the list read again on the animal `locateId` (none: as it was).
    void afterCard(int locateId);
    void currentChanged();
    void defaultAction();

    Session& session_;
    RowsModel* rows_ = nullptr;
    QList<HerdAnimal> animals_;
    QString locate_;
    bool prepared_ = false;
    bool filling_ = false;
    std::optional<QString> picked_;
};

// Opens the herd description of the current patient; with `pick` it returns the picked animal's
// text (number 10, identification 20, description 20 characters), nothing without a pick; not
// picking, an empty text.
std::optional<QString> OpenHerdDescription(CommandContext& context, bool pick);

}  // namespace karmo
