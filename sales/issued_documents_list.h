#pragma once

#include <QDate>

#include "core/dialogs/list_window.h"
#include "sales/issued_documents.h"

class QCheckBox;
class QGroupBox;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;

namespace karmo {

struct CommandContext;

// The documents the practice issued ("fDoklady"): invoices, receipts and sales slips of a period
// (or the user's own last ones), read a window at a time in the order of issue date and number;
// cash documents in black, others grey once paid and red until then. A document prints again
// ("Duplikát", a double click, Enter), the period's documents of a kind all at once ("Duplikáty"),
// the list itself ("Tisk"); the sums by payment form, the paid flags, the export and the prints of
// a document's delivery notes and items are the accountant's (the context menu); "Storno dokladu"
// cancels the selected document.
class TfDoklady : public ListWindow {
    Q_OBJECT

  public:
    // The period is the one the menu chose (fObdobi's); `periodMode` lists it also for a user
    // without the accounting right.
    TfDoklady(CommandContext& context, const QDate& from, const QDate& to, bool periodMode);

    const bool PeriodMode;
    bool AllPayerDocuments = false;
    bool mixedPeriod() const { return opening_.mix.mixed(); }

    // Opens the list as the user's rights and the mode say (the mixed-period message first).
    void FormShow();

    void StornoBtnClick();
    void DuplikatBtnClick();
    void DuplikatyBtnClick();
    void FormyBtnClick();
    void TiskBtnClick();
    void HelpBtnClick();
    void RadioGroupClick(int index);
    void UhrazenyClick();
    void UhrazenyVseClick();
    void DodakyClick();
    void DodListyClick();
    void RozpisZviratClick();
    void RozpisKusuClick();
    void ExportClick();
    void ZmenaPidClick();

    // The context menu as it opens on the current row (nothing for a user without the accounting
    // right, who never sees it).
    QMenu* preparePopup();
    int kindFilter() const;

  protected:
    void retranslate() override;

  private:
    TfDoklady(CommandContext& context, const QDate& from, const QDate& to, bool periodMode,
              IssuedDocumentsOpening opening);
    void setTexts();
    void enableButtons();
    bool accountant() const;
    // Reads the list again and selects the document `id`, or the last row when it is gone.
    void reloadAt(const QVariant& id);
    void reloadScope(const IssuedDocumentsScope& scope);
    void reprint(const QSqlRecord& row);
    void printAllDirectly();
    // The invoices of the period reprinted through the invoicing, with the stamp or without.
    void reprintInvoices(bool stamp);

    CommandContext& context_;
    QDate from_, to_;
    IssuedDocumentsOpening opening_;
    IssuedDocumentsScope scope_;
    bool caseIdentShown_ = false;

    QCheckBox* stamp_;
    QGroupBox* layoutGroup_;
    QRadioButton* simple_;
    QRadioButton* detailed_;
    QGroupBox* kindGroup_;
    QRadioButton* kinds_[4];
    QPushButton* cancel_;
    QPushButton* duplicate_;
    QPushButton* duplicates_;
    QPushButton* forms_;
    QPushButton* print_;
    QPushButton* help_;
    QMenu* popup_;
    QAction* paid_;
    QAction* allPaid_;
    QAction* notes_;
    QAction* noteDuplicates_;
    QAction* byAnimal_;
    QAction* byHerdAnimal_;
    QAction* export_;
    QAction* caseIdent_;
};

}  // namespace karmo
