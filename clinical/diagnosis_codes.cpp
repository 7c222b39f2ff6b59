/*
 * Reads and writes the diagnosis table through the session's database and answers whether the user
 * may edit it. Results are optionals, empty when a statement failed, so callers must test them
 * before use. SaveDiagnosis checks neither the name nor the user's right to write; the dialog and
 * the list do that before they call it.
 */
#include "clinical/diagnosis_codes.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/code_list_store.h"

namespace karmo {

namespace {

// Removes blanks, tabs and line breaks from the front only: "  abc " becomes "abc ".
QString diagnosisWithoutLeadingBlanks(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s+"));
    return QString(text).remove(leading);
}

}  // namespace

// Code and group pass through unchanged.
Diagnosis TrimmedDiagnosis(const Diagnosis& d) {
    Diagnosis t = d;
    t.name = diagnosisWithoutLeadingBlanks(d.name);
    t.note = diagnosisWithoutLeadingBlanks(d.note);
    return t;
}

std::optional<int> SaveDiagnosis(Session& s, const Diagnosis& d) {
    // The database assigns the key of a new row, and RETURNING hands it back in the same
    // statement.
    if (d.id == 0) {
        const auto id = s.db.insertReturningId(Sql("INSERT INTO cis_dg (nazev, kod, skupina, pozn) VALUES "
                                                   "(:nazev, :kod, :skupina, :pozn) RETURNING id")
                                                   .bind("nazev", d.name)
                                                   .bind("kod", d.code)
                                                   .bind("skupina", d.group)
                                                   .bind("pozn", d.note));
        return id ? std::optional<int>(int(*id)) : std::nullopt;
    }
    const auto changed = s.db.execute(Sql("UPDATE cis_dg SET nazev = :nazev, kod = :kod, skupina = :skupina, "
                                          "pozn = :pozn WHERE id = :id")
                                          .bind("nazev", d.name)
                                          .bind("kod", d.code)
                                          .bind("skupina", d.group)
                                          .bind("pozn", d.note)
                                          .bind("id", d.id));
    // No count means the statement failed; a count of 0 means that it ran but found no row with
    // this id.
    if (!changed)
        return std::nullopt;
    // Another workstation deleted the diagnosis while it was open: nothing was saved.
    if (*changed == 0) {
        s.ui.message(Severity::Warning, QCoreApplication::translate("karmo::TfCis_DG",
                                                                    "Záznam již v databázi neexistuje."));
        return std::nullopt;
    }
    return d.id;
}

std::optional<QStringList> DiagnosisGroups(Session& s) {
    return LoadValueList(s.db, QStringLiteral("cis_dgsk"));
}

std::optional<int> DiagnosisIdByName(Session& s, const QString& name) {
    if (name.isEmpty())
        return std::nullopt;
    // Names may repeat in the table; the order by id makes the lowest id win each time.
    const auto row = s.db.selectFirst(
        Sql("SELECT id FROM cis_dg WHERE nazev = :nazev ORDER BY nazev, id ROWS 1").bind("nazev", name));
    // A failed query and an unknown name look the same to the caller.
    if (!row || !*row)
        return std::nullopt;
    return (*row)->value(0).toInt();
}

bool MayEditClinicalCodeLists(const Session& s) {
    return !s.ReadOnlyUser;
}

}  // namespace karmo
