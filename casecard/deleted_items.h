#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "casecard/ui_deleted_items.h"
#include "core/base/form_dialog.h"

namespace karmo {

class Session;
struct CommandContext;

// The journal of service lines removed from visits (`vykonydel`) for a period, and the case card of
// a journalled line's visit.
struct DeletedServiceRow {
    int id = 0;
    QDateTime at;  // when the line was removed
    QString name;
    double count = 0, price = 0, total = 0;
    QString userName;  // who removed it
    int ownerId = 0, patientId = 0, caseId = 0, visitId = 0;
};
// The rows of the days `from` .. `to` (the whole last day) whose user is a user of the program,
// oldest first; nullopt on failure (reported).
std::optional<QList<DeletedServiceRow>> ReadDeletedServices(Session& session, const QDate& from,
                                                            const QDate& to);

// Every row of the period, whatever its user.
struct DeletedServiceTotals {
    double sum = 0;
    int count = 0;
};
std::optional<DeletedServiceTotals> ReadDeletedServiceTotals(Session& session, const QDate& from,
                                                             const QDate& to);

// Makes the row's owner, animal and case the current ones and opens the case card on the row's
// visit as "Karta případu" does (the case's newest visit when that one is gone). A row whose case
// no longer exists is told and opens nothing. False when nothing was opened.
bool OpenDeletedServiceCase(CommandContext& context, const DeletedServiceRow& row);

// The list of removed services of a period.
class TfVykonyDel : public UiFormDialog<Ui::TfVykonyDel> {
    Q_OBJECT

  public:
    TfVykonyDel(CommandContext& context, QWidget* parent = nullptr);

    // Reads the period ("dd.mm.yyyy" texts of the period dialog).
    void FormShow(const QString& from, const QString& to);
    // "Vybrat", a double click or Enter: the case card of the selected row.
    void OKbtnClick();

  private:
    CommandContext& context_;
    QList<DeletedServiceRow> rows_;
};

}  // namespace karmo
