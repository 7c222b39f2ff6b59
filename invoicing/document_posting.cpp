/*
 * Turns a composed draft into a stored document inside one database transaction. PostDocument
 * first refuses drafts that are billed already, changed without the right or taxed at a rate
 * outside the regime, then hands over to a Posting object. That object writes what needs no
 * number, takes the number, inserts the journal row and then puts the number on lines and visits.
 * A step that returns false stops the ones after it, and the refusal noted in the object becomes
 * the result. The helpers at the top build the id lists and run the sliced statements which those
 * steps share.
 */
#include "invoicing/document_posting.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <functional>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/numbering.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"
#include "invoicing/payment_rules.h"

namespace karmo {

namespace {

// Rows named in one IN list; Firebird takes at most 1500.
constexpr int kIdsPerStatement = 500;

// Sums of rounded amounts are rounded again by the callers, because adding doubles can leave a
// tiny remainder behind the second decimal.
double cents(double x) {
    return RoundToDecimals(2, x);
}

// The rows of one item table that the document marks, in the draft's order.
struct MarkedLines {
    ItemSource source;
    QList<int> ids;
};

// The draft's lines by table: every line of the grid that a row stands behind, and the
// prescriptions of the document's visits. The card-fee line is inserted, not marked.
QList<MarkedLines> linesToMark(const InvoiceDraft& d) {
    // `add` uses the numeric value of the item's source as an index into this list, so the entries
    // must stand in the order of the ItemSource values.
    QList<MarkedLines> out = {
        {ItemSource::Services, {}}, {ItemSource::Drugs, {}}, {ItemSource::Materials, {}}};
    QSet<QPair<int, int>> seen;
    auto add = [&](const DraftItem& item) {
        if (IsCardFeeLine(item))
            return;
        // A prescription can appear both in the grid and among its visit's lines, and must be
        // listed once. The table is part of the key because ids repeat between tables: row 7 of
        // the services and row 7 of the drugs are two different lines.
        const auto key = qMakePair(int(item.source), item.rowId);
        if (seen.contains(key))
            return;
        seen.insert(key);
        out[int(item.source)].ids.append(item.rowId);
    };
    for (const DraftItem& item : d.items)
        add(item);
    for (const DraftVisit& v : d.visits) {
        for (const DraftItem& line : v.lines) {
            if (line.prescription)
                add(line);
        }
    }
    return out;
}

// The visits of the draft in their order, each id once, so that markVisits can compare the number
// of rows changed with the size of this list.
QList<int> visitsToMark(const InvoiceDraft& d) {
    QList<int> ids;
    for (const DraftVisit& v : d.visits) {
        if (!ids.contains(v.id))
            ids.append(v.id);
    }
    return ids;
}

// Runs `make` for each slice of the ids with the IN list ":i0, :i1, ..." bound, then `run` on
// its statement; false when one run failed.
bool forSlices(const QList<int>& ids, const std::function<Sql(const QString& inList)>& make,
               const std::function<bool(Sql&)>& run) {
    // 1200 ids run as slices of 500, 500 and 200. An empty list runs no statement and counts as
    // success, so a document without drugs, for example, passes through here unharmed.
    for (qsizetype first = 0; first < ids.size(); first += kIdsPerStatement) {
        const qsizetype n = qMin<qsizetype>(kIdsPerStatement, ids.size() - first);
        QStringList names;
        for (qsizetype i = 0; i < n; ++i)
            names.append(QStringLiteral(":i%1").arg(i));
        Sql sql = make(names.join(QStringLiteral(", ")));
        // The names start again at :i0 in each slice, because each slice has a statement of its
        // own. Whatever `make` binds itself must use other names, as :v and :n do.
        for (qsizetype i = 0; i < n; ++i)
            sql.bind(QStringLiteral("i%1").arg(i), ids.at(first + i));
        if (!run(sql))
            return false;
    }
    return true;
}

// Sets `column` = `value` on the rows of `table` (its key `key`) among the ids; with `unbilled`
// only on those that carry no document number. The rows changed; nullopt after a failure.
std::optional<int> updateRows(Session& session, const QString& table, const QString& key,
                              const QList<int>& ids, const QString& assignment, const QVariant& value,
                              bool unbilledOnly) {
    int changed = 0;
    const bool done = forSlices(
        ids,
        [&](const QString& in) {
            // Table, key and assignment become part of the statement's text, while the ids and the
            // value are bound. The assignment therefore has to contain the placeholder :v. In the
            // optional condition a NULL number and an empty one both count as unbilled.
            Sql sql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (%4)%5")
                        .arg(table, assignment, key, in,
                             unbilledOnly ? QStringLiteral(" AND COALESCE(doklad, '') = ''") : QString()));
            sql.bind("v", value);
            return sql;
        },
        [&](Sql& sql) {
            const auto n = session.db.execute(sql);
            if (!n)
                return false;
            // Added up over the slices, so that the caller can compare the total with the whole id
            // list.
            changed += *n;
            return true;
        });
    if (!done)
        return std::nullopt;
    return changed;
}

// The ids among `ids` whose row carries the number.
std::optional<QSet<int>> rowsCarrying(Session& session, const QString& table, const QString& key,
                                      const QList<int>& ids, const QString& number) {
    // Ids that carry another number, carry none or no longer exist are all absent from this set;
    // the callers treat the three alike.
    QSet<int> found;
    const bool done = forSlices(
        ids,
        [&](const QString& in) {
            return Sql(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3) AND doklad = :n")
                           .arg(key, table, in))
                .bind("n", number);
        },
        [&](Sql& sql) {
            const auto rows = session.db.select(sql);
            if (!rows)
                return false;
            for (const Row& r : *rows)
                found.insert(r.value(0).toInt());
            return true;
        });
    if (!done)
        return std::nullopt;
    return found;
}

