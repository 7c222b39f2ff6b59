/*
 * Runs worker processes and talks to them in text lines over their standard input and output. The
 * calls go in the order add, start, finish, and only then do postings and otherLines give the full
 * picture. While start and finish wait, they keep calling readOutput, which alone moves process
 * output into each worker's lines; the later calls only parse those lines. Summarise then reduces
 * the parsed postings to the counts that a test compares.
 */
#include "core/tests/workstations/worker_group.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSet>
#include <cstdio>
#include <exception>

namespace karmo::workstations {

// Kept behind a unique_ptr because a QProcess can be neither copied nor moved when the vector
// grows.
struct WorkerGroup::Worker {
    QStringList arguments;
    QProcess process;
    QByteArray output;  // what came so far, complete lines and the start of the next
    QByteArray errors;
    QStringList lines;
};

WorkerGroup::WorkerGroup(QString program) : program_(std::move(program)) {}

// Ends what is still running when a test leaves early, for example after start returned false, so
// that no worker outlives its group.
WorkerGroup::~WorkerGroup() {
    for (auto& w : workers_) {
        if (w->process.state() != QProcess::NotRunning) {
            w->process.kill();
            w->process.waitForFinished(5000);
        }
    }
}

void WorkerGroup::add(const QString& dataFolder, const QString& clientIp, const QStringList& command) {
    auto worker = std::make_unique<Worker>();
    worker->arguments = QStringList{dataFolder, clientIp} + command;
    workers_.push_back(std::move(worker));
}

void WorkerGroup::readOutput() {
    // Lets QProcess take in pending output and state changes, for at most about 20 ms, before the
    // buffers are read.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (auto& w : workers_) {
        w->output += w->process.readAllStandardOutput();
        w->errors += w->process.readAllStandardError();
        int end;
        // Only complete lines are decoded. The rest stays as raw bytes for the next read, so a
        // UTF-8 character split between two reads is not decoded in halves.
        while ((end = w->output.indexOf('\n')) >= 0) {
            w->lines.append(QString::fromUtf8(w->output.left(end)));
            w->output.remove(0, end + 1);
        }
    }
}

bool WorkerGroup::start(int timeoutMs, QString* error) {
    for (auto& w : workers_)
        w->process.start(program_, w->arguments);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        readOutput();
        int ready = 0;
        for (auto& w : workers_) {
            // Looked at before the process state, so a worker that printed "ready" and has already
            // ended still counts as connected.
            if (w->lines.contains(QLatin1String("ready")))
                ++ready;
            else if (w->process.state() == QProcess::NotRunning) {
                if (error)
                    *error = QStringLiteral("a workstation ended before it connected: ") +
                             QString::fromUtf8(w->errors) + w->process.errorString();
                return false;
            }
        }
        // A group without workers passes here at once, as 0 equals 0.
        if (ready == int(workers_.size()))
            break;
        if (deadline.hasExpired()) {
            if (error)
                *error =
                    QStringLiteral("%1 of %2 workstations connected in time").arg(ready).arg(workers_.size());
            return false;
        }
    }
    // Sent only after every worker reported ready; each one blocks on its standard input until
    // this line comes.
    for (auto& w : workers_)
        w->process.write("go\n");
    // write only buffers the bytes, so this wait pushes them out to the process.
    for (auto& w : workers_)
        w->process.waitForBytesWritten(1000);
    return true;
}

bool WorkerGroup::running() {
    readOutput();
    return anyRunning();
}

bool WorkerGroup::anyRunning() const {
    for (const auto& w : workers_) {
        if (w->process.state() != QProcess::NotRunning)
            return true;
    }
    return false;
}

bool WorkerGroup::finish(int timeoutMs, QString* error) {
    const QDeadlineTimer deadline(timeoutMs);
    // The body is empty because running itself reads the output on each pass.
    while (running() && !deadline.hasExpired()) {
    }
    // Picks up what came between the last read and the end of the processes.
    readOutput();
    for (auto& w : workers_) {
        if (w->process.state() != QProcess::NotRunning) {
            // Only the first worker found running is killed here, as the method returns at once;
            // the destructor ends the others.
            w->process.kill();
            w->process.waitForFinished(5000);
            if (error)
                *error = QStringLiteral("a workstation did not end in time");
            return false;
        }
        // A refused posting is an output line and leaves the exit code at 0. A nonzero code means
        // the worker itself failed, such as the 2 that RunWorker returns after an exception.
        if (w->process.exitStatus() != QProcess::NormalExit || w->process.exitCode() != 0) {
            if (error)
                *error = QStringLiteral("a workstation failed (exit %1): %2")
                             .arg(w->process.exitCode())
                             .arg(QString::fromUtf8(w->errors));
            return false;
        }
    }
    return true;
}

QList<Posting> WorkerGroup::postings() const {
    QList<Posting> result;
    // The result is ordered worker by worker, not by the time of posting.
    for (int i = 0; i < int(workers_.size()); ++i) {
        for (const QString& line : workers_[i]->lines) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() < 3 || (f[0] != QLatin1String("document") && f[0] != QLatin1String("stock")))
                continue;
            Posting p;
            p.kind = f[0];
            p.ok = f[1] == QLatin1String("ok");
            p.worker = i;
            // The time's place depends on the outcome: "stock ok 1 12.500" has the value 1 and
            // then the time, while "stock failed 12.500 no stock" has the time third and the
            // message from the fourth field on, joined again with its spaces.
            if (p.ok && f.size() >= 4) {
                p.value = f[2];
                p.milliseconds = f[3].toDouble();
            } else {
                p.milliseconds = f[2].toDouble();
                p.message = f.mid(3).join(QLatin1Char(' '));
            }
            result.append(p);
        }
    }
    return result;
}

QStringList WorkerGroup::otherLines() const {
    QStringList result;
    for (const auto& w : workers_) {
        for (const QString& line : w->lines) {
            if (line != QLatin1String("ready") && !line.startsWith(QLatin1String("document ")) &&
                !line.startsWith(QLatin1String("stock ")))
                result.append(line);
        }
    }
    return result;
}

PostingSummary Summarise(const QList<Posting>& postings) {
    PostingSummary s;
    QSet<QString> numbers;
    for (const Posting& p : postings) {
        const bool document = p.kind == QLatin1String("document");
        if (!p.ok) {
            ++s.failures;
            const QString m = p.message.toLower();
            // Contention is recognised by the wording of the message alone, compared in lower
            // case.
            if (m.contains(QLatin1String("update conflicts")) || m.contains(QLatin1String("deadlock")) ||
                m.contains(QLatin1String("lock conflict")))
                ++s.contentionFailures;
            if (s.failureMessages.size() < 5)
                s.failureMessages.append(p.message);
            continue;
        }
        if (document) {
            ++s.documents;
            // Counts repeats, not distinct numbers: one number reported three times adds 2.
            if (numbers.contains(p.value))
                ++s.duplicateNumbers;
            numbers.insert(p.value);
        } else {
            ++s.stockMovements;
            s.appliedChange += p.value.toDouble();
        }
    }
    return s;
}

int RunWorker(int argc, char** argv, const char* name, int (*run)(const QStringList& args)) {
    QCoreApplication app(argc, argv);
    try {
        // Drops the program name, so that run sees its own arguments from index 0.
        return run(app.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 2;
    }
}

}  // namespace karmo::workstations
