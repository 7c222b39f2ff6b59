/*
 * Stores the boarding stay of a case and runs the card's tab for it. A stay is a row in hotel plus
 * the kind 'A' on the case in pripady, and both are changed together in one transaction. The
 * panel's load keeps the row it read in asRead_; on saving, shown collects the fields and
 * SaveHotelStay writes the differences between the two. While loading_ is set, changes made by the
 * code itself do not raise the "unsaved" label. The tab is loaded once per opening of the card, at
 * the first visit selected.
 */
#include "casecard/hotel_stay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "booking/windows.h"
#include "casecard/card_extensions.h"
#include "casecard/case_card_reads.h"
#include "casecard/case_card_window.h"
#include "casecard/case_images.h"
#include "casecard/options.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/calendar_dialog.h"
#include "core/dialogs/date_time_edits.h"
#include "core/grid/numeric_edit.h"
#include "core/output/document_template.h"
#include "core/plugin/commands.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The empty date the stay's end holds while the animal is boarded.
const QDateTime kStillBoarded(QDate(1899, 12, 30), QTime(0, 0));

// The order is shared by HotelStay::notes, the panel's six edits and the :n0 to :n5 values of the
// insert; changing it in one place would put notes into the wrong columns.
const char* const kNoteColumns[] = {"medikace", "vakcinace", "uprava", "strava", "special", "klec"};

// A missing value and the empty date mean the same. Only the date is compared, so a time stored
// with the empty date makes no difference.
bool boarded(const QDateTime& returned) {
    return !returned.isValid() || returned.date() == kStillBoarded.date();
}

// Gives both forms of "still boarded" one stored value, so that writing and comparing do not see a
// difference between them.
QVariant returnedValue(const QDateTime& returned) {
    return boarded(returned) ? kStillBoarded : returned;
}

}  // namespace

// The outer optional is empty when the query failed, the inner one when the case has no stay.
std::optional<std::optional<HotelStay>> ReadHotelStay(Session& s, int caseId) {
    const auto row = s.db.selectFirst(Sql(casecard::kCaseHotelStaySql).bind("p", caseId));
    if (!row)
        return std::nullopt;
    // Returning nullopt here as well would make a case without a stay look like a failed read.
    if (!row->has_value())
        return std::optional<HotelStay>();
    const Row& r = **row;
    HotelStay h;
    h.from = r.value("prichod").toDate();
    h.to = r.value("odchod").toDate();
    h.dayPrice = r.value("dtaxa").toDouble();
    h.listPrice = r.value("staxa").toDouble();
    h.deposit = r.value("deposit").toDouble();
    for (int i = 0; i < 6; ++i)
        h.notes[i] = r.value(QString::fromLatin1(kNoteColumns[i])).toString();
    h.kennel = r.value("umisteni").toString();
    const QDateTime returned = r.value("vraceno").toDateTime();
    // Outside the database a running stay is an invalid QDateTime, so the panel can simply ask
    // isValid().
    h.returned = boarded(returned) ? QDateTime() : returned;
    return std::optional<HotelStay>(h);
}

// An empty list means that there are no kennels; nullopt means that the query failed, and
// fillKennels then keeps the list it has.
std::optional<QStringList> ReadKennels(Session& s) {
    const auto rows = s.db.select(Sql("SELECT cislo FROM kotce ORDER BY cislo"));
    if (!rows)
        return std::nullopt;
    QStringList list;
    for (const Row& r : *rows)
        list.append(r.value(0).toString());
    return list;
}

// Deleting first leaves the case with the one new row even if an old one remained. The stay starts
// and ends on the day given, with zero prices and empty notes, until the user saves the tab.
bool StartHotelStay(Session& s, int caseId, int ownerId, int patientId, const QDate& opened) {
    const QDateTime day(opened, QTime(0, 0));
    return s.db.transaction([&] {
        // The chain tests whether each statement ran, not how many rows it touched, so deleting
        // nothing is no failure. The first failing statement stops the rest.
        return s.db.execute(Sql("DELETE FROM hotel WHERE pripad = :p").bind("p", caseId)) &&
               s.db.execute(
                   Sql("INSERT INTO hotel (pripad, majitel, pacient, prichod, odchod, dtaxa, staxa, deposit, "
                       "medikace, vakcinace, uprava, strava, special, klec, umisteni, vraceno) VALUES "
                       "(:p, :m, :a, :od, :do, 0, 0, 0, '', '', '', '', '', '', '', :v)")
                       .bind("p", caseId)
                       .bind("m", ownerId)
                       .bind("a", patientId)
                       .bind("od", day)
                       .bind("do", day)
                       .bind("v", kStillBoarded)) &&
               s.db.execute(Sql("UPDATE pripady SET typ = 'A' WHERE id = :p").bind("p", caseId));
    });
}

