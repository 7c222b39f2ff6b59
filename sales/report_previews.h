#pragma once

#include <QDate>
#include <QString>

#include "sales/windows.h"

class QWidget;

// The printed reports of the sales documents shown in the preview window: each call returns when
// the window is closed.
namespace karmo {

class ReportForm;
class Session;

// The report read and laid out when the window first shows; `longReport` shows the progress gauge
// meanwhile. The printer dialog proposes `copies`.
void PreviewSalesReport(Session& session, QWidget* parent, ReportForm& report, int copies = 1,
                        bool longReport = false);

void PreviewDeliveryNotes(Session& session, QWidget* parent, const sales::DeliveryNotePrintRequest& request);
// "Denní přehled dodacích listů" of the days from..to.
void PreviewDailyDeliveryNotes(Session& session, QWidget* parent, const QDate& from, const QDate& to);
// "Dodací listy k faktuře" of a document.
void PreviewDocumentDeliveryNotes(Session& session, QWidget* parent, const QString& docNumber);
void PreviewItemBreakdown(Session& session, QWidget* parent, const sales::ItemBreakdownRequest& request);
// "Seznam vystavených dokladů" of the days from..to.
void PreviewDocumentList(Session& session, QWidget* parent, const QDate& from, const QDate& to);

}  // namespace karmo
