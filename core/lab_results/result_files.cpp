#include "core/lab_results/result_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"

namespace karmo {

namespace {

// The documents and pictures a result file may be. Web pages and DICOM files are not among them:
// a page can carry scripts its browser runs, and a DICOM file is seen in the imaging viewer, not
// through whatever program a workstation associates with it.
const char* const kViewableResultTypes[] = {"pdf", "txt", "rtf",  "doc", "docx", "odt", "xls", "xlsx",
                                            "ods", "jpg", "jpeg", "png", "gif",  "bmp", "tif", "tiff"};

// Whether the file's first bytes are those of a program or a script, whatever its name says: a
// Windows executable (an MZ header whose PE header is where it points), an ELF or Mach-O binary,
// or a script with its interpreter line.
bool LooksLikeProgram(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(64);
    if (head.startsWith("#!") || head.startsWith("\x7F"
                                                 "ELF"))
        return true;
    static const char* const kMachO[] = {"\xFE\xED\xFA\xCE", "\xFE\xED\xFA\xCF", "\xCE\xFA\xED\xFE",
                                         "\xCF\xFA\xED\xFE", "\xCA\xFE\xBA\xBE"};
    for (const char* magic : kMachO)
        if (head.startsWith(QByteArray(magic, 4)))
            return true;
    if (head.size() < 64 || !head.startsWith("MZ"))
        return false;
    const auto byte = [&](int i) { return quint32(quint8(head[i])); };
    const quint32 peOffset = byte(0x3C) | byte(0x3D) << 8 | byte(0x3E) << 16 | byte(0x3F) << 24;
    if (!file.seek(qint64(peOffset)))
        return false;
    return file.read(4) == QByteArray("PE\0\0", 4);
}

}  // namespace

ResultFileCheck CheckResultFile(const QString& path) {
    if (path.isEmpty())
        return ResultFileCheck::None;
    const QFileInfo info(path);
    if (!info.exists())
        return ResultFileCheck::Missing;
    if (!info.isFile() || info.isSymLink())
        return ResultFileCheck::RefusedType;
    const QString suffix = info.suffix().toLower();
    for (const char* type : kViewableResultTypes)
        if (suffix == QLatin1String(type))
            return LooksLikeProgram(path) ? ResultFileCheck::RefusedType : ResultFileCheck::Viewable;
    return ResultFileCheck::RefusedType;
}

QString RefusedResultFileText() {
    return tr("Soubor tohoto typu nelze otevřít.");
}

bool OpenResultFile(Session& session, const QString& path) {
    switch (CheckResultFile(path)) {
        case ResultFileCheck::None:
        case ResultFileCheck::Missing:
            session.ui.message(Severity::Warning, tr("Soubor nenalezen."));
            return false;
        case ResultFileCheck::RefusedType:
            session.ui.message(Severity::Warning, RefusedResultFileText());
            return false;
        case ResultFileCheck::Viewable:
            break;
    }
    if (!session.ui.openWithAssociatedProgram(path)) {
        session.ui.message(Severity::Warning, tr("Soubor %1 nelze otevřít: k jeho typu není přiřazen "
                                                 "žádný program. Otevřete jej jiným programem.")
                                                  .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

}  // namespace karmo
