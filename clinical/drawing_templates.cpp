/*
 * Keeps the catalogue of drawing templates, converts pictures to and from their stored form, and
 * hands a picture to a paint program. HandOverDrawing writes the work file first, then looks for a
 * program through the ini setting, the system's association for .bmp and the known Windows
 * programs, and starts it. ReadDrawingWorkFile later reads the same file back, so both sides rely
 * on DrawingWorkFile for its path. The functions that choose a program get their file test as a
 * parameter and touch no disk themselves.
 */
#include "clinical/drawing_templates.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSettings>
#include <QtEndian>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

constexpr qsizetype kBmpHeaders = 14 + 12;  // file header and the smallest info header

// The whole BMP file image at `at`, when the blob holds all of it.
std::optional<QImage> bitmapAt(const QByteArray& blob, qsizetype at, qsizetype length) {
    // Must come before the reads below: 26 bytes from `at` are enough for the two 32-bit fields at
    // offsets 2 and 10.
    if (at + kBmpHeaders > blob.size() || blob.mid(at, 2) != "BM")
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(blob.constData() + at);
    // Both fields are little-endian in the file whatever the machine, and the helper also copes
    // with an unaligned address.
    const qsizetype fileSize = qFromLittleEndian<quint32>(bytes + 2);
    const qsizetype pixels = qFromLittleEndian<quint32>(bytes + 10);
    // The smaller of the announced length and what the blob really holds. With 900 bytes
    // available, a stated file size of 1000 is refused, as is a pixel offset of 900; a stated size
    // of 0 is let through and only the pixel offset decides.
    const qsizetype available = std::min(length, blob.size() - at);
    // A bitmap cut short (its stated size or its pixels beyond what is there) is not shown.
    if ((fileSize != 0 && fileSize > available) || pixels >= available)
        return std::nullopt;
    QImage image;
    // The format is fixed to BMP, so no other decoder is tried on the bytes.
    if (!image.loadFromData(blob.mid(at, available), "BMP") || image.isNull())
        return std::nullopt;
    return image;
}

QString windowsFolder() {
#ifdef Q_OS_WIN
    // Empty when the variable is not set; ChoosePaintProgram then passes over the Windows
    // programs.
    return qEnvironmentVariable("SystemRoot");
#else
    return {};
#endif
}

bool fileExists(const QString& path) {
    // A folder of that name does not count. This is the test handed to the two choosing functions.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace

// ---- Drawing pictures -------------------------------------------------------------------------

std::optional<QImage> DrawingImageFromBlob(const QByteArray& blob) {
    // A plain bitmap is tried first. It cannot be mistaken for the header form, which begins with
    // the bytes 01 00.
    if (blob.startsWith("BM"))
        return bitmapAt(blob, 0, blob.size());
    if (blob.size() < 8)
        return std::nullopt;
    // The header is two 16-bit numbers, 1 and 0x0100, then the 32-bit length of the bitmap that
    // follows, all little-endian.
    const auto* bytes = reinterpret_cast<const uchar*>(blob.constData());
    if (qFromLittleEndian<quint16>(bytes) != 1 || qFromLittleEndian<quint16>(bytes + 2) != 0x0100)
        return std::nullopt;
    const qsizetype length = qFromLittleEndian<quint32>(bytes + 4);
    // With a length of 1000 the blob needs at least 1008 bytes; bytes beyond that are ignored.
    if (8 + length > blob.size())
        return std::nullopt;
    return bitmapAt(blob, 8, length);
}

QByteArray DrawingBlob(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Pictures are brought to a 32-bit format before writing, with or without alpha, so palettes
    // and other layouts do not reach the BMP writer. A null picture would give empty bytes, which
    // is why AddDrawingTemplate and ReadDrawingWorkFile refuse one beforehand.
    picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32)
        .save(&buffer, "BMP");
    return bytes;
}

std::optional<QImage> LoadDrawingPictureFile(Session& session, const QString& path) {
    QImageReader reader(path);
    // Goes by the content and not the suffix, so a JPEG saved as .bmp still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        session.ui.message(Severity::Error, tr("Soubor %1 nelze načíst jako obrázek: %2")
                                                .arg(QDir::toNativeSeparators(path), reader.errorString()));
        return std::nullopt;
    }
    return image;
}

// ---- The template catalogue -------------------------------------------------------------------

std::optional<QList<DrawingTemplate>> ReadDrawingTemplates(Session& session) {
    // The picture column is left out to keep the list light; ReadDrawingTemplatePicture fetches
    // one picture when it is wanted.
    const auto rows = session.db.select(Sql(QStringLiteral("SELECT id, nazev FROM c_kresby ORDER BY id")));
    if (!rows)
        return std::nullopt;
    QList<DrawingTemplate> templates;
    for (const Row& r : *rows)
        templates.append(
            {r.value(QStringLiteral("id")).toInt(), r.value(QStringLiteral("nazev")).toString()});
    return templates;
}

