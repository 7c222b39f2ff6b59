/*
 * Turns the presets into their text form once and gives the same text to the config table and to
 * session.Settings, from which the presets window is filled.
 */
#include "clinical/record_presets_store.h"

#include "casecard/api.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

bool SaveRecordPresets(Session& session, const RecordPresets& presets) {
    if (session.ReadOnlyUser)
        return false;
    const QString text = RecordPresetsText(presets);
    if (!session.db.execute(Sql("UPDATE config SET zprava = :zprava").bind("zprava", text)))
        return false;
    session.Settings.MedicalReportPresets = text;
    return true;
}

}  // namespace karmo
