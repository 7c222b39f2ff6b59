#pragma once

#include "clients/herd_animals.h"
#include "clients/ui_herd_animal_card.h"
#include "clients/ui_herd_description_list.h"
#include "core/base/form_dialog.h"

namespace karmo {

struct CommandContext;

// The herd animal card "fZvireChovu": IsNew makes a new animal of the current patient, else it
// changes the animal whose id is in DialogId (the list fills the edits). A save leaves the
// animal's id in DialogId and closes the card.
class TfZvireChovu : public UiFormDialog<Ui::TfZvireChovu> {
    Q_OBJECT

  public:
    explicit TfZvireChovu(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;

    // Fills the edits with the animal (editing).
    void showAnimal(const HerdAnimal& animal);
    HerdAnimal animal() const;

    void FormShow();
    void OKbtnClick();
    void ChkBoxClick();
    void KalendarBtnClick(QLineEdit* edit);

  protected:
    void firstShow() override;

  private:
    Session& session_;
    bool prepared_ = false;
};

// The herd description "fPopisChovu": the animals of the current patient, by number, with the
// filter "jen zvířata ve stavu", new, edit, delete, delete of the removed animals and the export.
// In PickMode a pick leaves DialogOk 1 and the animal's pick text in DialogText.
class TfPopisChovu : public UiFormDialog<Ui::TfPopisChovu> {
    Q_OBJECT

  public:
    explicit TfPopisChovu(Session& session, QWidget* parent = nullptr);

    bool PickMode = false;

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
    void afterCard();
    void currentChanged();
    void defaultAction();

    Session& session_;
    QList<HerdAnimal> animals_;
    QString locate_;
    bool prepared_ = false;
    bool filling_ = false;
};

// Opens the herd description of the current patient; with `pick` it returns the picked animal's
// text (number 10, identification 20, description 20 characters), else nothing.
std::optional<QString> OpenHerdDescription(CommandContext& context, bool pick);

}  // namespace karmo
