/*
 * Moves the document defaults between the session's practice settings, a plain struct the dialog
 * can edit, and the config table. Loading copies the fields out and unpacks four options from a
 * shared bit field. Saving compares the edited struct with the one first shown, updates just the
 * differing columns, and touches the session only once the database has accepted the change.
 */
#include "invoicing/document_type_settings.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// The text is cut before it is compared, so an edit that differs from the shown text only after
// its 20th character writes nothing.
constexpr int kCardFeeTextLength = 20;

}  // namespace

DocumentTypeSettings DocumentTypeSettingsOf(const Session& session) {
    const PracticeSettings& s = session.Settings;
    DocumentTypeSettings d;
    d.title = s.ReceiptTitle;
    d.layout = s.ReceiptType;
    d.paymentForm = s.DefaultPaymentForm;
    d.showDiagnosis = s.configBit(1);
    d.showPeriod = s.configBit(2);
    d.hideTravel = s.configBit(4);
    d.showClientPhone = s.configBit(5);
    d.cardFeePercent = s.CardFeePercent;
    d.cardFeeText = s.CardFeeText;
    return d;
}

// Bit n of binsets has the value 1 << n, so the period and travel options alone give 4 + 16 = 20,
// and all four give 54, the value of kDocumentTypeBits. A new option needs its bit in both.
int DocumentTypeBits(const DocumentTypeSettings& d) {
    return (d.showDiagnosis ? 2 : 0) | (d.showPeriod ? 4 : 0) | (d.hideTravel ? 16 : 0) |
           (d.showClientPhone ? 32 : 0);
}

bool SaveDocumentTypeSettings(Session& session, const DocumentTypeSettings& shown,
                              const DocumentTypeSettings& edited) {
    DocumentTypeSettings after = edited;
    after.cardFeeText = after.cardFeeText.left(kCardFeeTextLength);
    const int bits = DocumentTypeBits(after);
    QStringList assignments;
    QList<QPair<QString, QVariant>> values;
    // Adds the assignment and its bound value together; the name must equal the placeholder after
    // the colon.
    const auto set = [&](const QString& assignment, const char* name, const QVariant& value) {
        assignments << assignment;
        values.append({QLatin1String(name), value});
    };
    if (shown.title != after.title)
        set(QStringLiteral("nazev_ucet = :title"), "title", after.title);
    if (shown.layout != after.layout)
        set(QStringLiteral("typ_ucet = :layout"), "layout", after.layout);
    if (shown.paymentForm != after.paymentForm)
        set(QStringLiteral("FormaUhrady = :form"), "form", after.paymentForm);
    // The stored value keeps its foreign bits: 9 stored and 20 chosen give (9 & ~54) | 20 = 29.
    // COALESCE is needed because a NULL binsets would make the whole expression NULL.
    if (DocumentTypeBits(shown) != bits)
        set(QStringLiteral("binsets = BIN_OR(BIN_AND(COALESCE(binsets, 0), BIN_NOT(%1)), :bits)")
                .arg(kDocumentTypeBits),
            "bits", bits);
    if (shown.cardFeePercent != after.cardFeePercent)
        set(QStringLiteral("prirazka = :fee"), "fee", after.cardFeePercent);
    if (shown.cardFeeText != after.cardFeeText)
        set(QStringLiteral("pritext = :feetext"), "feetext", after.cardFeeText);
    // With nothing changed no statement is run, since an UPDATE with an empty assignment list
    // would not parse.
    if (!assignments.isEmpty()) {
        Sql update(QStringLiteral("UPDATE config SET ") + assignments.join(QStringLiteral(", ")) +
                   QStringLiteral(" RETURNING binsets"));
        for (const auto& [name, value] : values)
            update.bind(name, value);
        const auto row = session.db.executeReturning(update);
        if (!row)
            return false;
        // The bits as stored now, other workstations' included.
        if (!row->isEmpty())
            session.Settings.ConfigBits = row->value(0).toUInt();
    }
    PracticeSettings& s = session.Settings;
    s.ReceiptTitle = quint16(after.title);
    s.ReceiptType = quint16(after.layout);
    s.DefaultPaymentForm = after.paymentForm;
    // Repeats the merge on the session's copy, so the four options are right there even when no
    // statement ran or it returned no row.
    s.ConfigBits = (s.ConfigBits & ~quint32(kDocumentTypeBits)) | quint32(bits);
    s.CardFeePercent = after.cardFeePercent;
    s.CardFeeText = after.cardFeeText;
    return true;
}

}  // namespace karmo
