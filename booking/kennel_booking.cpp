/*
 * Shows kennel reservations as bars on a calendar grid and writes changes to them, and to their
 * animals, back to the database. FillBookingGrid reads the reservations that touch the shown
 * period, KennelGrid::place lays them out, and the species tally is then built from the first
 * shown day. Dragging asks CanDragBooking and CanDropBooking against the grid first; MoveBooking
 * then decides again on the database, because the grid may be out of date. Moves and saves share
 * one pattern: lock the kennel's row, look for a clash, then write, all in one transaction. An
 * empty optional means the database failed, while refusals come back as values.
 */
#include "booking/kennel_booking.h"

#include <QLocale>
#include <algorithm>

#include "core/base/texts.h"

namespace karmo {

namespace {

// Index of the last shown day; columns 0 and 1 hold the kennel's number and category, so the days
// run from column 2 to here.
constexpr int kLastColumn = kBookingColumns - 1;

// Turns a null string into an empty one, so that an optional text left unset is bound as '' and
// not as NULL.
QVariant bookingText(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// Qt counts Monday as 1 and Sunday as 7, so 6 and 7 are the weekend; an invalid date gives 0 and
// counts as a weekday.
bool weekend(const QDate& day) {
    return day.dayOfWeek() >= 6;
}

// Reads by column name, so the order of the select list is free, but each name used here must stay
// in kBookingColumnsSql.
KennelBooking bookingOf(const Row& r) {
    KennelBooking b;
    b.id = r.value(QStringLiteral("id")).toInt();
    b.kennel = r.value(QStringLiteral("cislo")).toString();
    b.places = r.value(QStringLiteral("mist")).toInt();
    b.colour = r.value(QStringLiteral("color")).toInt();
    b.client = r.value(QStringLiteral("klient")).toString();
    b.animal = r.value(QStringLiteral("zvire")).toString();
    b.address = r.value(QStringLiteral("adresa")).toString();
    b.from = r.value(QStringLiteral("datum1")).toDate();
    b.to = r.value(QStringLiteral("datum2")).toDate();
    b.note = r.value(QStringLiteral("pozn")).toString();
    // Only 1 means present; a NULL reads as 0 and so as absent.
    b.present = r.value(QStringLiteral("stav")).toInt() == 1;
    return b;
}

const char kBookingColumnsSql[] = "id, cislo, mist, color, klient, zvire, adresa, datum1, datum2, pozn, stav";

// Takes the kennel's row lock for the rest of the unit of work, so that two workstations filling
// the same kennel's days one after the other: the second waits, meets the first's change and its
// unit runs again on the data as committed.
bool lockKennel(Database& db, const QString& kennel) {
    // The update changes nothing and serves only to take the lock. The result tells whether the
    // statement ran; the number of rows it matched is not looked at.
    return db.execute(Sql("UPDATE kotce SET cislo = cislo WHERE cislo = :cislo").bind("cislo", kennel)).has_value();
}

// The first reservation of the kennel other than `id` that shares a day with from..to: its start,
// an invalid date when none; nothing when the statement failed.
std::optional<QDate> firstClash(Database& db, const QString& kennel, int id, const QDate& from, const QDate& to) {
    // Both ends are inclusive: a stay ending on 5 May clashes with one starting on 5 May. The
    // order by start matters to SaveKennelBooking, which derives the last free day from the
    // earliest clash.
    const auto row = db.selectFirst(Sql("SELECT FIRST 1 datum1 FROM hotelbook WHERE cislo = :cislo AND id <> :id "
                                        "AND datum1 <= :konec AND datum2 >= :zacatek ORDER BY datum1")
                                        .bind("cislo", kennel)
                                        .bind("id", id)
                                        .bind("konec", to)
                                        .bind("zacatek", from));
    if (!row)
        return std::nullopt;
    return row->has_value() ? (**row).value(0).toDate() : QDate();
}

}  // namespace

// Sets up what stays the same for every period: the two corner columns of the header and the label
// cells of each kennel. The list of kennels is fixed from here on; place() refills the day columns
// only.
KennelGrid::KennelGrid(const QList<KennelRow>& kennels) {
    cells_.resize(kBookingHeaderRows + kennels.size());
    for (auto& row : cells_)
        row.resize(kBookingColumns);
    for (int r = 0; r < kBookingHeaderRows; ++r)
        for (int c = 0; c < 2; ++c)
            at(c, r) = {.fontColour = kWindowTextColourValue, .backColour = kButtonFaceColourValue, .bold = true};
    for (int k = 0; k < kennels.size(); ++k) {
        const int r = kBookingHeaderRows + k;
        // place() finds a reservation's row by comparing this text with the reservation's kennel,
        // and MoveBooking takes the target kennel from it, so it must remain the bare kennel
        // number.
        at(0, r) = {.text = kennels[k].number, .fontColour = kBlackColourValue, .backColour = kennels[k].colour,
                    .bold = true};
        at(1, r) = {.text = kennels[k].category, .fontColour = kBlackColourValue, .backColour = kennels[k].colour,
                    .bold = true};
    }
    free_.fill(0, kBookingDays);
}

// Works in passes whose order matters: wipe the day columns, paint colour and id of each
// reservation, merge equal neighbours into bars, then count. Bars are built only after all
// painting, since a later reservation may have overwritten cells of an earlier one. It can be
// called again for another period, as the first pass leaves nothing of the previous one.
void KennelGrid::place(const QDate& first, const QList<KennelBooking>& bookings) {
    first_ = first;
    bookings_.clear();
    const QLocale locale;
    for (int c = 2; c < kBookingColumns; ++c) {
        const QDate d = day(c);
        const bool holiday = weekend(d);
        const BookingCell header{.fontColour = holiday ? kRedColourValue : kWindowTextColourValue,
                                 .backColour = holiday ? kInfoColourValue : kButtonFaceColourValue,
                                 .bold = true};
        at(c, 0) = header;
        at(c, 0).text = BookingDayText(d);
        at(c, 1) = header;
        at(c, 1).text = locale.dayName(d.dayOfWeek(), QLocale::ShortFormat).toUpper();
        // Assigning a whole new cell also resets text, span and bookingId to their defaults, which
        // removes the old bars.
        for (int r = kBookingHeaderRows; r < rowCount(); ++r)
            at(c, r) = {.backColour = holiday ? kInfoColourValue : kWindowColourValue};
    }
    // Column 1 lies outside the loop above but carries the id of a stay that began before the
    // shown period, so it has to be reset by itself.
    for (int r = kBookingHeaderRows; r < rowCount(); ++r)
        at(1, r).bookingId = 0;

    for (const KennelBooking& b : bookings) {
        bookings_.insert(b.id, b);
        // A reservation whose kennel has no row here stays available through booking() but is not
        // drawn.
        for (int r = kBookingHeaderRows; r < rowCount(); ++r) {
            if (at(0, r).text != b.kennel)
                continue;
            // With 1 May as the first day, a stay from 3 May to 4 May gives i = 2 + 2 = 4 and j =
            // 3 + 2 = 5. A stay from 28 April gives i = -3 + 2 = -1, so it is carried in and its
            // bar starts at column 2.
            int i = int(first.daysTo(b.from)) + 2;
            const bool carried = i < 2;
            if (carried)
                i = 2;
            const int j = std::min(int(first.daysTo(b.to)) + 2, kLastColumn);
            // Must come before the j < i test: j is cut to the last column, so a stay starting
            // after the shown period would otherwise be taken for one that ends before its start.
            if (i > kLastColumn)
                continue;
            if (j < i) {
                // An end before the start: only its text on the start day, which nobody can open.
                at(i, r).text = BookingBarText(b);
                continue;
            }
            for (int c = i; c <= j; ++c) {
                at(c, r).backColour = b.colour;
                at(c, r).bookingId = b.id;
            }
            // Marks the kennel's row as having a bar that began earlier; carriedIn() compares the
            // first day's id with this one.
            if (carried)
                at(1, r).bookingId = b.id;
        }
    }

    // A bar is a run of cells of one reservation; two reservations sharing days (written by other
    // means) then show the later one over the earlier without breaking the merged areas.
    present_ = 0;
    for (int r = kBookingHeaderRows; r < rowCount(); ++r) {
        for (int c = 2; c < kBookingColumns;) {
            const int id = at(c, r).bookingId;
            if (id == 0) {
                ++c;
                continue;
            }
            int k = c;
            while (k + 1 < kBookingColumns && at(k + 1, r).bookingId == id)
                ++k;
            // The first cell of a bar holds its length and text, the others get span 0 and no
            // text. spanStart() and the drag checks rely on this. If a stay of columns 2 to 6 is
            // overwritten at column 4, three bars result: 2-3, 4 and 5-6.
            at(c, r).span = k - c + 1;
            at(c, r).text = BookingBarText(bookings_.value(id));
            for (int m = c + 1; m <= k; ++m) {
                at(m, r).span = 0;
                at(m, r).text.clear();
            }
            c = k + 1;
        }
        // Counts the kennels whose bar on the first shown day is marked present. The test reads
        // the prefix that BookingBarText writes, so the two must be changed together.
        if (at(2, r).text.startsWith(QStringLiteral("@ ")))
            ++present_;
    }
    for (int c = 2; c < kBookingColumns; ++c) {
        // A kennel is free on a day when its cell has no id, so a reservation that ends before its
        // start does not occupy the day its text stands on.
        int free = 0;
        for (int r = kBookingHeaderRows; r < rowCount(); ++r)
            if (at(c, r).bookingId == 0)
                ++free;
        free_[c - 2] = free;
    }
    // The old tally belongs to the previous period. FillBookingGrid sets the new one afterwards,
    // and if it fails on the way the tally stays empty.
    tally.clear();
}

// Leads from any cell of a bar to its first cell by walking left over cells with span 0: in a bar
// over columns 4 to 6, column 6 gives 4. Label columns and positions outside the grid come back
// unchanged.
QPoint KennelGrid::spanStart(int column, int row) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= kBookingColumns)
        return {column, row};
    while (column > 2 && cell(column, row).span == 0)
        --column;
    return {column, row};
}

