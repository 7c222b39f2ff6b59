#pragma once

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "core/dialogs/list_window.h"

class QComboBox;
class QMenu;
class QPushButton;

namespace karmo {

// The base of the lists of a period and of a ward, read a window at a time, each configuring what
// it has of:
// - the year box ("Kalendářní rok:", a year or every year) and a reading by the column in front: a
//   click on a column title makes the list read by that column (its key, condition and order) and
//   moves it to the front; a typed search found in the database lands on the first row of its
//   parent; a click on the count counts the period;
// - the exports of the rows in the list's order (text and spreadsheet) and the popup menu that opens
//   the animal's card or case of the current row.
class PeriodListWindow : public ListWindow {
    Q_OBJECT

  public:
    // How the list is read while `field` is its first column, in `year` (0: every year): the key
    // it pages by, its condition and the condition's values.
    struct Reading {
        std::function<ListPaging(const QString& field)> paging;
        std::function<QString(const QString& field, int year)> condition;
        std::function<QList<QPair<QString, QVariant>>(int year)> values;
    };

    // The year chosen: 0 for every year ("vše", the box's last item) and without a year box.
    int year() const;
    QComboBox* yearBox() const { return RokBox; }
    // The text of the count in the status bar.
    QString countText() const;
    QMenu* popupMenu() const { return popup_; }

    // Shows the list read by its first column in the year chosen.
    void FormShow();
    void RokBoxChange();
    // A click on the title of the column at this position: the list reads by that column, which
    // moves to the front.
    virtual void ColumnTitleClick(int position);
    // The count of the year's rows (a click on the count), also of those the list leaves out.
    void countPeriod();

  protected:
    PeriodListWindow(Session& session, ListDeclaration declare, QWidget* parent);
    ~PeriodListWindow() override;

    // The year box before the search text, with `years` (the last: every year): the current year
    // chosen, before 2000 the item `before2000` (-1: none). The list then reads as `reading` says.
    void addYearBox(const QStringList& years, int before2000, Reading reading);
    // A click on the count counts the period's rows by `count` (nothing: it failed).
    void setPeriodCount(std::function<std::optional<int>(int year)> count);
    // The row with `id` (found in the database by a typed search) current: the first row of its
    // parent (PARENTID) when the list pages on parents; nothing when the list has no such row.
    std::optional<int> locateFound(const std::optional<std::optional<QVariant>>& id);
    // "Export" (text) and "Export" (spreadsheet) at `at` of the button row; the position after them.
    int addExports(int at, std::function<void()> text, std::function<void()> sheet);
    // The popup menu of the grid: "Otevřít kartu zvířete" and "Otevřít případ".
    void addAnimalMenu(std::function<void()> card, std::function<void()> openCase);
    // Runs `open` on the current row; the list is read again on the row when it says something
    // changed.
    void openFromRow(const std::function<bool(const QSqlRecord&)>& open);
    // Reads the list again and makes the row `id` current (the current row for an invalid id).
    void reopenOn(const QVariant& id);
    // Runs as the current row or the rows change.
    virtual void rowChanged() {}

    void retranslate() override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void setTexts();
    // The list reads by `field` in the year chosen (from its next opening).
    void readBy(const QString& field);

    std::optional<Reading> reading_;
    std::function<std::optional<int>(int year)> periodCount_;
    QComboBox* RokBox = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* xls_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* card_ = nullptr;
    QAction* case_ = nullptr;
    bool filling_ = false;
};

}  // namespace karmo
