#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "casecard/ui_case_lab_requests_page.h"
#include "lab/windows.h"

namespace karmo {

class Session;
class CaseCardView;
class RowsModel;
struct CommandContext;

// The tab "Žádanky".
class CaseLabRequestsPage : public QWidget {
    Q_OBJECT

  public:
    CaseLabRequestsPage(CommandContext& context, CaseCardView* card, QWidget* parent);

    void reload(int selectId = 0);
    int selectedId() const;
    // What the request grid shows.
    const RowsModel& rows() const { return *model_; }

    ::Ui::CaseLabRequestsPage ui;

  private:
    struct Request {
        int id = 0, typ = 0, number = 0, lab = 0;
        QString text;
    };
    int currentRow() const;
    void rowChanged();
    void newRequest(int typ);
    void editRequest();
    void deleteRequest();
    void printRequest();
    // Opens the dialog of kind `typ` on the request `id` (0: a new one): the stored request.
    std::optional<lab::StoredRow> openRequest(int typ, int id);
    void afterDialog(const std::optional<lab::StoredRow>& stored, bool refreshResults);

    CommandContext& context_;
    Session& session_;
    CaseCardView* card_;
    RowsModel* model_ = nullptr;
    QList<Request> requests_;
};

}  // namespace karmo