// Removes the stay with its prices and notes. An animal's return is not recorded this way but by
// saving an end date, which goes into vraceno.
bool EndHotelStay(Session& s, int caseId) {
    return s.db.transaction([&] {
        return s.db.execute(Sql("DELETE FROM hotel WHERE pripad = :p").bind("p", caseId)) &&
               s.db.execute(Sql("UPDATE pripady SET typ = '' WHERE id = :p").bind("p", caseId));
    });
}

// Returns nullopt on failure, true when a row was inserted or updated, and false when nothing
// differed or the update touched no row.
std::optional<bool> SaveHotelStay(Session& s, int caseId, int ownerId, int patientId,
                                  const std::optional<HotelStay>& asRead, const HotelStay& e) {
    std::optional<bool> written;
    const bool ok = s.db.transaction([&] {
        // The database decides between insert and update, not asRead, because the row may have
        // been added or deleted since the tab was loaded.
        const auto existing = s.db.selectFirst(Sql(casecard::kCaseHotelStayIdSql).bind("p", caseId));
        if (!existing)
            return false;
        if (!existing->has_value()) {
            // A new row takes all the fields of e, changed or not, since there are no stored
            // values to keep.
            Sql insert(
                "INSERT INTO hotel (pripad, majitel, pacient, prichod, odchod, dtaxa, staxa, deposit, "
                "medikace, "
                "vakcinace, uprava, strava, special, klec, umisteni, vraceno) VALUES (:p, :m, :a, :od, :do, "
                ":dt, :st, "
                ":dp, :n0, :n1, :n2, :n3, :n4, :n5, :k, :v)");
            insert.bind("p", caseId)
                .bind("m", ownerId)
                .bind("a", patientId)
                .bind("od", QDateTime(e.from, QTime(0, 0)))
                .bind("do", QDateTime(e.to, QTime(0, 0)))
                .bind("dt", e.dayPrice)
                .bind("st", e.listPrice)
                .bind("dp", e.deposit)
                .bind("k", e.kennel)
                .bind("v", returnedValue(e.returned));
            for (int i = 0; i < 6; ++i)
                insert.bind(QStringLiteral("n%1").arg(i), e.notes[i]);
            if (!s.db.execute(insert))
                return false;
            written = true;
            return true;
        }
        // Only what the user changed on the tab, so that another workstation's changes to the
        // other fields stay.
        const HotelStay before = asRead.value_or(HotelStay{});
        QStringList set;
        QList<QPair<QString, QVariant>> values;
        // The column name serves as the placeholder too. A new day price and kennel give "dtaxa =
        // :dtaxa, umisteni = :umisteni". The names come from constants in this function and
        // kNoteColumns, and the user's text is only ever bound as a value.
        const auto change = [&](const char* column, bool changed, const QVariant& value) {
            if (!changed)
                return;
            set.append(QStringLiteral("%1 = :%1").arg(QString::fromLatin1(column)));
            values.append({QString::fromLatin1(column), value});
        };
        change("prichod", e.from != before.from, QDateTime(e.from, QTime(0, 0)));
        change("odchod", e.to != before.to, QDateTime(e.to, QTime(0, 0)));
        change("dtaxa", e.dayPrice != before.dayPrice, e.dayPrice);
        change("staxa", e.listPrice != before.listPrice, e.listPrice);
        change("deposit", e.deposit != before.deposit, e.deposit);
        for (int i = 0; i < 6; ++i)
            change(kNoteColumns[i], e.notes[i] != before.notes[i], e.notes[i]);
        change("umisteni", e.kennel != before.kennel, e.kennel);
        // Compared in stored form, so an invalid date and the empty date do not count as a change.
        change("vraceno", returnedValue(e.returned) != returnedValue(before.returned),
               returnedValue(e.returned));
        // An empty SET list would be invalid SQL. Having nothing to change is a success, so the
        // callback returns true and only written says that no row was touched.
        if (set.isEmpty()) {
            written = false;
            return true;
        }
        Sql update(
            QStringLiteral("UPDATE hotel SET %1 WHERE pripad = :p").arg(set.join(QStringLiteral(", "))));
        for (const auto& [column, value] : values)
            update.bind(column, value);
        update.bind("p", caseId);
        const auto rows = s.db.execute(update);
        if (!rows)
            return false;
        written = *rows > 0;
        return true;
    });
    // written may already be set when the transaction fails as a whole, so it counts only together
    // with ok.
    return ok ? written : std::nullopt;
}

