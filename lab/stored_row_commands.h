#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "core/base/session.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"
#include "lab/windows.h"

// How the case card's windows of this part open: a form that edits a stored row, and the print of
// a stored row.
namespace karmo {

// The form, set up by `prepare` (the row it edits and whatever else the request gives), centred and
// modal: the row it saved; nothing when it could not be shown (said or reported) or was closed
// without a save.
template <class Form, class Prepare>
std::optional<lab::StoredRow> EditStoredRow(CommandContext& c, Prepare&& prepare) {
    Form form(c.session, c.parent);
    std::forward<Prepare>(prepare)(form);
    if (!form.FormShow())
        return std::nullopt;
    ShowCentredModal(c, form);
    if (!form.SavedId)
        return std::nullopt;
    return lab::StoredRow{*form.SavedId};
}

// The print's preview of these values; nothing when they could not be read (said or reported).
template <class Print, class Values>
std::optional<Nothing> PreviewStoredPrint(CommandContext& c, std::optional<Values> values) {
    if (!values)
        return std::nullopt;
    if constexpr (std::is_constructible_v<Print, Session&, Values>) {
        Print print(c.session, std::move(*values));
        PreviewReport(c.session, print);
    } else {
        Print print(std::move(*values));
        PreviewReport(c.session, print);
    }
    return Nothing{};
}

}  // namespace karmo
