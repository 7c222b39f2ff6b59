#pragma once

#include <QDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <optional>

#include "core/db/database.h"
#include "core/report/preview_form.h"
#include "core/report/report_model.h"
#include "testing/practice_fixture.h"
#include "testing/report_texts.h"
#include "testing/scripted_interaction.h"

namespace karmo::testing {

// A row of text fields, as a statement would give it.
inline QSqlRecord TextRecord(std::initializer_list<std::pair<const char*, QString>> fields) {
    QSqlRecord record;
    for (const auto& [name, value] : fields) {
        QSqlField field(QString::fromLatin1(name), QMetaType(QMetaType::QString));
        field.setValue(value);
        record.append(field);
    }
    return record;
}

// What a preview window showed: its pages, and the copies its printer dialog proposes.
struct ShownPreview {
    std::optional<ReportDocument> document;
    int copies = 0;
};

// Answers the next modal run with the preview: it reads and lays out its report as when it first
// shows, and is closed.
inline void CaptureNextPreview(ScriptedInteraction& ui, ShownPreview& shown) {
    ui.modalRuns.push_back([&shown](QDialog& dialog) {
        auto* preview = qobject_cast<TPrevForm*>(&dialog);
        if (!preview)
            return int(QDialog::Rejected);
        auto* widget = dialog.findChild<QPrintPreviewWidget*>(QStringLiteral("QRPreview1"));
        QObject::connect(widget, &QPrintPreviewWidget::paintRequested, &dialog,
                         [&shown](QPrinter* printer) { shown.copies = printer->copyCount(); });
        preview->FormShow();
        shown.document = preview->document();
        return int(QDialog::Rejected);
    });
}

// A practice whose visits carry delivery notes: the fixture's owner and dog, the practice a VAT
// payer with the rates 15 and 21.
class DeliveryNotesFixture : public PracticeFixture {
  protected:
    DeliveryNotesFixture() : PracticeFixture({.withVisit = false}) {
        caseId = AddCase(s, {.patient = patient});
        s.CurrentUser.PracticeName = "Veterina Brno";
        s.CurrentUser.PracticeCompanyId = "12345678";
        s.CurrentUser.UserName = "Eva Malá";
        s.ReportImprint = "Karmo";
        s.VatSettings.VatPayer = true;
        s.VatSettings.ReducedRate = 15;
        s.VatSettings.StandardRate = 21;
    }

    // A visit of the case at `at` with the delivery note `number` (empty: none), created while the
    // practice was a VAT payer (`vat`), billed by `document` (empty: not billed).
    int noteVisit(const QDateTime& at, const QString& number, const QString& document = {}, double total = 0,
                  bool vat = true, int ofCase = 0) {
        const int id =
            AddVisit(s, {.caseId = ofCase ? ofCase : caseId, .at = at, .document = document, .total = total});
        EXPECT_TRUE(db().execute(Sql("UPDATE navsteva SET dodak = :dodak, C_dph = :dph WHERE id = :id")
                                     .bind("dodak", number)
                                     .bind("dph", vat ? 1 : 0)
                                     .bind("id", id)));
        return id;
    }

    QString numberOf(int visitId) {
        return value("SELECT dodak FROM navsteva WHERE id = :id", visitId).toString();
    }
};

}  // namespace karmo::testing
