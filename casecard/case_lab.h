#pragma once

#include <QDateTime>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "casecard/ui_case_lab_requests.h"
#include "casecard/ui_case_lab_results.h"
#include "core/plugin/windows.h"
#include "lab/windows.h"

class QMenu;

namespace karmo {

class Session;
class CaseCardView;
struct CommandContext;

// The laboratory side of the case card: the requests of the case (tab "Žádanky") and its
// examination results (under the visits). The request and result dialogs, the analyser pick lists
// and the printed request forms belong to the laboratory subsystem (lab/windows.h).

// The name of the dialog that edits a request of kind `typ`; empty for a kind that has none.
QString RequestEditWindow(int typ);
// The dialog of the kinds 1 to 5, and the form that prints a request of kind `typ`; none for a
// kind that has none.
const WindowId<lab::RequestEdit, lab::StoredRow>* RequestDialog(int typ);
const WindowId<lab::PrintRequest, Nothing>* RequestPrintWindow(int typ);

// ---- Results ------------------------------------------------------------------------------------

// A new result of the current case, visit and patient; its id, nullopt when the insert failed
// (reported).
std::optional<int> InsertResult(Session& session, const QDateTime& at, const QString& name,
                                const QString& text);
// A result picked in an analyser list: characters 1-19 its date and time "dd.mm.yyyy hh:mm:ss",
// 20-54 its name padded with blanks, from 55 on its text.
std::optional<int> InsertPickedResult(Session& session, const QString& pick);
// Rewrites the text of a result; false when the update failed (reported).
bool UpdateResultText(Session& session, int id, const QString& text);

// Whether an attached result file may be opened: an existing regular file of a document or
// picture type. Anything else could be a program.
bool IsAllowedResultFile(const QString& path);
// Opens an attached file with its program, or refuses it naming the file.
bool OpenResultFile(Session& session, const QString& path);

// The laboratory station's results file named in Karmo.ini [VetTest] resfile: the readable
// listing to temp/vysledek.txt, or the records of one typed result or patient id stored as a new
// result or appended to the result `appendTo`. false when nothing was written.
enum class AnalyserAction { List, NewResult, AppendResult };
bool RunAnalyserAction(Session& session, AnalyserAction action, int appendTo = 0);
// The part after the file was read and the id typed: a file that cannot be parsed is reported and
// nothing is stored; no record of `typed` gives "Výsledek pacienta ... nenalezen!".
bool StoreAnalyserMatch(Session& session, AnalyserAction action, const QByteArray& bytes,
                        const QString& typed, int appendTo);

// The results under the visits: "Seznam dosav. vyšetření k případu".
class CaseLabResultsPage : public QWidget {
    Q_OBJECT

  public:
    CaseLabResultsPage(CommandContext& context, CaseCardView* card, QWidget* parent);

    void reload(int selectId = -1);
    int selectedId() const;

    ::Ui::CaseLabResultsPage ui;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Result {
        int id = 0;
        QString typ, text, file;
    };
    void rowChanged();
    void saveMemo();
    void openSelected();
    void newResult();
    void editResult();
    void deleteResult();
    void pickFromAnalyser(const WindowId<Nothing, lab::AnalyserPick>& analyser);
    void statistics(int item);

    CommandContext& context_;
    Session& session_;
    CaseCardView* card_;
    QList<Result> results_;
    QMenu* statistics_ = nullptr;
    QMenu* analyser_ = nullptr;
};

// The tab "Žádanky".
class CaseLabRequestsPage : public QWidget {
    Q_OBJECT

  public:
    CaseLabRequestsPage(CommandContext& context, CaseCardView* card, QWidget* parent);

    void reload(int selectId = 0);
    int selectedId() const;

    ::Ui::CaseLabRequestsPage ui;

  private:
    struct Request {
        int id = 0, typ = 0, number = 0, lab = 0;
        QString text;
    };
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
    QList<Request> requests_;
};

}  // namespace karmo
