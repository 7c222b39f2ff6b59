/*
 * Carries out the service tasks on the database: typed SQL statements, scripts run in the program
 * or by the Firebird command-line tool, deletion of zero-priced visits, validation, the list of
 * connections and the choice of the database folder. The functions talk to the user through
 * session.ui and work on session.db. RunIsqlScript and RunDatabaseCheck need the database
 * released, so they close the session's connection and do not open it again.
 * DeleteZeroPricedVisits and ValidateDatabase do the work without any dialog of their own;
 * RunDataMaintenance and RunDatabaseCheck wrap them in questions and messages.
 */
#include "core/service/service_commands.h"

#include <ibase.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQueryModel>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <memory>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/connection_log.h"
#include "core/db/database.h"
#include "core/db/sql_error.h"
#include "core/db/sql_script.h"
#include "core/dialogs/period_dialog.h"
#include "core/service/sql_console.h"
#include "core/service/sql_result_window.h"
#include "core/settings/workstation_registry.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// How long the command-line tool may run a script before it is stopped.
constexpr int kIsqlTimeoutMs = 30 * 60 * 1000;

// The visit-dependent tables whose rows make a visit worth keeping, and the item lines deleted
// with it: fixed lists, glued into the statements below.
const char* const kKeptVisitTables[] = {"ockovani", "odcerveni", "protokoly", "vysledky",
                                        "zpravy",   "zadanky",   "obrazky",   "kresby"};
// The list a table stands in decides its fate: a row in one of the tables above keeps the visit,
// while rows in these three are deleted along with it.
const char* const kVisitLineTables[] = {"leky", "vykony", "pzt"};

// Returns the visit's id when it may be deleted and no row otherwise; the caller binds :id and
// :ip. The price must be exactly 0, so a null one keeps the visit, while a null doklad or zaznam
// counts as empty. A ZamkyPr row for the visit or for its pripad blocks the deletion unless its
// IPaddress equals :ip.
QString EligibleVisitSql() {
    QString sql = QStringLiteral(
        "SELECT n.id FROM navsteva n WHERE n.id = :id AND n.c_celkem = 0 AND COALESCE(n.doklad, '') = '' "
        "AND COALESCE(CHAR_LENGTH(n.zaznam), 0) = 0 "
        "AND NOT EXISTS (SELECT 1 FROM ZamkyPr z WHERE (z.navsteva = n.id OR z.pripad = n.pripad) "
        "AND COALESCE(z.IPaddress, '') <> :ip)");
    for (const char* table : kKeptVisitTables)
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 k WHERE k.navsteva = n.id)")
                   .arg(QLatin1String(table));
    return sql;
}

// The message of a failed service call of the engine.
QString StatusText(const ISC_STATUS* status) {
    QString text;
    char buffer[512];
    // fb_interpret moves this pointer on to the next message with each call and returns 0 after
    // the last, so the loop works on a copy and the caller's pointer stays put.
    const ISC_STATUS* vector = status;
    while (fb_interpret(buffer, sizeof buffer, &vector) > 0) {
        if (!text.isEmpty())
            text += kCrLf;
        text += QString::fromUtf8(buffer);
    }
    return text;
}

// Writes one item of a service parameter block: tag, length, bytes. The length goes low byte
// first, so 300 bytes are written as 2C 01. With a one-byte length the value may have at most 255
// bytes.
void AppendSpbString(QByteArray& spb, char tag, const QByteArray& value, bool twoByteLength) {
    spb.append(tag);
    spb.append(char(value.size() & 0xff));
    if (twoByteLength)
        spb.append(char((value.size() >> 8) & 0xff));
    spb.append(value);
}

}  // namespace

