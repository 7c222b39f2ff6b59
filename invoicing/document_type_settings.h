#pragma once

#include <QString>

namespace karmo {

class Session;

// The practice's defaults of the documents the composer issues ("Typ účtenky").
struct DocumentTypeSettings {
    int title = 0;        // nazev_ucet: 0 "faktura", 1 "platební výměr"
    int layout = 0;       // typ_ucet: 0 simple, 1 simple with breakdown, 2 detailed
    int paymentForm = 0;  // FormaUhrady: 0 "hotově", 1 "převodem", 2 "kartou"
    // The four options of the printed document, as bits of config.binsets.
    bool showDiagnosis = false;    // bit 1
    bool showPeriod = false;       // bit 2
    bool hideTravel = false;       // bit 4
    bool showClientPhone = false;  // bit 5
    double cardFeePercent = 0;     // prirazka
    QString cardFeeText;           // pritext, 20 characters

    bool operator==(const DocumentTypeSettings&) const = default;
};

// The bits of binsets these settings own: 2, 4, 16 and 32.
inline constexpr int kDocumentTypeBits = 54;

// The settings as the session holds them.
DocumentTypeSettings DocumentTypeSettingsOf(const Session& session);
// The four options as their bits of binsets.
int DocumentTypeBits(const DocumentTypeSettings& settings);

// Writes in one statement the columns whose value differs between `shown` and `edited`. The four
// bits are changed in the stored binsets itself, so that the bits another workstation set meanwhile
// survive. After success the session takes the values (ConfigBits with its other bits kept); a
// failure (reported) leaves the session as it was. False on failure.
bool SaveDocumentTypeSettings(Session& session, const DocumentTypeSettings& shown,
                              const DocumentTypeSettings& edited);

}  // namespace karmo
