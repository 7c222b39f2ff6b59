#pragma once

#include <QDialog>
#include <QSqlRecord>
#include <QStringList>
#include <optional>

#include "core/base/session.h"
#include "core/report/preview_form.h"
#include "core/report/report_model.h"
#include "core/users/user_rights.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/row_builders.h"
#include "testing/scripted_interaction.h"

namespace karmo::testing {

// The texts of the elements of that name, in print order, without the blanks of their widths.
inline QStringList ElementTexts(const ReportDocument& doc, const QString& name) {
    QStringList texts;
    for (const ReportPage& page : doc.pages)
        for (const ReportElement& e : page.elements)
            if (e.name == name)
                texts << e.text.trimmed();
    return texts;
}

// Answers the next modal run with the preview: it lays out its report as when it first shows, and
// is closed.
inline void CapturePreview(ScriptedInteraction& ui, std::optional<ReportDocument>& shown) {
    ui.modalRuns.push_back([&shown](QDialog& dialog) {
        auto* preview = qobject_cast<TPrevForm*>(&dialog);
        if (!preview)
            return int(QDialog::Rejected);
        preview->FormShow();
        shown = preview->document();
        return int(QDialog::Rejected);
    });
}

// Confirms the next period dialog (fObdobi) with the two dates.
inline void AnswerPeriod(ScriptedInteraction& ui, const QString& from, const QString& to) {
    AnswerNextModal(ui, [from, to](FormDriver& d) {
        d.type("Edit1", from);
        d.type("Edit2", to);
        d.click("OKBtn");
    });
}

// The practice the takings' reports print for, "Veterina Brno" (ID 12345678, a VAT payer), with the
// administrator logged in holding the accounting right.
inline void SetAccountingPractice(Session& s) {
    s.CurrentUser.PracticeName = "Veterina Brno";
    s.CurrentUser.PracticeCompanyId = "12345678";
    s.CurrentUser.PracticeVatPayer = true;
    s.ReportImprint = "Karmo";
    s.CurrentUser.UserId = AdministratorId(s);
    s.CurrentUser.Rights = RightAccounting;
}

// The VAT regime of a year from January on.
inline void SetAgenda(Database& db, int year, bool payer, int fromMonth = 1) {
    db.execute(Sql("INSERT INTO agendy (rok, od, platce, dph_L, dph_H) VALUES (:rok, :od, :p, 12, 21)")
                   .bind("rok", year)
                   .bind("od", fromMonth)
                   .bind("p", payer ? 1 : 0));
}

}  // namespace karmo::testing
