#include "invoicing/administrations.h"

#include "core/base/session.h"
#include "core/db/database.h"
#include "core/users/rights_check.h"

namespace karmo {

namespace {

constexpr int kAddressLines = 4;
// A document prints each address line in a field of this width.
constexpr int kPrintedLineWidth = 50;

}  // namespace

QString AdministrationListSelect() {
    return QStringLiteral("SELECT id, a1, a2, a3, a4 FROM ovs");
}

QString AdministrationFirstLine(const QString& typed) {
    qsizetype blanks = 0;
    while (blanks < typed.size() && typed[blanks] <= u' ')
        ++blanks;
    return typed.mid(blanks);
}

std::optional<int> SaveAdministration(Session& session, const QStringList& lines, int id) {
    const auto bindLines = [&lines](Sql sql) {
        for (int i = 0; i < kAddressLines; ++i) {
            const QString line = lines.value(i);
            sql.bind(QStringLiteral("a%1").arg(i + 1), i == 0 ? AdministrationFirstLine(line) : line);
        }
        return sql;
    };
    if (id == 0) {
        const auto inserted = session.db.insertReturningId(
            bindLines(Sql("INSERT INTO ovs (a1, a2, a3, a4) VALUES (:a1, :a2, :a3, :a4) RETURNING id")));
        if (!inserted)
            return std::nullopt;
        return int(*inserted);
    }
    const auto updated = session.db.execute(
        bindLines(Sql("UPDATE ovs SET a1 = :a1, a2 = :a2, a3 = :a3, a4 = :a4 WHERE id = :id"))
            .bind("id", id));
    if (!updated)
        return std::nullopt;
    return id;
}

std::optional<bool> AdministrationOnDocuments(Session& session, int id) {
    const auto row = session.db.selectFirst(
        Sql("SELECT FIRST 1 id FROM uhrady WHERE platistat = '1' AND platce = :id").bind("id", id));
    if (!row)
        return std::nullopt;
    return row->has_value();
}

bool MayMaintainAdministrations(const Session& session) {
    return HasRight(session, 1) || HasRight(session, 8);
}

invoicing::AdministrationPick AdministrationPickOf(const QSqlRecord& row) {
    invoicing::AdministrationPick pick;
    pick.id = row.value(QStringLiteral("id")).toInt();
    for (int i = 1; i <= kAddressLines; ++i) {
        QString line = row.value(QStringLiteral("a%1").arg(i)).toString().left(kPrintedLineWidth);
        while (!line.isEmpty() && line.back() <= u' ')
            line.chop(1);
        pick.lines.append(line);
    }
    return pick;
}

}  // namespace karmo