// Without a visit the text goes out with no date in it.
QString billedMeanwhileText(const DraftVisit* visit) {
    const QString when = visit ? visit->at.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString();
    return tr("Návštěvu ze dne ") + when + tr(" mezitím vyúčtovala jiná stanice.") + QStringLiteral("\r\n") +
           tr("Doklad nebyl zaúčtován, zavřete okno a vystavte doklad znovu.");
}

// The pointer leads into the draft and is valid only as long as the draft is. An id the draft does
// not hold, such as 0, gives nullptr.
const DraftVisit* postedVisit(const InvoiceDraft& d, int visitId) {
    for (const DraftVisit& v : d.visits) {
        if (v.id == visitId)
            return &v;
    }
    return nullptr;
}

// The series a number's letter names, when its digits are that series' next number as loaded:
// such a number is reserved when posted, any other is posted as typed.
std::optional<int> proposedSeries(const Session& session, const QString& number) {
    struct Candidate {
        const char* letter;
        int kind;
        const QString& next;
    };
    const Candidate candidates[] = {
        {"H", CashDocumentKind, session.NextCashDocNo},
        {"F", TransferDocumentKind, session.NextInvoiceNo},
        {"K", CardDocumentKind, session.NextCardDocNo},
        {"D", AccountingDocumentKind, session.NextAccountingDocNo},
    };
    for (const Candidate& c : candidates) {
        // With "1234" as the next cash number, "H1234" is reserved from the cash series, while
        // "H1235" is posted as typed. The letter decides the series, not the payment form. The
        // empty check keeps a bare "H" from matching a series that has no number loaded.
        if (!c.next.isEmpty() && number == QLatin1String(c.letter) + c.next)
            return c.kind;
    }
    return std::nullopt;
}