// The pointer leads into the grid's own table, which place() clears, so it must not be kept across
// a refill. Null when the id is not among the reservations last placed.
const KennelBooking* KennelGrid::booking(int id) const {
    const auto found = bookings_.constFind(id);
    return found == bookings_.constEnd() ? nullptr : &*found;
}

// The test for 0 is needed because an empty cell and an unmarked column 1 both hold 0 and would
// otherwise match.
bool KennelGrid::carriedIn(int column, int row) const {
    const int id = cell(column, row).bookingId;
    return id != 0 && id == cell(1, row).bookingId;
}

// Gives at most one id per kennel row, in row order, taken from column 2, the first shown day.
QList<int> KennelGrid::firstDayBookings() const {
    QList<int> ids;
    for (int r = kBookingHeaderRows; r < rowCount(); ++r)
        if (cell(2, r).bookingId > 0)
            ids.append(cell(2, r).bookingId);
    return ids;
}

// Day and month without leading zeros or year: 5 March becomes "5.3.".
QString BookingDayText(const QDate& day) {
    return QString::number(day.day()) + u'.' + QString::number(day.month()) + u'.';
}

QString BookingBarText(const KennelBooking& b) {
    const QString text = b.client + QStringLiteral(" \n") + b.animal + QStringLiteral(" \n") + tr("Počet : ") +
                         QString::number(b.places);
    return b.present ? QStringLiteral("@ ") + text : text;
}

