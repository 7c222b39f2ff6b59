#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QProcess;

namespace karmo::workstations {

// One posting a workstation process reported (see workstation_worker.cpp).
struct Posting {
    QString kind;  // "document" or "stock"
    bool ok = false;
    QString value;  // the document number, or the change applied to the card
    double milliseconds = 0;
    QString message;  // why it failed
    int worker = 0;
};

// Workstation processes of one test: started together, each connected before any begins its work,
// then read back when they have ended.
class WorkerGroup {
  public:
    explicit WorkerGroup(QString program);
    ~WorkerGroup();

    // A workstation `clientIp` on the database of `dataFolder` running `command` (with arguments).
    void add(const QString& dataFolder, const QString& clientIp, const QStringList& command);

    // Starts every workstation, waits until all have connected and lets them begin at the same
    // moment. False (with the reason) when one did not connect within the time.
    bool start(int timeoutMs, QString* error);
    // Waits until every workstation has ended; false (with the reason) when one did not end in
    // time (it is killed) or ended with a failure of its own.
    bool finish(int timeoutMs, QString* error);
    // True while a workstation is still working (what has come from them meanwhile is read).
    bool running();

    QList<Posting> postings() const;
    // The lines that are no posting, of every worker.
    QStringList otherLines() const;

  private:
    struct Worker;
    void readOutput();
    bool anyRunning() const;
    QString program_;
    std::vector<std::unique_ptr<Worker>> workers_;
};

// Counts of a group's postings.
struct PostingSummary {
    int documents = 0;
    int stockMovements = 0;
    int failures = 0;
    int contentionFailures = 0;   // update conflicts, deadlocks and lock conflicts among the failures
    int duplicateNumbers = 0;     // numbers reported posted more than once
    double appliedChange = 0;     // the sum of the changes applied to stock cards
    QStringList failureMessages;  // the first few
};
PostingSummary Summarise(const QList<Posting>& postings);

// A worker process without widgets: `run` on the arguments after the program's name; an exception
// is written to the error output under the worker's `name` and ends the process with 2.
int RunWorker(int argc, char** argv, const char* name, int (*run)(const QStringList& args));

}  // namespace karmo::workstations
