#pragma once

#include "core/dialogs/list_window.h"
#include "items/windows.h"

class QPushButton;

namespace karmo {

class StockBookingForm;
class TfPocet1;
class WindowHost;

// The drug code list "Číselník léků" over cis_leku with the names of the drug kinds: kept up to
// date from the menu (new, edit and delete through the record editor), and a picker of drugs. In
// bulk picking each chosen drug goes straight into the next free line of BulkTarget, the drug
// dispensing form, while the list stays open. "AISLP" starts the outside drug database program.
// One list lives as long as the program (DrugCodeList).
class TfCisLeku : public ListWindow {
    Q_OBJECT

  public:
    explicit TfCisLeku(Session& session, QWidget* parent = nullptr);
    ~TfCisLeku() override;

    // Set by the caller before showing (PickMode is the list's).
    bool BulkPick = false;
    StockBookingForm* BulkTarget = nullptr;
    // Result: a drug was chosen in a single pick; it is the list's current row.
    bool Picked = false;

    // Prepares a showing and keeps the drug that was current at the last one.
    void prepare();
    // Shows the list modally through the session's interaction; returns when it closes.
    void run();

    void AISLPbtnClick();
    QPushButton* drugDatabaseButton() const { return aislp_; }

  private:
    static ListDefinition definition();
    // Hands a picked drug to the booking form while picking in bulk; false for a single pick.
    bool bulkPick(const QSqlRecord& record);

    TfPocet1* pocet1_;
    QPushButton* aislp_;
};

// The program's one drug code list, kept by `host`.
TfCisLeku& DrugCodeList(WindowHost& host, Session& session);
// The kept list (or one of its own while the kept one is in use) opened to pick one drug.
std::optional<items::CodeListPick> PickFromDrugCodeList(WindowHost& host, Session& session);

}  // namespace karmo
