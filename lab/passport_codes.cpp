/*
 * Keeps a local copy of the registry's code lists in step with the practice's Paradox file and
 * returns them sorted into breeds, towns and countries. Each call compares the file's modification
 * time with the stamp stored in the table, and copies the file first when they differ. Rows and
 * stamp are replaced in one transaction, so the stamp describes the rows beside it. The lists are
 * then read from the table, whether or not a copy was made.
 */
#include "lab/passport_codes.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/sql_error.h"
#include "core/files/paradox_table.h"
#include "lab/local_table.h"

namespace karmo {

namespace {

const char* const kPassportCodesStamp = "yyyy-MM-ddTHH:mm:ss.zzz";

}  // namespace

std::optional<std::optional<PassportCodeLists>> LoadPassportCodeLists(Session& s) {
    // Declared before the database handle and the queries so that it is destroyed after them; they
    // must be gone when the connection closes.
    LocalTableConnection connection(s, QStringLiteral("passport-codes-"));
    if (!connection.ensureOpen())
        return std::nullopt;
    QSqlDatabase db = connection.db();
    QSqlQuery query(db);
    const QString stampQuery = QStringLiteral("SELECT hodnota FROM CisPetPasu WHERE cis = 0");
    if (!query.exec(stampQuery)) {
        ReportSqlError(s, stampQuery, query.lastError().text());
        return std::nullopt;
    }
    // A table without a stamp row gives an empty text, which differs from the stamp of an existing
    // file and so starts the first copy.
    const QString stored = query.next() ? query.value(0).toString() : QString();
    // Ends the read before the same connection begins its writing transaction.
    query.finish();

    const QFileInfo source(s.paths.file(QStringLiteral("data/local/CisPetPasu.DB")));
    // Taken in UTC, so a change of time zone or daylight saving does not make an unchanged file
    // look different.
    const QString stamp = source.exists()
                              ? source.lastModified().toUTC().toString(QLatin1String(kPassportCodesStamp))
                              : QString();
    // Any difference counts, so an older file put back in place is copied as well. Without the
    // file the rows already held are used.
    if (!stamp.isEmpty() && stamp != stored) {
        QString error;
        const auto rows = ReadParadoxRows(source.absoluteFilePath(), {"cis", "hodnota", "kod"}, &error);
        if (!rows) {
            ReportSqlError(s, source.absoluteFilePath(), error);
            return std::nullopt;
        }
        bool written = db.transaction();
        QSqlQuery write(db);
        // This removes the stamp row too, which is why it is written again below. From here each
        // step runs only if the one before it succeeded.
        written = written && write.exec(QStringLiteral("DELETE FROM CisPetPasu"));
        written =
            written &&
            write.prepare(QStringLiteral("INSERT INTO CisPetPasu (cis, hodnota, kod) VALUES (?, ?, ?)"));
        for (qsizetype i = 0; written && i < rows->size(); ++i) {
            const QStringList& r = rows->at(i);
            // Text that is not a number becomes 0 and is skipped with the other unknown lists, so
            // no row of the file can pose as the stamp in list 0.
            const int list = r.value(0).trimmed().toInt();
            if (list < 1 || list > 3)
                continue;
            write.addBindValue(list);
            write.addBindValue(r.value(1));
            write.addBindValue(r.value(2));
            written = write.exec();
        }
        if (written) {
            // The stamp goes through the same prepared insert, as list 0 with the time in hodnota.
            write.addBindValue(0);
            write.addBindValue(stamp);
            write.addBindValue(QString());
            written = write.exec();
        }
        if (!written || !db.commit()) {
            const QString message = write.lastError().text();
            // The old rows and the old stamp come back, so the next call finds the difference
            // again and repeats the copy.
            db.rollback();
            ReportSqlError(s, QStringLiteral("INSERT INTO CisPetPasu"), message);
            return std::nullopt;
        }
    }

    const QString read =
        QStringLiteral("SELECT cis, hodnota, kod FROM CisPetPasu WHERE cis > 0 ORDER BY cis, hodnota");
    QSqlQuery lists(db);
    if (!lists.exec(read)) {
        ReportSqlError(s, read, lists.lastError().text());
        return std::nullopt;
    }
    PassportCodeLists codes;
    bool any = false;
    while (lists.next()) {
        any = true;
        const PassportCode code{lists.value(1).toString(), lists.value(2).toString()};
        switch (lists.value(0).toInt()) {
            case 1:
                codes.breeds << code;
                break;
            case 2:
                codes.towns << code;
                break;
            case 3:
                // Countries keep just their text; the code column is not used for them.
                codes.countries << code.value;
                break;
            default:
                break;
        }
    }
    if (!any)
        return std::optional<PassportCodeLists>();
    return std::optional<PassportCodeLists>(codes);
}

}  // namespace karmo
