#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include "lab/analysers.h"

namespace karmo {

class IniFile;

// One transfer of a result from an analyser on a serial port: idle with the port closed; waiting
// with the port open while the analyser sends; on a complete record it hands the record's fields
// over (reading), closes the port and is idle again. Everything happens on the main thread.
class AnalyserTransfer : public QObject {
    Q_OBJECT

  public:
    enum class State { Idle, Waiting, Reading };
    enum class Start {
        Started,
        NotSetUp,    // the analyser's section has no `port`
        Refused,     // the settings name no device, or the port refused them
        OpenFailed,  // the port could not be opened: `error` says why
    };
    struct StartResult {
        Start outcome = Start::NotSetUp;
        QString portName;
        QString error;
    };

    explicit AnalyserTransfer(QObject* parent = nullptr);
    ~AnalyserTransfer() override;

    // Opens the port of the analyser as its section of Karmo.ini sets it up and waits for a record.
    StartResult start(Analyser analyser, const IniFile& ini, const QStringList& serialDevices);
    // Closes the port without reading; idle.
    void stop();

    State state() const { return state_; }
    Analyser analyser() const { return analyser_; }
    // The bytes received since the port was opened.
    const QByteArray& received() const { return received_; }
    // The port's settings: the preset ones until a transfer set them.
    const AnalyserPortSettings& settings() const { return settings_; }

  signals:
    void stateChanged(karmo::AnalyserTransfer::State state);
    // A complete record has come; the port closes right after.
    void recordReceived(const karmo::AnalyserFields& fields);

  private:
    void readAvailable();
    void setState(State state);

    QSerialPort port_;
    AnalyserPortSettings settings_;
    Analyser analyser_ = Analyser::Arkray;
    QByteArray received_;
    State state_ = State::Idle;
};

}  // namespace karmo
