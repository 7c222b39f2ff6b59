#pragma once

#include "clients/postcodes.h"
#include "clients/ui_postcodes_form_cadastral.h"
#include "clients/ui_postcodes_form_postcodes.h"
#include "core/base/form_dialog.h"
#include "core/dialogs/list_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace karmo {

// The postcode list "fCisPSC" (and, built with the cadastral list, TfCisKatastru): entries sorted
// and searched by the column whose title was clicked (shown after "Třídění dle:"), new, change and
// delete through the record editor, and a whole district loaded from the reference file or
// removed. In picking mode a pick gives the packed text of the row (AddressPickText).
class TfCisPSC : public ListWindow {
    Q_OBJECT

  public:
    explicit TfCisPSC(Session& session, QWidget* parent = nullptr);

    // Shows the list: the base's opening, with the sort title shown.
    void FormShow();
    void AddBtnClick();
    void DelBtnClick();
    void HelpBtnClick();

    QLabel* trida() const { return trida_; }

  protected:
    TfCisPSC(Session& session, const AddressCodeList& list, QWidget* parent);
    void firstShow() override;
    void retranslate() override;

  private:
    static ListDefinition definitionFor(const AddressCodeList& list);
    std::optional<QVariant> editEntry(const QSqlRecord* record);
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

// The postcode editor "fCis_PSC": IsNew makes a new entry, else it changes the entry `EntryId`.
// A save gives the entry's id (savedId()).
class TfCis_PSC : public UiFormDialog<Ui::TfCis_PSC> {
    Q_OBJECT

  public:
    explicit TfCis_PSC(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;
    int EntryId = 0;

    // The edits in the order of the table's columns.
    QList<QLineEdit*> edits() const;
    // The id of the entry the last save wrote; nothing until a save.
    std::optional<int> savedId() const { return saved_; }

    void FormShow();
    void OKbtnClick();
    void StornoBtnClick();

  protected:
    void firstShow() override;

  private:
    Session& session_;
    bool prepared_ = false;
    std::optional<int> saved_;
};

// The cadastral area editor "fCis_Katastru", as the postcode editor.
class TfCis_Katastru : public UiFormDialog<Ui::TfCis_Katastru> {
    Q_OBJECT

  public:
    explicit TfCis_Katastru(Session& session, QWidget* parent = nullptr);

    bool IsNew = true;
    int EntryId = 0;

    QList<QLineEdit*> edits() const;
    std::optional<int> savedId() const { return saved_; }

    void FormShow();
    void OKbtnClick();
    void StornoBtnClick();

  protected:
    void firstShow() override;

  private:
    Session& session_;
    bool prepared_ = false;
    std::optional<int> saved_;
};

}  // namespace karmo