void RunServiceStatement(Session& session, QWidget* parent) {
    const auto typed = session.ui.inputText(tr("Zadejte příkaz"), QString());
    // Cancelling and entering only blanks both end here without a message.
    if (!typed || typed->trimmed().isEmpty())
        return;
    const QString text = *typed;
    // Told apart by the text as typed: a select after a leading blank is executed, not opened.
    if (text.left(6).toLower() != QLatin1String("select")) {
        // Everything that does not start with "select" lands here, also a query that starts with
        // "with"; such a statement gives a success message, not rows.
        QString error;
        if (session.db.executeRaw(text, &error))
            session.ui.message(Severity::Information, tr("Příkaz byl úspěšně proveden."));
        else
            ReportSqlError(session, text, error);
        return;
    }
    // The rows are read on the console's own connection, so that the result kept open on screen
    // holds nothing of the program's work; the window then works as the console.
    SqlConsole console(session);
    if (console.run(text) != SqlConsole::Outcome::Rows)
        return;
    // The window works on the console by reference, so the console is declared first and outlives
    // it.
    TfDBGrid window(session, console, parent);
    window.setCaption(tr("Výsledek: ") + text);
    window.showStatement(text);
    session.ui.runModal(window);
}

// The script is handed over within the program, unlike RunIsqlScript, which starts a separate
// process. A cancelled dialog or a path that is no file ends it silently.
void RunServiceScript(Session& session) {
    const auto file = session.ui.openFileName(tr("Skript"), session.paths.tempFolder(), QString(),
                                              tr("Soubory skriptů (*.sql);;všechny soubory (*)"));
    if (!file || !QFileInfo(*file).isFile())
        return;
    RunSqlScript(session, *file);
}

// Gives an empty string when the tool is not installed; RunIsqlScript turns that into its
// "nenalezen" message.
QString FindIsqlProgram() {
    // Named so by the Firebird packages: a plain "isql" on the path may be another program.
    return QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
}

// The result tells what became of the connection, not whether the script succeeded. False: nothing
// was started and the session's connection was not touched. True: the connection was closed, even
// if the tool then failed to start, ran out of time or reported errors.
bool RunIsqlScript(Session& session, const QString& isqlProgram, const DatabaseLogin& login) {
    const auto chosen = session.ui.openFileName(tr("iSQL"), session.paths.tempFolder(), QString(),
                                                tr("Soubory skriptu (*.sql);;všechny soubory (*)"));
    if (!chosen || !QFileInfo(*chosen).isFile())
        return false;
    if (isqlProgram.isEmpty() || !QFileInfo(isqlProgram).isExecutable()) {
        session.ui.message(Severity::Error,
                           tr("Soubor ") + (isqlProgram.isEmpty() ? QStringLiteral("isql-fb") : isqlProgram) +
                               tr(" nenalezen!"));
        return false;
    }
    QFile script(*chosen);
    if (!script.open(QIODevice::ReadOnly)) {
        session.ui.message(Severity::Error, tr("Soubor ") + *chosen + tr(" nenalezen!"));
        return false;
    }
    // The tool's own copy: created readable by its owner only, removed when done.
    QTemporaryFile copy(session.paths.tempFolder() + QStringLiteral("/isql-XXXXXX.sql"));
    if (!copy.open()) {
        session.ui.message(Severity::Error, tr("Soubor ") + copy.fileTemplate() + tr(" nelze vytvořit."));
        return false;
    }
    // The name goes into a quoted SQL string, where an apostrophe has to be doubled: /data/a'b is
    // written as '/data/a''b'.
    QString database = session.db.location().displayName();
    database.replace(QLatin1Char('\''), QStringLiteral("''"));
    copy.write(QStringLiteral("CONNECT '%1';\n\n").arg(database).toUtf8());
    copy.write(script.readAll());
    // Saves what the script left uncommitted. The newline in front matters when the script's last
    // line has none: after a closing "--" comment the COMMIT would otherwise become part of that
    // comment.
    copy.write("\nCOMMIT;\n");
    // Closing writes the buffered text out so that the tool can read it; the file itself stays
    // until `copy` goes out of scope, after the process has ended.
    copy.close();

    // The tool opens the database itself: an embedded one cannot be shared with it.
    session.db.close();
    QProcess isql;
    // User and password reach the tool through its environment; the argument list holds only the
    // character set and the script.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ISC_USER"), login.user);
    // An ISC_PASSWORD inherited from the system must go when there is no password, or the tool
    // would log in with that one.
    if (login.password.isEmpty())
        environment.remove(QStringLiteral("ISC_PASSWORD"));
    else
        environment.insert(QStringLiteral("ISC_PASSWORD"), login.password);
    isql.setProcessEnvironment(environment);
    // Error output joins the normal output, so one readAll() below gets both in the order they
    // came.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    session.ui.setBusy(true);
    isql.start(isqlProgram, {QStringLiteral("-q"), QStringLiteral("-ch"), login.charset, QStringLiteral("-i"),
                             copy.fileName()});
    // Blocks until the tool ends, for at most 1,800,000 ms (30 minutes). A tool that could not be
    // started also gives false here, without the long wait.
    bool finished = isql.waitForStarted() && isql.waitForFinished(kIsqlTimeoutMs);
    // Only a tool still running after the time limit is killed. The second wait lets it end before
    // its output is read and its script file is removed.
    if (!finished && isql.state() != QProcess::NotRunning) {
        isql.kill();
        isql.waitForFinished();
    }
    session.ui.setBusy(false);
    const QString output = QString::fromUtf8(isql.readAll());
    if (!finished) {
        session.ui.message(Severity::Error, tr("Chyba při vyvolání programu:") + kCrLf + isqlProgram + kCrLf +
                                                isql.errorString());
        return true;
    }
    session.ui.message(isql.exitCode() == 0 ? Severity::Information : Severity::Error,
                       output.trimmed().isEmpty() ? tr("Příkaz byl úspěšně proveden.") : output);
    return true;
}

