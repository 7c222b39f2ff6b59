#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "items/price_lists.h"
#include "items/ui_price_list_editor_dialog.h"

namespace karmo {

class Session;

// The record editor of a price list: a new row, or the row RowId with its values filled in by the
// list. Saved, SavedId is the row's id.
class PriceListEditor : public UiFormDialog<Ui::PriceListEditor> {
    Q_OBJECT

  public:
    PriceListEditor(Session& session, PriceListKind kind, QWidget* parent = nullptr);

    // Set by the caller before showing: a new row, or the row RowId.
    bool IsNew = true;
    int RowId = 0;
    // Result: the saved row's id; nothing while it was not saved.
    std::optional<int> SavedId;
    // The values of a changed row.
    void setRow(const PriceListRow& row);
    PriceListRow row() const;

    void FormShow();
    void OKbtnClick();

  protected:
    void firstShow() override;
    void retranslate() override;

  private:
    void priceChanged();
    void priceWithVatChanged();

    Session& session_;
    const PriceListTraits& traits_;
    bool following_ = false;
};

class TfCis_vykon : public PriceListEditor {
    Q_OBJECT

  public:
    explicit TfCis_vykon(Session& session, QWidget* parent = nullptr)
        : PriceListEditor(session, PriceListKind::Services, parent) {}
};

class TfCis_PZT : public PriceListEditor {
    Q_OBJECT

  public:
    explicit TfCis_PZT(Session& session, QWidget* parent = nullptr)
        : PriceListEditor(session, PriceListKind::Materials, parent) {}
};

}  // namespace karmo