// A value the user may not change: refused without the right when it differs from the opening.
bool mayPost(Session& session, const DocumentPostingRequest& request) {
    const DraftHeader& h = request.draft.header;
    const DraftHeader& o = request.opened;
    // The number is compared with what the session proposes now, not with the opening header. A
    // cash document may also carry the number proposed by the accounting series.
    if (!HasRight(session, RightChangeDocumentNumber)) {
        const bool proposed =
            h.number == ProposedDocumentNumber(session, h.paymentForm) ||
            (h.paymentForm == kCashPayment && h.number == AccountingDocumentNumber(session));
        if (!proposed)
            return false;
    }
    if (!HasRight(session, RightClientDiscounts) && h.coefficient != o.coefficient)
        return false;
    // The due date is not part of this comparison, so changing it needs no right here.
    if (!HasRight(session, RightChangePostingDates) &&
        (h.issued != o.issued || h.issuedTime != o.issuedTime || h.taxableSupply != o.taxableSupply))
        return false;
    return true;
}

// One attempt at the unit of work; the unit may run it again after a conflict with another
// workstation, so it starts from nothing each time.
class Posting {
  public:
    // Only references are kept, so the session and the request must outlive this object.
    Posting(Session& session, const DocumentPostingRequest& request)
        : s_(session), r_(request), d_(request.draft), h_(request.draft.header) {}

    DocumentPostingResult run() {
        DocumentPostingResult result;
        QString number;
        const bool ok = s_.db.transaction([&] {
            // Clears what an earlier attempt left behind. Failed is the starting value, so a step
            // whose statement fails can simply return false, and only the other refusals have to
            // be set explicitly.
            refusal_ = PostingRefusal::Failed;
            billedVisit_ = 0;
            message_.clear();
            number.clear();
            // The order is fixed by the short circuit: the number is taken only after the first
            // writes succeeded, and nothing that carries it is written before it is known.
            return writeBeforeNumber() && takeNumber(number) && writeWithNumber(number);
        });
        if (ok) {
            result.number = number;
            return result;
        }
        result.refusal = refusal_;
        result.billedVisitId = billedVisit_;
        // Shown only after the transaction has ended, so no lock is held while the user reads, and
        // a repeated attempt does not show its message twice.
        if (!message_.isEmpty())
            s_.ui.message(Severity::Warning, message_);
        return result;
    }

  private:
    // Returns false every time, so that a step can note its refusal and stop in one return
    // statement.
    bool fail(PostingRefusal why, const QString& message = {}) {
        refusal_ = why;
        message_ = message;
        return false;
    }

    bool repricing() const { return h_.coefficient != 1; }

    // What needs no number: a foreign client's rates, the repriced services, the client's
    // balance. Done first, so that the series stays locked as briefly as the number allows.
    bool writeBeforeNumber() {
        if (h_.foreignClient) {
            // Covers the prescriptions as well as the grid lines. The unbilled condition is left
            // off here: a row billed elsewhere is found later by markLines, and its refusal undoes
            // these rates with the rest of the transaction.
            for (const MarkedLines& lines : marked_) {
                if (!updateRows(s_, ItemSourceTable(lines.source), QStringLiteral("cis"), lines.ids,
                                QStringLiteral("dph = :v"), 0.0, false))
                    return false;
            }
        }
        if (repricing()) {
            for (const DraftItem& item : d_.items) {
                // Only service lines of kind 'U' get a new price; the other lines keep what is
                // stored.
                if (item.source != ItemSource::Services || item.kind != u'U' || IsCardFeeLine(item))
                    continue;
                // The price is taken from the draft as it stands and the coefficient is not
                // applied again. A count of 3 at 120.50 stores 361.50 as the total.
                if (!s_.db.execute(Sql("UPDATE vykony SET cena = :cena, celkem = :celkem WHERE cis = :cis")
                                       .bind("cena", item.unitPrice)
                                       .bind("celkem", item.count * item.unitPrice)
                                       .bind("cis", item.rowId)))
                    return false;
            }
        }
        // Each document lowers the balance by what it leaves unpaid: the advance taken and any rest.
        const double owed = cents(cents(d_.amounts.toPay) - cents(d_.amounts.zaplaceno));
        // With 1000 to pay and 700 paid, the balance falls by 300. With 100 to pay and 120 paid,
        // the difference is -20 and the balance rises by 20. Rounding the difference makes the
        // comparison with zero dependable, so a fully paid document leaves the client's row alone.
        if (owed != 0 &&
            !s_.db.execute(Sql("UPDATE majitel SET kredit = COALESCE(kredit, 0) - :d WHERE id = :id")
                               .bind("d", owed)
                               .bind("id", r_.ownerId)))
            return false;
        return true;
    }

