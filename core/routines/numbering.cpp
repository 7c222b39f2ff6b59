#include "core/routines/numbering.h"

#include <QCoreApplication>
#include <QHash>
#include <array>
#include <optional>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// The prefix of the fixed series of institutions, between the letter and the eight digits.
const QString kFixedSeriesPrefix = QStringLiteral("67");

QString eightDigits(qint64 counter) {
    return QString::asprintf("%.8lld", counter);
}

bool fixedSeries(const Session& session) {
    return session.Settings.InstitutionMode != 0;
}

// The counter of a document number: the eight characters after the letter (and the fixed prefix),
// fewer when the number is shorter; nullopt unless they are all decimal digits.
std::optional<int> counterOf(const Session& session, const QString& number) {
    const QString digits = number.mid(fixedSeries(session) ? 1 + kFixedSeriesPrefix.size() : 1, 8);
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return digits.toInt();
}

// A series as the document kinds use it: its row of `rady` and its letter.
struct Series {
    const char* row;
    const char* letter;
    bool cash;  // the cash series may restart every month (config.FormatRady)
};

std::optional<Series> seriesOf(const Session& session, int kind) {
    switch (kind) {
        case CashDocumentKind:
            return Series{"CPokl", "H", true};
        case TransferDocumentKind:
            return Series{"CFakt", "F", false};
        case CardDocumentKind:
            return Series{"CKartou", "K", false};
        case SalesSlipDocumentKind:
            if (session.Settings.SalesSlipNumbering)
                return Series{"CProdej", "P", false};
            return Series{"CPokl", "H", true};
        case AccountingDocumentKind:
            return Series{"CDokl", "D", false};
        default:
            return std::nullopt;
    }
}

QString usedNumberText(const QString& number) {
    return tr("Doklad s číslem ") + number + tr(" už existuje.") + QStringLiteral("\r\n") +
           tr("Opravte nebo zavřete okno a vystavte doklad znovu!");
}

// The VAT regime of one month of a tax year.
struct Regime {
    bool payer = false;
    double reduced = 0;
    double standard = 0;
    bool ownRow = false;  // an agenda row starts in this month; months without one inherit

    bool sameAs(const Regime& other) const {
        return payer == other.payer && reduced == other.reduced && standard == other.standard;
    }
};

}  // namespace

bool LoadNextDocumentNumbers(Session& session) {
    const auto format = session.db.selectFirst(Sql("SELECT FormatRady FROM config"));
    const auto rows = session.db.select(Sql("SELECT rada, posledni FROM rady"));
    if (!format || !*format || !rows)
        return false;
    QHash<QString, qint64> last;
    for (const Row& row : *rows)
        last.insert(row.value(0).toString().trimmed(), row.value(1).toLongLong());
    auto next = [&](const char* series) { return eightDigits(last.value(QLatin1String(series)) + 1); };

    if (fixedSeries(session)) {
        session.NextCashDocNo = kFixedSeriesPrefix + next("CPokl");
        session.NextInvoiceNo = kFixedSeriesPrefix + next("CFakt");
        session.NextSalesSlipNo = kFixedSeriesPrefix + next("CProdej");
        session.NextCardDocNo = kFixedSeriesPrefix + next("CKartou");
        return true;
    }

    // The restart looks only at the prefix of the incremented counter, so it happens with the
    // first document of the new year or month, whatever day that is.
    const QDate today = session.clock.today();
    const QString year = today.toString(QStringLiteral("yy"));
    auto yearly = [&](const char* series) {
        const QString n = next(series);
        return n.left(2) == year ? n : year + QStringLiteral("000001");
    };

    if ((*format)->value("FormatRady").toString() == QLatin1String("rrmmxxxx")) {
        const QString month = today.toString(QStringLiteral("yyMM"));
        const QString n = next("CPokl");
        session.NextCashDocNo = n.left(4) == month ? n : month + QStringLiteral("0001");
    } else {
        session.NextCashDocNo = yearly("CPokl");
    }
    session.NextInvoiceNo = yearly("CFakt");
    session.NextSalesSlipNo = yearly("CProdej");
    session.NextCardDocNo = yearly("CKartou");
    session.NextAccountingDocNo = yearly("CDokl");
    return true;
}

