#pragma once

#include <QString>
#include <QStringList>

#include "core/base/form_dialog.h"
#include "core/dialogs/code_list_store.h"
#include "core/dialogs/ui_value_list_dialog.h"

namespace karmo {

class Session;

// The value-list editor "fHodnoty": the values in a one-column grid of the kind's format, with
// manual ordering, alphabetical sorting (text lists) and deletion. "Uložit" saves and closes,
// saved() then true; after a failed save the editor stays open and saved() stays false. Esc is
// Storno.
class TfHodnoty : public UiFormDialog<Ui::TfHodnoty> {
    Q_OBJECT

  public:
    explicit TfHodnoty(Session& session, QWidget* parent = nullptr);

    QString TableName;
    int ValueKind = vkText;

    TFDataGrid* DataGrid;

    void FormShow();
    void OKbtnClick();
    void StornoBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void ABCBtnClick();
    void HelpBtnClick();
    // The grid's keys: Down past a filled last row adds a row, Delete removes the current one
    // after the question, Esc closes.
    void DataGridKeyDown(int& key, Qt::KeyboardModifiers modifiers);

    // The grid's values from the top.
    QStringList values() const;
    // Whether the values were saved since FormShow.
    bool saved() const { return saved_; }

  protected:
    void firstShow() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void setValues(const QStringList& values);
    void swapWith(int offset);
    void fitColumn();

    Session& session_;
    bool prepared_ = false;
    bool saved_ = false;
};

}  // namespace karmo
