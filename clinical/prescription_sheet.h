#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include "core/report/report_model.h"

namespace karmo {

class Paths;
class Session;

// What the prescription of a visit's drugs and the prescription of a compounded recipe share: the
// paper the workstation's card layout chooses, the practice's stamp box with the breeder and the
// animal, and the date and signature line at the foot.

// The card layout of the workstation, Karmo.ini [settings] pozvanky (0 without the file).
int InvitationLayout(const Paths& paths);

// Layout 1 is an A6 card (105 by 148 mm); any other a sheet 210 mm wide and 148 mm long, on
// which layout 2 moves everything printed 50 mm to the right.
ReportPageSetup PrescriptionPageSetup(int layout);
// The width the content of a prescription takes, whatever the paper.
inline constexpr double kPrescriptionWidth = 95;

// "Ing. Petr Dvořák,Dlouhá 5,11000  Praha": the owner's title (when there is one), first name and
// surname, then street and house number, then postcode and town (the town alone without one).
QString PrescriptionBreederLine(const Session& session);
// "pes, bígl"
QString PrescriptionAnimalLine(const Session& session);

// The small emblem at the left of the stamp box: a neutral mark.
QImage PrescriptionEmblem();

class PrescriptionSheet {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfRecept)

  public:
    // The page header: the emblem, the stamp box with the practice's four lines, the breeder and
    // the animal; with `priceCells` also the two empty price cells headed by the currency and
    // "hal".
    static ReportBand header(const Session& session, bool priceCells);
    // The page footer: "Datum:" with today, the stamp picture when `stamp` is set and the file is
    // there, the line and "Razítko a podpis veterinárního lékaře".
    static ReportBand footer(const Session& session, bool stamp);
};

}  // namespace karmo
