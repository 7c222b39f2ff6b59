#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "lab/state_lab.h"

// The order of a veterinary examination of a herd's samples (request kind 1): the ten free texts
// kept together in `jine`, the list of sampled animals taken from the herd's register, and the
// values its printed order shows.
namespace karmo {

class Session;
struct tpacient;

// ---- The ten free texts ---------------------------------------------------------------------------

constexpr int kHerdOrderFreeTextCount = 10;

// The free texts as `jine` keeps them: each text followed by "|".
QString HerdOrderFreeTexts(const QStringList& texts);
// The ten texts of `jine`, cut at each "|" from the left; missing pieces are empty.
QStringList SplitHerdOrderFreeTexts(const QString& stored);
// Whether a free text may be stored: a "|" would shift the following texts when read back.
bool IsHerdOrderFreeTextValid(const QString& text);

// The masks the order keeps: examinations and biochemistry bits 0 to 23, materials bits 0 to 11,
// the six extra lines bits 0 to 5.
constexpr int kHerdOrderTestBits = (1 << 24) - 1;
constexpr int kHerdOrderMaterialBits = (1 << 12) - 1;
constexpr int kHerdOrderExtraBits = (1 << 6) - 1;

// ---- The list of sampled animals --------------------------------------------------------------------

// The rows of the sample list: 49 animals, and one more line printed empty.
constexpr int kHerdSampleRows = 49;
constexpr int kHerdSamplePrintLines = 50;
// The columns after the row number: identification or name, kind, sex, age, note.
constexpr int kHerdSampleColumns = 5;

// One animal of the herd list: a present animal of the herd's register (identification, kind,
// sex, birth date, note) or, for a patient that is not a herd, the patient itself (chip number,
// species, sex, birth date, name).
struct HerdListAnimal {
    QString ident;  // ident / rfid
    QString kind;   // zvire / druh
    QString sex;    // sex / pohlavi
    QDate born;     // dtnar / dt_nar
    QString note;   // poznamka / jmeno
};
// The five cells a herd-list animal fills in the sample list: the identification, or the note
// (the name) without one; the kind; the sex; "nar. " and the birth month "mm/yyyy" (an unknown
// birth date reads as the calendar's day zero, 12/1899); an empty note.
QStringList HerdSampleCells(const HerdListAnimal& animal);
// The herd list of the patient: the animals of a herd still in it ordered by identification, or
// the patient alone; nullopt when the statement failed (reported).
std::optional<QList<HerdListAnimal>> ReadHerdList(Session& session, const tpacient& patient);

// The sample list's five column texts as the print takes them: each holds the cells of the
// lines 1 to 50 in order, every cell followed by CR LF. `rows` are the list's rows of five cells
// (missing rows and cells are empty).
QStringList HerdSampleColumnTexts(const QList<QStringList>& rows);

// ---- The printed order ----------------------------------------------------------------------------

// What the printed order shows besides the practice, the vet, the owner and the herd.
struct HerdOrderPrintValues {
    bool intoForm = false;  // only the values, onto the laboratory's pre-printed form
    int labId = 0;
    QString number;     // Lcislo
    int paidBy = -1;    // 0..3, -1 none
    int reason = -1;    // 0..8, -1 none
    int paymentWay = -1;  // 0..2, -1 none
    int bse = 0;        // 1 signs of BSE
    int sendTo = 0;     // recipients, bits 0..3
    std::array<int, 4> masks{0, 0, 0, 0};
    QString freeTexts;  // as `jine` keeps them
    QString payer;      // Lplatce
    QString material;   // Lmaterial
    QString samples;    // vzorky
    QString anamnesis;  // anamnesa
    QString cost;       // Lcena
    QString ovs;        // Lovs
    QString otherPerson;  // LposlatS
    QString place;      // Lmisto
    QString date;       // Ldatum
    // The five columns of the sample list (HerdSampleColumnTexts); empty when the order is printed
    // from its stored row, which keeps no list: the list page then prints its numbered lines for
    // the list to be written by hand.
    QStringList sampleColumns;

    friend bool operator==(const HerdOrderPrintValues&, const HerdOrderPrintValues&) = default;
};
// The sheet of an order as it is stored (the cost only when there is one).
HerdOrderPrintValues HerdOrderPrintOf(const StateLabRequest& request);
// The stored order of that id as the case card prints it; nullopt when it could not be read
// (reported) or is gone (said).
std::optional<HerdOrderPrintValues> StoredHerdOrderPrint(Session& session, int id);
// The cost as the order form's print shows it: the typed cost when above 0, else empty.
QString HerdOrderFormCostText(double cost, const QString& shown);

}  // namespace karmo