// Counts without regard to case, keeping the spelling and the order of first appearance: "Pes",
// "pes", "Kočka" gives "Pes: 2, Kočka: 1". An empty list gives an empty text.
QString SpeciesTally(const QStringList& species) {
    QStringList names;
    QList<int> counts;
    QHash<QString, int> position;
    for (const QString& s : species) {
        const QString key = s.toLower();
        const auto found = position.constFind(key);
        if (found != position.constEnd()) {
            ++counts[*found];
            continue;
        }
        position.insert(key, int(names.size()));
        names.append(s);
        counts.append(1);
    }
    QStringList parts;
    for (int i = 0; i < names.size(); ++i)
        parts.append(names[i] + QStringLiteral(": ") + QString::number(counts[i]));
    return parts.join(QStringLiteral(", "));
}

// Selects the stays that overlap the shown days, including those that began earlier or end later.
// The order decides which reservation place() shows on top when two share days: the later start,
// then the higher id.
std::optional<QList<KennelBooking>> ReadShownBookings(Database& db, const QDate& first) {
    const auto rows = db.select(Sql(QStringLiteral("SELECT %1 FROM hotelbook WHERE datum1 <= :last AND datum2 >= :first "
                                                   "ORDER BY cislo, datum1, id")
                                        .arg(QLatin1String(kBookingColumnsSql)))
                                    .bind("last", first.addDays(kBookingDays - 1))
                                    .bind("first", first));
    if (!rows)
        return std::nullopt;
    QList<KennelBooking> bookings;
    for (const Row& r : *rows)
        bookings.append(bookingOf(r));
    return bookings;
}