    bool takeNumber(QString& number) {
        const std::optional<int> series = proposedSeries(s_, h_.number);
        if (!series) {
            // Whether a typed number is free shows only when the journal row is inserted.
            number = h_.number;
            return true;
        }
        // The reserved number may differ from the one on the draft if another workstation took
        // that one first. Every later step must therefore use `number`, not the header's.
        const auto reserved = ReserveDocumentNumber(s_, *series);
        if (!reserved)
            return fail(PostingRefusal::NumberNotSaved, tr("Nelze uložit číslo dokladu."));
        number = *reserved;
        return true;
    }

    bool writeWithNumber(const QString& number) {
        // The journal row comes first because the message needs its id, and because a number in
        // use is then found before any line or visit is marked.
        const auto id = insertJournalRow(number);
        if (!id) {
            // The failure kind has to be read before another statement runs on the database. Any
            // other kind leaves the refusal at Failed.
            if (s_.db.lastFailure() == SqlFailure::DuplicateKey)
                refusal_ = PostingRefusal::DuplicateNumber;  // told by the journal routine
            return false;
        }
        // An empty message stores no row; ReadDocumentMessage gives an empty text for such a
        // document.
        const QString message = DocumentMessageText(h_.message);
        if (!message.isEmpty() &&
            !s_.db.execute(Sql("INSERT INTO uhradytext (iduhrady, text) VALUES (:id, :text)")
                               .bind("id", *id)
                               .bind("text", message)))
            return false;
        // The order matters. The recalculation finds its visits by the number, so they must be
        // marked before it, and it adds C_PZT into the total, so the card fee must be in that
        // column already.
        return markLines(number) && markVisits(number) && insertCardFee(number) &&
               (!repricing() || RecalcVisitTotalsOfDocument(s_, number));
    }

