#pragma once

#include "clients/ordered_code_list.h"
#include "core/dialogs/list_window.h"

class QPushButton;

namespace karmo {

// The ordered code list of the animal species ("fDruhy") or, built with the sexes' list, of the
// sex codes (TfSexy): new, rename, delete with the gap closed, and moving an entry up or down.
class TfDruhy : public ListWindow {
    Q_OBJECT

  public:
    explicit TfDruhy(Session& session, QWidget* parent = nullptr);

    // "X": deletes the current entry after the checks and the question, closing the gap.
    void ZBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void HelpBtnClick();

  protected:
    TfDruhy(Session& session, const OrderedCodeList& list, QWidget* parent);

  private:
    static ListDefinition definitionFor(const OrderedCodeList& list);
    void move(int offset);
    // The new entry's position (its id), nothing when none was added.
    std::optional<QVariant> newEntry();
    // The renamed entry's id, which stays; nothing when it was not renamed.
    std::optional<QVariant> renameEntry(const QSqlRecord& record);

    const OrderedCodeList& list_;
};

// The sex codes: the species' window over the table `sex`, without a reserved name or breeds.
class TfSexy : public TfDruhy {
    Q_OBJECT

  public:
    explicit TfSexy(Session& session, QWidget* parent = nullptr);
};

}  // namespace karmo