// Looks at the visits of both boundary days in full, from 0:00:00 to 23:59:59. Each visit gets a
// transaction of its own, so one that fails does not hold up the rest. Returns nullopt when the
// list itself cannot be read; failures of single visits are only counted and passed to onFailure.
std::optional<MaintenanceResult> DeleteZeroPricedVisits(
    Session& session, const QDate& from, const QDate& to,
    const std::function<void(int visitId, const QDateTime& at)>& onFailure) {
    const auto visits = session.db.select(Sql("SELECT id, datum FROM navsteva WHERE c_celkem = 0 AND datum "
                                              "BETWEEN :od AND :do ORDER BY datum, id")
                                              .bind("od", QDateTime(from, QTime(0, 0)))
                                              .bind("do", QDateTime(to, QTime(23, 59, 59))));
    if (!visits)
        return std::nullopt;
    const QString eligible = EligibleVisitSql();
    // A null QString would be bound as SQL NULL, and a comparison with NULL is never true: no
    // ZamkyPr row would then block a deletion. An empty, non-null string keeps the comparison
    // working.
    const QString ip =
        session.Workstation.ClientIp.isNull() ? QStringLiteral("") : session.Workstation.ClientIp;
    MaintenanceResult result;
    for (const Row& visit : *visits) {
        const int id = visit.value("id").toInt();
        bool kept = false;
        const bool ok = session.db.transaction([&] {
            kept = false;
            QString error;
            // The list was chosen by price and date alone and may be out of date by now, so the
            // full conditions are tested here, in the same transaction as the deletion.
            const auto still = session.db.selectFirst(Sql(eligible).bind("id", id).bind("ip", ip));
            if (!still)
                return false;
            // The query worked but found no row: the visit stays. Returning true makes it count as
            // skipped, not as failed.
            if (!*still) {
                kept = true;
                return true;
            }
            // The item lines go before the visit they refer to; the first statement that fails
            // ends the work on this visit.
            for (const char* table : kVisitLineTables) {
                if (!session.db.executeQuietly(
                        Sql(QStringLiteral("DELETE FROM %1 WHERE navsteva = :id").arg(QLatin1String(table)))
                            .bind("id", id),
                        &error))
                    return false;
            }
            return session.db.executeQuietly(Sql("DELETE FROM navsteva WHERE id = :id").bind("id", id),
                                             &error);
        });
        // Each visit raises exactly one counter. Of 10 visits with 1 failure and 3 kept, `deleted`
        // ends at 6. The callback runs after the transaction, so it may show a message without
        // holding one open.
        if (!ok) {
            ++result.failed;
            if (onFailure)
                onFailure(id, visit.value("datum").toDateTime());
        } else if (kept) {
            ++result.skipped;
        } else {
            ++result.deleted;
        }
    }
    return result;
}

