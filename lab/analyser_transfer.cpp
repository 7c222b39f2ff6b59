/*
 * Runs one serial transfer as a small state machine. start() picks the settings, opens and
 * configures the port and enters Waiting; readyRead then drives readAvailable(), which collects
 * bytes until SerialAnalyserRecord() yields fields, emits them and stops. State changes after
 * construction pass through setState(), which emits only when the value really differs.
 */
#include "lab/analyser_transfer.h"

#include "core/settings/ini_file.h"

namespace karmo {

AnalyserTransfer::AnalyserTransfer(QObject* parent) : QObject(parent) {
    port_.setObjectName(QStringLiteral("ComPort1"));
    connect(&port_, &QSerialPort::readyRead, this, &AnalyserTransfer::readAvailable);
}

AnalyserTransfer::~AnalyserTransfer() {
    // Closes directly instead of through stop(), so no stateChanged is emitted during destruction.
    port_.close();
}

AnalyserTransfer::StartResult AnalyserTransfer::start(Analyser analyser, const IniFile& ini,
                                                      const QStringList& serialDevices) {
    StartResult result;
    if (state_ != State::Idle)
        stop();
    // The current settings_ go in as the base, so a value the section gives outside its list keeps
    // what an earlier start set.
    const AnalyserPortChoice choice = ReadAnalyserPort(ini, analyser, settings_, serialDevices);
    if (choice.outcome == AnalyserSetUp::NotSetUp)
        return result;
    if (choice.outcome == AnalyserSetUp::Refused) {
        result.outcome = Start::Refused;
        return result;
    }
    settings_ = choice.settings;
    analyser_ = analyser;
    result.portName = settings_.portName;
    // Bytes left from an earlier transfer would shift the fixed columns of the next record.
    received_.clear();
    port_.setPortName(settings_.portName);
    if (!port_.open(QIODevice::ReadOnly)) {
        result.outcome = Start::OpenFailed;
        result.error = port_.errorString();
        return result;
    }
    // The analysers send without handshake; their settings must hold on the open port.
    const bool applied = port_.setBaudRate(settings_.baudRate) && port_.setDataBits(settings_.dataBits) &&
                         port_.setParity(settings_.parity) && port_.setStopBits(settings_.stopBits) &&
                         port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!applied) {
        port_.close();
        result.outcome = Start::Refused;
        result.error = port_.errorString();
        return result;
    }
    // No modem lines are driven (a pseudo-terminal has none to refuse).
    port_.setDataTerminalReady(false);
    port_.setRequestToSend(false);
    // Drops an error the two modem line calls may have left, since their result does not decide
    // the start.
    port_.clearError();
    result.outcome = Start::Started;
    setState(State::Waiting);
    return result;
}

void AnalyserTransfer::stop() {
    port_.close();
    setState(State::Idle);
}

void AnalyserTransfer::setState(State state) {
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

void AnalyserTransfer::readAvailable() {
    if (state_ != State::Waiting)
        return;
    received_ += port_.readAll();
    const auto fields = SerialAnalyserRecord(analyser_, received_, settings_.dataLength);
    if (!fields)
        return;
    // Listeners see Reading before the fields arrive and Idle once stop() has closed the port.
    setState(State::Reading);
    emit recordReceived(*fields);
    stop();
}

}  // namespace karmo
