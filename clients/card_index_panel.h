#pragma once

#include <QList>
#include <memory>

#include "clients/card_index.h"
#include "core/plugin/commands.h"
#include "core/plugin/panels.h"
#include "core/settings/window_layout_text.h"

class QAction;
class QKeyEvent;
class QMenu;

namespace karmo {

namespace Ui {
class CardIndexPanel;
}

class RfidReader;
class TFDataGrid;

// The card index on the right half of the main window: the owner grid DBGrid1 with the search
// text LocateT, the patient grid DBGrid2 with "sestupně", the case grid DBGrid3 with its popup
// (the case order switch). It shows the lists of its CardIndex and moves them with the grids.
class CardIndexPanel : public MainPanel {
    Q_OBJECT

  public:
    CardIndexPanel(const CommandContext& context, QWidget* parent);
    ~CardIndexPanel() override;

    CardIndex& cardIndex() { return index_; }
    // The workstation's RFID reader (the main window's serial port).
    RfidReader& rfidReader() { return *reader_; }
    // A search that found an animal or a case puts the focus on its grid.
    void focusPatientGrid();
    void focusCaseGrid();

    // MainPanel
    void applyDisplayOptions() override;
    bool open() override;
    void refresh() override;
    void storeLayout(IniFile& ini) override;
    QList<int> partSizes() const override;
    void setPartSizes(const QList<int>& sizes) override;
    QMenu* extensionMenu(ExtensionPlace place) override;
    bool moveTo(int ownerId, int patientId, int caseId) override;

    // Reads the stored column layouts and "sestupně" from Karmo.ini (at the window's creation).
    void restoreLayout(IniFile& ini);

    // The columns of the patient and case grids in their order, the hidden spare one left out.
    const QList<GridColumnLayout>& patientColumns() const { return patientColumns_; }
    const QList<GridColumnLayout>& caseColumns() const { return caseColumns_; }

    // A click on a column title of the patient or case grid.
    void DBGrid2TitleClick(int column);
    void DBGrid3TitleClick(int column);
    void ChkDESCClick();
    void RadeniClick();

    // A key typed on the main window (its key preview); true when it was used up here.
    bool FormKeyPress(QKeyEvent* event);

    // The status bar's selection text.
    QString statusText() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void setUpGrid(TFDataGrid* grid);
    void showOwners();
    void showPatients();
    void showCases();
    void showSelection();
    void showColumns(TFDataGrid* grid, const QList<GridColumnLayout>& columns);
    void drawRow(TFDataGrid* grid, QPainter& painter, int col, int row, const QRect& rect, bool selected);
    void runCommand(const QString& name);
    void retranslate();
    // The owner and animal commands of the buttons and popups; the grid gets the focus back.
    void mNovyClick();
    void mOpravaClick();
    void mStitekClick();
    void mVizitkaClick();
    void SloucitMajiteleClick();
    void SloucitPacientyClick();
    void SmazatKartuMClick();
    void SmazatKartuPClick();
    void ProdaneZvireClick();
    void buildOwnerAndPatientPopups();

    CommandContext context_;
    std::unique_ptr<Ui::CardIndexPanel> ui_;
    CardIndex index_;
    QList<GridColumnLayout> ownerColumns_;
    QList<GridColumnLayout> patientColumns_;
    QList<GridColumnLayout> caseColumns_;
    bool showDebts_ = false;
    bool admissionLayout_ = false;
    bool syncing_ = false;
    RfidReader* reader_ = nullptr;
    QMenu* casePopup_ = nullptr;
    QAction* radeni_ = nullptr;
    QAction* changeOpening_ = nullptr;
    QAction* vakcinace_ = nullptr;
    QAction* hospitalizace_ = nullptr;
    QAction* hotel_ = nullptr;
    QAction* deleteCase_ = nullptr;
    QAction* mergeCases_ = nullptr;
    QMenu* ownerPopup_ = nullptr;
    QAction* deleteOwner_ = nullptr;
    QAction* mergeOwners_ = nullptr;
    QAction* mergePatients_ = nullptr;
    QMenu* patientPopup_ = nullptr;
    QAction* deletePatient_ = nullptr;
    QAction* sold_ = nullptr;
    // Items whose windows this program does not have yet: shown, never enabled.
    QList<QAction*> unavailable_;
};

}  // namespace karmo
