/*
 * Turns invitation rows, an appointment entry or the booking table into printable documents. Each
 * build() sets up a Report, adds bands whose texts stand at fixed coordinates, and returns what
 * layout() makes of them. Invitation rows print in the order the caller passed them, while the
 * book print runs its own query inside build(). The forms keep a reference to the session and read
 * the practice, owner and clock from it only in build(), so the session must outlive the form and
 * hold the right data at that moment.
 */
#include "booking/invitation_reports.h"

#include <QLocale>

#include "booking/appointment.h"
#include "booking/workplaces.h"
#include "core/base/clock.h"
#include "core/base/colours.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kRepDateFormat = QStringLiteral("dd.MM.yyyy");

ReportFont repFont(double size, bool bold = false) {
    ReportFont font;
    font.size = size;
    font.bold = bold;
    return font;
}

void repNamed(ReportElement& element, const QString& name) {
    element.name = name;
}

// A memo of a fixed size: its lines wrap and what does not fit is cut.
ReportElement& repMemo(ReportBand& band, const QRectF& rect, const QString& text, const ReportFont& font,
                       const QString& name) {
    // The reference returned by addText is the element inside the band, so the wrapping and name
    // set here apply to what is printed.
    ReportElement& memo = band.addText(rect, text, font);
    memo.wordWrap = true;
    memo.name = name;
    return memo;
}

ReportBand repFooter(const Session& session, double width) {
    ReportBand footer(ReportBandKind::PageFooter, 6);
    footer.addText(QRectF(0, 1, width, 4), session.ReportImprint, repFont(8), Qt::AlignHCenter);
    // The page number takes the last 40 of the width, right-aligned, on the same line as the
    // imprint, which is centred over the full width. The %1 stands for the number.
    footer.addPageNumber(QRectF(width - 40, 1, 40, 4), QStringLiteral("Strana: %1"), repFont(8), Qt::AlignRight);
    return footer;
}

// The invitation card of one row (without the page setup): the card's design, moved by `shift`.
void repCardBand(ReportBand& band, const QStringList& practice, const QString& body, const QString& note,
                 const QStringList& address, double shift, const QString& heading) {
    // Every horizontal position in this function adds the shift, so the card moves as one piece. A
    // new element has to add it too, or it stays behind on the centred layout.
    repNamed(band.addText(QRectF(0.5 + shift, 2.1, 70, 6), heading, repFont(12)), QStringLiteral("Nadpis"));
    repMemo(band, QRectF(0.8 + shift, 9, 65.9, 34.1), body, repFont(10), QStringLiteral("QRMemo1"));
    // Five practice lines start at 42.9 and step by 3.2, so the last one starts at 55.7 and ends
    // at 59.7, above the note at 66.1. The first line, the practice's name, is set larger than the
    // rest.
    for (int i = 0; i < practice.size(); ++i)
        repNamed(band.addText(QRectF(8.5 + shift, 42.9 + 3.2 * i, 56.6, 4), practice.at(i), repFont(i == 0 ? 9 : 7),
                              Qt::AlignHCenter),
                 QStringLiteral("Firma%1").arg(i + 1));
    repMemo(band, QRectF(0.8 + shift, 66.1, 65.9, 23.5), note, repFont(9), QStringLiteral("Poznamka"));
    const double tops[] = {38.4, 44.7, 51.1, 57.4};
    // value(i) gives an empty string past the end of the list, so an address with fewer than four
    // lines leaves blanks instead of failing.
    for (int i = 0; i < 4; ++i)
        repNamed(band.addText(QRectF(80.4 + shift, tops[i], 55.3, 5), address.value(i), repFont(11, true)),
                 QStringLiteral("Adresa%1").arg(i + 1));
}

ReportPageSetup repCardSetup(int layout) {
    ReportPageSetup setup;
    // Only the A6 layout changes paper and orientation; the others keep the defaults of
    // ReportPageSetup. The margins below apply to both cases and so decide the printable height
    // that the card's band is limited to.
    if (layout == kLayoutCardA6) {
        setup.paper = QPageSize::A6;
        setup.orientation = QPageLayout::Landscape;
    }
    setup.margins = QMarginsF(6, 10, 10, 10);
    return setup;
}

}  // namespace

QStringList LetterPracticeLines(const Session& session) {
    const tuser& u = session.CurrentUser;
    return {u.PracticeName, u.PracticeStreet, u.PracticeStreet2, u.PracticeTown,
            tr("Ord.doba: ") + u.OfficeHours};
}