    std::optional<qint64> insertJournalRow(const QString& number) {
        const VatSummary& v = d_.summary;
        // Every figure to the cent on its own, and the totals made of them, so that the row adds up.
        const double zaklad0 = cents(v.zero.base), zaklad5 = cents(v.reduced.base),
                     zaklad22 = cents(v.standard.base);
        const double dan5 = cents(v.reduced.vat), dan22 = cents(v.standard.vat);
        const double zaklad = cents(zaklad0 + zaklad5 + zaklad22);
        const double cdph = cents(dan5 + dan22);
        // The amount to pay is rounded apart from base and tax, and `halire` takes the difference:
        // a base of 100.20 and tax of 21.04 with 121.00 to pay gives -0.24.
        const double kuhrade = cents(d_.amounts.toPay);
        const bool payer = d_.regime.VatPayer;
        // A document over a period belongs to the owner alone, so its patient is bound as NULL
        // below.
        const bool owner = d_.mode == DraftMode::OwnerPeriod;

        // Columns and values must match by position. The type 'F', the empty `varsymbol` and the
        // zero in `dan0` are literals in the value list; the rest are bound by name.
        QString columns = QStringLiteral(
            "doklad, forma, datum1, datum2, datum3, typ, varsymbol, pid, obtiz, zaloha, zaklad, cdph, "
            "kuhrade, "
            "uhrada, halire, majitel, pacient, zaklad0, zaklad5, zaklad22, dan0, dan5, dan22, DPHL, DPHH, "
            "platistat, userID, uhrazeno, sleva, GE, platce, kurs, cas");
        QString values = QStringLiteral(
            ":doklad, :forma, :datum1, :datum2, :datum3, 'F', '', :pid, :obtiz, :zaloha, :zaklad, :cdph, "
            ":kuhrade, :uhrada, :halire, :majitel, :pacient, :zaklad0, :zaklad5, :zaklad22, 0, :dan5, "
            ":dan22, "
            ":dphl, :dphh, :platistat, :userid, :uhrazeno, :sleva, :ge, :platce, :kurs, :cas");
        if (r_.stateOrder) {
            columns += QStringLiteral(", pozn");
            values += QStringLiteral(", :pozn");
        }
        Sql sql(QStringLiteral("INSERT INTO uhrady (%1) VALUES (%2) RETURNING id").arg(columns, values));
        // Some values are derived while binding: a coefficient of 0.9 writes 10 into `sleva` and
        // 1.2 writes -20, a transfer starts as not paid, and `cas` drops the seconds.
        sql.bind("doklad", number)
            .bind("forma", PaymentFormWord(h_.paymentForm))
            .bind("datum1", QDateTime(h_.issued, QTime(0, 0)))
            .bind("datum2", QDateTime(h_.due, QTime(0, 0)))
            .bind("datum3", QDateTime(h_.taxableSupply, QTime(0, 0)))
            .bind("pid", h_.caseIdent)
            .bind("obtiz", h_.coefficient)
            .bind("zaloha", cents(d_.amounts.fromAdvance))
            .bind("zaklad", zaklad)
            .bind("cdph", cdph)
            .bind("kuhrade", kuhrade)
            .bind("uhrada", cents(d_.amounts.zaplaceno))
            .bind("halire", cents(kuhrade - zaklad - cdph))
            .bind("majitel", r_.ownerId)
            .bind("pacient", owner ? QVariant(QMetaType::fromType<int>()) : QVariant(r_.patientId))
            .bind("zaklad0", zaklad0)
            .bind("zaklad5", zaklad5)
            .bind("zaklad22", zaklad22)
            .bind("dan5", dan5)
            .bind("dan22", dan22)
            .bind("dphl", payer ? d_.regime.ReducedRate : 0.0)
            .bind("dphh", payer ? d_.regime.StandardRate : 0.0)
            .bind("platistat", r_.statePays ? QStringLiteral("1") : QStringLiteral("0"))
            .bind("userid", s_.CurrentUser.UserId)
            .bind("uhrazeno", h_.paymentForm == kTransferPayment ? 0 : 1)
            // The coefficient as a discount in percent, halves to even.
            .bind("sleva", int(std::nearbyint((1 - h_.coefficient) * 100)))
            .bind("ge", number.startsWith(QLatin1Char('D')) ? 1 : 0)
            .bind("platce", r_.statePays ? h_.statePayerId : 0)
            .bind("kurs", h_.exchangeRate)
            .bind("cas", QDateTime(h_.issued, QTime(h_.issuedTime.hour(), h_.issuedTime.minute())));
        // Bound under the same condition that added the column. The limit of 255 characters
        // includes the prefix.
        if (r_.stateOrder)
            sql.bind("pozn", (tr("Státní zakázka ") + d_.payerLines[0]).left(255));
        return InsertDocumentJournalRow(s_, sql, number);
    }

    // The number onto exactly the draft's lines; a line that carries a number by now was billed by
    // another workstation since the draft was composed, and nothing is posted.
    bool markLines(const QString& number) {
        for (const MarkedLines& lines : marked_) {
            const QString table = ItemSourceTable(lines.source);
            // The test for a free row and the writing of the number are one statement, so no other
            // workstation can bill the row between the two.
            const auto changed = updateRows(s_, table, QStringLiteral("cis"), lines.ids,
                                            QStringLiteral("doklad = :v"), number, true);
            if (!changed)
                return false;
            if (*changed == lines.ids.size())
                continue;
            // A lower count alone does not refuse the document; only an id that does not carry
            // this number does. A row deleted meanwhile lands here too and is reported as billed.
            const auto carrying = rowsCarrying(s_, table, QStringLiteral("cis"), lines.ids, number);
            if (!carrying)
                return false;
            for (const int id : lines.ids) {
                if (carrying->contains(id))
                    continue;
                // Stays 0 when no visit of the draft holds the line; the message then names no
                // date.
                int visitId = 0;
                for (const DraftVisit& v : d_.visits) {
                    for (const DraftItem& line : v.lines) {
                        if (line.source == lines.source && line.rowId == id)
                            visitId = v.id;
                    }
                }
                return billedMeanwhile(visitId);
            }
        }
        return true;
    }

