/*
 * Maps TSMTPrecord to and from two files, with plain values in the ini file and passwords in the
 * credentials file. Reading fills the whole record, whereas writing covers only part of it, so a
 * record that is read and written back does not rewrite its SASL fields.
 */
#include "core/mail/smtp_settings.h"

#include "core/base/paths.h"
#include "core/settings/credentials.h"
#include "core/settings/ini_file.h"

namespace karmo {

std::optional<TSMTPrecord> ReadSmtpSettings(const Paths& paths) {
    const IniFile ini(paths.iniFile());
    if (!ini.exists())
        return std::nullopt;
    const Credentials credentials(paths.credentialsFile());
    TSMTPrecord s;
    s.Host = ini.readString(kSmtpSection, "smtphost");
    // The member's initial value is passed as the default, so "25" applies when the key is absent;
    // AuthType below works the same way.
    s.Port = ini.readString(kSmtpSection, "smtpport", s.Port);
    s.FromAddress = ini.readString(kSmtpSection, "smtpfromaddr");
    s.FromName = ini.readString(kSmtpSection, "smtpfromname");
    s.User = ini.readString(kSmtpSection, "smtpuser");
    s.Password = credentials.value(kSmtpSection, "smtppasswd");
    s.AuthType = ini.readString(kSmtpSection, "smtpauthtype", s.AuthType);
    s.SaslUser = ini.readString(kSmtpSection, "smtpausername");
    s.SaslPassword = credentials.value(kSmtpSection, "smtpapassword");
    s.Mechanism = ini.readString(kSmtpSection, "smtpmechanism");
    s.Confirm = ini.readInteger(kSmtpSection, "smtpconfirm", 0);
    return s;
}

bool WriteSmtpSettings(const Paths& paths, const TSMTPrecord& settings,
                       const std::optional<QString>& newPassword) {
    IniFile ini(paths.iniFile());
    // The chain stops at the first value that fails, and the ones after it are not attempted.
    bool written = ini.writeString(kSmtpSection, "smtphost", settings.Host) &&
                   ini.writeString(kSmtpSection, "smtpport", settings.Port) &&
                   ini.writeString(kSmtpSection, "smtpfromaddr", settings.FromAddress) &&
                   ini.writeString(kSmtpSection, "smtpfromname", settings.FromName) &&
                   ini.writeString(kSmtpSection, "smtpuser", settings.User) &&
                   ini.writeString(kSmtpSection, "smtpauthtype", settings.AuthType) &&
                   ini.writeInteger(kSmtpSection, "smtpconfirm", settings.Confirm);
    // The password is touched only after the ini values were written. nullopt keeps the stored
    // one, while an empty string would be written as the new password.
    if (written && newPassword) {
        Credentials credentials(paths.credentialsFile());
        written = credentials.setValue(kSmtpSection, "smtppasswd", *newPassword);
    }
    return written;
}

}  // namespace karmo