// Every value is followed by "|", the last one too, and an empty one keeps its place: "a", "", "b"
// becomes "a||b|".
QString AdmissionFormText(const QStringList& shownValues) {
    QString text;
    for (const QString& v : shownValues)
        text += v + QLatin1Char('|');
    return text;
}

// ---- The tab ---------------------------------------------------------------------------------

HotelStayPanel::HotelStayPanel(CommandContext& context, QWidget* parent)
    : QWidget(parent), context_(context), session_(context.session) {
    ui.setupUi(this);
    tick_ = ui.ChkUbytovani;
    admission_ = ui.PrijemBtn;
    stayPanel_ = ui.HotelPanel;
    from_ = ui.HotelOd;
    to_ = ui.HotelDo;
    end_ = ui.Dkonec;
    endTime_ = ui.cas;
    dayPrice_ = ui.Taxa;
    listPrice_ = ui.staxa;
    deposit_ = ui.Zaloha;
    // The edits stand in the order of kNoteColumns, as load and shown match them by index.
    notes_ = {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6};
    kennel_ = ui.CmbKotec;
    kennelList_ = ui.CisKotcuBtn;
    save_ = ui.UlozHotelBtn;
    booking_ = ui.ReservaceBtn;
    pending_ = ui.LabelSave;

    wireDate(from_, ui.HotelOdUp, ui.HotelOdDown, ui.HotelOdKal);
    wireDate(to_, ui.HotelDoUp, ui.HotelDoDown, ui.HotelDoKal);
    // editingFinished also fires when the focus merely leaves the field; isModified keeps an
    // untouched field from showing the label.
    for (TFnpNumericEdit* edit : {dayPrice_, listPrice_, deposit_})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (edit->isModified())
                showPending();
        });
    for (QLineEdit* edit : notes_)
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (edit->isModified())
                showPending();
        });
    kennel_->lineEdit()->setMaxLength(35);
    // Unlike editingFinished, this signal also fires when code clears the box or sets its text, so
    // such code must run with loading_ set.
    connect(kennel_, &QComboBox::currentTextChanged, this, [this] {
        if (!loading_)
            showPending();
    });

    wireDate(end_, ui.DkonecUp, ui.DkonecDown, ui.DkonecKal);
    ConfigureTimeEdit(endTime_, false);
    AttachTimeSteps(endTime_, ui.casUp, ui.casDown, session_.clock);
    AttachExitValidation(endTime_, session_.ui, ValidateTimeText);

    // clicked comes only from the user. With toggled, the setChecked calls in load and
    // ChkUbytovaniClick would start or delete a stay.
    connect(tick_, &QCheckBox::clicked, this, &HotelStayPanel::ChkUbytovaniClick);
    connect(save_, &QPushButton::clicked, this, &HotelStayPanel::UlozHotelBtnClick);
    connect(kennelList_, &QPushButton::clicked, this, &HotelStayPanel::CisKotcuBtnClick);
    connect(booking_, &QPushButton::clicked, this, &HotelStayPanel::ReservaceBtnClick);
    connect(admission_, &QPushButton::clicked, this, &HotelStayPanel::PrijemBtnClick);
    pending_->hide();
}

void HotelStayPanel::wireDate(QLineEdit* edit, QToolButton* up, QToolButton* down, QToolButton* calendar) {
    ConfigureDateEdit(edit);
    AttachDateSteps(edit, up, down, session_.clock);
    AttachExitValidation(edit, session_.ui, ValidateDateText);
    // A stepped or picked date counts as a change to save, as a typed one does.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
        if (edit->isModified())
            showPending();
    });
    // Text set by code does not mark a line edit as modified, so the steps and the calendar below
    // call showPending themselves.
    for (QToolButton* b : {up, down})
        connect(b, &QToolButton::clicked, this, [this] { showPending(); });
    connect(calendar, &QToolButton::clicked, this, [this, edit] {
        session_.CalendarCaller.clear();
        TfKalendar dialog(session_, this);
        const QString day = dialog.run();
        if (day.isEmpty())
            return;
        edit->setText(day);
        showPending();
    });
}