bool FillBookingGrid(Database& db, KennelGrid& grid, const QDate& first) {
    const auto bookings = ReadShownBookings(db, first);
    // The grid is refilled even when the read failed, so that it shows the requested dates without
    // bars and not the previous period's reservations.
    grid.place(first, bookings ? *bookings : QList<KennelBooking>());
    if (!bookings)
        return false;
    QStringList species;
    for (const int id : grid.firstDayBookings()) {
        const auto rows = db.select(Sql("SELECT druh FROM hotelanimal WHERE bookid = :id ORDER BY id").bind("id", id));
        if (!rows)
            return false;
        for (const Row& r : *rows)
            species.append(r.value(0).toString());
    }
    grid.tally = SpeciesTally(species);
    return true;
}

// The outer optional is empty when the read failed, the inner one when no reservation has this id;
// callers have to tell the two apart.
std::optional<std::optional<KennelBooking>> ReadKennelBooking(Database& db, int id) {
    const auto row = db.selectFirst(
        Sql(QStringLiteral("SELECT %1 FROM hotelbook WHERE id = :id").arg(QLatin1String(kBookingColumnsSql)))
            .bind("id", id));
    if (!row)
        return std::nullopt;
    if (!row->has_value())
        return std::optional<KennelBooking>();
    return std::optional<KennelBooking>(bookingOf(**row));
}

QString BookingDetailText(const KennelBooking& b) {
    const QString format = QStringLiteral("dd.MM.yyyy");
    return QStringLiteral("\n") + tr(" Kotec: ") + b.kennel + u'\n' + tr(" Počet: ") + QString::number(b.places) +
           u'\n' + tr(" Klient: ") + b.client + u'\n' + tr(" Adresa: ") + b.address + u'\n' + tr(" Zvíře: ") +
           b.animal + u'\n' + tr(" rezervace: ") + b.from.toString(format) + QStringLiteral(" - ") +
           b.to.toString(format) + u'\n' + tr(" Poznámka: ") + b.note;
}

// Accepts only the first cell of a bar that is shown in full. MoveBooking derives the new end from
// the span, so a stay of 28 April to 4 May seen from 1 May, with span 4, would shrink to four
// days; that is why carried-in bars are refused.
bool CanDragBooking(const KennelGrid& grid, QPoint origin) {
    if (origin.x() < 2 || origin.x() >= kBookingColumns || origin.y() < kBookingHeaderRows ||
        origin.y() >= grid.rowCount())
        return false;
    const BookingCell& cell = grid.cell(origin.x(), origin.y());
    if (cell.text.isEmpty() || cell.bookingId <= 0 || cell.span < 1 || grid.carriedIn(origin.x(), origin.y()))
        return false;
    // A bar cut at the last shown day would lose the rest of its stay.
    const KennelBooking* b = grid.booking(cell.bookingId);
    return b && b->to <= grid.day(kLastColumn);
}

bool CanDropBooking(const KennelGrid& grid, QPoint origin, QPoint target) {
    if (!CanDragBooking(grid, origin))
        return false;
    if (target.x() < 2 || target.x() >= kBookingColumns || target.y() < kBookingHeaderRows ||
        target.y() >= grid.rowCount())
        return false;
    // A target inside a bar is traced back to the bar's first cell, whose text refuses the drop.
    // This also holds for the dragged bar itself, so dropping on one of its own later days is
    // refused.
    const QPoint t = grid.spanStart(target.x(), target.y());
    if (!grid.cell(t.x(), t.y()).text.isEmpty() || t == origin)
        return false;
    const BookingCell& dragged = grid.cell(origin.x(), origin.y());
    const int length = dragged.span;
    // The whole bar has to fit: with span 3, the last allowed start is two columns before the last
    // day.
    if (t.x() + length > kBookingColumns)
        return false;
    for (int c = t.x(); c < t.x() + length; ++c) {
        const BookingCell& cell = grid.cell(c, t.y());
        // Testing the text is enough, because a bar reached from a free cell is met at its first
        // cell. The dragged bar may overlap itself: one over columns 5 to 7 can go to column 4,
        // where column 5 holds its own text.
        if (!cell.text.isEmpty() && cell.bookingId != dragged.bookingId)
            return false;
    }
    return true;
}

