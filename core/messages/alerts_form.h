#pragma once

#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "core/messages/alerts_store.h"
#include "core/messages/ui_alerts_form.h"

class QStandardItemModel;

namespace karmo {

struct AlertRequest;

class Session;

// The list of messages "Seznam vzkazů": the received ones (the start view) or the sent ones, or,
// for a user with the settings right, every user's. The current message's text is shown below the
// list; viewing a received message marks it read. "N" new, "O" change, "R" reply, "X" delete,
// "Tisk" print, each enabled as the current message allows.
class TfAlerts : public UiFormDialog<Ui::TfAlerts> {
    Q_OBJECT

  public:
    explicit TfAlerts(Session& session, QWidget* parent = nullptr);

    // Prepares the list for showing: the received messages.
    void FormShow();

    void PostaClick();
    void ChkVseClick();
    void NBtnClick();
    void OBtnClick();
    void RBtnClick();
    void ZBtnClick();
    void TiskBtnClick();

    AlertView view() const;
    const QList<AlertRow>& rows() const { return rows_; }
    std::optional<AlertRow> currentAlert() const;
    bool locateId(int id);

  protected:
    void retranslate() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Reads the list again and makes the message `id` current (else the row `row`, else the first).
    void reopen(int id, int row = 0);
    void rowChanged();
    void setCurrentRow(int row);
    int currentRow() const;
    // Runs the message form; after a save the list shows the saved message.
    void runAlertForm(const AlertRequest& request);

    Session& session_;
    QStandardItemModel* model_;
    QList<AlertRow> rows_;
};

// The opener of the main window's message buttons: the list, then the buttons follow the unread
// messages.
void OpenAlerts(Session& session, QWidget* owner);

}  // namespace karmo
