#pragma once

#include <optional>

#include "clinical/bite_protocol.h"
#include "clinical/ui_bite_protocol_dialog.h"
#include "clinical/windows.h"
#include "core/base/form_dialog.h"

class QLineEdit;

namespace karmo {

struct CommandContext;

// "TfProtokol": the protocol on the session's animal that injured a person, a new one (`IsNew`)
// or the stored protocol `DialogId`. Printing asks whether to save; a protocol saved that way is
// edited from then on, so a later "Uložit" updates it. "Uložit" saves and closes.
class TfProtokol : public UiFormDialog<Ui::TfProtokol> {
    Q_OBJECT

  public:
    TfProtokol(CommandContext& context, QWidget* parent = nullptr);

    bool IsNew = true;
    int DialogId = 0;

    // The window as the case card opens it: id 0 a new protocol.
    static std::optional<Nothing> run(CommandContext& context, const clinical::BiteProtocolRequest& request);

    // The id of the protocol saved last; nothing until a save.
    std::optional<int> saved() const { return saved_; }

    void FormShow();
    void TiskBtnClick();
    void UlozitBtnClick();
    void KdeBtnClick();
    void HelpBtnClick();
    // Leaving the entries of the injury date, the examination date and the other dates.
    void PoranenExit();
    void Datum1Exit();
    void DateExit(QLineEdit* edit);

    BiteProtocolValues values() const;
    void setValues(const BiteProtocolValues& values);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* entry(BiteProtocolField field) const;
    std::optional<int> save();
    void returnFocus(QLineEdit* edit);

    CommandContext& context_;
    Session& session_;
    std::optional<int> saved_;
};

}  // namespace karmo
