/*
 * Reads and writes the installation's passwords through an IniFile made anew for each call, so a
 * change on disk is seen at the next read. The constructor narrows the file's permissions once and
 * keeps the outcome in two flags, which the start-up notices later turn into texts. The file's
 * condition is not kept but judged again on each call, both for the database password and for the
 * text that says why the file cannot be used.
 */
#include "core/settings/credentials.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include "core/base/interaction.h"
#include "core/base/texts.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {
// The password the database server is set up with by default; an installation that changes it
// writes [database] password into credentials.ini.
constexpr const char* kDefaultDatabasePassword = "plumtrees";

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
// One of these bits is enough to count the file as open: mode 644 matches through ReadGroup and
// ReadOther.
constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// What is wrong with an existing file, as the end of a Czech sentence; empty when it can be used.
// A settings file with zero bytes or an unclosed section header is read only as far as it goes,
// so the password in it may be cut or missing.
QString fault(const QString& path) {
    const QFileInfo info(path);
    // A missing file is no fault, which lets databasePassword go on to the default password.
    if (!info.exists())
        return {};
    if (!info.isFile())
        return tr("není to soubor");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("chybí právo jej číst");
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return tr("čtení selhalo");
    if (bytes.contains('\0'))
        return tr("obsahuje nulové bajty, není to textový soubor");
    int number = 0;
    for (const QByteArray& line : bytes.split('\n')) {
        ++number;
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && !trimmed.contains(']'))
            return tr("na řádku %1 chybí ']' za názvem oddílu").arg(number);
    }
    return {};
}
}  // namespace

Credentials::Credentials(QString path) : path_(std::move(path)) {
    // With no file, or one already private, both flags stay false and nothing is reported.
    // Otherwise exactly one of them becomes true.
    if (!QFileInfo(path_).isFile() || !(QFile::permissions(path_) & kOthers))
        return;
    permissionsTightened_ = QFile::setPermissions(path_, kOwnerOnly);
    permissionsOpen_ = !permissionsTightened_;
    if (permissionsTightened_)
        qWarning("%s could be read by other users; it is now readable by its owner only.", qPrintable(path_));
    else
        qWarning("%s can be read by other users and could not be made private.", qPrintable(path_));
}

QString Credentials::value(const QString& section, const QString& key, const QString& defaultValue) const {
    return IniFile(path_).readString(section, key, defaultValue);
}

bool Credentials::setValue(const QString& section, const QString& key, const QString& value) {
    // The file is created empty so that its permissions can be narrowed before a secret is written
    // into it.
    if (!QFile::exists(path_)) {
        QFile create(path_);
        if (!create.open(QIODevice::WriteOnly))
            return false;
        create.close();
    }
    QFile::setPermissions(path_, kOwnerOnly);
    const bool written = IniFile(path_).writeString(section, key, value);
    // Saving puts a new file in the place of the old one, so the permissions are set again on the
    // file that now bears the name.
    QFile::setPermissions(path_, kOwnerOnly);
    return written;
}

QString Credentials::databasePassword() const {
    // This check must come before the read: an IniFile that could not read its file holds no
    // lines, and value() would then return the default password. A key that is present but empty
    // gives an empty password, not the default.
    if (!fault(path_).isEmpty())
        return {};
    return value(QStringLiteral("database"), QStringLiteral("password"),
                 QString::fromLatin1(kDefaultDatabasePassword));
}

QString Credentials::problem() const {
    const QString why = fault(path_);
    if (why.isEmpty())
        return {};
    // Both texts go into one arg() call, so a "%2" within the path is not taken for a placeholder.
    return tr("Soubor s hesly %1 nelze použít: %2. Program se proto k databázovému serveru "
              "nepřihlásí žádným uloženým heslem. Opravte soubor, nebo jej obnovte ze zálohy "
              "(oddíl [database], klíč password), a spusťte program znovu.")
        .arg(path_, why);
}

QStringList Credentials::startupNotices() const {
    QStringList notices;
    if (permissionsTightened_)
        notices << tr("Soubor s hesly %1 mohli číst i jiní uživatelé počítače; nyní jej smí číst jen "
                      "jeho vlastník. Pracují-li na počítači i jiní lidé, změňte hesla, která soubor "
                      "obsahuje.")
                       .arg(path_);
    if (permissionsOpen_)
        notices << tr("Soubor s hesly %1 mohou číst i jiní uživatelé počítače a program jim to nemohl "
                      "zakázat. Nastavte souboru práva jen pro jeho vlastníka (chmod 600) a změňte "
                      "hesla, která obsahuje.")
                       .arg(path_);
    // This is independent of the permission flags, so a file can give two notices: one about its
    // permissions and one about its content.
    const QString unusable = problem();
    if (!unusable.isEmpty())
        notices << unusable;
    return notices;
}

void ReportCredentialsAtStart(const Credentials& credentials, Interaction& ui) {
    for (const QString& notice : credentials.startupNotices())
        ui.message(Severity::Warning, notice);
}

}  // namespace karmo