// Finished connection records are deleted first, for everyone; rows without a stoptime stay. The
// offer to delete visits follows only if that worked and the user has RightAccounting.
void RunDataMaintenance(Session& session, TfObdobi& period) {
    session.ui.setBusy(true);
    const auto cleared = session.db.execute(Sql("DELETE FROM connectlogs WHERE stoptime IS NOT NULL"));
    session.ui.setBusy(false);
    if (!cleared || !HasRight(session, RightAccounting))
        return;
    if (session.ui.ask(tr("V následujícím můžete smazat všechny návštěvy, které vykazují nulovou cenu.") +
                           kCrLf + tr("Přejete si smazat tyto návštěvy a vše s nimi související?"),
                       {Answer::Yes, Answer::No}, Severity::Information) != Answer::Yes)
        return;
    QString done = tr("Údržba databáze byla dokončena.");
    // Leaving the period dialog without confirming skips the deletion but still ends with the
    // closing message, as the connection records have been cleared.
    if (period.run()) {
        const QDate from = QDate::fromString(period.edit1(), QStringLiteral("dd.MM.yyyy"));
        const QDate to = QDate::fromString(period.edit2(), QStringLiteral("dd.MM.yyyy"));
        session.ui.setBusy(true);
        const auto result = DeleteZeroPricedVisits(session, from, to, [&](int id, const QDateTime& at) {
            // The busy state is lifted while the message waits for an answer and set again for the
            // visits that follow.
            session.ui.setBusy(false);
            session.ui.message(Severity::Error, tr("Nelze smazat návštěvu ") + QString::number(id) +
                                                    tr(" z ") +
                                                    at.toString(QStringLiteral("dd.MM.yyyy hh:mm")) + kCrLf +
                                                    tr("Smažte ji ručně."));
            session.ui.setBusy(true);
        });
        session.ui.setBusy(false);
        if (result)
            done += kCrLf + tr("Přeskočeno návštěv se záznamy: ") + QString::number(result->skipped);
    }
    session.ui.message(Severity::Information, done);
}

// Attaches to the engine's service manager, starts the validation, reads its report and detaches.
// True means that the validation ran to its end, not that the database is sound: what it found
// stands in the report. `report` must not be null; on failure it receives the engine's error text.
bool ValidateDatabase(const DatabaseLocation& location, const DatabaseLogin& login, QString* report) {
    ISC_STATUS_ARRAY status{};
    isc_svc_handle service = 0;
    const QByteArray manager = location.embedded()
                                   ? QByteArrayLiteral("service_mgr")
                                   : (location.host + QStringLiteral(":service_mgr")).toUtf8();
    // The attach block begins with two version bytes and uses one-byte lengths; the request block
    // further down has two-byte lengths. A password is sent only to a server.
    QByteArray attach;
    attach.append(char(isc_spb_version));
    attach.append(char(isc_spb_current_version));
    AppendSpbString(attach, char(isc_spb_user_name), login.user.toUtf8(), false);
    if (!location.embedded() && !login.password.isEmpty())
        AppendSpbString(attach, char(isc_spb_password), login.password.toUtf8(), false);
    // The isc_ calls return non-zero on failure. Without an attachment there is nothing to detach,
    // hence the direct return.
    if (isc_service_attach(status, 0, manager.constData(), &service,
                           static_cast<unsigned short>(attach.size()), attach.constData())) {
        *report = StatusText(status);
        return false;
    }
    QByteArray request;
    request.append(char(isc_action_svc_validate));
    // The path is the one the engine itself uses; the host is already part of the service
    // manager's name.
    AppendSpbString(request, char(isc_spb_dbname), location.file.toUtf8(), true);
    bool ok = !isc_service_start(status, &service, nullptr, static_cast<unsigned short>(request.size()),
                                 request.constData());
    QString lines;
    // The engine's report, line by line, until it has no more.
    while (ok) {
        const char items[] = {isc_info_svc_line};
        char buffer[2048];
        if (isc_service_query(status, &service, nullptr, 0, nullptr, sizeof items, items, sizeof buffer,
                              buffer)) {
            ok = false;
            break;
        }
        if (buffer[0] != isc_info_svc_line)
            break;
        // The answer is a tag byte, a two-byte length with the low byte first, and the text.
        // Length bytes 0C 00 mean 12 bytes of text from buffer + 3. Of the 2048 bytes at most 2045
        // can be text; a length of 0 marks the end of the report.
        const int length = isc_vax_integer(buffer + 1, 2);
        if (length <= 0 || length > int(sizeof buffer) - 3)
            break;
        lines += QString::fromUtf8(buffer + 3, length) + kCrLf;
    }
    *report = ok ? lines.trimmed() : StatusText(status);
    // Detaching also follows a failed start or query. It gets its own status array, and its
    // outcome does not change the result.
    ISC_STATUS_ARRAY ignored{};
    isc_service_detach(ignored, &service);
    return ok;
}

