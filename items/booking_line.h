#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace karmo {

class Session;
class Sql;

// One line of the service or material booking grid: what the user sees and, for a material line,
// the stock card it is tied to.
struct BookingLine {
    QString name;
    QString code;  // services only
    double count = 0;
    double price = 0;  // per unit, without VAT
    double vat = 0;    // percent
    double total = 0;  // without VAT
    QString herdAnimal;
    // Materials only: the card the line takes its goods from, and whether OK writes them off.
    bool writeOff = false;
    QString storeTable;  // empty: no card
    int cardId = 0;
    double purchasePrice = 0;
    int classId = 0;

    // A picker may fill the line: its name is empty after trimming both ends.
    bool isFree() const { return name.trimmed().isEmpty(); }
    // OK books the line: its name is not empty once the leading blanks are removed.
    bool isBooked() const;
    bool hasCard() const { return cardId > 0; }
    // The line is tied to no stock card.
    void clearCard();
};

// The visit the lines are booked on, as the session holds it.
struct BookingVisit {
    int caseId = 0;
    int visitId = 0;
    int ownerId = 0;
    int patientId = 0;
    int userId = 0;
    QDateTime at;        // the visit's date and time
    QString animalNote;  // "Surname FirstName: species breed name", the note of a stock movement

    static BookingVisit fromSession(const Session& session);
    // A statement that writes an item line of this visit, the visit's columns bound (:pripad,
    // :navsteva, :majitel, :pacient, :datum and :userID).
    Sql lineSql(const QString& statement) const;
};

// The line total of a count and a unit price; the VAT rate never enters it.
double LineTotal(double count, double price);
// A total the user typed: the unit price becomes total / count and the total follows the rounded
// price (both to hundredths). On a line with count 0 the price stays and the total is 0.
void ApplyTypedTotal(BookingLine& line, double typedTotal);

// Which VAT questions OK asks before it books (only a VAT payer is asked).
struct VatQuestions {
    bool zeroRate = false;   // a booked line has rate 0
    bool otherRate = false;  // a booked line has a rate above 0 other than the monitored one
    bool operator==(const VatQuestions&) const = default;
};
VatQuestions FindVatQuestions(const Session& session, const QList<BookingLine>& lines);

// The texts of the VAT questions; each form has its own.
struct VatQuestionTexts {
    QString zeroRate;    // "... nulovou sazbou DPH."
    QString otherRate;   // "... jinou sazbou DPH než " (the monitored rate and "%." follow)
    QString bookAnyway;  // "Chcete jí zaúčtovat?"
};
// Asks the VAT questions FindVatQuestions finds, each once; false after the first No.
bool ConfirmVatRates(Session& session, const QList<BookingLine>& lines, const VatQuestionTexts& texts);

// A line that has a name, blanks included, and a count of 0.
bool HasZeroCountLine(const QList<BookingLine>& lines);

// Whether a count may be taken from a stock card.
enum class StockCountDecision {
    Allowed,
    Refused,  // the stock is tracked and the card may not go below zero
    Ask,      // the user decides
};
StockCountDecision DecideStockCount(double count, double level, bool trackStock, bool cardMayGoNegative,
                                    bool noStockWarnings);
// DecideStockCount with its message and question: true when the count may be taken.
bool ConfirmStockCount(Session& session, double count, double level, bool cardMayGoNegative);
// The same for the card `cardId` of the store table as it stands in the database now; a card that
// is not found has level 0 and may not go below zero.
bool CheckStockForLine(Session& session, const QString& storeTable, int cardId, double count);

// The store table a line may name: one of the store tables, or empty for any other text.
QString KnownStoreTable(const QString& storeTable);

// Writes the booked lines (BookingLine::isBooked) as rows of `pzt` of the visit and writes off
// the ticked lines' counts from their stock cards with a journal row each (dispensed in a visit),
// all in one unit of work: a failure is reported and neither books a line nor changes a card.
// A row names its card (sklad, idsklad) only when its count was taken off that card, so that only
// what was taken is ever returned; other rows keep the card's purchase price and class.
bool BookMaterialLines(Session& session, const BookingVisit& visit, const QList<BookingLine>& lines);

// Writes the booked lines (BookingLine::isBooked) as rows of `vykony` of the visit, all in one
// unit of work: a failure is reported and writes none of them.
bool BookServiceLines(Session& session, const BookingVisit& visit, const QList<BookingLine>& lines);

// The name of a state-order contribution line, the same in every language.
QString ContributionLineName();

}  // namespace karmo
