#pragma once

#include <QList>
#include <QSqlRecord>

#include "clinical/image_records.h"
#include "core/dialogs/list_window.h"

class QComboBox;
class QPushButton;

namespace karmo {

class Session;

// The pictures of the whole practice ("Seznam obrazové dokumentace") of one year or of every year,
// optionally of one kind, with their owners and animals; read a window at a time. A click on a
// column title moves that column to the front and sorts and searches by it. A double click opens
// a picture's record, or the DICOM viewer on an imaging order; "Štítky" prints labels of the
// selected rows.
class TfObrazky : public ListWindow {
    Q_OBJECT

  public:
    TfObrazky(Session& session, QWidget* parent = nullptr);

    // Shows the current year's pictures of every kind, by date.
    void FormShow();
    ImageListFilter filter() const;
    // The selected rows in the list's order.
    QList<QSqlRecord> selectedRecords() const;

    void RokBoxChange();
    void cmbTypChange();
    void TiskBtnClick();
    void HelpBtnClick();
    // A click on the title of the column at this position: the list reads along that column.
    void ColumnTitleClick(int position);

    QComboBox* yearBox() const { return RokBox; }
    QComboBox* kindBox() const { return cmbTyp; }

  protected:
    void retranslate() override;

  private:
    void setTexts();
    void applyFilter();

    QComboBox* RokBox;
    QComboBox* cmbTyp;
    QPushButton* TiskBtn;
    QPushButton* HelpBtn;
    bool filling_ = false;
};

}  // namespace karmo
