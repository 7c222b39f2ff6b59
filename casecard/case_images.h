#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/db/database.h"

namespace karmo {

class Session;

// One image record of a case (table obrazky).
struct CaseImage {
    int id = 0;
    QDateTime at;
    int type = 0;  // 0 RTG, 1 FOTO, 2 UZV, 3 EKG, 4 VIDEO
    QString description;
    QString file;
    QString dicom;  // the DICOM study id; empty for a plain file
};

// "RTG", "FOTO", "UZV", "EKG" or "VIDEO"; empty for any other type.
QString ImageTypeText(int type);
// The case's images, newest first, as rows (id, datum, typ, nazev, soubor, dicom) and as records;
// nullopt when the statement failed (reported).
std::optional<Rows> ReadCaseImageRows(Session& session, int caseId);
std::optional<QList<CaseImage>> ReadCaseImages(Session& session, int caseId);
// The record of one row of ReadCaseImageRows.
CaseImage CaseImageFromRow(const Row& row);
// Removes the record (the file itself stays); false when the statement failed (reported).
bool DeleteCaseImage(Session& session, int imageId);

// The text an X-ray record hands back for the visit's record ("RTG snímek: ..."), built from the
// summary of the X-ray dialog; empty when nothing was chosen for transfer.
QString XraySummaryText(const QString& summary);
// The record with the X-ray text placed in the clinical examination, before the diagnosis.
QString InsertXrayText(const QString& record, const QString& text);

// Sablony/<name>.xls, the measured-value template the "Hodnoty" button names.
QString ValueTemplatePath(const Session& session, const QString& name);

}  // namespace karmo