// Joining the second address line with the town makes room for the telephone, so a card has five
// lines just as a letter does. The callers place one text per entry, so another entry here moves
// the block's lower end on both the card and the notice.
QStringList CardPracticeLines(const Session& session) {
    const tuser& u = session.CurrentUser;
    return {u.PracticeName, u.PracticeStreet, u.PracticeStreet2 + QLatin1Char(' ') + u.PracticeTown,
            u.PracticePhone, tr("Ord.doba: ") + u.OfficeHours};
}

// ---- Letter -------------------------------------------------------------------------------------

TfrepPozvanky::TfrepPozvanky(Session& session, QList<InvitationRow> rows)
    : session_(session), rows_(std::move(rows)) {}

ReportDocument TfrepPozvanky::build(const ReportProgress& progress) {
    ReportPageSetup setup;
    setup.margins = QMarginsF(6, 6, 6, 10);
    Report report(setup);
    const double width = report.contentWidth();
    const QStringList practice = LetterPracticeLines(session_);
    // The templates and the date are read once, before the loop, so all letters of one run carry
    // the same wording and day. Only the body is filled from the row; the note prints as it was
    // read.
    const QString bodyTemplate = ReadInvitationText(session_.paths, QLatin1String(kLetterTemplate));
    const QString note = ReadInvitationText(session_.paths, QLatin1String(kInvitationNoteTemplate));
    const QString today = session_.clock.today().toString(kRepDateFormat);
    for (const InvitationRow& row : rows_) {
        // The callback may be empty, so it is tested first. It is called once per row and is given
        // the total number of rows, not the position reached.
        if (progress)
            progress(int(rows_.size()));
        // An A4 sheet is 297 high, and the margins of 6 and 10 leave 281, so a band of 277 fits on
        // one page. Together with the forced page start this gives one letter per sheet.
        ReportBand band(ReportBandKind::Detail, 277);
        band.setStartsNewPage(true);
        for (int i = 0; i < practice.size(); ++i)
            repNamed(band.addText(QRectF(6.3, 2.1 + 4 * i, 90, 4), practice.at(i), repFont(9)),
                     QStringLiteral("Firma%1").arg(i + 1));
        // The frame spans 36.5 to 70.6 down the page, and the four address lines inside it run
        // from 39.7 to 60.3. Moving either one means moving the other.
        band.addBox(QRectF(101.6, 36.5, 91.3, 34.1));
        const QStringList address = InvitationAddress(row);
        const double tops[] = {39.7, 44.5, 49.5, 55.3};
        for (int i = 0; i < 4; ++i)
            repNamed(band.addText(QRectF(108, tops[i], 80.7, 5), address.value(i), repFont(11)),
                     QStringLiteral("Adresa%1").arg(i + 1));
        // Short dashes at both edges divide the sheet into near thirds: with the top margin of 6
        // they stand about 97.5 and 197.6 down a sheet 297 high.
        for (const double top : {91.5, 191.6}) {
            band.addText(QRectF(0, top, 10, 4), QStringLiteral("------"), repFont(8));
            band.addText(QRectF(190.5, top, 10, 4), QStringLiteral("------"), repFont(8));
        }
        repNamed(band.addText(QRectF(0, 101.3, width, 6), tr("Pozvánka na přeočkování"), repFont(12, true),
                              Qt::AlignHCenter),
                 QStringLiteral("Nadpis"));
        repMemo(band, QRectF(4.2, 110.1, 186.5, 40.5), FillInvitationBody(bodyTemplate, row), repFont(10),
                QStringLiteral("QRMemo1"));
        band.addText(QRectF(4.2, 152.9, 14, 5), tr("Datum:"), repFont(10));
        repNamed(band.addText(QRectF(18.3, 152.9, 30, 5), today, repFont(10)), QStringLiteral("Datum"));
        band.addText(QRectF(116.4, 153.2, 60, 5), tr("S pozdravem"), repFont(10));
        repNamed(band.addText(QRectF(116.4, 158.5, 70, 5), session_.CurrentUser.UserName, repFont(10)),
                 QStringLiteral("Podpis"));
        // The note ends at 169.1 + 107.7 = 276.8, just inside the band's height of 277, so it
        // cannot be made taller without enlarging the band.
        repMemo(band, QRectF(4.2, 169.1, 186.5, 107.7), note, repFont(10), QStringLiteral("Poznamka"));
        report.addBand(std::move(band));
    }
    return report.layout();
}

// ---- Card ---------------------------------------------------------------------------------------

TfrepPozvankyM::TfrepPozvankyM(Session& session, QList<InvitationRow> rows, int layout)
    : session_(session), rows_(std::move(rows)), layout_(layout) {}

