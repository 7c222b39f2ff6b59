#pragma once

#include <QList>
#include <QString>

#include "casecard/card_extensions.h"
#include "casecard/case_card.h"
#include "casecard/ui_case_card_window.h"
#include "casecard/visit_operations.h"
#include "core/base/form_dialog.h"
#include "core/plugin/commands.h"

class QAbstractButton;

namespace karmo {

class Session;

// The case card of CurrentCase: the header of the owner, the animal and the case, the case's
// visits with the record of the selected one, and the buttons and tabs of the other subsystems
// (card_extensions.h), which see it as a CaseCardView. The selected visit is the program's
// current visit, and while the practice locks visits this workstation's lock follows it.
class TfKartaPripadu : public UiFormDialog<Ui::TfKartaPripadu>, public CaseCardView {
    Q_OBJECT

  public:
    // Opened by the command `opener` runs; the windows the card and its tabs open are its own.
    explicit TfKartaPripadu(CommandContext& opener, QWidget* parent = nullptr);

    // The opening: lays the card out for the user, the practice and the case, fills it and takes
    // the lock. false when it could not (reported): the card is then not shown.
    bool FormShow();

    const QList<CardVisit>& visits() const override { return visits_; }
    // Saves what was edited in the record of the selected visit (record, weight, assessment).
    void SaveNavsteva();
    // A diagnosis picked for the case (by the diagnosis list behind "Diagnóza"): it becomes the
    // case name, as if typed, and the record is saved with its diagnosis line.
    void DiagnosisPicked(const QString& name);

    // Reads the case's visits again and keeps the selected one, after something outside the card
    // changed them (lines booked, totals rewritten, a visit added or removed).
    void reloadVisits() override;

    // What the tabs and buttons of other subsystems see of the card.
    QWidget* widget() override { return this; }
    int currentVisitId() const override;
    void saveRecord() override { SaveNavsteva(); }
    void diagnosisPicked(const QString& name) override { DiagnosisPicked(name); }
    void whenVisitSelected(QObject* receiver, std::function<void(int visitId)> then) override;
    void whenClosed(QObject* receiver, std::function<void()> then) override;
    void whenStoreSwitched(QObject* receiver, std::function<void()> then) override;
    // The context the card hands to the windows it opens: its parent is the card.
    CommandContext& context() { return context_; }

    void done(int result) override;

    // The pop-up menu of the visit list: what it offers for the selected visit now, and its items.
    // Each item checks again when it runs what enables it.
    VisitMenuItems visitMenuItems() const;
    void ChDatumNavstevyClick();
    void SmazatNavstevuClick();
    void OdlozitNavstevuClick();
    void NovaNavstevaClick();
    void ZmenaLekareClick();
    // "Objednat": the appointment form for the next visit, from the date the card shows.
    void OrderBtnClick();
    // "Šablony textů" (Ctrl+T): a text of the practice's templates goes into the record at its caret.
    void miNotesClick();
    // "Změna skladu": the next store becomes current; the item tab follows it.
    void ZmenaSklBtnClick();
    // "Placeno" of a state-order visit: who pays it is stored as it is chosen.
    void PlatbaRadioExit();
    void HelpBtnClick();

  signals:
    // The visit the card now shows; 0 when none. The tabs of other subsystems follow it.
    void visitSelected(int visitId);
    // Another store became current.
    void storeSwitched();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyExtensions();
    // Fills the pages of other subsystems that lie on the tab now shown and were not filled yet.
    void fillShownPages();
    void setAvailable(QAbstractButton* button, bool wanted);
    void loadVisits(int selectId);
    void selectVisit(int row);
    void showPrices(const CardVisit* visit);
    void prefillRecord();
    // Shows a record the card wrote in the editor, the caret on the line after its diagnosis.
    void showWrittenRecord(const QString& record);
    void showRecordMenu(const QPoint& at);
    void showClosedState();

    void assessmentChanged(int index);
    void nameLeft();
    void identLeft();
    void referentLeft();
    void closeToggled(bool checked);
    void reopenClicked();
    bool nextVisitLeft();
    void nextVisitTyped();
    void openWeights();
    void editReferringVets();
    void closeClicked();
    void openOrganSystems();
    void showVisitMenu(const QPoint& at);
    // Asks a date and time; nullopt when not confirmed.
    std::optional<QDateTime> askVisitDateTime(const QDate& day, const QTime& time);
    // What leaving each edit saves, run before the card closes or another visit is selected.
    void saveEdits();

    const CardVisit* current() const;

    Session& session_;
    CommandContext context_;
    QList<CardVisit> visits_;
    int currentRow_ = -1;
    bool loading_ = false;
    bool recordReadable_ = true;
    bool noUnchargedVisit_ = true;
    bool lockTaken_ = false;
    bool closing_ = false;
    // The pages of other subsystems not filled yet: each is filled, reading what it shows, when
    // the tab it lies on is first shown (a page of the first tab at the opening).
    struct PendingPage {
        QWidget* page;
        const CaseCardExtensions::TabPage* fill;
    };
    QList<PendingPage> pendingPages_;
    bool shown_ = false;  // the opening has begun: the tabs shown from now on are filled
};

// Opens the case card of the session's current case (CurrentVisitId selects the visit) and runs it.
std::optional<Nothing> OpenCaseCard(CommandContext& c);

}  // namespace karmo
