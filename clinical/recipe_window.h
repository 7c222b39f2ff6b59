#pragma once

#include <QList>
#include <QString>

#include "clinical/recipe_book.h"
#include "clinical/ui_recipe_window.h"
#include "core/base/form_dialog.h"

class QStringListModel;
class QPlainTextEdit;

namespace karmo {

class Session;

// The compounded-medicine recipes ("Seznam magistraliter"): the names on the left with a typed
// search, the recipe, the dosage and the description on the right, each stored when it is left.
// Opened for picking, "Vybrat" previews the recipe's prescription and books it on the visit.
class TfMagistraliter : public UiFormDialog<Ui::TfMagistraliter> {
    Q_OBJECT

  public:
    TfMagistraliter(Session& session, QWidget* parent = nullptr);

    // Set by the caller before showing: picking from the case card.
    bool PickMode = false;
    // After a pick: whether the drug line was booked on the visit.
    bool booked() const { return booked_; }

    void FormShow();
    const QList<Recipe>& recipes() const { return recipes_; }
    const Recipe* current() const;
    QString searchText() const { return search_; }

    void NbtnClick();
    void OBtnClick();
    void ZbtnClick();
    void TiskBtnClick();
    void OkBtnClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void reload(int selectId);
    void showCurrent();
    // Stores the memos changed since they were shown.
    void saveChangedMemos();
    void typed(const QString& text);
    void locate(int id);
    void printRecipe();
    QPlainTextEdit* memo(RecipeMemo which) const;

    Session& session_;
    QStringListModel* names_;
    QList<Recipe> recipes_;
    int shownId_ = 0;  // the recipe whose memos are shown
    QString search_;
    bool booked_ = false;
};

}  // namespace karmo