    // Works as markLines does, but the ids are the visits themselves, so the first one without the
    // number can be reported directly.
    bool markVisits(const QString& number) {
        const QList<int> ids = visitsToMark(d_);
        const auto changed = updateRows(s_, QStringLiteral("navsteva"), QStringLiteral("id"), ids,
                                        QStringLiteral("doklad = :v"), number, true);
        if (!changed)
            return false;
        if (*changed == ids.size())
            return true;
        const auto carrying = rowsCarrying(s_, QStringLiteral("navsteva"), QStringLiteral("id"), ids, number);
        if (!carrying)
            return false;
        for (const int id : ids) {
            if (!carrying->contains(id))
                return billedMeanwhile(id);
        }
        return true;
    }

    bool billedMeanwhile(int visitId) {
        billedVisit_ = visitId;
        return fail(PostingRefusal::AlreadyBilled, billedMeanwhileText(postedVisit(d_, visitId)));
    }

    // The card fee, a line of the draft until now: a material line of its visit carrying the
    // number, and that visit's totals raised by it.
    bool insertCardFee(const QString& number) {
        for (const DraftItem& fee : d_.items) {
            if (!IsCardFeeLine(fee))
                continue;
            // The case, owner, patient and date are copied from the visit's own row. If that row
            // no longer exists, the SELECT finds nothing and the statement succeeds with zero
            // rows, which is why the count is checked next.
            const auto inserted =
                s_.db.execute(Sql("INSERT INTO pzt (pripad, navsteva, majitel, pacient, datum, nazev, pocet, "
                                  "cena, dph, celkem, "
                                  "doklad, userID, nakup, sklad, idsklad, kus, klasid) "
                                  "SELECT pripad, id, majitel, pacient, datum, :nazev, :pocet, :cena, :dph, "
                                  ":celkem, :doklad, "
                                  ":userid, 0, 0, 0, '', 0 FROM navsteva WHERE id = :navsteva")
                                  .bind("nazev", fee.name.left(55))
                                  .bind("pocet", fee.count)
                                  .bind("cena", fee.unitPrice)
                                  .bind("dph", fee.vatRate)
                                  .bind("celkem", fee.total)
                                  .bind("doklad", number)
                                  .bind("userid", s_.CurrentUser.UserId)
                                  .bind("navsteva", fee.visitId));
            if (!inserted)
                return false;
            if (*inserted != 1)
                return billedMeanwhile(fee.visitId);  // the visit is gone
            // Both totals rise by the same fee, so the visit's sum stays in step with its material
            // part even when no recalculation follows.
            if (!s_.db.execute(Sql("UPDATE navsteva SET C_PZT = COALESCE(C_PZT, 0) + :fee, "
                                   "C_celkem = COALESCE(C_celkem, 0) + :fee WHERE id = :id")
                                   .bind("fee", fee.total)
                                   .bind("id", fee.visitId)))
                return false;
        }
        return true;
    }

    Session& s_;
    const DocumentPostingRequest& r_;
    const InvoiceDraft& d_;
    const DraftHeader& h_;
    // Built from `d_`, so it must be declared after it. The draft does not change, so one list
    // serves all attempts.
    const QList<MarkedLines> marked_ = linesToMark(d_);
    PostingRefusal refusal_ = PostingRefusal::Failed;
    int billedVisit_ = 0;
    QString message_;
};

