#pragma once

namespace karmo {

class Session;
struct RecordPresets;

// Stores the presets of a new record's headings (config.zprava); the practice's value in the
// session follows only once the row is written. False when the statement failed (reported) or the
// user may only browse.
bool SaveRecordPresets(Session& session, const RecordPresets& presets);

}  // namespace karmo
