#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "items/booking_line.h"

class QAbstractButton;
class QCheckBox;
class QDialog;
class QLineEdit;
class QWidget;

namespace karmo {

class Session;
class TFnpNumericEdit;

// The ten lines of a booking form: the widgets of each line (found by their names nazevN, kodN,
// pocetN, cenaN, celkemN, dphN, kusN, OdpisN; the code and write-off columns are optional), the
// hidden stock-card values of each line, and the handling the two forms share: the line
// arithmetic when an edit is left, the VAT check, the keys that open the pickers and the focus
// after a pick.
class BookingGrid : public QObject {
    Q_OBJECT

  public:
    static constexpr int kLines = 10;
    // The width of the name edits; narrower when the service codes are shown.
    static constexpr int kNameWidth = 281;
    static constexpr int kNameWidthWithCodes = 243;

    struct Row {
        QLineEdit* name = nullptr;
        QLineEdit* code = nullptr;
        TFnpNumericEdit* count = nullptr;
        TFnpNumericEdit* price = nullptr;
        TFnpNumericEdit* total = nullptr;
        TFnpNumericEdit* vat = nullptr;
        QLineEdit* herdAnimal = nullptr;
        QCheckBox* writeOff = nullptr;
    };

    BookingGrid(Session& session, QDialog& form, QAbstractButton& okButton);

    // Lines are numbered 1..kLines.
    const Row& row(int n) const { return rows_[n - 1]; }
    BookingLine line(int n) const;
    QList<BookingLine> lines() const;
    void setLine(int n, const BookingLine& line);
    // Every line empty, with the VAT rate `vat`.
    void clear(double vat);
    // Whether a bulk pick may fill line `n`: its name is empty (a name of blanks is taken).
    bool lineIsFree(int n) const;
    // The herd animal of line `n` picked from the herd's list, when the line takes one.
    void pickHerdAnimal(int n);
    // The first line a picker may fill (name empty after trimming); 0 when all are taken.
    int firstFreeLine() const;
    // The name of the first line whose name is empty (untrimmed), or the OK button.
    void focusFirstEmptyLine();
    // The name of the line after `n`, or the OK button after the last line.
    void focusAfter(int n);

    // When an edit of line `n` is left.
    void countOrPriceLeft(int n);
    void totalLeft(int n);
    // False when the rate was refused; the focus is then back in the VAT edit.
    bool vatLeft(int n);

    // What the form does on the keys of its lines.
    std::function<void(int line)> onPriceListKey;  // Alt+C in a name or code edit
    std::function<void(int line)> onStockKey;      // Alt+S in a name edit (materials)
    std::function<void(int line)> onHerdKey;       // Alt+C or a double click in a herd-animal edit
    std::function<void(int line)> onCountLeft;     // the count edit was left (default: countOrPriceLeft)

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void left(int n, const std::function<void(int)>& handler);

    Session& session_;
    QAbstractButton& ok_;
    std::array<Row, kLines> rows_;
    std::array<BookingLine, kLines> hidden_;  // the stock-card values of each line
    bool leaving_ = false;
};

// The herd animal picked from the current herd's list: its number padded to 10 and the start of
// its identification, at most 20 characters without trailing blanks; none when nothing was picked.
std::optional<QString> PickHerdAnimal(Session& session, QWidget* parent);

}  // namespace karmo
