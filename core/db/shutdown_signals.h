#pragma once

#include <QObject>

namespace karmo {

// Ends the program cleanly when the system asks it to: SIGTERM (a shutdown), SIGHUP (a desktop
// logout, a closed terminal) and SIGINT (Ctrl+C in a terminal).
//
// The embedded database engine watches SIGINT and SIGTERM itself and shuts every connection down,
// after which nothing the user typed could be saved. This refuses that shutdown and emits
// `requested` on the main thread instead, so that the program runs its closing sequence on a
// working connection and then ends.
class ShutdownSignals : public QObject {
    Q_OBJECT

  public:
    // Sets the handling up once per process and gives the one object; call it on the main thread
    // once the application object exists, before the database is opened.
    static ShutdownSignals& install();

  Q_SIGNALS:
    // Emitted once, for the first signal; `signal` is 0 when only the engine saw which it was.
    void requested(int signal);

  private:
    ShutdownSignals();
    void readSignals();

    bool emitted_ = false;
};

}  // namespace karmo
