#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace karmo {

class Session;

// ---- Drawing pictures -------------------------------------------------------------------------

// The picture of a drawing or template blob: a BMP file image, or the same image after an 8-byte
// header (16-bit count 1, 16-bit type 0x0100, 32-bit length of the bitmap, little-endian).
// Nothing for any other blob and for a bitmap cut short.
std::optional<QImage> DrawingImageFromBlob(const QByteArray& blob);
// The picture as a plain BMP file image, as drawings and templates are stored.
QByteArray DrawingBlob(const QImage& picture);
// A picture file (any format Qt decodes) for a new template; nothing, after the message, when it
// cannot be read as a picture.
std::optional<QImage> LoadDrawingPictureFile(Session& session, const QString& path);

// ---- The template catalogue (c_kresby) ---------------------------------------------------------

struct DrawingTemplate {
    int id = 0;
    QString title;
};
// The templates in the order they were added; nothing when the statement failed (reported).
std::optional<QList<DrawingTemplate>> ReadDrawingTemplates(Session& session);
// The template's picture; nothing when it has none that can be shown (or the statement failed).
std::optional<QImage> ReadDrawingTemplatePicture(Session& session, int id);
// Each write checks that the user may write; the failures of the statements are reported.
std::optional<int> AddDrawingTemplate(Session& session, const QString& title, const QImage& picture);
bool RenameDrawingTemplate(Session& session, int id, const QString& title);
bool DeleteDrawingTemplate(Session& session, int id);

// ---- The paint program -----------------------------------------------------------------------

// temp/kresba.bmp: the template handed to the paint program, read back as the new drawing.
QString DrawingWorkFile(const Session& session);

// The program named by an association's command text: the first "%SystemRoot%" expanded, then the
// quoted path at its start or the text up to the first blank; a name that is no existing file is
// looked for in `pathFolders` in their order (empty when none holds it). Unless `runOffice`, a
// program with "excel" in its name gives an empty text.
QString AssociatedProgramFromCommand(const QString& command, const QString& systemRoot,
                                     const QStringList& pathFolders, bool runOffice,
                                     const std::function<bool(const QString&)>& exists);
// The program the desktop associates with a file type (".bmp") for a verb ("Open"); read from the
// Windows registry, empty elsewhere.
QString FindAssociatedProgram(const QString& key, const QString& verb, bool runOffice);

// Which program draws: the setting when it names an existing file, else the associated program,
// else mspaint.exe or pbrush.exe in the Windows folder, else (where the desktop opens files by
// their type) the desktop's default program for the work file; none when nothing fits.
struct PaintProgram {
    enum class Kind { Program, DesktopDefault, None };
    Kind kind = Kind::None;
    QString path;
    bool operator==(const PaintProgram&) const = default;
};
PaintProgram ChoosePaintProgram(const QString& setting, const QString& associated,
                                const QString& windowsFolder, bool desktopFallback,
                                const std::function<bool(const QString&)>& exists);

// Hands a template over for drawing: writes it as the work file and starts the paint program on
// it (the program and the file as separate arguments, no shell), then asks the user to confirm
// once the drawing is saved. Karmo.ini [settings] paintopen names the program; when the key is
// empty it is written back empty so that the user finds it. False, after the message, when no
// program could be started.
bool HandOverDrawing(Session& session, const QImage& picture);

}  // namespace karmo
