#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "core/base/form_dialog.h"
#include "lab/dasta.h"
#include "lab/ui_dasta_form.h"

class QLabel;

namespace karmo {

class RowsModel;
class Session;

// "Seznam importovaných výsledků": the results of the last DASTA file read on this workstation,
// with the animal, client, birth date, sex and date of each and the selected result's text.
// "Načti výsledky" reads another file in their place; "Vybrat", a double click or Enter in the
// list gives the selected text back. Its texts are fixed Czech texts.
class TfDasta : public UiFormDialog<Ui::TfDasta> {
    Q_OBJECT

  public:
    explicit TfDasta(Session& session, QWidget* parent = nullptr);
    ~TfDasta() override;

    // Shows the stored results; nothing picked yet.
    void FormShow();
    // The form modally: the text of the picked result; nothing when none was picked.
    static std::optional<QString> pick(Session& session, QWidget* parent);

    void ImportBtnClick();
    void OkBtnClick();

    const std::optional<QString>& picked() const { return picked_; }
    int count() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void reopen();
    void rowChanged();

    Session& session_;
    DastaResults results_;
    RowsModel* model_;
    QLabel* countLabel_;
    QString folder_;  // where the file dialog starts
    std::optional<QString> picked_;
};

}  // namespace karmo