ReportDocument TfrepPozvankyM::build(const ReportProgress& progress) {
    Report report(repCardSetup(layout_));
    // The shift applies to the centred layout alone; the A6 card and the remaining A4 layout print
    // from the left margin.
    const double shift = layout_ == kLayoutCardCentred ? kCardCentreShift : 0;
    const QStringList practice = CardPracticeLines(session_);
    const QString bodyTemplate = ReadInvitationText(session_.paths, QLatin1String(kCardTemplate));
    const QString note = ReadInvitationText(session_.paths, QLatin1String(kInvitationNoteTemplate));
    // On the A6 card the designed band is taller than the card's printable height: it keeps to one card.
    const double height = qMin(90.2, report.pageSetup().contentHeight());
    for (const InvitationRow& row : rows_) {
        if (progress)
            progress(int(rows_.size()));
        // An A6 card lying on its side is 105 high, and its margins of 10 above and below leave
        // 85, so the band is cut from 90.2 to 85. On A4 the full 90.2 is used.
        ReportBand band(ReportBandKind::Detail, height);
        band.setStartsNewPage(true);
        repCardBand(band, practice, FillInvitationBody(bodyTemplate, row), note, InvitationAddress(row), shift,
                    tr("Pozvánka na přeočkování"));
        report.addBand(std::move(band));
    }
    return report.layout();
}

// ---- Printed list -------------------------------------------------------------------------------

TfrepPozvSezn::TfrepPozvSezn(Session& session, QList<InvitationRow> rows, QString fromText, QString toText)
    : session_(session), rows_(std::move(rows)), from_(std::move(fromText)), to_(std::move(toText)) {}

ReportDocument TfrepPozvSezn::build(const ReportProgress& progress) {
    ReportPageSetup setup;
    setup.margins = QMarginsF(6, 6, 6, 10);
    Report report(setup);
    const double width = report.contentWidth();

    ReportBand title(ReportBandKind::Title, 14);
    title.addText(QRectF(0, 0, width, 6), tr("Pozvánky na přeočkování"), repFont(12, true), Qt::AlignHCenter);
    repNamed(title.addText(QRectF(0, 6, width, 6), tr("od ") + from_ + tr(" do ") + to_, repFont(12, true),
                           Qt::AlignHCenter),
             QStringLiteral("Obdobi"));
    report.addTitle(std::move(title));

    ReportBand header(ReportBandKind::ColumnHeader, 6);
    header.addText(QRectF(6.3, 0, 12, 4), tr("majitel"), repFont(9));
    header.addText(QRectF(19.1, 0, 50, 4), tr("pacient"), repFont(9));
    header.addText(QRectF(78.3, 0, 50, 4), tr("vakcína"), repFont(9));
    header.addText(QRectF(146.1, 0, 20, 4), tr("expirace"), repFont(9));
    header.addLine(QPointF(0, 5), QPointF(width, 5));
    report.setColumnHeader(std::move(header));
    report.setPageFooter(repFooter(session_, width));

    int number = 0;
    for (const InvitationRow& row : rows_) {
        if (progress)
            progress(int(rows_.size()));
        // The test reads the later vaccinations stored in the row, so the caller must have had
        // them filled in. An empty result keeps the row black and adds no band below it.
        const QStringList others = LaterVaccinationTexts(OtherVaccinesAfter(row));
        const QColor colour = others.isEmpty() ? QColor(Qt::black) : QColor(Qt::red);
        ReportBand band(ReportBandKind::Detail, 9, QStringLiteral("Radek"));
        // The separators and labels are fixed, so an empty field still leaves its comma or label
        // in the line.
        const QString owner = row.surname + QLatin1Char(' ') + row.firstName + QStringLiteral(", ") + row.street +
                              QLatin1Char(' ') + row.houseNo + QStringLiteral(", ") + row.town + QStringLiteral(",  ") +
                              row.postCode + QStringLiteral(", tel.: ") + row.phone1 + QStringLiteral(", ") +
                              row.phone2 + QStringLiteral(", email: ") + row.email + tr(", poznámka: ") + row.note;
        // The texts, rectangles and names are parallel arrays: index i describes one element in
        // all three, and the loop below expects five entries in each. The number counts printed
        // rows from 1.
        const QString texts[] = {QString::number(++number), owner, InvitationAnimalText(row), row.vaccine,
                                 row.exp.date().toString(kRepDateFormat)};
        // The band holds two lines: the number and owner at 0, then the animal, vaccine and expiry
        // date at 4.5.
        const QRectF rects[] = {QRectF(0, 0, 5.3, 4), QRectF(6.3, 0, width - 6.3, 4), QRectF(19.1, 4.5, 58, 4),
                                QRectF(78.3, 4.5, 60, 4), QRectF(137.4, 4.5, 20, 4)};
        const char* const names[] = {"Cislo", "Majitel", "Zvire", "Vakcina", "Expirace"};
        for (int i = 0; i < 5; ++i) {
            ReportElement& e = band.addText(rects[i], texts[i], repFont(8), i == 0 || i == 4 ? Qt::AlignRight
                                                                                           : Qt::AlignLeft);
            e.color = colour;
            e.name = QLatin1String(names[i]);
        }
        report.addBand(std::move(band));
        if (!others.isEmpty()) {
            ReportBand child(ReportBandKind::Child, 4.5, QStringLiteral("Preockovani"));
            // The vaccinations print one to a line and their count varies, so this is a stretch
            // text and not one of fixed height. It is added right after its row's band so that it
            // prints beneath it.
            ReportElement& e = child.addStretchText(QRectF(63.5, 0, width - 63.5, 4), others.join(QLatin1Char('\n')),
                                                    repFont(8));
            e.color = Qt::red;
            e.name = QStringLiteral("Preockovani");
            report.addBand(std::move(child));
        }
    }
    return report.layout();
}