void HotelStayPanel::showPending() {
    if (!loading_)
        pending_->show();
}

// The tick box is left out, because it must stay usable to start a stay. The kennel list and the
// booking calendar also need their windows to be registered.
void HotelStayPanel::setStayEnabled(bool on) {
    stayPanel_->setEnabled(on);
    admission_->setEnabled(on);
    save_->setEnabled(on);
    kennelList_->setEnabled(on && context_.windows.has(booking::KennelList));
    booking_->setEnabled(on && context_.windows.has(booking::BookingCalendar));
}

// Refreshes the choices without losing the text in the box, which may be a kennel that is not in
// the list. If the read fails, the old list stays.
void HotelStayPanel::fillKennels() {
    const auto kennels = ReadKennels(session_);
    if (!kennels)
        return;
    const QString text = kennel_->currentText();
    // load calls this with loading_ already set and sets the kennel's text afterwards. Resetting
    // the flag to false here would make that text show the label.
    const bool wasLoading = loading_;
    loading_ = true;
    kennel_->clear();
    kennel_->addItems(*kennels);
    kennel_->setEditText(text);
    loading_ = wasLoading;
}

// Everything is cleared before reading, so that no values of the previous case remain when this
// one has no stay or the read fails. The kind in the session decides whether a stay is read at
// all.
void HotelStayPanel::load() {
    Session& s = session_;
    if (!HotelZalozka(s))
        return;
    const bool stay = s.CurrentCase.Kind == QStringLiteral("A");
    loading_ = true;
    tick_->setChecked(stay);
    for (QLineEdit* e : {from_, to_, end_, endTime_})
        e->clear();
    for (TFnpNumericEdit* e : {dayPrice_, listPrice_, deposit_})
        e->setValue(0);
    for (QLineEdit* e : notes_)
        e->clear();
    kennel_->clear();
    kennel_->setEditText(QString());
    pending_->hide();
    asRead_.reset();
    if (stay) {
        const auto row = ReadHotelStay(s, s.CurrentCase.Id);
        // A failed read and a missing row end alike: the fields stay blank and asRead_ stays
        // empty.
        if (row && *row) {
            const HotelStay& h = **row;
            asRead_ = h;
            from_->setText(h.from.toString(QStringLiteral("dd.MM.yyyy")));
            to_->setText(h.to.toString(QStringLiteral("dd.MM.yyyy")));
            dayPrice_->setValue(h.dayPrice);
            listPrice_->setValue(h.listPrice);
            deposit_->setValue(h.deposit);
            for (int i = 0; i < 6; ++i)
                notes_[i]->setText(h.notes[i]);
            if (h.returned.isValid())
                end_->setText(h.returned.toString(QStringLiteral("dd.MM.yyyy")));
            // A running stay shows 00:00. The time has no effect until an end date is entered,
            // because shown reads it only with a valid date.
            endTime_->setText(h.returned.isValid() ? h.returned.toString(QStringLiteral("hh:mm"))
                                                   : QStringLiteral("00:00"));
            fillKennels();
            kennel_->setEditText(h.kennel);
        }
    }
    // The loaded values are the starting point, so leaving a field without typing must not count
    // as a change.
    for (QLineEdit* e : {from_, to_, end_, endTime_})
        e->setModified(false);
    loading_ = false;
    setStayEnabled(stay);
}

// Qt has already flipped the box when this runs, so a refused question or a failed write has to
// flip it back. The session's kind is set by hand to match the database, because load goes by it.
void HotelStayPanel::ChkUbytovaniClick(bool checked) {
    Session& s = session_;
    bool done = false;
    if (checked) {
        done = StartHotelStay(s, s.CurrentCase.Id, s.CurrentOwner.Id, s.CurrentPatient.Id,
                              DateFromText(s.CurrentCase.Opened));
        if (done)
            s.CurrentCase.Kind = QStringLiteral("A");
    } else if (s.ui.ask(tr("Jste si jist(a), že chcete smazat záznam o ubytování?"),
                        {Answer::Yes, Answer::No}) == Answer::Yes) {
        done = EndHotelStay(s, s.CurrentCase.Id);
        if (done)
            s.CurrentCase.Kind.clear();
    }
    if (!done)
        tick_->setChecked(!checked);
    setStayEnabled(tick_->isChecked());
    if (done)
        context_.main.refreshCardIndex();
}

