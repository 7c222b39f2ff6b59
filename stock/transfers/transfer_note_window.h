#pragma once

#include <QList>
#include <QString>

#include "core/base/form_dialog.h"
#include "stock/transfers/transfer_note.h"
#include "stock/transfers/ui_transfer_note_window.h"

class QLabel;

namespace karmo {

class RowsModel;
class Session;
class TransferCardsModel;
struct CommandContext;

// "Skladová převodka na externí sklad": the current store's cards with stock above, this
// workstation's transfer note below. Enter or a double click puts a card on the note with the
// amount asked for, Delete or "Smazat" takes a line off, "Uložit" saves the note as a transfer file
// with the cards lowered and journalled, "Export/Tisk" lists the saved file. It runs no SQL: the
// logic is in transfer_note.
class TfPrevodka : public UiFormDialog<Ui::TfPrevodka> {
    Q_OBJECT

  public:
    // `context` opens the stock register ("Sklad"); without it the button stays disabled.
    TfPrevodka(Session& session, QWidget* parent = nullptr, const CommandContext* context = nullptr);

    // The file saved in this window; empty until a save succeeds.
    QString LastTransferFile;

    void FormShow();
    void DBGrid1DblClick();
    void Smazat1Click();
    void SaveBtnClick();
    void PrintBtnClick();
    void SkladBtnClick();
    void HelpBtnClick();

    // The cards read so far and the note's lines.
    int cardCount() const;
    QString cardName(int row) const;
    int currentCard() const;
    void setCurrentCard(int row);
    const QList<TransferNoteLine>& noteLines() const { return lines_; }
    void setCurrentLine(int row);
    QString locateText() const { return locate_; }
    QString storePanel() const;
    QString countPanel() const;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool cardKey(QKeyEvent* event);
    void openCards();
    void reloadNote();
    void locate();
    void currentCardChanged();

    Session& session_;
    const CommandContext* context_;
    TransferCardsModel* cards_;
    RowsModel* note_;
    QLabel* countPanel_;
    QLabel* storePanel_;
    QList<TransferNoteLine> lines_;
    QString locate_;
    bool prepared_ = false;
};

}  // namespace karmo
