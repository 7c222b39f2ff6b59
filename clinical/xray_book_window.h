#pragma once

#include <QSqlRecord>
#include <QString>
#include <optional>

#include "clinical/ui_xray_book_window.h"
#include "core/base/form_dialog.h"

class QKeyEvent;

namespace karmo {

struct CommandContext;
class RowsModel;
class Session;

// "Seznam RTG snímků pacienta": the X-ray records of the patient PatientId, of the case CaseId
// (0: of all his cases), newest first, with the selected record beside the grid. "N", "O", "X"
// (also Enter, a double click and Delete) keep the records for a user who may write; "Přenést
// nález" copies the findings of the selected record's day into the current visit's record when a
// case is listed; "Tisk" previews the patient's X-ray book. Typed letters search the date column.
class TfSkiagrafy : public UiFormDialog<Ui::TfSkiagrafy> {
    Q_OBJECT

  public:
    TfSkiagrafy(CommandContext& context, QWidget* parent = nullptr);

    int PatientId = 0;
    int CaseId = 0;
    // Set after findings were copied into the visit's record.
    bool FindingsTransferred = false;

    void FormShow();
    // Shows the window modally; whether findings were copied.
    bool run();

    void NBtnClick();
    void OBtnClick();
    void XBtnClick();
    void PrenestBtnClick();
    void TiskBtnClick();
    void HelpBtnClick();

    int count() const;
    std::optional<QSqlRecord> currentRecord() const;
    QString statusText() const { return ui.StatusBar1->text(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    bool mayWrite() const;
    // Reads the records again; the row of `number` becomes current (else the row at `row`, or
    // the last one).
    void openList(std::optional<qint64> number = std::nullopt, int row = 0);
    void showCurrent();
    void locatePrefix();
    bool handleKey(QKeyEvent* event);

    CommandContext& context_;
    Session& session_;
    RowsModel* model_;
    QString locate_;
    bool locating_ = false;
};

}  // namespace karmo