// valid covers only the two stay dates. The values are returned even when it is false, so that the
// caller can tell which date is wrong.
HotelStay HotelStayPanel::shown(bool* valid) {
    HotelStay h;
    h.from = DateFromText(MaskedEditText(from_));
    h.to = DateFromText(MaskedEditText(to_));
    h.dayPrice = dayPrice_->value();
    h.listPrice = listPrice_->value();
    h.deposit = deposit_->value();
    for (int i = 0; i < 6; ++i)
        h.notes[i] = notes_[i]->text();
    h.kennel = kennel_->currentText();
    const QDate end = DateFromText(MaskedEditText(end_));
    // Without a valid end date returned stays invalid, which stands for "still boarded". With a
    // date but no valid time, midnight of that day is taken.
    if (end.isValid()) {
        const QTime at = TimeFromText(MaskedEditText(endTime_));
        h.returned = QDateTime(end, at.isValid() ? at : QTime(0, 0));
    }
    *valid = h.from.isValid() && h.to.isValid();
    return h;
}

void HotelStayPanel::UlozHotelBtnClick() {
    Session& s = session_;
    bool valid = false;
    const HotelStay h = shown(&valid);
    if (!valid) {
        s.ui.message(Severity::Error, tr("Nesprávný formát data (dd.mm.yyyy)"));
        (h.from.isValid() ? to_ : from_)->setFocus();
        return;
    }
    // Equal dates pass, so a stay may begin and end on the same day.
    if (h.from > h.to) {
        s.ui.message(Severity::Warning, tr("Datumy ubytování nejsou chronologicky posloupné!"));
        to_->setFocus();
        return;
    }
    const auto written =
        SaveHotelStay(s, s.CurrentCase.Id, s.CurrentOwner.Id, s.CurrentPatient.Id, asRead_, h);
    // After a failure the label and asRead_ stay as they were, so another click compares and
    // writes the same differences.
    if (!written)
        return;
    pending_->hide();
    // The saved values become the new basis for comparison. With the old one, the next save would
    // write these fields again and could overwrite another workstation's later changes.
    asRead_ = h;
    if (*written)
        s.ui.message(Severity::Information, tr("Záznam byl uložen do databáze."));
}

void HotelStayPanel::CisKotcuBtnClick() {
    Session& s = session_;
    if (!context_.windows.has(booking::KennelList))
        return;
    // The list may have been edited even when nothing was picked.
    const auto picked = context_.windows.open(booking::KennelList, context_);
    // When the list cannot be read, the box keeps its contents and the picked kennel is not
    // applied.
    if (!ReadKennels(s))
        return;
    fillKennels();
    if (picked) {
        kennel_->setEditText(picked->name);
        // Shown directly, because picking the kennel already in the box changes no text and so
        // sends no signal.
        pending_->show();
    }
}

void HotelStayPanel::ReservaceBtnClick() {
    context_.windows.open(booking::BookingCalendar, context_);
}

void HotelStayPanel::PrijemBtnClick() {
    Session& s = session_;
    const QString path = QDir(s.paths.templatesFolder())
                             .filePath(QStringLiteral("HotelArrive.") + GetTemplateExtension(s.paths));
    // The form takes the texts as they stand on the tab, including unsaved ones. AdmissionFormText
    // adds no names, so a value is known only by its position: two dates, three amounts, six
    // notes, the kennel.
    QStringList values = {from_->text(), to_->text(), dayPrice_->text(), listPrice_->text(),
                          deposit_->text()};
    for (QLineEdit* e : notes_)
        values.append(e->text());
    values.append(kennel_->currentText());
    FillDocumentTemplate(s, path, AdmissionFormText(values));
}

namespace {

void fillHotelTab(CommandContext& c, CaseCardView& card, QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* panel = new HotelStayPanel(c, page);
    layout->addWidget(panel);
    // The tab is filled by the card's opening; the opening ends by showing a visit.
    QWidget* owner = card.widget();
    card.whenVisitSelected(panel, [panel, owner](int) {
        // The callback runs for later visits too. The property, false until first set, limits
        // loading to the first one; loading again would discard unsaved edits when the user
        // changes visits.
        if (!owner->property("hotelLoaded").toBool()) {
            owner->setProperty("hotelLoaded", true);
            panel->load();
        }
    });
    // Clearing the mark on closing lets the next opening of the card load its own case.
    card.whenClosed(panel, [owner] { owner->setProperty("hotelLoaded", false); });
}

}  // namespace

KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    r.setTabPage(QStringLiteral("TabSheet5"), fillHotelTab);
});

}  // namespace karmo
