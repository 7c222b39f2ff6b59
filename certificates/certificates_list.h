#pragma once

#include <optional>

#include "core/dialogs/list_window.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace karmo {

struct CommandContext;

// "Seznam vydaných osvědčení": the certificates of the year chosen in `RokBox`, read a window at a
// time. A click on a column title moves the column to the front and sorts by the first three
// columns; typed letters search the first. "N" picks an animal and writes a new certificate for it,
// "O" (a double click, Enter) opens the certificate in the form of its type, "X" (Delete) deletes
// it with its animal lines, "&Tisk" writes the year's list. The record count is taken when asked.
class TfOsvedceniS : public ListWindow {
    Q_OBJECT

  public:
    // `context` opens the patient picker, the certificate forms and the card index's move to the
    // certificate's owner and animal (none: "N" and "O" do nothing).
    TfOsvedceniS(Session& session, CommandContext* context, QWidget* parent = nullptr);

    void FormShow();
    int year() const;
    void setYear(int year);

    void RokBoxChange();
    void NbtnClick();
    void ObtnClick();
    void ZbtnClick();
    void TiskBtnClick();
    void HelpBtnClick();

  protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setTexts();
    void enableButtons();
    bool mayChange();
    // The window of the certificate's type, as "O" opens it: the id saved, nothing when none was.
    std::optional<QVariant> open(const QSqlRecord& row);
    bool canOpen(const QSqlRecord& row) const;

    CommandContext* context_;
    QLabel* yearLabel_;
    QComboBox* years_;
    QPushButton* print_;
    QPushButton* help_;
};

}  // namespace karmo
