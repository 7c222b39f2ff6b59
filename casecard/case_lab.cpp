/*
 * Reads and writes a case's laboratory results and requests, and maps request kinds to their
 * dialogs and print forms. New results are tied to the session's current case, visit and patient,
 * whether they are entered directly, picked from a packed analyser line or matched in the
 * station's results file. The file path runs from RunAnalyserAction, which checks the settings,
 * reads the bytes and asks for an id, to StoreAnalyserMatch, which parses and then lists, inserts
 * or appends. Callers learn of failure through an empty optional or false.
 */
#include "casecard/case_lab.h"

#include <QFile>
#include <QFileInfo>

#include "casecard/analyser_results.h"
#include "casecard/case_card_reads.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/dialogs/count_price_vat_dialog.h"
#include "core/dialogs/formatted_message_dialog.h"
#include "core/dialogs/text_box_dialog.h"
#include "core/output/output_files.h"
#include "core/settings/ini_file.h"

namespace karmo {

// Kinds 0 and 10 are handled here because their windows take other request types than the pointer
// RequestDialog returns. A kind unknown to both gives an empty name.
QString RequestEditWindow(int typ) {
    if (typ == 0)
        return lab::TextRecord.qname();
    if (typ == 10)
        return lab::ImagingOrder.qname();
    const auto* dialog = RequestDialog(typ);
    return dialog ? dialog->qname() : QString();
}

// Kinds 4 and 5 share one dialog, although RequestPrintWindow gives each its own form. The
// pointers refer to the window ids declared by the laboratory, so callers do not own them.
const WindowId<lab::RequestEdit, lab::StoredRow>* RequestDialog(int typ) {
    switch (typ) {
        case 1:
            return &lab::VetLabOrder;
        case 2:
            return &lab::LabOrder;
        case 3:
            return &lab::VetLabRequest;
        case 4:
        case 5:
            return &lab::JoplaboRequest;
        default:
            return nullptr;
    }
}

const WindowId<lab::PrintRequest, Nothing>* RequestPrintWindow(int typ) {
    switch (typ) {
        case 0:
            return &lab::TextRequestPrint;
        case 1:
            return &lab::VetLabOrderPrint;
        case 2:
            return &lab::LabOrderPrint;
        case 3:
            return &lab::VetLabRequestPrint;
        case 4:
            return &lab::CklbPrint;
        case 5:
            return &lab::CklhPrint;
        default:
            return nullptr;
    }
}

// ---- Results ------------------------------------------------------------------------------------

std::optional<int> InsertResult(Session& session, const QDateTime& at, const QString& name,
                                const QString& text) {
    // The request number zadanka is stored as 0, so the new row names no request. The name is cut
    // to 35 characters, and RETURNING brings back the id that callers need to select the row.
    const auto row = session.db.executeReturning(
        Sql("INSERT INTO vysledky (zadanka, pripad, navsteva, pacient, datum, nazev, text) "
            "VALUES (0, :pripad, :navsteva, :pacient, :datum, :nazev, :text) RETURNING id")
            .bind("pripad", session.CurrentCase.Id)
            .bind("navsteva", session.CurrentVisitId)
            .bind("pacient", session.CurrentPatient.Id)
            .bind("datum", at)
            .bind("nazev", name.left(35))
            .bind("text", text));
    if (!row)
        return std::nullopt;
    return row->value(0).toInt();
}

// Positions are fixed: "05.03.2024 14:30:00" fills indexes 0 to 18, the name 19 to 53, and the
// text starts at 54. The padding of the name is not trimmed here. A date that does not parse
// becomes an invalid QDateTime and is still passed on.
std::optional<int> InsertPickedResult(Session& session, const QString& pick) {
    const QDateTime at = QDateTime::fromString(pick.left(19), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    return InsertResult(session, at, pick.mid(19, 35), pick.mid(54));
}

bool UpdateResultText(Session& session, int id, const QString& text) {
    return session.db
        .execute(Sql("UPDATE vysledky SET text = :text WHERE id = :id").bind("text", text).bind("id", id))
        .has_value();
}

// The order of the steps matters: a parse error stops all three actions, listing needs no id and
// so comes before the matching, and an empty match ends the call before anything is written to the
// database.
bool StoreAnalyserMatch(Session& session, AnalyserAction action, const QByteArray& bytes,
                        const QString& typed, int appendTo) {
    const AnalyserFile file = ParseAnalyserResults(bytes);
    if (!file.error.isEmpty()) {
        session.ui.message(Severity::Warning, file.error);
        return false;
    }
    if (action == AnalyserAction::List) {
        TextReportFile listing(session, QStringLiteral("vysledek.txt"), TextReportFile::Encoding::Cp1250);
        listing.addLines(AnalyserListing(file));
        // The listing is opened only after it was saved; either step failing makes the result
        // false.
        return listing.save() && ShellOpen(session, listing.path());
    }
    const AnalyserMatch match = MatchAnalyserResults(file, typed);
    if (match.text.isEmpty()) {
        session.ui.message(Severity::Information,
                           karmo::tr("Výsledek pacienta %1 nenalezen!").arg(session.CurrentPatient.Id));
        return false;
    }
    if (action == AnalyserAction::NewResult)
        return InsertResult(session, match.dateTime, match.name, match.text).has_value();
    const auto stored =
        session.db.selectFirst(Sql("SELECT text FROM vysledky WHERE id = :id").bind("id", appendTo));
    // Two levels are checked: the outer optional is empty when the query failed, the inner one
    // when no result has that id.
    if (!stored || !stored->has_value())
        return false;
    // The match is added directly behind the stored text, with no separator of its own; the
    // result's date and name stay. The old text comes from the database, so edits still in an
    // editor must be stored before this call.
    return UpdateResultText(session, appendTo, (*stored)->value(0).toString() + match.text);
}

bool RunAnalyserAction(Session& session, AnalyserAction action, int appendTo) {
    const IniFile ini(session.paths.iniFile());
    // The "path" entry serves only as the sign that the station is set up; the file that is read
    // comes from "resfile".
    if (ini.readString(QStringLiteral("VetTest"), QStringLiteral("path")).isEmpty()) {
        session.ui.message(Severity::Information, karmo::tr("Nastavte komunikaci se službou Vettestu!"));
        return false;
    }
    const QString path = ini.readString(QStringLiteral("VetTest"), QStringLiteral("resfile"));
    // A results file that is not configured or not there ends the action without a message, unlike
    // one that exists but cannot be opened.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        session.ui.message(Severity::Error, karmo::tr("Soubor %1 nelze přečíst.").arg(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    QString typed;
    if (action != AnalyserAction::List) {
        // The current patient's id is the suggested answer, and the user may type another.
        // Cancelling ends the action before the file is parsed.
        typed = QString::number(session.CurrentPatient.Id);
        if (!InputPassword(session.ui, karmo::tr("Identifikace výsledku"),
                           karmo::tr("Zadejte id výsledku/pacienta"), QChar(), typed, 15))
            return false;
    }
    return StoreAnalyserMatch(session, action, bytes, typed, appendTo);
}

std::optional<Rows> ReadCaseLabResults(Session& session, int caseId) {
    return session.db.select(Sql(casecard::kCaseLabResultsSql).bind("pripad", caseId));
}

bool DeleteResult(Session& session, int id) {
    return session.db.execute(Sql("DELETE FROM vysledky WHERE id = :id").bind("id", id)).has_value();
}

// ---- Requests -----------------------------------------------------------------------------------

std::optional<Rows> ReadCaseLabRequests(Session& session, int caseId) {
    return session.db.select(Sql(casecard::kCaseLabRequestsSql).bind("pripad", caseId));
}

bool DeleteLabRequest(Session& session, int id) {
    return session.db.execute(Sql("DELETE FROM zadanky WHERE id = :id").bind("id", id)).has_value();
}

std::optional<std::optional<QString>> ReadLabName(Session& session, int labId) {
    // The guard has to stay a named local: it lives to the end of the function and so covers the
    // query below.
    Database::Expecting quiet(session.db, SqlFailure::Other);
    const auto lab = session.db.selectFirst(Sql("SELECT nazev FROM laby WHERE id = :id").bind("id", labId));
    if (!lab)
        return std::nullopt;
    // For a laboratory id without a row the outer optional is filled and the inner one empty,
    // which lets the caller tell "not in the list" from "could not be read".
    if (!lab->has_value())
        return std::optional<QString>();
    return std::optional<QString>((*lab)->value(0).toString());
}

}  // namespace karmo
