#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/grid/list_rows.h"

// The book of received invoices (`pfaktury`): the invoices suppliers sent to the practice with
// their VAT split, listed a year at a time in the order of their issue date. Nothing else posts to
// the book or reads it.
namespace karmo {

class Database;
class Session;

// The choices of the year box: every year from 2000 to this one, then "vše".
QStringList ReceivedInvoiceYears(const QDate& today);
// The issue dates a choice lists: the year's first and last day; "vše" (or anything that is no
// year) 1.1.2000 to 31.12.2100.
QPair<QDate, QDate> ReceivedInvoiceBounds(const QString& choice);

// What the list reads: the invoices issued within the bounds with their supplier's name and the
// user's name (an invoice whose supplier or user is gone is listed with the name empty), a window
// at a time by issue date and id.
struct ReceivedInvoicesQuery {
    ListPaging paging;
    QString condition;
    QList<QPair<QString, QVariant>> values;
    QStringList order;
};
ReceivedInvoicesQuery ReceivedInvoicesListQuery(const QDate& from, const QDate& to);

// A date of a row as the list shows it ("dd.mm.yyyy"), and the payment date, empty for an invoice
// not paid yet (01.01.1900).
QString ReceivedInvoiceDateText(const QVariant& value);
QString ReceivedInvoicePaidText(const QSqlRecord& row);

// The date that stands for "not paid yet".
inline const QDate kInvoiceNotPaid{1900, 1, 1};

// One received invoice as its dialog edits it.
struct ReceivedInvoice {
    int id = 0;  // 0 for a new invoice
    QDate issued, due, taxable;
    QDate paid;  // null: not paid yet
    int supplier = 0;
    QString number;  // the supplier's invoice number
    QString text;
    double amount = 0;
    double base5 = 0, vat5 = 0;    // at the reduced rate
    double base22 = 0, vat22 = 0;  // at the standard rate
    QString note;

    bool operator==(const ReceivedInvoice&) const = default;
};

// A new invoice of today: due in a week, taxable today, not paid.
ReceivedInvoice NewReceivedInvoice(const QDate& today);
// The invoice; nullopt when the statement failed (reported), an empty inner optional when the
// invoice is gone.
std::optional<std::optional<ReceivedInvoice>> LoadReceivedInvoice(Database& db, int id);

// What a save refuses, in the order it checks.
enum class ReceivedInvoiceProblem {
    None,
    NoText,    // the text is empty after trimming
    NoAmount,  // the amount to pay is 0
};
ReceivedInvoiceProblem CheckReceivedInvoice(const ReceivedInvoice& invoice);

// Inserts a new invoice (id 0) or updates the invoice, the current user as the one who entered
// it last.
struct ReceivedInvoiceSaved {
    enum class Outcome { Saved, Gone, Failed };
    Outcome outcome = Outcome::Failed;
    int id = 0;  // the saved invoice's
};
ReceivedInvoiceSaved SaveReceivedInvoice(Session& session, const ReceivedInvoice& invoice);

}  // namespace karmo
