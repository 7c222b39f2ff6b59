#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "core/report/report_model.h"

// The debt reminder letter ("Upomínka") to an owner whose credit is below zero: its text and its
// printed layout.
namespace karmo {

class Session;
struct Receipt;

// The letter the reminder proposes, with CR LF line ends.
QString ReminderLetterText();

// What the letter prints, filled by its caller: the owner's address lines 1 to 4 and the memo.
struct ReminderPrint {
    QStringList Lmajitel;  // four lines
    QString Poznamka;      // the letter, then the line with the amount owed
};

// The letter of the reminder window: the address lines of its owner, the letter text and
// "Dlužná částka: " + the amount as the window shows it + " " + the currency symbol.
ReminderPrint ReminderPrintOf(const Receipt& reminder);

// The printed letter (rUpominka): the heading, the memo, the practice of the session centred below
// it and the owner's address beside it. It reads nothing from the database.
class TfrepUpominka : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepUpominka)

  public:
    TfrepUpominka(const Session& session, ReminderPrint print);

    ReportDocument build(const ReportProgress& progress) override;
    ReportDocument document() { return build({}); }

  private:
    const Session& session_;
    ReminderPrint print_;
};

}  // namespace karmo
