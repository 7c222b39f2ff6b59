#pragma once

#include "core/users/rights_check.h"

namespace karmo::casecard {

// The statements by which the case card and its tabs read the rows of one case, one visit or one
// animal. The item tables hold every line the practice ever booked, so each of these reads by the
// index of its case, visit or animal and lets the engine sort the few rows it finds: a statement
// whose ORDER BY is the primary key alone (`WHERE navsteva = :id ORDER BY cis`) makes the engine
// walk the whole key in order instead, a cost that grows with the practice's history. Such orders
// are written as an expression (`cis + 0`: the same order, no index to walk). A test asks the
// engine for the plan of each.

// The visits of a case, newest first.
inline constexpr char kCardVisitsSql[] =
    "SELECT id, Datum, zaznam, Vaha, hodnoceni, NextVisit, userID, doklad, dodak, charge, C_vykony, "
    "C_leky, C_PZT, C_celkem FROM navsteva WHERE pripad = :pripad ORDER BY Datum DESC, id + 0 DESC";
inline constexpr char kUnchargedVisitSql[] =
    "SELECT FIRST 1 id FROM navsteva WHERE pripad = :pripad AND charge = 0";
inline constexpr char kCaseVisitCountSql[] = "SELECT COUNT(*) AS n FROM navsteva WHERE pripad = :id";
// The assessment of the case's newest visit.
inline constexpr char kNewestAssessmentSql[] =
    "SELECT hodnoceni FROM navsteva WHERE pripad = :p ORDER BY datum DESC, id + 0 DESC";

// The owner's marks shown in the card's head, and the vets a case can be referred by.
inline constexpr char kOwnerMarksSql[] = "SELECT kredit, typ, barva FROM majitel WHERE id = :id";
inline constexpr char kReferringVetsSql[] = "SELECT hodnota FROM referenti ORDER BY id";
// The practice's vehicles, for the travel lines a visit is offered.
inline constexpr char kVehiclesSql[] = "SELECT id, typ, sazba, DPH FROM vozidla ORDER BY typ, id";

// The lines of a visit in the order they were booked.
inline constexpr char kVisitDrugLinesSql[] =
    "SELECT cis, datum, nazev, kus, davkovani, jednotka, recept, pocet, cena, dph, cdph, celkem, doklad, "
    "sklad, "
    "idsklad, odepsano FROM leky WHERE navsteva = :id ORDER BY cis + 0";
inline constexpr char kVisitMaterialLinesSql[] =
    "SELECT cis, datum, nazev, kus, pocet, cena, dph, cdph, celkem, doklad, sklad, idsklad, odepsano FROM "
    "pzt "
    "WHERE navsteva = :id ORDER BY cis + 0";
inline constexpr char kVisitServiceLinesSql[] =
    "SELECT cis, datum, nazev, kod, kus, pocet, cena, dph, cdph, celkem, doklad FROM vykony WHERE navsteva = "
    ":id "
    "ORDER BY cis + 0";
inline constexpr char kVisitLineCountSql[] =
    "SELECT (SELECT COUNT(*) FROM leky WHERE navsteva = :id) + (SELECT COUNT(*) FROM pzt WHERE navsteva = "
    ":id) + "
    "(SELECT COUNT(*) FROM vykony WHERE navsteva = :id) AS n FROM RDB$DATABASE";
// The sums of a visit's lines, without and with their VAT.
inline constexpr char kVisitTotalsSql[] =
    "SELECT (SELECT COALESCE(SUM(celkem), 0) FROM vykony WHERE navsteva = :id) AS sv, "
    "(SELECT COALESCE(SUM(celkem), 0) FROM leky WHERE navsteva = :id) AS sl, "
    "(SELECT COALESCE(SUM(celkem), 0) FROM pzt WHERE navsteva = :id) AS sp, "
    "(SELECT COALESCE(SUM(COALESCE(celkem, 0) * (COALESCE(dph, 0) / 100 + 1)), 0) FROM vykony "
    "WHERE navsteva = :id) AS vv, "
    "(SELECT COALESCE(SUM(COALESCE(celkem, 0) * (COALESCE(dph, 0) / 100 + 1)), 0) FROM leky "
    "WHERE navsteva = :id) AS vl, "
    "(SELECT COALESCE(SUM(COALESCE(celkem, 0) * (COALESCE(dph, 0) / 100 + 1)), 0) FROM pzt "
    "WHERE navsteva = :id) AS vp FROM RDB$DATABASE";
// A visit's services with the user who booked each, and their sums by user.
inline constexpr char kServicesByUserSql[] =
    "SELECT v.cis, v.nazev, v.pocet, v.cena, v.dph, v.celkem, u.jmeno, v.doklad, v.datum, v.kus, v.kod "
    "FROM vykony v JOIN users u ON u.id = v.userID WHERE v.navsteva = :id ORDER BY v.cis + 0";
inline constexpr char kServiceSumsByUserSql[] =
    "SELECT v.userID, u.jmeno, SUM(v.celkem) AS suma FROM vykony v JOIN users u ON u.id = v.userID "
    "WHERE v.navsteva = :id GROUP BY v.userID, u.jmeno";
// The prescribed drugs of a visit.
inline constexpr char kPrescribedDrugsSql[] =
    "SELECT nazev, pocet, davkovani FROM leky WHERE navsteva = :visit AND recept = 'A' ORDER BY cis + 0";
// Every drug an animal was given, newest first.
inline constexpr char kPatientDrugsSql[] =
    "SELECT nazev, datum, sarze FROM leky WHERE pacient = :patient ORDER BY datum DESC, cis DESC";
// The drugs of a case in the order they were given.
inline constexpr char kCaseDrugsSql[] =
    "SELECT datum, nazev, pocet, jednotka, davkovani FROM leky WHERE pripad = :p ORDER BY datum, cis";

// The tabs of the card.
inline constexpr char kVisitVitalSignsSql[] =
    "SELECT * FROM triasy WHERE pripad = :p AND navsteva = :n ORDER BY id + 0";
inline constexpr char kCaseVitalSignsSql[] = "SELECT * FROM triasy WHERE pripad = :p ORDER BY datum, id";
inline constexpr char kCaseHotelStaySql[] = "SELECT * FROM hotel WHERE pripad = :p ORDER BY id + 0";
inline constexpr char kCaseHotelStayIdSql[] = "SELECT id FROM hotel WHERE pripad = :p";
inline constexpr char kWeighingsSql[] =
    "SELECT id, datum, vaha FROM vazeni WHERE pacient = :pacient ORDER BY datum DESC, id DESC";
// "id + 0": a case's few pictures are sorted, never read along the image list's index of all dates.
inline constexpr char kCaseImagesSql[] =
    "SELECT id, datum, typ, nazev, soubor, dicom FROM obrazky WHERE pripad = :p ORDER BY datum DESC, id + 0 DESC";
inline constexpr char kCaseLabResultsSql[] =
    "SELECT id, datum, nazev, typ, text, soubor FROM vysledky WHERE pripad = :pripad ORDER BY datum DESC, id "
    "DESC";
inline constexpr char kCaseLabRequestsSql[] =
    "SELECT id, kod, datum, text, typ, cislo, lab_id FROM zadanky WHERE pripad = :pripad "
    "ORDER BY cislo DESC, id DESC";
inline constexpr char kCaseReportsSql[] =
    "SELECT id, duvod, datum, text FROM zpravy WHERE pripad = :pripad ORDER BY id DESC";
inline constexpr char kNewestBiteProtocolSql[] =
    "SELECT id FROM protokoly WHERE pripad = :pripad ORDER BY datum1 DESC, id DESC";

// What an opening of the card reads, on either tab it opens on (the record, or the items when
// the practice bills at once): prepared while the program waits for the user, so that the first
// opening of a session does not wait for the engine to describe and compile them.
inline constexpr const char* kCardOpeningReads[] = {
    kReferringVetsSql,  kOwnerMarksSql,     kCardVisitsSql,     kUnchargedVisitSql,
    kUserNameByIdSql,   kCaseLabResultsSql, kCaseImagesSql,     kVisitDrugLinesSql,
    kVisitMaterialLinesSql, kVisitServiceLinesSql, kVisitTotalsSql, kVehiclesSql};

}  // namespace karmo::casecard
