#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/database.h"
#include "lab/requests.h"

// Medical reports (`zpravy`) and free-text requests (`zadanky` of kind 0) of the current case and
// visit, as the dialog "Lékařská zpráva" / "Žádanka o vyšetření" writes them. Their texts are
// stored with CR LF line ends.
namespace karmo {

class Session;

// The purposes offered for a new report, in the order of the purposes' list; nullopt when the
// statement failed (reported).
std::optional<QStringList> ReadReportPurposes(Session& session);

// The editor's text with CR LF line ends, as it is stored; and back.
QString StoredLines(const QString& editorText);
QString EditorLines(const QString& storedText);

struct ReportValues {
    int id = 0;       // 0: a new report of the current case and visit
    QString purpose;  // written once, with a new report
    QDate date;
    QString text;
};
// The report of that id (id, duvod, datum, text): an empty inner optional when there is none;
// nullopt when the statement failed (reported).
std::optional<std::optional<ReportValues>> ReadReport(Session& session, int id);
// Writes a new report, or the text and date of an existing one (its purpose stays). Missing when
// the edited report was deleted meanwhile.
RequestSaveResult SaveReport(Session& session, const ReportValues& report);

struct TextRequestValues {
    int id = 0;  // 0: a new request of the current case and visit
    int number = 0;
    QString purpose;  // kod
    int labId = 0;
    QDate date;
    QString text;
};
// The free-text request of that id, read by its id alone.
std::optional<std::optional<TextRequestValues>> ReadTextRequest(Session& session, int id);
// Writes a new free-text request, or the number, purpose, laboratory, text and date of an existing
// one; the number is refused when another request has it.
RequestSaveResult SaveTextRequest(Session& session, const TextRequestValues& request);

}  // namespace karmo
