#pragma once

#include <QByteArray>
#include <QString>

namespace karmo {

// A rich-text document written paragraph by paragraph, for the documents the practice opens in its
// word processor: Arial in the Central European code page, every text escaped (EscapeRtf), so a
// name or record text can never end a group or start a control word. Sizes are in half points, as
// RTF counts them.
class RtfWriter {
  public:
    static constexpr int k8pt = 16;
    static constexpr int k9pt = 18;
    static constexpr int k12pt = 24;

    // The document's head with its first font size.
    explicit RtfWriter(int halfPoints);

    // The size of the paragraphs that follow.
    void setSize(int halfPoints);
    // One paragraph, bold when asked.
    void line(const QString& text, bool bold = false);
    // A text of several lines: a paragraph per line (CR LF, CR or LF).
    void lines(const QString& text);

    // The whole document, closed.
    QByteArray document() const;

  private:
    QByteArray body_;
};

}  // namespace karmo
