/*
 * Turns clicks on a button into chip numbers read from an RFID reader. RfidButton hands each click
 * to RfidButtonState, which chooses the steps by reader type, works the port through the two
 * functions of RfidButtonPort and updates the caption, hint and glyph that the button then shows.
 * The characters themselves arrive in session.RfidChipBuffer, so the order of closing, clearing
 * and opening decides which reading they belong to.
 */
#include "clients/rfid_button.h"

#include <QMouseEvent>
#include <QStyle>

#include "clients/rfid_reader.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"

namespace karmo {

// Both functions hold a reference, so the reader must outlive every copy of the port.
RfidButtonPort PortOf(RfidReader& reader) {
    return {[&reader](QString* error) { return reader.open(error); },
            [&reader] {
                if (reader.isOpen())
                    reader.close();
            }};
}

RfidButtonState::RfidButtonState(QString readerType)
    : type_(std::move(readerType)), hint_(tr("načte RFID z čtečky")) {}

bool RfidButtonState::reopen(Session& session, const RfidButtonPort& port) {
    // RfidReader::open returns at once on an open port, so only closing first gives a new
    // connection.
    port.close();
    QString error;
    if (!port.open(&error)) {
        session.ui.message(Severity::Error, error);
        return false;
    }
    return true;
}

std::optional<QString> RfidButtonState::readOnce(Session& session, const RfidButtonPort& port,
                                                 const QString& message,
                                                 const std::function<void(const QString&)>& waitForReading) {
    // Closing an RfidReader still adds waiting bytes to the buffer, so the clearing has to follow
    // it; the other way round, remains of an earlier reading could slip in.
    port.close();
    session.RfidChipBuffer.clear();
    QString error;
    if (!port.open(&error)) {
        session.ui.message(Severity::Error, error);
        return std::nullopt;
    }
    waitForReading(message);
    // Closed before the test, because closing takes in the last bytes.
    port.close();
    if (session.RfidChipBuffer.isEmpty()) {
        session.ui.message(Severity::Information, tr("nic tam neni"));
        return std::nullopt;
    }
    // The buffer is not empty here, yet the result can be, when none of its characters is kept.
    return KeepIdentifierCharacters(session.RfidChipBuffer);
}

std::optional<QString> RfidButtonState::click(Session& session, const RfidButtonPort& port,
                                              const std::function<void(const QString&)>& waitForReading) {
    const QString wait = tr("Byla-li čtečka správně nastavena a připojena před spuštěním lokalizace,");
    if (type_ == QStringLiteral("DATAMARS")) {
        // Tag 0 means the click connects, tag 1 that it reads. A failed open leaves the tag at 0,
        // so the next click tries to connect again.
        if (tag_ == 0) {
            if (!reopen(session, port))
                return std::nullopt;
            session.RfidChipBuffer.clear();
            tag_ = 1;
            glyph_ = Glyph::Listening;
            hint_ = tr("načte RFID z čtečky");
            return std::nullopt;
        }
        // Closing comes first to collect the last bytes. Unlike in readOnce, an empty buffer still
        // gives a value, an empty text.
        port.close();
        tag_ = 0;
        glyph_ = Glyph::Connect;
        hint_ = tr("připojit čtečku");
        return KeepIdentifierCharacters(session.RfidChipBuffer);
    }
    if (type_ == QStringLiteral("TROVAN")) {
        // The caption holds the step: "připojit" connects, while "přečíst" or the empty caption of
        // a fresh button reads.
        if (caption_ != tr("připojit")) {
            // A fresh button reads whatever the buffer still holds.
            port.close();
            caption_ = tr("připojit");
            return KeepIdentifierCharacters(session.RfidChipBuffer);
        }
        if (!reopen(session, port))
            return std::nullopt;
        // Cleared only once the port is open, so after a failed open the old content stays, as
        // does the caption.
        session.RfidChipBuffer.clear();
        caption_ = tr("přečíst");
        return std::nullopt;
    }
    if (type_ == QStringLiteral("INDEXEL"))
        return readOnce(session, port, wait + QStringLiteral("\r\n") + tr("program přečte RFID z čtečky."),
                        waitForReading);
    if (type_ == QStringLiteral("IMAX"))
        return readOnce(session, port,
                        wait + QStringLiteral("\r\n") +
                            tr("přečtěte v tento okamžik čtečkou čip a klikněte na OK.") +
                            QStringLiteral("\r\n") + tr("Program pak přečte RFID z čtečky."),
                        waitForReading);
    return std::nullopt;
}

RfidButton::RfidButton(QWidget* parent) : QToolButton(parent) {
    setToolTip(tr("načte RFID z čtečky"));
    setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
}

// The state is built anew, which drops a half-finished pair of clicks. The reader type is copied
// here, so a later change of it needs another call; the session must outlive the button's use of
// it.
void RfidButton::setReader(Session& session, RfidButtonPort port) {
    session_ = &session;
    port_ = std::move(port);
    state_.emplace(session.Workstation.RfidReaderType);
    showState();
}

void RfidButton::mouseReleaseEvent(QMouseEvent* event) {
    QToolButton::mouseReleaseEvent(event);
    // Letting go of the mouse outside the button counts as no click.
    if (!session_ || !state_ || !rect().contains(event->position().toPoint()))
        return;
    Session& session = *session_;
    const auto chip = state_->click(session, port_, [&session](const QString& message) {
        session.ui.message(Severity::Information, message);
    });
    // Shown before the signal, so that receivers find the button already in its new state.
    showState();
    if (chip)
        emit chipRead(*chip);
}

void RfidButton::showState() {
    if (!state_)
        return;
    setToolTip(state_->hint());
    setText(state_->caption());
    // Only TROVAN clicks set a caption, so other types keep the icon.
    setToolButtonStyle(state_->caption().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    setIcon(style()->standardIcon(state_->glyph() == RfidButtonState::Glyph::Listening
                                      ? QStyle::SP_MediaPlay
                                      : QStyle::SP_DriveNetIcon));
}

}  // namespace karmo
