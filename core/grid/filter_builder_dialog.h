#pragma once

#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "core/grid/filter_builder.h"
#include "core/grid/ui_filter_builder_dialog.h"

namespace karmo {

class Session;

// The filter builder "fFiltr": one row per offered list column, where the user chooses an
// operator and types a value. "Vybrat" checks the rows and closes with chosen() true and the
// conditions in Conditions; "Zavřít" closes without them. Esc closes too.
class TfFiltr : public UiFormDialog<Ui::TfFiltr> {
    Q_OBJECT

  public:
    explicit TfFiltr(Session& session, QWidget* parent = nullptr);

    // The grid "FiltrGrid": title row, then one row per offered column with the cells label,
    // operator, value, column name and type letter.
    TFDataGrid* FiltrGrid;
    // The offered rows fill the grid from row 1.
    void setRows(const QList<FilterRow>& rows);

    // Set by "Vybrat".
    QList<FilterCondition> Conditions;
    // Whether "Vybrat" closed the form since FormShow.
    bool chosen() const { return chosen_; }

    void FormShow();
    void OkBtnClick();
    void BitBtn1Click();

  protected:
    void retranslate() override;
    void firstShow() override;

  private:
    void nameColumns();

    Session& session_;
    bool prepared_ = false;
    bool chosen_ = false;
};

// Runs the filter builder over the rows. The conditions when the user chose "Vybrat", nullopt
// when he closed it.
std::optional<QList<FilterCondition>> RunFilterBuilder(Session& session, const QList<FilterRow>& rows);

}  // namespace karmo
