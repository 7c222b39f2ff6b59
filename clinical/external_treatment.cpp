/*
 * Checks and stores a vaccination or deworming given elsewhere, and does the date arithmetic for
 * its dialog. SaveExternalTreatment stops at the first failed check and names the field to return
 * to; when all pass, it writes one row to the table for that kind of treatment. The two text
 * functions touch neither session nor database, and today's date is passed in.
 */
#include "clinical/external_treatment.h"

#include <QCoreApplication>
#include <algorithm>

#include "clinical/vaccination_packages.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The context is the dialog's class name, so these messages are translated together with the
// dialog's own texts.
QString externalText(const char* text) {
    return QCoreApplication::translate("karmo::TfExVakcinace", text);
}

const QString kShortDayFormat = QStringLiteral("d.M.yyyy");

// True for an empty text as well; a tab counts as content.
bool isBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

}  // namespace

// Rows other than 1 count as rabies, including the -1 of a list without a selection.
int ExternalTreatmentCategory(int choice) {
    return int(choice == 1 ? InvitationCategory::Other : InvitationCategory::Rabies);
}

// A result with neither saved nor a field means a read-only account or a failed insert.
ExternalTreatmentSave SaveExternalTreatment(Session& session, const ExternalTreatmentEntry& e) {
    ExternalTreatmentSave out;
    if (session.ReadOnlyUser)
        return out;
    // An empty message shows nothing here; it is passed after ValidateDateText, which is given
    // session.ui itself.
    const auto refuse = [&](ExternalTreatmentField field, const QString& message) {
        if (!message.isEmpty())
            session.ui.message(Severity::Warning, message);
        out.field = field;
        return out;
    };
    if (isBlank(e.name))
        return refuse(ExternalTreatmentField::Name, e.vaccination ? externalText("Zadejte vakcinu!")
                                                                  : externalText("Zadejte název tablety!"));
    if (isBlank(e.dateText))
        return refuse(ExternalTreatmentField::Date, externalText("Zadejte datum aplikace!"));
    if (e.vaccination && isBlank(e.dueText))
        return refuse(ExternalTreatmentField::Due, externalText("Zadejte datum revakcinace!"));
    if (!ValidateDateText(session.ui, e.dateText))
        return refuse(ExternalTreatmentField::Date, {});
    if (e.vaccination && !ValidateDateText(session.ui, e.dueText))
        return refuse(ExternalTreatmentField::Due, {});

    const QTime now = session.clock.now().time();
    // Built from whole seconds, dropping the milliseconds: 14:05:09.731 is stored as 14:05:09.
    const QDateTime given(DateFromText(e.dateText), QTime(now.hour(), now.minute(), now.second()));
    std::optional<int> written;
    if (e.vaccination) {
        written = session.db.execute(
            Sql("INSERT INTO ockovani (pripad, navsteva, datum, pacient, popis, exp, pozvat, katpozv) "
                "VALUES (NULL, NULL, :datum, :pacient, :popis, :exp, :pozvat, :katpozv)")
                .bind("datum", given)
                .bind("pacient", e.patientId)
                .bind("popis", e.name)
                .bind("exp", QDateTime(DateFromText(e.dueText), QTime(0, 0)))
                .bind("pozvat", e.invite ? 1 : 0)
                .bind("katpozv", ExternalTreatmentCategory(e.categoryChoice)));
    } else {
        written = session.db.execute(Sql("INSERT INTO odcerveni (pripad, navsteva, datum, pacient, popis) "
                                         "VALUES (NULL, NULL, :datum, :pacient, :popis)")
                                         .bind("datum", given)
                                         .bind("pacient", e.patientId)
                                         .bind("popis", e.name));
    }
    out.saved = written.has_value();
    return out;
}

// An edit without digits gives today itself, without adding the days. Otherwise 31.1.2024 with 1
// day gives 1.2.2024.
QString StepExternalDateText(const QString& text, int days, const QDate& today) {
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return today.toString(kShortDayFormat);
    const QDate date = DateFromText(text);
    return date.isValid() ? date.addDays(days).toString(kShortDayFormat) : text;
}

// For example, 29.2.2024 gives 28.2.2025.
QString ExternalDueDateText(const QString& dateText) {
    const QDate date = DateFromText(dateText);
    return date.isValid() ? date.addMonths(12).toString(kShortDayFormat) : QString();
}

}  // namespace karmo