// The check goes ahead whatever the answer to the backup question and however the backup ends. The
// session is left disconnected.
void RunDatabaseCheck(Session& session, const DatabaseLogin& login,
                      const std::function<void()>& offerBackup) {
    if (session.ui.ask(
            tr("Kontrole databáze by měla předcházet archivace databáze aby byla uchována záloha dat,") +
                kCrLf + tr("ke které by se dalo v případě potřeby vrátit.") + kCrLf +
                tr("Přejete si nyní archivovat databázi?"),
            {Answer::Yes, Answer::No}, Severity::Information) == Answer::Yes &&
        offerBackup)
        offerBackup();
    // Copied before the connection is closed, since the validation needs the location afterwards.
    const DatabaseLocation location = session.db.location();
    // The validation wants the database to itself as far as this workstation goes.
    session.db.close();
    session.ui.setBusy(true);
    QString report;
    const bool ok = ValidateDatabase(location, login, &report);
    session.ui.setBusy(false);
    session.ui.message(ok ? Severity::Information : Severity::Error,
                       ok ? tr("Kontrola databáze byla dokončena.") + kCrLf + report
                          : tr("Kontrolu databáze nelze provést.") + kCrLf + report);
}

void ResetConnectionList(Session& session) {
    if (session.ui.ask(
            tr("Před vynulováním záznamů o přihlášení musí být na všech ostatních klientech ukončen "
               "program Karmo Office.") +
                QStringLiteral("\r") + tr("Jestli je to tak, přejete si teď záznamy vynulovat?"),
            {Answer::Yes, Answer::No}, Severity::Warning, tr("Upozornění")) != Answer::Yes)
        return;
    session.ui.setBusy(true);
    WriteConnectionLog(session, 0);
    // The open records are ended with zero length, not deleted; RunDataMaintenance removes them
    // later because their stoptime is now set. This program's own open record is not exempt.
    const auto closed =
        session.db.execute(Sql("UPDATE ConnectLogs SET stoptime = starttime WHERE stoptime IS NULL"));
    session.ui.setBusy(false);
    if (closed)
        session.ui.message(Severity::Information, tr("Seznam aktivních uživatelů byl vymazán.") + kCrLf +
                                                      tr("Zavřete program a znovu jej otevřete."));
}

// Stores the folder of the chosen file, not its name, with a trailing '/'. BackupDataFolder reads
// the value on a workstation with a network database. Cancelling leaves the setting as it was.
void ChooseRestoreFolder(Session& session, WorkstationRegistry& registry) {
    const QString current = registry.value(WorkstationRegistry::kRestoreDir);
    const auto chosen = session.ui.openFileName(
        tr("Umístění databáze"), current.isEmpty() ? session.paths.dataFolder() : current,
        QLatin1String(Paths::kDatabaseFileName), tr("Soubor karmo.gdb (karmo.gdb);;Všechny soubory (*)"));
    if (!chosen || !QFileInfo(*chosen).isFile())
        return;
    // Without the right to write the settings the value stays as it was.
    registry.setValue(WorkstationRegistry::kRestoreDir, QFileInfo(*chosen).absolutePath() + QLatin1Char('/'));
}

}  // namespace karmo