// Keeps the length of the stay: a bar of span 3 dropped on 10 May runs from 10 to 12 May. The
// positions are not checked here, so CanDropBooking has to have accepted them first.
std::optional<BookingWrite> MoveBooking(Database& db, const KennelGrid& grid, QPoint origin, QPoint target) {
    const QPoint t = grid.spanStart(target.x(), target.y());
    const QDate from = grid.day(t.x());
    return MoveBooking(db, grid.cell(origin.x(), origin.y()).bookingId, grid.cell(0, t.y()).text, from,
                       from.addDays(grid.cell(origin.x(), origin.y()).span - 1));
}

std::optional<BookingWrite> MoveBooking(Database& db, int id, const QString& kennel, const QDate& from,
                                        const QDate& to) {
    BookingWrite outcome = BookingWrite::Done;
    bool failed = false;
    const bool done = db.transaction([&] {
        // The unit may run more than once, so each run has to start without the verdict of the one
        // before.
        outcome = BookingWrite::Done;
        failed = false;
        // The lock has to precede the search for a clash; the other way round, two workstations
        // could both find the days free and both write.
        if (!lockKennel(db, kennel))
            return failed = true, false;
        // The reservation's own id is left out, otherwise a shift by a day or two would clash with
        // its present dates.
        const auto clash = firstClash(db, kennel, id, from, to);
        if (!clash)
            return failed = true, false;
        if (clash->isValid())
            return outcome = BookingWrite::Occupied, false;
        const auto moved = db.execute(Sql("UPDATE hotelbook SET cislo = :cislo, datum1 = :zacatek, datum2 = :konec "
                                          "WHERE id = :id")
                                          .bind("cislo", kennel)
                                          .bind("zacatek", from)
                                          .bind("konec", to)
                                          .bind("id", id));
        if (!moved)
            return failed = true, false;
        // No row changed means that the reservation was deleted in the meantime.
        if (*moved == 0)
            return outcome = BookingWrite::Gone, false;
        return true;
    });
    // The second condition covers a transaction that failed although no step in it gave a reason;
    // without it the move would be reported as done.
    if (failed || (!done && outcome == BookingWrite::Done))
        return std::nullopt;
    return outcome;
}

QString BookingMoveRefusedText() {
    return tr("Rezervaci nelze přesunout, kotec je v těchto dnech již obsazen!");
}

// Both deletes form one unit, so a failure of the second does not leave a reservation stripped of
// its animals. A statement that matches no row still succeeds, so a reservation without animals
// can be deleted too.
bool DeleteKennelBooking(Database& db, int id) {
    return db.transaction([&] {
        return db.execute(Sql("DELETE FROM hotelanimal WHERE bookid = :id").bind("id", id)) &&
               db.execute(Sql("DELETE FROM hotelbook WHERE id = :id").bind("id", id));
    });
}

// Changes the reservation's state only; the animals have a state of their own, written by
// SaveBookingAnimal.
bool SetBookingPresence(Database& db, int id, bool present) {
    return db.execute(Sql("UPDATE hotelbook SET stav = :stav WHERE id = :id").bind("stav", present ? 1 : 0).bind("id", id))
        .has_value();
}

// The last day before the next reservation that starts after `from`: if that one starts on 12 May,
// the result is 11 May. An invalid date means no later reservation, which SaveKennelBooking takes
// as no limit; an empty optional means the read failed.
std::optional<QDate> KennelFreeUntil(Database& db, const QString& kennel, const QDate& from, int bookingId) {
    const auto row = db.selectFirst(Sql("SELECT FIRST 1 datum1 FROM hotelbook WHERE cislo = :cislo AND datum1 > :zacatek "
                                        "AND id <> :id ORDER BY datum1")
                                        .bind("cislo", kennel)
                                        .bind("zacatek", from)
                                        .bind("id", bookingId));
    if (!row)
        return std::nullopt;
    return row->has_value() ? (**row).value(0).toDate().addDays(-1) : QDate();
}

