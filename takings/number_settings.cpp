/*
 * Lets a user with the right correct the last issued numbers and two related settings. The
 * handlers that ask for a value themselves share one course: check the right, read the stored
 * value, offer it for editing, check what was typed, store it, and leave at the first step that
 * yields nothing. Typed counters pass through ParseSeriesCounter before they reach the database.
 * Settings held both in config and in session.Settings are changed in the database first and in
 * the session only after that succeeded, so a failed write leaves the two in agreement. Sales
 * slips are numbered through a dialog, so their right, reading and saving are separate functions.
 */
#include "takings/number_settings.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/routines/numbering.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "invoicing/api.h"

namespace karmo {

namespace {

// The largest number of eight digits. It keeps accepted counters within the width eightDigits
// prints, and it fits an int, so ParseSeriesCounter can narrow its result without loss.
constexpr int kLargestCounter = 99999999;

// The precision pads with zeros up to eight digits and cuts nothing: 2400015 becomes "02400015",
// while a nine-digit number keeps its nine digits.
QString eightDigits(qint64 n) {
    return QString::asprintf("%.8lld", n);
}

QString crlf() {
    return QStringLiteral("\r\n");
}

// The right of the item, checked whoever opens it; refused with the accounting menu's message.
bool allowed(Session& session, std::initializer_list<int> anyOf, bool alsoNeeded = true) {
    // One right of the list is enough. alsoNeeded is a further condition on top of it: when it is
    // false even a holder of the right is refused, with the same message.
    bool has = false;
    for (const int right : anyOf)
        has = has || HasRight(session, right);
    if (has && alsoNeeded)
        return true;
    session.ui.message(Severity::Warning, tr("Nemáte oprávnění pro tuto operaci."));
    return false;
}

// Returns nothing so that a void handler can tell the user and leave in one statement. The
// question is not repeated; the user has to open the item again.
void refuse(Session& session, const QString& message, const QString& typed) {
    session.ui.message(Severity::Error, message + crlf() + TypedEcho(typed));
}

// What one counter handler shows and stores.
struct CounterPrompt {
    NumberSeriesCounter series;
    QString caption, prompt, refusal;
};

// Shows the last number of the series, and stores what the user typed once it is a counter.
void editCounter(Session& session, const CounterPrompt& p) {
    const std::optional<qint64> last = ReadLastSeriesNumber(session, p.series);
    if (!last)
        return;
    // No value ends the edit with the series unchanged. An emptied field is different: it is a
    // typed text, goes on to the parser and is refused there.
    const std::optional<QString> typed = session.ui.inputText(p.caption, p.prompt, eightDigits(*last));
    if (!typed)
        return;
    const std::optional<int> counter = ParseSeriesCounter(*typed);
    if (!counter)
        return refuse(session, p.refusal, *typed);
    // The reload depends on the store, so after a failed write the session keeps the next numbers
    // it already had.
    if (SetLastSeriesNumber(session, p.series, *counter))
        LoadNextDocumentNumbers(session);
}

}  // namespace

std::optional<int> ParseSeriesCounter(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Checked character by character because toLongLong alone would also take a sign, such as "+5"
    // or "-5". Only the ASCII digits pass; a space inside, as in "12 34", is refused, while spaces
    // around the number were trimmed above.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // The value is limited, not the length: "000000000012" gives 12, "99999999" passes and
    // "100000000" is refused. A run of digits too long for 64 bits leaves ok false.
    if (!ok || n > kLargestCounter)
        return std::nullopt;
    return int(n);
}

QString TypedEcho(const QString& typed) {
    return tr("Zadáno: \"") + typed + u'"';
}

void FormatCislaUctenkyClick(Session& session) {
    // The last argument is alsoNeeded, so with a non-zero InstitutionMode the format cannot be
    // changed even by a holder of RightSettings.
    if (!allowed(session, {RightSettings}, session.Settings.InstitutionMode == 0))
        return;
    const auto row = session.db.selectFirst(Sql(QStringLiteral("SELECT FormatRady FROM config")));
    if (!row)
        return;
    // The result has two levels: without the outer value the handler has already ended, and an
    // outer value without a row offers an empty text to edit.
    const QString stored = *row ? (**row).value(0).toString() : QString();
    const std::optional<QString> typed =
        session.ui.inputText(tr("Nastavení formátu čísla pokladního dokladu"),
                             tr("Zvolte formát pokl. dokladu (rrmmxxxx / rrxxxxxx)"), stored);
    // Unlike a counter, the format is compared exactly as typed: capitals or a trailing space make
    // it invalid.
    if (!typed)
        return;
    // The stored format is the same word in every language.
    if (*typed != QLatin1String("rrmmxxxx") && *typed != QLatin1String("rrxxxxxx"))
        return refuse(session, tr("Neplatný formát čísla pokladního dokladu (rrmmxxxx / rrxxxxxx)!"), *typed);
    if (!session.db.execute(Sql(QStringLiteral("UPDATE config SET FormatRady = :f")).bind("f", *typed)))
        return;
    // PoklDoklClick shows this copy in its prompt, so it has to follow what config now holds.
    session.Settings.CashNumberFormat = *typed;
    LoadNextDocumentNumbers(session);
}

void PoklDoklClick(Session& session) {
    if (!allowed(session, {RightSettings, RightBilling}))
        return;
    const std::optional<qint64> last = ReadLastSeriesNumber(session, NumberSeriesCounter::Cash);
    if (!last)
        return;
    const QString caption = tr("Nastavení čísla pokladního dokladu");
    // In this mode the prompt names the fixed format and the counter stored is the cash one; a
    // leading "D" is refused by the parser like any other letter.
    if (session.Settings.InstitutionMode != 0) {
        const std::optional<QString> typed =
            session.ui.inputText(caption, tr("Číslo posledního pokl. dokladu (rrxxxxxx)"), eightDigits(*last));
        if (!typed)
            return;
        const std::optional<int> counter = ParseSeriesCounter(*typed);
        if (!counter)
            return refuse(session, tr("Neplatný formát čísla pokladního dokladu (rrxxxxxx)!"), *typed);
        if (SetLastSeriesNumber(session, NumberSeriesCounter::Cash, *counter))
            LoadNextDocumentNumbers(session);
        return;
    }
    const std::optional<QString> typed = session.ui.inputText(
        caption, tr("Číslo posledního pokl. dokladu (") + session.Settings.CashNumberFormat + u')',
        eightDigits(*last));
    if (!typed)
        return;
    // A leading "D" sets the D series.
    const bool dSeries = typed->startsWith(u'D');
    // "D2400015" leaves "2400015" and sets the accounting counter, while "2400015" sets the cash
    // counter. Only a capital "D" in the very first place counts: with "d2400015" or a space
    // before the "D" the letter reaches the parser and is refused. The number offered is that of
    // the cash series in either case.
    const QString digits = dSeries ? typed->mid(1) : *typed;
    const std::optional<int> counter = ParseSeriesCounter(digits);
    if (!counter)
        return refuse(session, tr("Číslo pokladního dokladu smí obsahovat jen číslice!"), digits);
    if (SetLastSeriesNumber(session, dSeries ? NumberSeriesCounter::Accounting : NumberSeriesCounter::Cash,
                            *counter))
        LoadNextDocumentNumbers(session);
}

void CisloFakturyClick(Session& session) {
    if (!allowed(session, {RightSettings, RightBilling}))
        return;
    // InstitutionMode changes only the wording of the refusal; the check of the number is the same
    // in both modes.
    editCounter(session, {NumberSeriesCounter::Transfer, tr("Nastavení čísla faktury"),
                          tr("Číslo poslední faktury (rrxxxxxx)"),
                          session.Settings.InstitutionMode != 0
                              ? tr("Neplatný formát čísla poslední faktury (rrxxxxxx)!")
                              : tr("Číslo faktury smí obsahovat jen číslice!")});
}

void CisloKartouClick(Session& session) {
    if (!allowed(session, {RightSettings, RightBilling}))
        return;
    editCounter(session, {NumberSeriesCounter::Card, tr("Nastavení čísla platby kartou"),
                          tr("Číslo poslední platby (rrxxxxxx)"),
                          tr("Číslo platby kartou smí obsahovat jen číslice!")});
}

void CDodacihoListuClick(Session& session) {
    if (!allowed(session, {RightSettings, RightBilling}))
        return;
    // Delivery notes are read and stored by their own pair of functions, not by a
    // NumberSeriesCounter, so editCounter cannot take them and its steps are repeated here.
    const std::optional<int> last = ReadLastDeliveryNoteNumber(session);
    if (!last)
        return;
    const std::optional<QString> typed = session.ui.inputText(
        tr("Nastavení čísla dodacího listu"), tr("Číslo posledního dodacího listu"), eightDigits(*last));
    if (!typed)
        return;
    const std::optional<int> counter = ParseSeriesCounter(*typed);
    if (!counter)
        return refuse(session, tr("Číslo dodacího listu smí obsahovat jen číslice!"), *typed);
    SetLastDeliveryNoteNumber(session, *counter);
}

void CisloRTGClick(Session& session) {
    if (!allowed(session, {RightTreat, RightSettings}))
        return;
    const auto row = session.db.selectFirst(Sql(QStringLiteral("SELECT skiagraf FROM config")));
    if (!row)
        return;
    // Without a row the last number counts as 0 and the prompt offers "00000000".
    const qint64 last = *row ? (**row).value(0).toLongLong() : 0;
    const std::optional<QString> typed =
        session.ui.inputText(tr("Nastavení čísla RTG"), tr("Číslo posledního RTG"), eightDigits(last));
    if (!typed)
        return;
    const std::optional<int> counter = ParseSeriesCounter(*typed);
    if (!counter) {
        session.ui.message(Severity::Error, tr("Nesprávný formát čísla snímku (celé kladné číslo)."));
        return;
    }
    session.db.execute(Sql(QStringLiteral("UPDATE config SET skiagraf = :n")).bind("n", *counter));
}

void CenaPZTVakcinClick(Session& session) {
    if (!allowed(session, {RightSettings}))
        return;
    const double price = AskNumber(session, tr("Cena PZT při vakcinaci"), tr("Zadejte předdefinovanou hodnotu"), 2,
                                   session.Settings.VaccineMaterialPrice);
    // A negative answer or an unchanged price ends here without a write. Zero is an acceptable
    // price.
    if (price < 0 || price == session.Settings.VaccineMaterialPrice)
        return;
    if (session.db.execute(Sql(QStringLiteral("UPDATE config SET cenaPZT = :cena")).bind("cena", price)))
        session.Settings.VaccineMaterialPrice = price;
}

// RightShop is enough here, unlike for the other series. SaveSalesSlipNumbering checks no right
// itself, so this has to be asked before the dialog is opened.
bool MayNumberSalesSlips(Session& session) {
    return allowed(session, {RightSettings, RightShop, RightBilling});
}

bool SaveSalesSlipNumbering(Session& session, bool ownSeries, const QString& typed) {
    // Stays empty when the slips have no series of their own: the typed text is then ignored,
    // whatever it holds, and the stored last number is left alone.
    std::optional<int> counter;
    if (ownSeries) {
        counter = ParseSeriesCounter(typed);
        if (!counter) {
            refuse(session, tr("Neplatný formát čísla prodejky (rrxxxxxx)!"), typed);
            return false;
        }
    }
    const bool stored = session.db.transaction([&] {
        if (!session.db.execute(
                Sql(QStringLiteral("UPDATE config SET CisProdejek = :on")).bind("on", ownSeries ? 1 : 0)))
            return false;
        // Without a counter the switch is all there is to store, and the unit counts as
        // successful. With one, a failure to store it fails the switch as well.
        return !counter || SetLastSeriesNumber(session, NumberSeriesCounter::SalesSlip, *counter);
    });
    if (!stored)
        return false;
    session.Settings.SalesSlipNumbering = ownSeries;
    LoadNextDocumentNumbers(session);
    return true;
}

QString SalesSlipCounterText(Session& session) {
    // The guard has to stay a named local: it lives until the function returns and so covers the
    // read below.
    Database::Expecting any(session.db, SqlFailure::Other);
    const std::optional<qint64> last = ReadLastSeriesNumber(session, NumberSeriesCounter::SalesSlip);
    return last ? eightDigits(*last) : session.NextSalesSlipNo;
}

}  // namespace karmo
