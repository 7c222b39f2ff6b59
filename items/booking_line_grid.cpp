/*
 * Connects the edits of a booking form with BookingLine values in both directions. The constructor
 * finds the widgets by name once, so they must exist before the grid is built. From then on,
 * leaving an edit runs through left() to the line arithmetic or the VAT check, and Alt keys and
 * double clicks run through eventFilter to the callbacks the form has set. setLine writes a line
 * to the widgets and keeps a copy in hidden_, from which line() restores the stock-card values
 * that no widget shows.
 */
#include "items/booking_line_grid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include "clients/api.h"
#include "core/base/session.h"
#include "core/grid/numeric_edit.h"
#include "core/routines/routines.h"
#include "core/routines/vat_rates.h"

namespace karmo {

namespace {

// Widths of the grid's columns in pixels.
constexpr int kCodeWidth = 80;
constexpr int kNumberWidth = 80;
constexpr int kHerdAnimalWidth = 150;

}  // namespace

// Copies the session's values as they are now; a later change of the current visit does not reach
// the copy.
BookingVisit BookingVisit::fromSession(const Session& s) {
    BookingVisit v;
    v.caseId = s.CurrentCase.Id;
    v.visitId = s.CurrentVisitId;
    v.ownerId = s.CurrentOwner.Id;
    v.patientId = s.CurrentPatient.Id;
    v.userId = s.CurrentUser.UserId;
    v.at = DateTimeFromText(s.CurrentVisitDate + QLatin1Char(' ') + s.CurrentVisitTime);
    // The separators are added even when a part is empty, so an animal without a breed leaves two
    // blanks before its name.
    v.animalNote = s.CurrentOwner.Surname + QLatin1Char(' ') + s.CurrentOwner.FirstName +
                   QStringLiteral(": ") + s.CurrentPatient.Species + QLatin1Char(' ') +
                   s.CurrentPatient.Breed + QLatin1Char(' ') + s.CurrentPatient.Name;
    return v;
}

// The form becomes the QObject parent and so owns the grid, while the session and the OK button
// are only referenced and must outlive it.
BookingGrid::BookingGrid(Session& session, QDialog& form, QAbstractButton& okButton)
    : QObject(&form), session_(session), ok_(okButton) {
    for (int n = 1; n <= kLines; ++n) {
        const QString number = QString::number(n);
        // Widget names count from 1 and the array from 0: nazev3 belongs to rows_[2].
        Row& r = rows_[n - 1];
        r.name = form.findChild<QLineEdit*>(QStringLiteral("nazev") + number);
        r.code = form.findChild<QLineEdit*>(QStringLiteral("kod") + number);
        r.count = form.findChild<TFnpNumericEdit*>(QStringLiteral("pocet") + number);
        r.price = form.findChild<TFnpNumericEdit*>(QStringLiteral("cena") + number);
        r.total = form.findChild<TFnpNumericEdit*>(QStringLiteral("celkem") + number);
        r.vat = form.findChild<TFnpNumericEdit*>(QStringLiteral("dph") + number);
        r.herdAnimal = form.findChild<QLineEdit*>(QStringLiteral("kus") + number);
        r.writeOff = form.findChild<QCheckBox*>(QStringLiteral("Odpis") + number);
        // The code edit and the write-off box are left out because a form may lack them; later
        // uses test them for null.
        Q_ASSERT(r.name && r.count && r.price && r.total && r.vat && r.herdAnimal);
        r.name->setMinimumWidth(kNameWidth);
        if (r.code)
            r.code->setMinimumWidth(kCodeWidth);
        for (QLineEdit* edit : {r.count, r.price, r.total, r.vat})
            edit->setMinimumWidth(kNumberWidth);
        r.herdAnimal->setMinimumWidth(kHerdAnimalWidth);
        for (QWidget* w :
             {static_cast<QWidget*>(r.name), static_cast<QWidget*>(r.code), static_cast<QWidget*>(r.count),
              static_cast<QWidget*>(r.price), static_cast<QWidget*>(r.total), static_cast<QWidget*>(r.vat),
              static_cast<QWidget*>(r.herdAnimal)}) {
            if (w)
                w->installEventFilter(this);
        }
        // A question or message shown while an edit is left takes the focus from the next edit
        // too: one leaving is handled at a time.
        connect(r.count, &QLineEdit::editingFinished, this, [this, n] {
            // onCountLeft is looked up at the moment the edit is left, so the form can set it
            // after construction. It replaces the default, so such a handler has to call
            // countOrPriceLeft itself if the total is to follow the count.
            left(n, [this](int line) {
                if (onCountLeft)
                    onCountLeft(line);
                else
                    countOrPriceLeft(line);
            });
        });
        connect(r.price, &QLineEdit::editingFinished, this,
                [this, n] { left(n, [this](int line) { countOrPriceLeft(line); }); });
        connect(r.total, &QLineEdit::editingFinished, this,
                [this, n] { left(n, [this](int line) { totalLeft(line); }); });
        connect(r.vat, &QLineEdit::editingFinished, this, [this, n] {
            // Only a rate the user has changed is checked; tabbing through the column raises no
            // message.
            if (rows_[n - 1].vat->isModified())
                left(n, [this](int line) { vatLeft(line); });
        });
    }
}

// If a handler opens a question, the focus change can fire editingFinished of another edit before
// the handler returns. The flag drops that second call instead of queuing it.
void BookingGrid::left(int n, const std::function<void(int)>& handler) {
    if (leaving_)
        return;
    leaving_ = true;
    handler(n);
    leaving_ = false;
}

BookingLine BookingGrid::line(int n) const {
    const Row& r = rows_[n - 1];
    // Starting from the hidden copy keeps store table, card, purchase price and class; the
    // assignments below replace all the other fields with what the widgets hold.
    BookingLine l = hidden_[n - 1];
    l.name = r.name->text();
    l.code = r.code ? r.code->text() : QString();
    l.count = r.count->value();
    l.price = r.price->value();
    l.vat = r.vat->value();
    l.total = r.total->value();
    l.herdAnimal = r.herdAnimal->text();
    l.writeOff = r.writeOff && r.writeOff->isChecked();
    return l;
}

QList<BookingLine> BookingGrid::lines() const {
    QList<BookingLine> all;
    for (int n = 1; n <= kLines; ++n)
        all.append(line(n));
    return all;
}

void BookingGrid::setLine(int n, const BookingLine& l) {
    Row& r = rows_[n - 1];
    r.name->setText(l.name);
    if (r.code)
        r.code->setText(l.code);
    r.count->setValue(l.count);
    r.price->setValue(l.price);
    r.vat->setValue(l.vat);
    r.total->setValue(l.total);
    r.herdAnimal->setText(l.herdAnimal);
    if (r.writeOff)
        r.writeOff->setChecked(l.writeOff);
    // The whole line is stored, though line() uses only its stock-card values. Skipping this would
    // leave the previous card tied to the new goods.
    hidden_[n - 1] = l;
    // Values set by the program must not look typed, or leaving the total would recalculate the
    // price and leaving the VAT edit would check the rate.
    for (QLineEdit* edit : {r.count, r.price, r.total, r.vat})
        edit->setModified(false);
}

// Going through setLine with a default line also wipes the hidden stock-card values.
void BookingGrid::clear(double vat) {
    BookingLine empty;
    empty.vat = vat;
    for (int n = 1; n <= kLines; ++n)
        setLine(n, empty);
}

int BookingGrid::firstFreeLine() const {
    for (int n = 1; n <= kLines; ++n) {
        if (rows_[n - 1].name->text().trimmed().isEmpty())
            return n;
    }
    return 0;
}

void BookingGrid::focusFirstEmptyLine() {
    for (const Row& r : rows_) {
        if (r.name->text().isEmpty()) {
            r.name->setFocus();
            return;
        }
    }
    ok_.setFocus();
}

void BookingGrid::focusAfter(int n) {
    if (n >= 1 && n < kLines)
        rows_[n].name->setFocus();
    else
        ok_.setFocus();
}

void BookingGrid::countOrPriceLeft(int n) {
    const Row& r = rows_[n - 1];
    // This runs even when the edit was only passed through. After a typed total it changes nothing
    // visible, since that total already follows the rounded price, such as 3 times 33.33 for
    // 99.99.
    r.total->setValue(LineTotal(r.count->value(), r.price->value()));
    r.total->setModified(false);
}

void BookingGrid::totalLeft(int n) {
    const Row& r = rows_[n - 1];
    // A total only passed through is left as it is.
    if (!r.total->isModified())
        return;
    // The arithmetic works on a copy, and only price and total are written back. With a count of
    // 4, a typed 10 gives the price 2.5.
    BookingLine l = line(n);
    ApplyTypedTotal(l, r.total->value());
    r.price->setValue(l.price);
    r.total->setValue(l.total);
    r.total->setModified(false);
}

bool BookingGrid::vatLeft(int n) {
    const Row& r = rows_[n - 1];
    // Cleared before the check, so each typed rate is checked once on leaving. A direct call
    // checks the rate whatever the flag says.
    r.vat->setModified(false);
    if (!RejectInvalidVatRate(session_, r.vat->value()))
        return true;
    r.vat->setFocus();
    return false;
}

bool BookingGrid::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (!key && !doubleClick)
        return QObject::eventFilter(watched, event);
    // Stays 0 for a double click, so none of the key comparisons below can match it.
    int keyCode = 0;
    if (key) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Alt has to be the only modifier; Alt+Shift+C goes on to the edit.
        if (k->modifiers() != Qt::AltModifier)
            return QObject::eventFilter(watched, event);
        keyCode = k->key();
    }
    for (int n = 1; n <= kLines; ++n) {
        const Row& r = rows_[n - 1];
        std::function<void(int)>* action = nullptr;
        if (watched == r.herdAnimal && (doubleClick || keyCode == Qt::Key_C))
            action = &onHerdKey;
        else if ((watched == r.name || (r.code && watched == r.code)) && keyCode == Qt::Key_C)
            action = &onPriceListKey;
        else if (watched == r.name && keyCode == Qt::Key_S)
            action = &onStockKey;
        // The second test asks whether the form has set the callback. Without one, as for Alt+S
        // where no stock picker is connected, the event takes its normal way.
        if (action && *action) {
            (*action)(n);
            // The event counts as handled, so the edit does not see it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool BookingGrid::lineIsFree(int n) const {
    return row(n).name->text().isEmpty();
}

void BookingGrid::pickHerdAnimal(int n) {
    // eventFilter does not look at whether the edit is enabled, so a line that takes no animal is
    // turned away here.
    if (!row(n).herdAnimal->isEnabled())
        return;
    if (const auto animal = PickHerdAnimal(session_, qobject_cast<QWidget*>(parent())))
        row(n).herdAnimal->setText(*animal);
}

std::optional<QString> PickHerdAnimal(Session& session, QWidget* parent) {
    const std::optional<QString> picked = PickHerdAnimalText(session, parent);
    if (!picked)
        return std::nullopt;
    // The line keeps the animal's number and identification (the first 20 characters).
    QString text = picked->left(20);
    // The cut can end in blanks: if characters 18 to 20 are blank, 17 remain. Leading blanks stay,
    // and a pick of nothing but blanks returns an empty text, not none.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

}  // namespace karmo
