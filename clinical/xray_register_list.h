#pragma once

#include <QSqlRecord>
#include <optional>

#include "core/dialogs/period_list_window.h"

class QAction;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace karmo {

struct CommandContext;

// "Kniha RTG": the practice's X-ray book of one year or of every year, read a window at a time. A
// click on a column title moves the column to the front and orders and searches by it. "N" writes
// a record without a case, "O" (Enter, a double click) corrects one, "X" (Delete) removes one and
// offers the numbering setting. "Nález" shows the finding of the current record; "Doplnit
// diagnózy" and "Srovnat diagnózy" take the diagnoses from the cases; "Seznam diagnóz", while the
// diagnosis is first, searches by a picked diagnosis; the grid's "zobrazit kartu případu" opens
// the case card of the record's case. "Tisk" and "Export" give the book of a period.
class TfSkiagrafie : public PeriodListWindow {
    Q_OBJECT

  public:
    TfSkiagrafie(CommandContext& context, QWidget* parent = nullptr);

    // Shows the current year's records by picture number; the finding hidden.
    void FormShow();
    void ColumnTitleClick(int position) override;
    // "N" and "O": the record dialog; the number saved.
    std::optional<QVariant> newRecord();
    std::optional<QVariant> editRecord(const QSqlRecord& row);
    void ZbtnClick();
    void NalezBtnClick();
    void DgBtnClick();
    void DgAddBtnClick();
    void DgCompBtnClick();
    void TiskBtnClick();
    void ExportBtnClick();
    void HelpBtnClick();
    void ZobrazitKartuClick();

    QWidget* findingPanel() const { return PanelNalez; }
    QString finding() const;

  protected:
    void retranslate() override;
    bool eventFilter(QObject* object, QEvent* event) override;

    void rowChanged() override;

  private:
    void setTexts();
    void showFindingPanel(bool shown);
    void fillDiagnoses(bool differing);
    void relocate(const QVariant& id);

    CommandContext& context_;
    QWidget* PanelNalez;
    QPlainTextEdit* Memo1;
    QPushButton* DgBtn;
    QPushButton* NalezBtn;
    QAction* ShowFinding;
    QAction* ShowCaseCard;
};

}  // namespace karmo
