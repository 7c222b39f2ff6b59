#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace karmo {

class Database;
class Session;
class TFDataGrid;

// ---- Code lists (lists of texts) -------------------------------------------------------------
// The tables RTGpristroje, RTGfilmy, RTGclony, RTGfolie, cisfarmy, cisumisteni, smery, uceljizd
// and duvody hold one list each (list index 0); strihcis holds the grooming lists 1..8 by its
// tindex. A list's order is the order of its rows' ids.

// True for a code-list table with a list index it holds.
bool IsCodeList(const QString& table, int listIndex);
// The items in their order; nullopt when the table is not a code list or the statement failed
// (reported).
std::optional<QStringList> LoadCodeList(Database& db, const QString& table, int listIndex);
// Replaces the list by the items in their order, empty items included, in one transaction:
// false (reported, nothing changed) when any statement fails.
bool SaveCodeList(Database& db, const QString& table, int listIndex, const QStringList& items);

// The lines of a memo's text (a last line break ends the last line rather than starting an
// empty one) and back.
QStringList MemoLines(const QString& text);
QString MemoText(const QStringList& lines);

// ---- Value lists (one column `hodnota`) ------------------------------------------------------
// Text lists cis_dgsk and referenti; number lists RTGf, RTGkv, RTGmas, RTGma.

enum ValueKind { vkText = 0, vkInteger = 1, vkNumber = 2, vkDate = 3 };

bool IsValueList(const QString& table);
// The values as grid cells show them (numbers with the workstation's decimal separator, dates
// "d.M.yyyy"), in their order; nullopt when the table is not a value list or the statement
// failed (reported).
std::optional<QStringList> LoadValueList(Database& db, const QString& table);
// Replaces the list by the non-empty cells in their order, each bound by the kind (numbers
// typed with a comma or a point), in one transaction: false (reported, nothing changed) when
// any statement fails.
bool SaveValueList(Database& db, const QString& table, int valueKind, const QStringList& cells);
// The non-empty values sorted alphabetically (ignoring case, Czech order).
QStringList SortValuesAlphabetically(const QStringList& values);

// The code-list editor "fCiselnik": the list's items as the lines of a memo. The caller sets
// the caption, TableName and ListIndex, shows it modally and reads the list again afterwards.
class TfCiselnik : public QDialog {
    Q_OBJECT

  public:
    explicit TfCiselnik(Session& session, QWidget* parent = nullptr);

    QString TableName;
    int ListIndex = 0;

    QPlainTextEdit* ItemsMemo;

    void FormShow();
    void OKBtnClick();
    void StornoBtnClick();
    void HelpBtnClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();

    Session& session_;
    bool prepared_ = false;
    QPushButton* OkBtn_;
    QPushButton* StornoBtn_;
    QPushButton* HelpBtn_;
};

// The value-list editor "fHodnoty": the values in a one-column grid of the kind's format, with
// manual ordering, alphabetical sorting (text lists) and deletion. "Uložit" saves and closes with
// DialogOk 1; after a failed save the editor stays open with DialogOk 0.
class TfHodnoty : public QDialog {
    Q_OBJECT

  public:
    explicit TfHodnoty(Session& session, QWidget* parent = nullptr);

    QString TableName;
    int ValueKind = vkText;

    TFDataGrid* DataGrid;

    void FormShow();
    void OKbtnClick();
    void StornoBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void ABCBtnClick();
    void HelpBtnClick();
    // The grid's keys: Down past a filled last row adds a row, Delete removes the current one
    // after the question, Esc closes.
    void DataGridKeyDown(int& key, Qt::KeyboardModifiers modifiers);

    // The grid's values from the top.
    QStringList values() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void retranslate();
    void setValues(const QStringList& values);
    void swapWith(int offset);

    Session& session_;
    bool prepared_ = false;
    QWidget* Panel1_;
    QPushButton* UpBtn_;
    QPushButton* DownBtn_;
    QPushButton* ABCBtn_;
    QPushButton* HelpBtn_;
    QPushButton* OkBtn_;
    QPushButton* StornoBtn_;
};

}  // namespace karmo