// The date is used for NotFree only; for None the text is empty.
QString BookingProblemText(BookingProblem problem, const QDate& freeUntil) {
    switch (problem) {
        case BookingProblem::NoClient:
            return tr("Zadejte klienta!");
        case BookingProblem::EndBeforeStart:
            return tr("Datum konce rezervace nemůže být menší jak datum začátku!");
        case BookingProblem::NotFree:
            return tr("Kotec je volný poze do ") + freeUntil.toString(QStringLiteral("dd.MM.yyyy")) + u'!';
        case BookingProblem::Gone:
            return tr("Záznam byl smazán!");
        case BookingProblem::None:
            break;
    }
    return {};
}

// place() paints a bar in its reservation's colour, so one of these would blend into the empty
// cells.
bool BookingColourRefused(int colour) {
    // White, and the weekend background both as the system colour and as the colour it shows.
    return colour == kWhiteColourValue || colour == kWindowColourValue || colour == kInfoColourValue ||
           colour == 0xE1FFFF || colour == NoteColourValue(NoteColour(kInfoColourValue));
}

QString BookingColourRefusedText() {
    return tr("Tuto barvu nelze použít, neboť je barvou pozadí tabulky!");
}

// The checks that need no database come first, and their order decides which problem is reported
// when several apply. The result carries either a problem or the id of the stored reservation; an
// id of 0 on input means a new one.
std::optional<BookingSave> SaveKennelBooking(Database& db, const KennelBooking& b, const QDate& shownFreeUntil) {
    if (b.client.trimmed().isEmpty())
        return BookingSave{b.id, BookingProblem::NoClient, {}};
    if (!b.to.isValid() || b.to < b.from)
        return BookingSave{b.id, BookingProblem::EndBeforeStart, {}};
    if (shownFreeUntil.isValid() && shownFreeUntil < b.to)
        return BookingSave{b.id, BookingProblem::NotFree, shownFreeUntil};
    BookingSave result{b.id, BookingProblem::None, {}};
    bool failed = false;
    const bool done = db.transaction([&] {
        result = {b.id, BookingProblem::None, {}};
        failed = false;
        // A change keeps the kennel and the start as they are now (the calendar may have moved the
        // reservation since the dialog read it).
        QString kennel = b.kennel;
        // For a new reservation the dialog's kennel and start are used as given.
        QDate from = b.from;
        if (b.id != 0) {
            const auto now = db.selectFirst(Sql("SELECT cislo, datum1 FROM hotelbook WHERE id = :id").bind("id", b.id));
            if (!now)
                return failed = true, false;
            if (!now->has_value())
                return result.problem = BookingProblem::Gone, false;
            kennel = (**now).value(0).toString();
            from = (**now).value(1).toDate();
            // The end was checked against the dialog's start above, but the stored start may be
            // later by now: with an end of 8 May and a stay moved to 10 May, the save is refused
            // here.
            if (b.to < from)
                return result.problem = BookingProblem::EndBeforeStart, false;
        }
        if (!lockKennel(db, kennel))
            return failed = true, false;
        // Another workstation may have booked the kennel's days since the dialog read "max.".
        const auto clash = firstClash(db, kennel, b.id, from, b.to);
        if (!clash)
            return failed = true, false;
        if (clash->isValid()) {
            result.problem = BookingProblem::NotFree;
            // A clash that starts on 12 May leaves the kennel free until 11 May, the day shown in
            // the message.
            result.freeUntil = clash->addDays(-1);
            return false;
        }
        if (b.id == 0) {
            // A new reservation starts with one place and no animal text; the values of b.places
            // and b.animal are written neither here nor by the update below.
            const auto id = db.insertReturningId(
                Sql("INSERT INTO hotelbook (cislo, mist, color, klient, zvire, adresa, datum1, datum2, pozn, stav) "
                    "VALUES (:cislo, 1, :color, :klient, '', :adresa, :zacatek, :konec, :pozn, :stav) RETURNING id")
                    .bind("cislo", b.kennel)
                    .bind("color", b.colour)
                    .bind("klient", bookingText(b.client))
                    .bind("adresa", bookingText(b.address))
                    .bind("zacatek", b.from)
                    .bind("konec", b.to)
                    .bind("pozn", bookingText(b.note))
                    .bind("stav", b.present ? 1 : 0));
            if (!id)
                return failed = true, false;
            result.id = int(*id);
            return true;
        }
        // The kennel and the start are the calendar's to change (a move made meanwhile stays).
        const auto changed = db.execute(Sql("UPDATE hotelbook SET klient = :klient, color = :color, adresa = :adresa, "
                                            "datum2 = :konec, pozn = :pozn, stav = :stav WHERE id = :id")
                                            .bind("klient", bookingText(b.client))
                                            .bind("color", b.colour)
                                            .bind("adresa", bookingText(b.address))
                                            .bind("konec", b.to)
                                            .bind("pozn", bookingText(b.note))
                                            .bind("stav", b.present ? 1 : 0)
                                            .bind("id", b.id));
        if (!changed)
            return failed = true, false;
        if (*changed == 0)
            return result.problem = BookingProblem::Gone, false;
        return true;
    });
    // As in MoveBooking, a failed transaction without a recorded problem counts as a database
    // failure, so that it is not reported as saved.
    if (failed || (!done && result.problem == BookingProblem::None))
        return std::nullopt;
    return result;
}

