#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/files/paradox_table.h"
#include "core/report/preview_form.h"
#include "testing/form_driver.h"
#include "testing/scripted_interaction.h"

// Rows of the laboratory's tables that the tests of this folder keep needing.
namespace karmo::testing {

inline int AddLaboratory(Session& s, const QString& name, int number = 0, const QString& address1 = {},
                         const QString& address2 = {}, const QString& address3 = {}) {
    return int(s.db.insertReturningId(Sql("INSERT INTO laby (nazev, adr1, adr2, adr3, cSVU) "
                                          "VALUES (:n, :a1, :a2, :a3, :c) RETURNING id")
                                          .bind("n", name)
                                          .bind("a1", address1)
                                          .bind("a2", address2)
                                          .bind("a3", address3)
                                          .bind("c", number))
                   .value_or(0));
}

// A request of any kind with its number; case and visit are the session's.
inline int AddLabRequest(Session& s, int number, int kind = 0, int labId = 0, const QString& title = {}) {
    return int(
        s.db.insertReturningId(Sql("INSERT INTO zadanky (pripad, navsteva, cislo, kod, lab_id, typ, datum) "
                                   "VALUES (:p, :n, :c, :k, :l, :t, CURRENT_TIMESTAMP) RETURNING id")
                                   .bind("p", s.CurrentCase.Id)
                                   .bind("n", s.CurrentVisitId)
                                   .bind("c", number)
                                   .bind("k", title)
                                   .bind("l", labId)
                                   .bind("t", kind))
            .value_or(0));
}

// The columns of the practice's passport code lists (data/local/CisPetPasu.DB).
inline QList<ParadoxColumn> PassportCodeColumns() {
    return {{"cis", ParadoxType::Long}, {"hodnota", ParadoxType::Alpha, 40}, {"kod", ParadoxType::Alpha, 10}};
}

// The practice the laboratory's sheets print as the sender (each test adds what else it needs).
inline void SetSheetPractice(Session& s) {
    s.CurrentUser.PracticeName = "Veterina Lhota";
    s.CurrentUser.PracticeStreet = "Hlavní 1";
    s.CurrentUser.PracticeStreet2 = "budova B";
    s.CurrentUser.PracticeTown = "Lhota";
    s.CurrentUser.PracticePhone = "777 111 222";
    s.ReportImprint = "Karmo";
}

// The object name of the form's focused widget; empty when nothing has the focus.
inline QString FocusedName(FormDriver& d) {
    QWidget* w = d.form().focusWidget();
    return w ? w->objectName() : QString();
}

// Answers the next preview with the document it shows (`seen` a ReportDocument or an optional
// one).
template <class Seen>
void AnswerPreview(ScriptedInteraction& ui, Seen& seen) {
    ui.modalRuns.push_back([&seen](QDialog& d) {
        auto& preview = static_cast<TPrevForm&>(d);
        preview.show();
        seen = preview.document();
        d.reject();
        return d.result();
    });
}

// The text of the report's element of that name on the page; "<none>" when there is none.
inline QString ElementText(const ReportDocument& doc, const QString& name, int page = 0) {
    const ReportElement* e = doc.find(name, page);
    return e ? e->text : QStringLiteral("<none>");
}

}  // namespace karmo::testing
