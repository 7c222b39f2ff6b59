#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// What the clients owe, measured two ways: by an owner's credit balance (majitel.kredit, which
// receipts raise and billed documents lower; below zero it is a debt), and by the documents of the
// journal (what was to pay, what was paid, the paid flag). Each output uses one measure:
//
//   debtors                 -kredit of an owner whose kredit is below zero;
//   unpaid documents        the documents not marked paid, each with its uhrada;
//   debt check, list        per owner, the sum of kuhrade less the sum of uhrada;
//   history, reminders      per owner, the sum of kuhrade less what was paid, a document's paid
//                           amount being its uhrada when it is marked paid and 0 when it is not.
//
// The texts are written whole or not at all: a statement that fails is reported, and no file is
// written or opened.
namespace karmo {

class MainWindowServices;
class Session;
class Sql;

// ---- Debtors and unpaid documents -----------------------------------------------------------

// One line of the debtors report: the debtor (name, address and phones) and the debt; in the
// unpaid-documents mode also the document with its issue and due dates.
struct DebtLine {
    QString debtor;
    double debt = 0;
    QString document;
    QDate issued;
    QDate due;
};

// The statement of the debtors (false) or of the unpaid documents with their owners (true),
// ordered by the owner's name (and the document's issue date and number).
Sql DebtLinesStatement(bool unpaidInvoicesMode);
// Its lines; nothing after a failed statement (reported).
std::optional<QList<DebtLine>> ReadDebtLines(Session& session, bool unpaidInvoicesMode);

// "Seznam dlužníků" as a spreadsheet (temp/sestava.xlsx): the debtors by their credit balance and
// the total, saved, announced and opened. False when nothing was written.
bool WriteDebtorsSpreadsheet(Session& session);

// ---- Debt check and the list of debts -------------------------------------------------------

// The statements of the debt check, for the benchmarks that run them alone: the count of the
// owners to check, and every document of those owners in the order the check writes them.
Sql DebtCheckCountStatement();
Sql DebtCheckDocumentsStatement();

// "Kontrola dluhů" (every owner with a document that has more to pay than was paid) or, with
// `onlyUnbalanced`, "Seznam dluhů" (only the owners whose documents do not balance): each owner
// with all his documents and their sums, in temp/sestava.txt. The progress shows in the main
// window's status bar. False when nothing was written.
bool WriteDebtCheck(Session& session, MainWindowServices& main, bool onlyUnbalanced);

// ---- The current owner ----------------------------------------------------------------------

// "Přehled fakturace": every document of the session's current owner, with what was paid of it,
// in temp/sestava.txt. False when nothing was written.
bool WriteInvoicingHistory(Session& session);

// The letter "První výzva" (1) or "Druhá výzva" (2) to the current owner: the practice's template
// Sablony/Vyzva1.txt or Vyzva2.txt filled with the owner, his animal, his documents and his debt,
// written to temp/TxtTemp.txt and opened. A template that is not valid UTF-8 is read as
// Windows-1250. False when no letter was made (missing template, failed statement).
bool WritePaymentReminder(Session& session, int reminder);

}  // namespace karmo