// ---- Appointment notice -------------------------------------------------------------------------

TfrepObjednavka::TfrepObjednavka(Session& session, const AppointmentEntry& entry, int layout)
    : session_(session),
      text_(entry.text),
      date_(entry.date),
      time_(entry.time),
      onTime_(entry.onTime),
      layout_(layout) {}

ReportDocument TfrepObjednavka::build(const ReportProgress& progress) {
    if (progress)
        progress(1);
    Report report(repCardSetup(layout_));
    const double shift = layout_ == kLayoutCardCentred ? kCardCentreShift : 0;
    // The notice is a single sheet without rows, so the title band carries all of it. Its height
    // of 66.4 also fits the 85 printable on an A6 card.
    ReportBand band(ReportBandKind::Title, 66.4);
    repNamed(band.addText(QRectF(0.5 + shift, 2.1, 70, 6), tr("Pozvánka na zákrok"), repFont(12)),
             QStringLiteral("Nadpis"));
    QStringList note{text_, tr("datum: ") + date_};
    // The time is printed only for an entry booked at a set time; otherwise the note ends with the
    // date.
    if (onTime_)
        note << tr("čas: ") + time_;
    repMemo(band, QRectF(0.8 + shift, 10.6, 71.4, 19.3), note.join(QLatin1Char('\n')), repFont(9),
            QStringLiteral("Poznamka"));
    const QStringList practice = CardPracticeLines(session_);
    for (int i = 0; i < practice.size(); ++i)
        repNamed(band.addText(QRectF(10.6 + shift, 33.9 + 3.2 * i, 56.6, 4), practice.at(i), repFont(i == 0 ? 9 : 7),
                              Qt::AlignHCenter),
                 QStringLiteral("Firma%1").arg(i + 1));
    const tmajitel& o = session_.CurrentOwner;
    // A temporary row takes the owner's name and address so that InvitationAddress lays them out
    // just as on an invitation. Its other fields keep their defaults.
    InvitationRow owner;
    owner.title = o.Title;
    owner.firstName = o.FirstName;
    owner.surname = o.Surname;
    owner.street = o.Street;
    owner.houseNo = o.HouseNo;
    owner.town = o.Town;
    owner.postCode = o.PostCode;
    const QStringList address = InvitationAddress(owner);
    // The lines start at 38.4, 44.7, 51.0 and 57.3, within 0.1 of the invitation card's address,
    // so both prints suit the same card.
    for (int i = 0; i < 4; ++i)
        repNamed(band.addText(QRectF(80.4 + shift, 38.4 + 6.3 * i, 55.3, 5), address.value(i), repFont(11, true)),
                 QStringLiteral("Adresa%1").arg(i + 1));
    report.addTitle(std::move(band));
    return report.layout();
}

// ---- Book print ---------------------------------------------------------------------------------

TfrepSchedule::TfrepSchedule(Session& session, QString date1, QString time1, QString date2, QString time2)
    : session_(session),
      date1_(std::move(date1)),
      time1_(std::move(time1)),
      date2_(std::move(date2)),
      time2_(std::move(time2)) {}

