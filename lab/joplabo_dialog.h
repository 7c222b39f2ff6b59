#pragma once

#include <QList>
#include <optional>

#include "core/base/form_dialog.h"
#include "lab/inhouse_lab.h"
#include "lab/laboratories.h"
#include "lab/ui_joplabo_dialog.h"

class QComboBox;

namespace karmo {

class Session;
class TFDataGrid;

// The request to the practice's own laboratory "Žádost o laboratorní vyšetření": the sample's
// head, the tests ordered on the biochemistry or the haematology tab, and for a stored request
// its result tab. A new request is written on the sheet of the tab showing; a stored one keeps its
// sheet and laboratory. Once the laboratory has released the results only the note can change.
class TfJoplabo : public UiFormDialog<Ui::TfJoplabo> {
    Q_OBJECT

  public:
    explicit TfJoplabo(Session& session, QWidget* parent = nullptr);

    // Set by the caller before FormShow: 0 writes a new request, else the stored request's id.
    int RequestId = 0;
    // The saved request's id after a save.
    std::optional<int> SavedId;

    // Prepares the form; false when it cannot be shown (the request is gone: said; a statement
    // failed: reported).
    bool FormShow();

    void SaveBtnClick();
    void UlozPoznBtnClick();
    void PrintBtnClick();
    void LabyBtnClick();
    void H0Click();
    void H00Click();
    void HelpBtnClick();

    bool isNew() const { return RequestId == 0; }
    // The sheet a save writes and a print shows: a stored request's own; a new request's by the
    // request tab showing.
    InhouseSheet currentSheet() const;

  protected:
    void retranslate() override;

  private:
    void loadLabs(int position);
    void loadUsers();
    void prepareNew();
    bool prepareStored();
    void setBoxes(const SheetMasks& masks);
    SheetMasks tickedMasks() const;
    void showResults(const ResultSheet& results);
    static void fillGrid(TFDataGrid* grid, const ResultTable& table);
    // The head as the print shows it.
    SheetHeadTexts headTexts() const;
    // Checks the head in the order of the save; false (said, focus moved) when it is refused.
    bool validHead();

    Session& session_;
    QList<LabChoice> labs_;
    int requestKind_ = 0;
    int requestNo_ = 0;
    int sheetId_ = 0;
    bool released_ = false;
    std::optional<ResultSheet> results_;
};

}  // namespace karmo
