#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QPointer>
#include <array>

#include "booking/appointment_book.h"
#include "core/plugin/commands.h"
#include "core/plugin/main_panel.h"

class QAction;
class QMenu;

namespace karmo {

namespace Ui {
class AppointmentBookPanel;
}

// The rows of the shown day as the book's grid shows them: "Čas", "P", the text and the hidden
// case and visit, in the workplaces' colours.
class AppointmentRowsModel : public QAbstractTableModel {
  public:
    AppointmentRowsModel(const std::array<int, 11>& colours, QObject* parent);
    void setRows(QList<AppointmentRow> rows);
    const QList<AppointmentRow>& rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const std::array<int, 11>& colours_;
    QList<AppointmentRow> rows_;
};

// The appointment book on the left of the main window: the day's navigation (in the main
// window's top bar), the day's rows and the popup PopupMenu2 with its nine actions.
class AppointmentBookPanel : public MainPanel {
    Q_OBJECT

  public:
    AppointmentBookPanel(const CommandContext& context, QWidget* parent);
    ~AppointmentBookPanel() override;

    bool open() override;
    void refresh() override;
    QWidget* topBarPart() override;

    // Reads the shown day again (Tfmain.OnDateChange); the book stands on `standOn` (0: first row).
    void OnDateChange(int standOn = 0);
    void showDay(const QDate& day);
    QDate day() const { return day_; }
    // The selected row's id; 0 on an empty day.
    int selectedId() const;
    const AppointmentRow* selectedRow() const;

    // Sets the captions and enabling of the popup's items for the selected row.
    void PopupMenu2Popup();
    void miOrderClick(int tag);
    QMenu* popup() const { return PopupMenu2_; }

    void YesterdayBtnClick();
    void TomorrowBtnClick();
    void CalendarClick();
    // The book of a period, one workplace per page.
    void TiskBtnClick();

  private:
    void openBooking(int isNew, int kind);
    void selectRow(int row);

    CommandContext context_;
    Ui::AppointmentBookPanel* ui_;
    AppointmentRowsModel* model_;
    QMenu* PopupMenu2_;
    std::array<QAction*, kOrderItemCount> items_{};
    QDate day_;
    QPointer<QWidget> dayBar_;  // in the main window's top bar once embedded
};

}  // namespace karmo
