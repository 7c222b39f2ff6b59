#pragma once

#include <QString>

#include "casecard/ui_deleted_items_dialog.h"
#include "core/base/form_dialog.h"

namespace karmo {

class RowsModel;
struct CommandContext;

// The list of removed services of a period.
class TfVykonyDel : public UiFormDialog<Ui::TfVykonyDel> {
    Q_OBJECT

  public:
    TfVykonyDel(CommandContext& context, QWidget* parent = nullptr);

    // Reads the period ("dd.mm.yyyy" texts of the period dialog).
    void FormShow(const QString& from, const QString& to);
    // "Vybrat", a double click or Enter: the case card of the selected row.
    void OKbtnClick();

  private:
    CommandContext& context_;
    RowsModel* model_ = nullptr;
};

}  // namespace karmo