std::optional<QImage> ReadDrawingTemplatePicture(Session& session, int id) {
    const auto row = session.db.selectFirst(
        Sql(QStringLiteral("SELECT kresba FROM c_kresby WHERE id = :id")).bind("id", id));
    // The outer value is missing when the statement failed, the inner one when no row has the id.
    // The caller gets nothing in both cases, as with bytes that cannot be decoded.
    if (!row || !*row)
        return std::nullopt;
    return DrawingImageFromBlob((*row)->value(QStringLiteral("kresba")).toByteArray());
}

std::optional<int> AddDrawingTemplate(Session& session, const QString& title, const QImage& picture) {
    // A null picture is refused here, so no template is stored without one.
    if (session.ReadOnlyUser || picture.isNull())
        return std::nullopt;
    const auto id = session.db.insertReturningId(
        Sql(QStringLiteral("INSERT INTO c_kresby (nazev, kresba) VALUES (:nazev, :kresba) RETURNING id"))
            .bind("nazev", title.left(20))
            .bind("kresba", DrawingBlob(picture)));
    if (!id)
        return std::nullopt;
    return int(*id);
}

bool RenameDrawingTemplate(Session& session, int id, const QString& title) {
    if (session.ReadOnlyUser)
        return false;
    // Renames only; the picture and the titles of drawings already made for cases stay as they
    // are.
    return session.db
        .execute(Sql(QStringLiteral("UPDATE c_kresby SET nazev = :nazev WHERE id = :id"))
                     .bind("nazev", title.left(20))
                     .bind("id", id))
        .has_value();
}

bool DeleteDrawingTemplate(Session& session, int id) {
    if (session.ReadOnlyUser)
        return false;
    // Case drawings hold their own copy of the picture and InsertDrawing stores no template id, so
    // they do not depend on this row.
    return session.db.execute(Sql(QStringLiteral("DELETE FROM c_kresby WHERE id = :id")).bind("id", id))
        .has_value();
}

// ---- The paint program -----------------------------------------------------------------------

QString DrawingWorkFile(const Session& session) {
    // The name is appended directly, so the temp folder has to end with a separator. The name is
    // fixed: each hand-over replaces the previous work file.
    return session.paths.tempFolder() + QStringLiteral("kresba.bmp");
}

QString AssociatedProgramFromCommand(const QString& command, const QString& systemRoot,
                                     const QStringList& pathFolders, bool runOffice,
                                     const std::function<bool(const QString&)>& exists) {
    QString text = command;
    const QString root = QStringLiteral("%SystemRoot%");
    // Found in any capitalisation, and only the first occurrence is replaced.
    const qsizetype at = text.indexOf(root, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, root.size(), systemRoot);
    QString program;
    // A quoted program may contain blanks and ends at the next quote, or at the end of the text
    // when that is missing. An unquoted one ends at the first blank: `paint.exe "%1"` gives
    // `paint.exe`.
    if (text.startsWith(u'"')) {
        const qsizetype end = text.indexOf(u'"', 1);
        program = end < 0 ? text.mid(1) : text.mid(1, end - 1);
    } else {
        const qsizetype blank = text.indexOf(u' ');
        program = blank < 0 ? text : text.left(blank);
    }
    // A name that does not exist as it stands is looked for in the folders in their order, and the
    // first hit wins. With no hit the result is empty; an absolute path is not changed by the
    // folders, so a missing one ends empty too.
    if (!program.isEmpty() && !exists(program)) {
        QString found;
        for (const QString& folder : pathFolders) {
            if (folder.isEmpty())
                continue;
            const QString candidate = QDir(folder).filePath(program);
            if (exists(candidate)) {
                found = candidate;
                break;
            }
        }
        program = found;
    }
    // Looks at the whole path, so a folder with that word in its name counts as well.
    if (!runOffice && program.contains(QStringLiteral("excel"), Qt::CaseInsensitive))
        return {};
    return program;
}