ReportDocument TfrepSchedule::build(const ReportProgress& progress) {
    ReportPageSetup setup;
    setup.margins = QMarginsF(7, 10, 7, 10);
    Report report(setup);
    const double width = report.contentWidth();
    report.setPageFooter(repFooter(session_, width));
    const QString heading = tr("Seznam objednávek na ") + date1_ + QLatin1Char(' ') + time1_ + QStringLiteral(" - ") +
                            date2_ + QLatin1Char(' ') + time2_;

    // A failed read leaves the list empty, and the book still prints, with its workplaces taken
    // from BookingDialogWorkplace.
    QList<Workplace> workplaces;
    if (const auto read = ReadWorkplaces(session_.db))
        workplaces = *read;
    const auto workplaceOf = [&](int number) -> std::optional<Workplace> {
        // Workplaces are numbered from 1 and the list from 0. With three stored, number 2 takes
        // entry 1, number 5 falls back to BookingDialogWorkplace, and 0 or 11 gives no workplace
        // at all.
        if (number < 1 || number > 10)
            return std::nullopt;
        return number <= workplaces.size() ? workplaces.at(number - 1) : BookingDialogWorkplace(number);
    };

    // Both bounds are inclusive. Sorting by workplace first is essential: the loop opens a group
    // whenever the number changes, so unsorted rows would split one workplace over several pages.
    const Sql sql(Sql(QStringLiteral("SELECT datum, nacas, pracoviste, text FROM schedule "
                                     "WHERE datum >= :od AND datum <= :do ORDER BY pracoviste, datum, id"))
                      .bind("od", DateTimeFromText(date1_ + QLatin1Char(' ') + time1_))
                      .bind("do", DateTimeFromText(date2_ + QLatin1Char(' ') + time2_)));
    const auto rows = session_.db.select(sql);
    // A failed statement was reported: the report then shows its heading alone.
    const Rows found = rows.value_or(Rows{});
    // Empty means that no group is open yet. A plain 0 would not do, because a row whose workplace
    // reads as 0 must still open its group.
    std::optional<int> current;
    const QLocale locale;
    for (const Row& r : found) {
        if (progress)
            progress(int(found.size()));
        const int workplace = r.value(QStringLiteral("pracoviste")).toInt();
        if (!current || *current != workplace) {
            // The previous group is closed before the next one opens. Rows for workplaces 1, 1 and
            // 3 give a header, two lines and a footer, then a header, one line and the footer
            // added after the loop.
            if (current)
                report.addBand(ReportBand(ReportBandKind::GroupFooter, 2));
            current = workplace;
            ReportBand group(ReportBandKind::GroupHeader, 14, QStringLiteral("Pracoviste"));
            group.setStartsNewPage(true);
            group.addText(QRectF(0, 0, width, 6), heading, repFont(12), Qt::AlignHCenter);
            const std::optional<Workplace> place = workplaceOf(workplace);
            // A number without a workplace prints an empty name in the default colour, and its
            // bookings are still listed.
            ReportElement& name = group.addText(QRectF(0, 7, width, 6), place ? place->name : QString(), repFont(10, true));
            name.name = QStringLiteral("NazevPracoviste");
            if (place)
                name.color = NoteColour(place->colour);
            report.addBand(std::move(group));
        }
        const QDateTime at = r.value(QStringLiteral("datum")).toDateTime();
        // Only a value of 1 prints the hour and minute; any other value, null included, prints the
        // date alone.
        const bool onTime = r.value(QStringLiteral("nacas")).toInt() == 1;
        ReportBand line(ReportBandKind::Detail, 5, QStringLiteral("Objednavka"));
        line.addText(QRectF(0, 0, 10, 4), locale.toString(at.date(), QStringLiteral("ddd")), repFont(9));
        line.addText(QRectF(10, 0, 32, 4),
                     at.toString(onTime ? QStringLiteral("dd.MM.yyyy hh:mm") : QStringLiteral("dd.MM.yyyy")),
                     repFont(9));
        line.addText(QRectF(43, 0, width - 43, 4), r.value(QStringLiteral("text")).toString(), repFont(9));
        report.addBand(std::move(line));
    }
    if (current)
        report.addBand(ReportBand(ReportBandKind::GroupFooter, 2));
    else {
        // With no row found there was no group to carry the heading, so one is added here to keep
        // the report from coming out blank.
        ReportBand group(ReportBandKind::GroupHeader, 14);
        group.addText(QRectF(0, 0, width, 6), heading, repFont(12), Qt::AlignHCenter);
        report.addBand(std::move(group));
    }
    return report.layout();
}

}  // namespace karmo
