#include "invoicing/delivery_note_numbers.h"

#include <limits>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// Numbers asked of the database in one statement, well below the engine's limit of an IN list.
constexpr int kNumbersPerStatement = 200;

QString heldNumberText(const QString& number) {
    return tr("Číslo dodacího listu ") + number + tr(" už má jiná návštěva.");
}

// Tells the user once the unit of work has ended: a unit may run more than once and must not
// talk to the user.
void tellAfterwards(Session& session, const QString& text) {
    Interaction& ui = session.ui;
    session.db.runAfterTransaction([&ui, text] { ui.message(Severity::Warning, text); });
}

// The first of `numbers` that a visit other than `except` holds (0: any visit), as stored;
// empty when none does; nothing after a failed statement (reported).
std::optional<QString> firstHeldNumber(Session& session, const QStringList& numbers,
                                       const QList<int>& except = {}) {
    std::optional<QString> first;
    for (qsizetype from = 0; from < numbers.size(); from += kNumbersPerStatement) {
        const QStringList chunk = numbers.mid(from, kNumbersPerStatement);
        QStringList placeholders;
        for (qsizetype i = 0; i < chunk.size(); ++i)
            placeholders.append(QStringLiteral(":n%1").arg(i));
        Sql sql(QStringLiteral("SELECT id, dodak FROM navsteva WHERE dodak IN (%1)")
                    .arg(placeholders.join(u',')));
        for (qsizetype i = 0; i < chunk.size(); ++i)
            sql.bind(QStringLiteral("n%1").arg(i), chunk[i]);
        const auto rows = session.db.select(sql);
        if (!rows)
            return std::nullopt;
        for (const Row& row : *rows) {
            if (except.contains(row.value(0).toInt()))
                continue;
            const QString held = row.value(1).toString();
            if (!first || numbers.indexOf(held) < numbers.indexOf(*first))
                first = held;
        }
        if (first)
            return first;
    }
    return QString();
}

}  // namespace

QString DeliveryNoteNumberText(int number) {
    return QString::asprintf("%.8d", number);
}

std::optional<QString> ProposeDeliveryNoteNumber(Session& session) {
    const std::optional<int> last = ReadLastDeliveryNoteNumber(session);
    if (!last)
        return std::nullopt;
    return DeliveryNoteNumberText(*last + 1);
}

std::optional<int> CheckDeliveryNoteNumber(Session& session, const QString& typed, int count) {
    bool whole = false;
    const qint64 first = typed.trimmed().toLongLong(&whole);
    // The series is an INTEGER column: so must the last note's number be.
    if (!whole || first < std::numeric_limits<int>::min() ||
        first + qMax(count, 1) - 1 > std::numeric_limits<int>::max()) {
        session.ui.message(Severity::Warning, tr("Číslo dodacího listu musí být celé čislo"));
        return std::nullopt;
    }
    QStringList numbers;
    for (int i = 0; i < count; ++i)
        numbers.append(DeliveryNoteNumberText(int(first + i)));
    const std::optional<QString> held = firstHeldNumber(session, numbers);
    if (!held)
        return std::nullopt;
    if (!held->isEmpty()) {
        session.ui.message(Severity::Warning, heldNumberText(*held));
        return std::nullopt;
    }
    return int(first);
}

QList<invoicing::PrintedDeliveryNote> NumberDeliveryNotes(int first, const QList<int>& visitIds) {
    QList<invoicing::PrintedDeliveryNote> notes;
    for (int visitId : visitIds)
        notes.append({visitId, first++});
    return notes;
}

bool StoreDeliveryNotes(Session& session, const QList<invoicing::PrintedDeliveryNote>& printed) {
    if (printed.isEmpty())
        return true;
    int last = printed.first().number;
    QStringList numbers;
    QList<int> visits;
    for (const invoicing::PrintedDeliveryNote& note : printed) {
        last = qMax(last, note.number);
        numbers.append(DeliveryNoteNumberText(note.number));
        visits.append(note.visitId);
    }
    return session.db.transaction([&] {
        // The series row first: a second workstation storing at the same time waits here until
        // this unit has ended, then runs again from its start and sees the numbers stored here.
        const auto raised = session.db.execute(
            Sql("UPDATE rady SET posledni = MAXVALUE(COALESCE(posledni, 0), :last) WHERE rada = 'CDodak'")
                .bind("last", last));
        if (!raised)
            return false;
        const std::optional<QString> held = firstHeldNumber(session, numbers, visits);
        if (!held)
            return false;
        if (!held->isEmpty()) {
            tellAfterwards(session, heldNumberText(*held));
            return false;
        }
        for (qsizetype i = 0; i < printed.size(); ++i) {
            // Only a visit still without a note, or one stored again with its own note's number: one
            // that got another note meanwhile keeps it.
            const auto stored = session.db.execute(
                Sql("UPDATE navsteva SET dodak = :dodak WHERE id = :id AND (dodak IS NULL OR dodak = '' OR "
                    "dodak = :dodak)")
                    .bind("dodak", numbers[i])
                    .bind("id", printed[i].visitId));
            if (!stored)
                return false;
            if (*stored == 0) {
                tellAfterwards(session, tr("Návštěva dodacího listu ") + numbers[i] +
                                            tr(" už má jiný dodací list nebo byla smazána."));
                return false;
            }
        }
        return true;
    });
}

std::optional<int> ReadLastDeliveryNoteNumber(Session& session) {
    const auto row = session.db.selectFirst(Sql("SELECT posledni FROM rady WHERE rada = 'CDodak'"));
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(0).toInt() : 0;
}

bool SetLastDeliveryNoteNumber(Session& session, int number) {
    const auto updated =
        session.db.execute(Sql("UPDATE rady SET posledni = :n WHERE rada = 'CDodak'").bind("n", number));
    return updated.has_value();
}

}  // namespace karmo
