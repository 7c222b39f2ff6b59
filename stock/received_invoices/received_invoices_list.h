#pragma once

#include <QDate>

#include "core/dialogs/list_window.h"

class QComboBox;
class QPushButton;

namespace karmo {

class Session;

// "Seznam přijatých faktur": the book of received invoices of one calendar year (or of all years),
// read a window at a time in the order of their issue date; new, edit (also a double click or
// Enter) and delete (also the Delete key) of an invoice. Its texts are Czech only.
class TfPFaktury : public ListWindow {
    Q_OBJECT

  public:
    explicit TfPFaktury(Session& session, QWidget* parent = nullptr);

    // The year box: one item a year from 2000 to this one and "vše", this year chosen.
    QComboBox* yearBox() const { return year_; }
    // The list of the year (or "vše") at this position of the box.
    void RokBoxChange(int index);
    void HelpBtnClick();

    const QDate& from() const { return from_; }
    const QDate& to() const { return to_; }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void retranslate() override;

  private:
    void showCaption();

    QDate from_, to_;
    QComboBox* year_;
    QPushButton* help_;
};

}  // namespace karmo
