#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace karmo {

class Session;

// The boarding stay of a case (table hotel) as the "Hotel" tab shows and edits it.
struct HotelStay {
    QDate from, to;  // requested stay
    double dayPrice = 0, listPrice = 0, deposit = 0;
    // Medication, vaccination and deworming, clipping and bathing, feeding habits, special
    // instructions, cage and toys.
    std::array<QString, 6> notes;
    QString kennel;
    QDateTime returned;  // the end of the stay; invalid while the animal is boarded

    bool operator==(const HotelStay&) const = default;
};

// The stay row of the case: an empty inner optional when the case has none; nullopt when the
// statement failed (reported).
std::optional<std::optional<HotelStay>> ReadHotelStay(Session& session, int caseId);
// The kennel numbers, in order; nullopt on failure (reported).
std::optional<QStringList> ReadKennels(Session& session);

// Makes the case a boarding stay: earlier stay rows go, a fresh one from and to the day the case
// was opened (no prices, no texts, no end) is written and the case gets type "A". One unit of
// work; false when it failed (reported, nothing changed).
bool StartHotelStay(Session& session, int caseId, int ownerId, int patientId, const QDate& opened);
// Removes the case's stay and its type "A", together.
bool EndHotelStay(Session& session, int caseId);

// What keeps the shown stay from being saved: a day that cannot be read (which one), or an
// arrival after the departure.
enum class HotelStayProblem { None, BadFrom, BadTo, NotChronological };
HotelStayProblem CheckHotelStay(const HotelStay& edit);

// Saves the tab: a case without a stay row gets one with the shown values; an existing row gets
// the fields changed since `asRead` (what the tab loaded). true when a row was written, false
// when there was nothing to write; nullopt on failure (reported).
std::optional<bool> SaveHotelStay(Session& session, int caseId, int ownerId, int patientId,
                                  const std::optional<HotelStay>& asRead, const HotelStay& edit);

// The twelve free texts of the admission form, each ended by "|", in the order of its
// placeholders <free0> .. <freeB>.
QString AdmissionFormText(const QStringList& shownValues);

}  // namespace karmo
