/*
 * Converts the record presets between their stored text and a struct. Parsing pads the text first,
 * and writing produces exactly six characters.
 */
#include "casecard/record_presets.h"

namespace karmo {

QString PaddedRecordPresets(const QString& stored) {
    // "10" becomes "101111", so missing positions count as on, and an empty value turns everything
    // on.
    return stored.size() >= 6 ? stored : stored + QString(6 - stored.size(), u'1');
}

RecordPresets ParseRecordPresets(const QString& stored) {
    // After padding, positions 0 to 5 exist and can be read without a length check. "121101" gives
    // anamnesis on the first visit only and therapy off, the rest on. Characters after the sixth
    // are ignored, so writing the presets back drops them.
    const QString p = PaddedRecordPresets(stored);
    RecordPresets presets;
    presets.trias = p.at(0) == u'1';
    presets.anamnesis = p.at(1) == u'0'   ? RecordPresets::Anamnesis::Off
                        : p.at(1) == u'2' ? RecordPresets::Anamnesis::FirstVisitOnly
                                          : RecordPresets::Anamnesis::EveryVisit;
    presets.examination = p.at(2) == u'1';
    presets.diagnosis = p.at(3) == u'1';
    presets.therapy = p.at(4) == u'1';
    presets.blankLines = p.at(5) == u'1';
    return presets;
}

QString RecordPresetsText(const RecordPresets& presets) {
    const auto flag = [](bool on) { return on ? u'1' : u'0'; };
    QString text;
    text += flag(presets.trias);
    switch (presets.anamnesis) {
        case RecordPresets::Anamnesis::Off:
            text += u'0';
            break;
        case RecordPresets::Anamnesis::EveryVisit:
            text += u'1';
            break;
        case RecordPresets::Anamnesis::FirstVisitOnly:
            text += u'2';
            break;
    }
    text += flag(presets.examination);
    text += flag(presets.diagnosis);
    text += flag(presets.therapy);
    text += flag(presets.blankLines);
    return text;
}

}  // namespace karmo
