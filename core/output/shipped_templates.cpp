#include "core/output/shipped_templates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace karmo {

namespace {

const QString kResourceFolder = QStringLiteral(":/shipped_templates/");

}  // namespace

QStringList ShippedTemplateNames() {
    return {
        QStringLiteral("Recept.rtf"),      QStringLiteral("Antirabisin.rtf"),
        QStringLiteral("HotelArrive.rtf"), QStringLiteral("Kalkulace.rtf"),
        QStringLiteral("Smlouva.rtf"),     QStringLiteral("RTGzaznam.rtf"),
        QStringLiteral("Stitky/") + QLatin1String(kShippedLabelTemplate),
        QStringLiteral("ZalohaP.rtf"),     QStringLiteral("ZalohaV.rtf"),
        QLatin1String(kShippedValueTemplate), QStringLiteral("Stitky/StitkyTmp.rtf"),
        QStringLiteral("VETERINÁRNÍ OSVĚDČENÍ C1.rtf"), QStringLiteral("VETERINÁRNÍ OSVĚDČENÍ C.rtf"),
        QStringLiteral("VETERINÁRNÍ OSVĚDČENÍ A1.rtf"), QStringLiteral("VETERINÁRNÍ OSVĚDČENÍ A.rtf"),
        QStringLiteral("Vyzva1.txt"), QStringLiteral("Vyzva2.txt"),
        QStringLiteral("TextPozvanky.txt"), QStringLiteral("TextPozvankyK.txt"),
        QStringLiteral("TextNaPozvanky.txt"), QStringLiteral("PozvMail.txt"),
        QStringLiteral("RegKarta.rtf"), QStringLiteral("CzechPetNet.rtf"), QStringLiteral("ZadostPasu.rtf"),
        QStringLiteral("HL_Pokousani.xls")};
}

bool ProvideShippedTemplate(const QString& templatesFolder, const QString& path) {
    if (templatesFolder.isEmpty() || path.isEmpty() || QFileInfo::exists(path))
        return true;
    const QString relative = QDir(templatesFolder).relativeFilePath(QDir::cleanPath(path));
    if (!ShippedTemplateNames().contains(relative))
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !QFile::copy(kResourceFolder + relative, path))
        return false;
    // A copy of a resource is read-only; the practice edits its own templates.
    return QFile::setPermissions(
        path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther);
}

}  // namespace karmo
