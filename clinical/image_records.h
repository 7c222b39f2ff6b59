#pragma once

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "clinical/windows.h"
#include "core/grid/list_rows.h"
#include "core/output/document_template.h"

namespace karmo {

class Session;

// ---- One attached picture (a row of `obrazky`) -------------------------------------------------

// The kinds of the record form's list, by their code: "RTG", "FOTO", "UZV", "EKG", "VIDEO".
QStringList ImageKindNames();
// The kind as the image list shows it: "RTG", "FOTO", "UZV", "EKG" for 0 to 3, empty for any other
// code (a video, an order without a kind).
QString ImageListKindText(int kind);

// What the record form edits.
struct ImageRecordValues {
    QString date;   // "dd.mm.yyyy"
    QString time;   // "hh:mm"
    int kind = -1;  // -1: none chosen
    QString description;
    QString file;
};

// The checks before saving, in their order.
enum class ImageRecordCheck { Passed, NoKind, NoDescription, NoFile, PathTooLong };
inline constexpr int kImagePathLength = 100;
ImageRecordCheck CheckImageRecord(const ImageRecordValues& values);
// The message of a failed check ("Vyberte typ vyšetření!" …); empty when it passed.
QString ImageRecordCheckText(ImageRecordCheck check);

// Stores the record: `id` 0 inserts a row of the session's case, visit and patient, any other id
// changes that row's date, kind, description and file (never its case, visit or patient). The
// row's id, or nothing when the date or time is no date or time (their message shown), the user
// may only read, or the statement failed (reported).
std::optional<int> SaveImageRecord(Session& session, int id, const ImageRecordValues& values);

// The request that opens the record form on a stored row (id, datum, typ, nazev, soubor).
clinical::ImageRecordRequest ImageRecordRequestOf(const QSqlRecord& row);

// Whether the extension is one the record form attaches (jpg, jpeg, bmp, ico, emf, wmf, gif, avi),
// in any letter case.
bool IsAttachableImageFile(const QString& path);
// Whether the file is a video: shown by its program only, never in the form.
bool IsVideoFile(const QString& path);
// Opens the attached file in its program. Only an existing file of an attachable kind is opened
// (the path in a row is whatever someone stored); any other gives a message and starts nothing.
bool OpenAttachedFile(Session& session, const QString& path);

// The picture of an attached file, when it exists and decodes; nothing for a video, a missing file
// or one that cannot be decoded.
std::optional<QImage> LoadAttachedPicture(const QString& path);
// "[ width x height ]".
QString PictureSizeText(const QSize& size);

// The folder the picture dialog starts in: the workstation's image folder when it exists.
QString ImageStartFolder(const Session& session);
// The image server folder: the folder of `pickedFile` becomes the workstation's image folder and
// Karmo.ini [settings] obrazky (with its trailing separator). Without Karmo.ini, or when the folder
// does not exist, nothing changes (false).
bool SetImageServerFolder(Session& session, const QString& pickedFile);

// ---- Zoom (whole percent, 0 to 1000) ------------------------------------------------------------

inline constexpr int kMaxZoom = 1000;
// The picture's shown size at `percent`, each side rounded to a whole pixel.
QSize ZoomedSize(const QSize& picture, int percent);
// The zoom that shows the whole picture in the box (8 pixels of frame), the smaller of the two
// directions; nothing without a picture.
std::optional<int> FitZoom(const QSize& picture, const QSize& box);
// The zoom that fills the box in one direction (22 pixels of frame and scroll bar), the larger of
// the two; nothing without a picture.
std::optional<int> FillZoom(const QSize& picture, const QSize& box);
// "+" and "-": 10 more or less, unless the zoom is already 990 or more (10 or less).
int ZoomStep(int percent, bool enlarge);

// ---- The image list --------------------------------------------------------------------------

// The years offered: "2000" … the current year, then "vše"; the current year is preselected.
QStringList ImageListYears(const QDate& today);
// The kind filter's items "RTG", "UZV", "EKG", "FOTO", "vše" and their codes (-1: every kind).
QList<QPair<QString, int>> ImageListKinds();

// A period of the list: a year, or every year from 2000 to 2100 (`year` 0).
struct ImageListFilter {
    int year = 0;
    int kind = -1;  // -1: every kind
};
// The columns in their initial order: DATUM, typ1, chovatel, zvire, NAZEV, SOUBOR.
QStringList ImageListFields();
// The order a first column gives (the columns of an index, the id follows).
QStringList ImageListOrder(const QString& firstField);
// How the list is read while `firstField` is its first column: the pictures by an index of
// their own, the owners with their pictures, or the animals with their pictures.
ListPaging ImageListPaging(const QString& firstField);
// The list's condition for the filter while `firstField` is its first column, and its values.
QString ImageListCondition(const QString& firstField, const ImageListFilter& filter);
QList<QPair<QString, QVariant>> ImageListValues(const ImageListFilter& filter);
// The value a typed text moves the list to while `firstField` is first: the kind's code by the
// first letter (R 0, F 1, U 2, E 3, other 0), the day typed in full for the date, the species for
// the animal (its first word), the text itself for the others.
QVariant ImageListSearchValue(const QString& firstField, const QString& text);
// The texts of a row as the list shows them.
QString ImageListAnimal(const QSqlRecord& row);  // species breed name, at most 40
QString ImageListOwner(const QSqlRecord& row);   // surname first name, at most 30

// ---- Labels -------------------------------------------------------------------------------------

// The label template the list fills: Sablony/Stitky/StitkyTmp.rtf (shipped with the program).
QString ImageLabelTemplatePath(const Session& session);
// The label of a row: "<stitekNNNi>" the date (with the time unless midnight), kind code and
// description, "<stitekNNNm>" the owner, "<stitekNNNp>" the animal (NNN at least three digits).
QString ImageLabelPlaceholder(int position, QChar part);
QString ImageLabelText(const QSqlRecord& row);
// Puts the rows on the positions from `first` (values escaped for the sheet's format), then
// empties the placeholders of positions 1 to 100 left.
void FillImageLabels(DocumentTemplate& sheet, int first, const QList<QSqlRecord>& rows);
// "Štítky": asks for the first position and writes temp/sestava.rtf, then opens it. Messages for
// no rows and a missing template; false when nothing was written.
bool PrintImageLabels(Session& session, const QList<QSqlRecord>& rows);

}  // namespace karmo
