#pragma once

#include <QWidget>

#include "casecard/ui_medical_reports_page.h"

class QMenu;

namespace karmo {

class Session;
class CaseCardView;
class RowsModel;
struct CommandContext;

// The tab "Zprávy": the case's medical reports, the practice's own forms and the fixed forms.
class MedicalReportsPage : public QWidget {
    Q_OBJECT

  public:
    // The windows of other subsystems open through `context`; their buttons stay disabled while
    // nobody registered them.
    MedicalReportsPage(CommandContext& context, CaseCardView* card, QWidget* parent);

    // Reads the reports again and selects `selectId` (the first report when it is not there).
    void reload(int selectId = 0);
    int selectedId() const;

    ::Ui::MedicalReportsPage ui;

  private:
    void rowChanged();
    void openEditor(bool edit);
    void deleteReport();
    void printReport();
    void biteProtocol();
    void certificate(int kind);
    void consent(const QString& kind);
    CommandContext& context_;
    Session& session_;
    CaseCardView* card_;
    RowsModel* model_ = nullptr;
};

// The pop-up menu of the card's "Dokument." button, created on the card once.
QMenu* DocumentationMenu(CommandContext& context, CaseCardView& card);
// The value templates offered by the visit's "&Hodnoty" button (its context menu); the button's
// tool tip holds the chosen template's name.
void AttachValueTemplateMenu(Session& session, QWidget* card);

}  // namespace karmo
