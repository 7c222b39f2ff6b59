#pragma once

#include "clients/postcodes.h"
#include "clients/ui_cadastral_editor.h"
#include "clients/ui_postcodes_editor.h"
#include "core/base/form_dialog.h"
#include "core/dialogs/list_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace karmo {

// The postcode list "fCisPSC" (and, built with the cadastral list, TfCisKatastru): entries sorted
// and searched by the column whose title was clicked (shown after "Třídění dle:"), new, change and
// delete through the record editor, and a whole district loaded from the reference file or
// removed. In picking mode a pick leaves the packed text of the row in DialogText, which is
// emptied when the window opens.
class TfCisPSC : public ListWindow {
    Q_OBJECT

  public:
    explicit TfCisPSC(Session& session, QWidget* parent = nullptr);

    // Shows the list: the base's opening, with DialogText emptied and the sort title shown.
    void FormShow();
    void AddBtnClick();
    void DelBtnClick();
    void HelpBtnClick();

    QLabel* trida() const { return trida_; }

  protected:
    TfCisPSC(Session& session, const AddressCodeList& list, QWidget* parent);
    void firstShow() override;

  private:
    static ListDefinition definitionFor(const AddressCodeList& list);
    void editEntry(const QSqlRecord* record);
    void showSortTitle();
    // After a cancelled district choice: the cadastral list says so, the postcodes do not.
    void districtChoiceCancelled();

    const AddressCodeList& list_;
    QLabel* trida_;
    bool shown_ = false;
};

// The cadastral areas: the postcode window over the table `katastry`.
class TfCisKatastru : public TfCisPSC {
    Q_OBJECT

  public:
    explicit TfCisKatastru(Session& session, QWidget* parent = nullptr);
};

// The postcode editor "fCis_PSC": IsNew makes a new entry, else it changes the entry whose id is
// in DialogId. A save leaves DialogOk 1 and the entry's id in DialogId.
class TfCis_PSC : public UiFormDialog<Ui::TfCis_PSC> {
    Q_OBJECT

  public:
    explicit TfCis_PSC(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;

    // The edits in the order of the table's columns.
    QList<QLineEdit*> edits() const;

    void FormShow();
    void OKbtnClick();
    void StornoBtnClick();

  protected:
    void firstShow() override;

  private:
    Session& session_;
    bool prepared_ = false;
};

// The cadastral area editor "fCis_Katastru", as the postcode editor.
class TfCis_Katastru : public UiFormDialog<Ui::TfCis_Katastru> {
    Q_OBJECT

  public:
    explicit TfCis_Katastru(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;

    QList<QLineEdit*> edits() const;

    void FormShow();
    void OKbtnClick();
    void StornoBtnClick();

  protected:
    void firstShow() override;

  private:
    Session& session_;
    bool prepared_ = false;
};

}  // namespace karmo
