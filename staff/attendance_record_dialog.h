#pragma once

#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"
#include "staff/ui_attendance_record_dialog.h"
#include "staff/windows.h"

namespace karmo {

// The attendance record editor TfDochod ("Záznam docházky"): a new row for any active person, or
// the correction of a row's arrival and leave (its person stays). An empty leave keeps the row
// open; a person has at most one open row.
class TfDochod : public UiFormDialog<Ui::TfDochod> {
    Q_OBJECT

  public:
    TfDochod(const CommandContext& context, const staff::AttendanceEditRequest& request, QWidget* parent);

    static std::optional<staff::AttendanceEditSaved> run(CommandContext& context,
                                                         const staff::AttendanceEditRequest& request);

    void UlozitBtnClick();
    std::optional<staff::AttendanceEditSaved> saved() const { return saved_; }

  private:
    void pickDate(QLineEdit* edit);

    CommandContext context_;
    staff::AttendanceEditRequest request_;
    QList<QPair<QString, int>> names_;
    std::optional<staff::AttendanceEditSaved> saved_;
};

}  // namespace karmo