// For refusals found before a Posting exists, when there is nothing to undo.
DocumentPostingResult postingRefused(PostingRefusal why) {
    DocumentPostingResult result;
    result.refusal = why;
    return result;
}

}  // namespace

QString RemoveQuotes(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char('"'));
    out.remove(QLatin1Char('\''));
    return out;
}

QString DocumentMessageText(const QStringList& lines) {
    // CR LF stands first in the pattern so that it counts as one break; otherwise it would split
    // twice and leave an empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList out;
    for (const QString& line : lines)
        out.append(line.split(lineBreak));
    // Quotes go before the test for blanks, so a message made only of quotes is empty too. Text
    // that has content keeps its outer blanks.
    const QString text = RemoveQuotes(out.join(QStringLiteral("\r\n")));
    return text.trimmed().isEmpty() ? QString() : text;
}

std::optional<QString> ReadDocumentMessage(Session& session, qint64 documentId) {
    const auto row = session.db.selectFirst(
        Sql("SELECT text FROM uhradytext WHERE iduhrady = :id").bind("id", documentId));
    // Two levels are told apart: the outer one is empty after a failed statement, the inner one
    // when the document has no message row.
    if (!row)
        return std::nullopt;
    return *row ? (*row)->value(0).toString() : QString();
}

bool RecalcVisitTotalsOfDocument(Session& session, const QString& number) {
    // The service sum is repeated for C_celkem because the right side of SET reads the old
    // C_vykony, not the one just assigned. A number that no visit carries changes nothing and
    // still counts as success.
    return session.db
        .execute(Sql("UPDATE navsteva n SET "
                     "C_vykony = (SELECT COALESCE(SUM(v.celkem), 0) FROM vykony v WHERE v.navsteva = n.id), "
                     "C_celkem = (SELECT COALESCE(SUM(v.celkem), 0) FROM vykony v WHERE v.navsteva = n.id) "
                     "+ COALESCE(n.C_leky, 0) + COALESCE(n.C_PZT, 0) "
                     "WHERE n.doklad = :doklad")
                     .bind("doklad", number))
        .has_value();
}

bool RefuseRateOutsideRegime(Session& session, const InvoiceDraft& draft) {
    for (const DraftItem& item : draft.items) {
        if (item.rateOutsideRegime) {
            session.ui.message(Severity::Warning, item.name + QStringLiteral(": ") + ItemColumnText(item, 3) +
                                                      tr("% neni platná sazba daně!"));
            return true;
        }
    }
    return false;
}

// The checks run before any transaction, so a refusal here has reserved no number and holds no
// lock while its message is open.
DocumentPostingResult PostDocument(Session& session, const DocumentPostingRequest& request) {
    const InvoiceDraft& d = request.draft;
    if (d.billed)
        return postingRefused(PostingRefusal::NotNew);
    if (!mayPost(session, request)) {
        session.ui.message(Severity::Warning, tr("Nemáte oprávnění pro tuto operaci!"));
        return postingRefused(PostingRefusal::NoRight);
    }
    if (RefuseRateOutsideRegime(session, d))
        return postingRefused(PostingRefusal::RateOutsideRegime);
    return Posting(session, request).run();
}

DocumentPostingResult PostVisitDocument(Session& session, const DocumentPostingRequest& request) {
    Q_ASSERT(request.draft.mode == DraftMode::Visit);
    return PostDocument(session, request);
}

DocumentPostingResult PostCaseDocument(Session& session, const DocumentPostingRequest& request) {
    Q_ASSERT(request.draft.mode == DraftMode::Case);
    return PostDocument(session, request);
}

// The mode decides more than the assertion: for this one insertJournalRow leaves the patient out.
DocumentPostingResult PostOwnerPeriodDocument(Session& session, const DocumentPostingRequest& request) {
    Q_ASSERT(request.draft.mode == DraftMode::OwnerPeriod);
    return PostDocument(session, request);
}

}  // namespace karmo
