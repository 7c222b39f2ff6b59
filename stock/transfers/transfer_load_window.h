#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "core/base/form_dialog.h"
#include "stock/transfers/transfer_load.h"
#include "stock/transfers/ui_transfer_load_window.h"

class QLabel;
class QMenu;

namespace karmo {

class RowsModel;
class Session;
class TransferCardsModel;
struct CommandContext;

// "Převodka z externího skladu": the rows of a transfer file from another installation above (each
// paired with a card of the chosen store), the cards of that store below. "Uložit vše" loads every
// paired row, F5 the current row onto the selected card, F6 the current row onto a new card; the
// supplier buttons open the supplier list. It runs no SQL: the logic is in transfer_load.
class TfPrevodIN : public UiFormDialog<Ui::TfPrevodIN> {
    Q_OBJECT

  public:
    TfPrevodIN(Session& session, QWidget* parent = nullptr, const CommandContext* context = nullptr);

    // The file shown, the store receiving the goods and the related date of every load of the window
    // (taken at the first load).
    QString TransferFileName;
    QString TargetStoreTable;
    QDateTime TransferTimestamp;

    // Prepares the window and runs the file choice.
    void FormShow();
    void OpenBtnClick();
    // Opens `path` as if it had been chosen (the folder is remembered as the choice remembers it).
    void openFile(const QString& path);
    void SkladComboChange();
    void SaveBtnClick();
    void miUlozClick();
    void miVytvorClick();
    void DodatelBtnClick();
    void HelpBtnClick();

    const QList<TransferFileEntry>& entries() const { return entries_; }
    int currentEntry() const;
    void setCurrentEntry(int row);
    int cardCount() const;
    QString cardName(int row) const;
    int currentCard() const;
    void setCurrentCard(int row);
    QString locateText() const { return locate_; }
    // The pop-up menu of the file rows as it would open now (F5, F6, "Přidat dodavatele").
    QMenu* popupMenu();

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void openCards();
    void readFile();
    void follow();
    void locate();
    void currentCardChanged();
    void relocate(int fileIndex, int cardId);
    void takeTimestamp();
    // Runs a load; when rows of it were loaded before from another file of the same rows, asks
    // whether to load them again (No unless chosen) and runs it with the answer.
    TransferLoad runLoad(const std::function<TransferLoad(TransferCopies)>& load);
    // The load's outcome (`done` when it loaded and left nothing out) and its warning.
    void showLoad(const TransferLoad& load, const QString& done);

    Session& session_;
    const CommandContext* context_;
    TransferCardsModel* cards_;
    RowsModel* rows_;
    QLabel* countPanel_;
    QMenu* popup_ = nullptr;
    QList<TransferFileEntry> entries_;
    QString locate_;
    bool prepared_ = false;
};

}  // namespace karmo