// A reservation without animals gives an empty list; only a failed read gives an empty optional.
std::optional<QList<BookingAnimal>> ReadBookingAnimals(Database& db, int bookingId) {
    const auto rows = db.select(Sql("SELECT id, bookid, druh, rasa, sex, kastrat, pjmeno, popis, klient, stav "
                                    "FROM hotelanimal WHERE bookid = :id ORDER BY id")
                                    .bind("id", bookingId));
    if (!rows)
        return std::nullopt;
    QList<BookingAnimal> animals;
    for (const Row& r : *rows) {
        BookingAnimal a;
        a.id = r.value(QStringLiteral("id")).toInt();
        a.bookingId = r.value(QStringLiteral("bookid")).toInt();
        a.species = r.value(QStringLiteral("druh")).toString();
        a.breed = r.value(QStringLiteral("rasa")).toString();
        a.sex = r.value(QStringLiteral("sex")).toString();
        a.castrated = r.value(QStringLiteral("kastrat")).toInt() == 1;
        a.name = r.value(QStringLiteral("pjmeno")).toString();
        a.description = r.value(QStringLiteral("popis")).toString();
        a.client = r.value(QStringLiteral("klient")).toString();
        a.present = r.value(QStringLiteral("stav")).toInt() == 1;
        animals.append(a);
    }
    return animals;
}

// Three outcomes: 0 when the species is missing and nothing was written, an empty optional when
// the database failed, otherwise the animal's id, newly assigned for an insert.
std::optional<int> SaveBookingAnimal(Database& db, const BookingAnimal& a) {
    if (a.species.trimmed().isEmpty())
        return 0;
    Sql sql(a.id == 0 ? QStringLiteral("INSERT INTO hotelanimal (bookid, druh, rasa, sex, kastrat, pjmeno, popis, "
                                       "klient, stav) VALUES (:bookid, :druh, :rasa, :sex, :kastrat, :pjmeno, "
                                       ":popis, :klient, :stav) RETURNING id")
                      : QStringLiteral("UPDATE hotelanimal SET bookid = :bookid, druh = :druh, rasa = :rasa, "
                                       "sex = :sex, kastrat = :kastrat, pjmeno = :pjmeno, popis = :popis, "
                                       "klient = :klient, stav = :stav WHERE id = :id"));
    sql.bind("bookid", a.bookingId)
        .bind("druh", a.species)
        .bind("rasa", bookingText(a.breed))
        .bind("sex", a.sex == QStringLiteral("F") ? QStringLiteral("F") : QStringLiteral("M"))
        .bind("kastrat", a.castrated ? 1 : 0)
        .bind("pjmeno", bookingText(a.name))
        .bind("popis", bookingText(a.description))
        .bind("klient", bookingText(a.client))
        .bind("stav", a.present ? 1 : 0);
    if (a.id == 0) {
        const auto id = db.insertReturningId(sql);
        if (!id)
            return std::nullopt;
        return int(*id);
    }
    // Bound only now because the INSERT text has no :id placeholder.
    sql.bind("id", a.id);
    if (!db.execute(sql))
        return std::nullopt;
    return a.id;
}

QString BookingAnimalNoSpeciesText() {
    return tr("Zadejte druh zvířete!");
}

bool DeleteBookingAnimal(Database& db, int id) {
    return db.execute(Sql("DELETE FROM hotelanimal WHERE id = :id").bind("id", id)).has_value();
}

}  // namespace karmo