QString FindAssociatedProgram(const QString& key, const QString& verb, bool runOffice) {
#ifdef Q_OS_WIN
    const QSettings root(QStringLiteral("HKEY_CLASSES_ROOT"), QSettings::NativeFormat);
    if (!root.childGroups().contains(key, Qt::CaseInsensitive))
        return {};
    // "Default" is how QSettings addresses the unnamed value of a registry key; for a suffix it
    // holds the file class.
    const QString fileClass = root.value(key + QStringLiteral("/Default")).toString();
    const QString commandKey =
        fileClass + QStringLiteral("/shell/") + verb + QStringLiteral("/command/Default");
    // A class Paint.Picture with the verb Open leads to Paint.Picture/shell/Open/command. Without
    // such a command the class text itself is taken as the command and must then pass the same
    // file test.
    const QString command = root.contains(commandKey) ? root.value(commandKey).toString() : fileClass;
    return AssociatedProgramFromCommand(command, qEnvironmentVariable("SystemRoot"),
                                        qEnvironmentVariable("PATH").split(u';', Qt::SkipEmptyParts),
                                        runOffice, fileExists);
#else
    Q_UNUSED(key);
    Q_UNUSED(verb);
    Q_UNUSED(runOffice);
    return {};
#endif
}

PaintProgram ChoosePaintProgram(const QString& setting, const QString& associated,
                                const QString& windowsFolder, bool desktopFallback,
                                const std::function<bool(const QString&)>& exists) {
    using Kind = PaintProgram::Kind;
    // The order is the priority: the configured program, then the associated one, then those in
    // the Windows folder. A candidate whose file is missing falls through to the next instead of
    // ending the search.
    if (!setting.isEmpty() && exists(setting))
        return {Kind::Program, setting};
    if (!associated.isEmpty() && exists(associated))
        return {Kind::Program, associated};
    if (!windowsFolder.isEmpty()) {
        // mspaint.exe is tried before pbrush.exe, both directly in the given folder.
        for (const char* name : {"mspaint.exe", "pbrush.exe"}) {
            const QString path = QDir(windowsFolder).filePath(QLatin1String(name));
            if (exists(path))
                return {Kind::Program, path};
        }
    }
    if (desktopFallback)
        return {Kind::DesktopDefault, {}};
    return {};
}

bool HandOverDrawing(Session& session, const QImage& picture) {
    const QString workFile = DrawingWorkFile(session);
    // Written before any program is started, so the program opens this picture and not the one
    // left by the previous hand-over.
    if (!WriteTempFile(session, QStringLiteral("kresba.bmp"), DrawingBlob(picture)))
        return false;
    QString setting;
    IniFile ini(session.paths.iniFile());
    // A missing ini file is not created here. In an existing one an empty setting is written back,
    // so the entry is there to be filled in.
    if (ini.exists()) {
        setting = ini.readString(QStringLiteral("settings"), QStringLiteral("paintopen")).trimmed();
        if (setting.isEmpty())
            ini.writeString(QStringLiteral("settings"), QStringLiteral("paintopen"), QString());
    }
#ifdef Q_OS_WIN
    // On Windows the search itself covers the association, so finding nothing ends in the error
    // message; elsewhere the desktop picks the program.
    const bool desktopFallback = false;
#else
    const bool desktopFallback = true;
#endif
    const PaintProgram paint =
        ChoosePaintProgram(setting,
                           FindAssociatedProgram(QStringLiteral(".bmp"), QStringLiteral("Open"),
                                                 session.Workstation.RunOfficeAfterExport),
                           windowsFolder(), desktopFallback, fileExists);
    const QString failed = tr("Chyba při vyvolání programu pro malování");
    switch (paint.kind) {
        case PaintProgram::Kind::None:
            session.ui.message(Severity::Error, failed);
            return false;
        case PaintProgram::Kind::Program:
            // The path goes as one list element, so blanks in it need no quoting.
            if (!session.ui.startProgram(paint.path, {QDir::toNativeSeparators(workFile)})) {
                session.ui.message(Severity::Error, failed + QStringLiteral("\r\n") + paint.path + u' ' +
                                                        QDir::toNativeSeparators(workFile));
                return false;
            }
            break;
        case PaintProgram::Kind::DesktopDefault:
            if (!session.ui.openWithAssociatedProgram(workFile)) {
                session.ui.message(Severity::Error,
                                   failed + QStringLiteral("\r\n") + QDir::toNativeSeparators(workFile));
                return false;
            }
            break;
    }
    // The paint program runs on its own: the user saves the drawing there, then confirms here.
    session.ui.message(Severity::Information,
                       tr("Kresba načtena.") + QStringLiteral("\r\n\r\n") +
                           tr("(Po upravení obrázku v grafickém editoru a uložení jeho změny") +
                           QStringLiteral("\r\n") + tr("potvrďte tento dialog viz. nápověda)"));
    // True means that the program was started, not that the drawing was changed: if nothing is
    // saved there, ReadDrawingWorkFile reads back the template as it was.
    return true;
}

}  // namespace karmo
