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
    // The district the user chose from `districts`; nothing when the choice was cancelled or
    // empty (the list is then shown again).
    std::optional<QString> chooseDistrict(const QStringList& districts);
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

// What the two address editors share: IsNew makes a new entry, else it changes the entry
// `EntryId`; a save gives the entry's id (savedId()). The name and the code (the first two edits)
// are required.
template <class Ui>
class AddressEditor : public UiFormDialog<Ui> {
  public:
    bool IsNew = true;
    int EntryId = 0;

    // The edits in the order of the table's columns.
    virtual QList<QLineEdit*> edits() const = 0;
    // The id of the entry the last save wrote; nothing until a save.
    std::optional<int> savedId() const { return saved_; }

    void FormShow();
    void OKbtnClick();
    void StornoBtnClick();

  protected:
    AddressEditor(Session& session, QWidget* parent);
    void firstShow() override;
    virtual const AddressCodeList& codeList() const = 0;
    // The messages of a missing name and a missing code.
    virtual QString noName() const = 0;
    virtual QString noCode() const = 0;

  private:
    Session& session_;
    bool prepared_ = false;
    std::optional<int> saved_;
};

// The postcode editor "fCis_PSC".
class TfCis_PSC : public AddressEditor<Ui::TfCis_PSC> {
    Q_OBJECT

  public:
    explicit TfCis_PSC(Session& session, QWidget* parent = nullptr);
    QList<QLineEdit*> edits() const override;

  protected:
    const AddressCodeList& codeList() const override;
    QString noName() const override;
    QString noCode() const override;
};

// The cadastral area editor "fCis_Katastru", as the postcode editor.
class TfCis_Katastru : public AddressEditor<Ui::TfCis_Katastru> {
    Q_OBJECT

  public:
    explicit TfCis_Katastru(Session& session, QWidget* parent = nullptr);
    QList<QLineEdit*> edits() const override;

  protected:
    const AddressCodeList& codeList() const override;
    QString noName() const override;
    QString noCode() const override;
};

}  // namespace karmo
