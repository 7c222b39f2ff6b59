#pragma once

#include <QString>
#include <QToolButton>
#include <functional>
#include <optional>

namespace karmo {

class RfidReader;
class Session;

// The reader's port as the chip button uses it.
struct RfidButtonPort {
    std::function<bool(QString* error)> open;
    std::function<void()> close;  // closes the port only when it is connected
};
// The port of the workstation's reader.
RfidButtonPort PortOf(RfidReader& reader);

// The chip button of the patient cards and lists, without its widget. DATAMARS and TROVAN readers
// take two clicks (connect, then read what arrived), the first kept in the tag, the second in the
// caption; INDEXEL and IMAX read in one click while a message waits for the reader; any other
// reader type leaves the button without effect.
class RfidButtonState {
  public:
    enum class Glyph { Connect, Listening };

    // `readerType` is the workstation's reader type in upper case.
    explicit RfidButtonState(QString readerType);

    // One click. The chip number the click reads (to go into the chip edit), if any.
    // `waitForReading` shows its message while the reader sends.
    std::optional<QString> click(Session& session, const RfidButtonPort& port,
                                 const std::function<void(const QString& message)>& waitForReading);

    int tag() const { return tag_; }
    const QString& caption() const { return caption_; }
    const QString& hint() const { return hint_; }
    Glyph glyph() const { return glyph_; }

  private:
    bool reopen(Session& session, const RfidButtonPort& port);
    std::optional<QString> readOnce(Session& session, const RfidButtonPort& port, const QString& message,
                                    const std::function<void(const QString&)>& waitForReading);

    QString type_;
    int tag_ = 0;
    QString caption_;
    QString hint_;
    Glyph glyph_ = Glyph::Connect;
};

// The chip button: a click with any mouse button runs the state's click; a read chip number is
// announced by chipRead.
class RfidButton : public QToolButton {
    Q_OBJECT

  public:
    explicit RfidButton(QWidget* parent = nullptr);

    // The reader the button works with; without one the button does nothing.
    void setReader(Session& session, RfidButtonPort port);
    const RfidButtonState* state() const { return state_ ? &*state_ : nullptr; }

  signals:
    void chipRead(const QString& chip);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void showState();

    Session* session_ = nullptr;
    RfidButtonPort port_;
    std::optional<RfidButtonState> state_;
};

}  // namespace karmo