bool SaveLastDocumentNumber(Session& session, int kind, const QString& number) {
    const std::optional<Series> series = seriesOf(session, kind);
    if (!series)
        return false;
    const std::optional<int> counter = counterOf(session, number);
    if (!counter)
        return false;
    // One statement, so that two workstations posting at once cannot lower each other's counter.
    const auto updated = session.db.execute(
        Sql("UPDATE rady SET posledni = MAXVALUE(COALESCE(posledni, 0), :counter) WHERE rada = :rada")
            .bind("counter", *counter)
            .bind("rada", QLatin1String(series->row)));
    return updated && *updated > 0;
}

std::optional<QString> ReserveDocumentNumber(Session& session, int kind) {
    const std::optional<Series> series = seriesOf(session, kind);
    if (!series)
        return std::nullopt;
    const bool fixed = fixedSeries(session);
    // The restarts of LoadNextDocumentNumbers, on the counter + 1: its leading two digits against
    // the year, or four against the year and month.
    const QString next = QStringLiteral("COALESCE(posledni, 0) + 1");
    QString value = next;
    if (!fixed) {
        const QString yearly = QStringLiteral(
                                   "CASE WHEN (%1) / 1000000 = CAST(:yy AS INTEGER) THEN %1"
                                   " ELSE CAST(:yy AS INTEGER) * 1000000 + 1 END")
                                   .arg(next);
        value = series->cash ? QStringLiteral(
                                   "CASE WHEN (SELECT FIRST 1 FormatRady FROM config) = 'rrmmxxxx' THEN"
                                   " CASE WHEN (%1) / 10000 = CAST(:yymm AS INTEGER) THEN %1"
                                   " ELSE CAST(:yymm AS INTEGER) * 10000 + 1 END"
                                   " ELSE %2 END")
                                   .arg(next, yearly)
                             : yearly;
    }
    Sql sql(
        QStringLiteral("UPDATE rady SET posledni = %1 WHERE rada = :rada RETURNING NEW.posledni").arg(value));
    sql.bind("rada", QLatin1String(series->row));
    if (!fixed) {
        const QDate today = session.clock.today();
        sql.bind("yy", today.year() % 100);
        if (series->cash)
            sql.bind("yymm", today.year() % 100 * 100 + today.month());
    }
    std::optional<QString> number;
    const bool reserved = session.db.transaction([&] {
        number.reset();
        const std::optional<Row> row = session.db.executeReturning(sql);
        if (!row || row->isEmpty() || row->value(0).isNull())
            return false;  // a failed statement (reported), or no row of the series
        number = QLatin1String(series->letter) + (fixed ? kFixedSeriesPrefix : QString()) +
                 eightDigits(row->value(0).toLongLong());
        return true;
    });
    return reserved ? number : std::nullopt;
}

std::optional<QString> TakeDocumentNumber(Session& session, int kind, const std::optional<QString>& typed,
                                          QString& refusal) {
    if (!typed)
        return ReserveDocumentNumber(session, kind);
    if (!SaveLastDocumentNumber(session, kind, *typed)) {
        refusal = tr("Nelze uložit číslo dokladu.");
        return std::nullopt;
    }
    return typed;
}

std::optional<qint64> InsertDocumentJournalRow(Session& session, const Sql& insert, const QString& number) {
    std::optional<qint64> id;
    {
        Database::Expecting duplicate(session.db, SqlFailure::DuplicateKey);
        id = session.db.insertReturningId(insert);
    }
    if (!id && session.db.lastFailure() == SqlFailure::DuplicateKey) {
        // A unit of work does not talk to the user: told once it has been rolled back.
        Interaction& ui = session.ui;
        session.db.runAfterTransaction(
            [&ui, number] { ui.message(Severity::Warning, usedNumberText(number)); });
    }
    return id;
}

bool IsDocumentNumberUsed(Session& session, const QString& number) {
    const auto row = session.db.selectFirst(
        Sql("SELECT FIRST 1 id FROM uhrady WHERE doklad = :doklad").bind("doklad", number));
    if (!row || !*row)
        return false;
    session.ui.message(Severity::Warning, usedNumberText(number));
    return true;
}

namespace {

QLatin1String seriesRow(NumberSeriesCounter series) {
    switch (series) {
        case NumberSeriesCounter::Cash:
            return QLatin1String("CPokl");
        case NumberSeriesCounter::Accounting:
            return QLatin1String("CDokl");
        case NumberSeriesCounter::Transfer:
            return QLatin1String("CFakt");
        case NumberSeriesCounter::Card:
            return QLatin1String("CKartou");
        case NumberSeriesCounter::SalesSlip:
            break;
    }
    return QLatin1String("CProdej");
}

}  // namespace

