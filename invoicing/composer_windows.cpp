// The document composer, as the case card and the accounting menu open it.
#include "core/base/session.h"
#include "core/plugin/commands.h"
#include "core/plugin/windows.h"
#include "invoicing/document_composer_dialog.h"
#include "invoicing/windows.h"

namespace karmo {

KARMO_REGISTER_WINDOWS(Subsystem::Invoicing, [](SubsystemWindows& w) {
    w.add(invoicing::DocumentComposer,
          [](CommandContext& c, const invoicing::ComposeRequest& r) { return OpenDocumentComposer(c, r); });
});

}  // namespace karmo