std::optional<qint64> ReadLastSeriesNumber(Session& session, NumberSeriesCounter series) {
    const auto row = session.db.selectFirst(
        Sql("SELECT posledni FROM rady WHERE rada = :rada").bind("rada", seriesRow(series)));
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(0).toLongLong() : 0;
}

bool SetLastSeriesNumber(Session& session, NumberSeriesCounter series, int number) {
    // A series without its row (a damaged database) gets it, so that the setting is never lost.
    return session.db
        .execute(Sql("UPDATE OR INSERT INTO rady (rada, posledni) VALUES (:rada, :posledni) MATCHING (rada)")
                     .bind("rada", seriesRow(series))
                     .bind("posledni", number))
        .has_value();
}

std::optional<VatRegime> ReadAccountingAgenda(Session& session, const QString& fromDate,
                                              const QString& toDate) {
    const QDate from = DateFromText(fromDate);
    const QDate to = DateFromText(toDate);
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    const auto rows =
        session.db.select(Sql("SELECT od, platce, dph_L, dph_H FROM agendy WHERE rok = :rok ORDER BY od")
                              .bind("rok", from.year()));
    if (!rows)
        return std::nullopt;

    // Entry 0 holds a row that starts before January; entries 1..12 are the months.
    std::array<Regime, 13> months{};
    std::optional<int> firstMonth;
    for (const Row& row : *rows) {
        const int od = row.value("od").toInt();
        if (od < 0 || od > 12)
            continue;
        if (!firstMonth)
            firstMonth = od;
        months[od] = {row.value("platce").toInt() == 1, row.value("dph_L").toDouble(),
                      row.value("dph_H").toDouble(), true};
    }
    if (!firstMonth || *firstMonth >= 2) {
        session.ui.message(Severity::Warning,
                           tr("Pro zdaňovací rok ") + QString::number(from.year()) +
                               tr(" neni nastavena účetní agenda!") + QStringLiteral("\r\n") +
                               tr("Nastavte ji v menu Nastavení|Nastavení rabatu a DPH a akci opakujte."));
        return std::nullopt;
    }
    // A month inherits only when no row starts in it: a row of a non-payer with rates of 0 is a
    // regime of its own.
    for (int m = 1; m <= 12; ++m) {
        if (!months[m].ownRow)
            months[m] = {months[m - 1].payer, months[m - 1].reduced, months[m - 1].standard, false};
    }

    const int firstOfPeriod = from.month();
    const int lastOfPeriod = to.month();
    const Regime& regime = months[firstOfPeriod];
    // A period that reaches into the next year is compared nowhere.
    for (int m = firstOfPeriod + 1; m <= lastOfPeriod; ++m) {
        if (!months[m].sameAs(regime)) {
            session.ui.message(Severity::Warning, tr("Zvolené období překrývá dvě účetní agendy.") +
                                                      QStringLiteral("\r\n") + tr("To neni přípustné."));
            return std::nullopt;
        }
    }
    return VatRegime{regime.payer, regime.reduced, regime.standard};
}

bool SelectAccountingAgenda(Session& session, const QString& fromDate, const QString& toDate) {
    const std::optional<VatRegime> regime = ReadAccountingAgenda(session, fromDate, toDate);
    if (!regime)
        return false;
    session.VatSettings.VatPayer = regime->VatPayer;
    session.VatSettings.ReducedRate = regime->ReducedRate;
    session.VatSettings.StandardRate = regime->StandardRate;
    return true;
}

bool RunInAccountingPeriod(Session& session, const QString& fromDate, const QString& toDate,
                           const std::function<void()>& work) {
    // Given back whichever way this ends.
    struct Restore {
        Session& session;
        const VatSettingsRecord saved;
        ~Restore() { session.VatSettings = saved; }
    } restore{session, session.VatSettings};

    const QDate from = DateFromText(fromDate);
    const QDate to = DateFromText(toDate);
    if (from.isValid() && to.isValid() && from.year() != to.year()) {
        session.ui.message(Severity::Warning,
                           tr("Účetní sestavy nelze provádět přes dvě zdaňovací období (roky)."));
        return false;
    }
    if (!SelectAccountingAgenda(session, fromDate, toDate))
        return false;
    if (work)
        work();
    return true;
}

}  // namespace karmo
