#pragma once

#include <QString>
#include <optional>

namespace karmo {

class Paths;

// The workstation's SMTP settings: section [SMTP] of Karmo.ini, with the two passwords in the home
// folder's credentials.ini (section [SMTP], the same key names) so that no secret sits in Karmo.ini.
struct TSMTPrecord {
    QString Host;                                    // smtphost; empty: e-mail is not set up
    QString Port = QStringLiteral("25");             // smtpport, as text
    QString FromAddress;                             // smtpfromaddr
    QString FromName;                                // smtpfromname
    QString User;                                    // smtpuser
    QString Password;                                // credentials smtppasswd
    QString AuthType = QStringLiteral("atDefault");  // smtpauthtype: atNone, atDefault, atSASL
    QString Mechanism;                               // smtpmechanism; read, not used
    QString SaslUser;                                // smtpausername
    QString SaslPassword;                            // credentials smtpapassword
    int Confirm = 0;                                 // smtpconfirm; kept, not used
};

inline constexpr const char* kSmtpSection = "SMTP";
inline constexpr const char* kAuthNone = "atNone";
inline constexpr const char* kAuthDefault = "atDefault";
inline constexpr const char* kAuthSasl = "atSASL";

// The settings as Karmo.ini and credentials.ini hold them; nullopt when Karmo.ini does not exist
// (e-mail is then not set up).
std::optional<TSMTPrecord> ReadSmtpSettings(const Paths& paths);

// Writes what the settings dialog edits: host, port, sender address and name, user, auth type
// and confirmation to Karmo.ini, and the password to credentials.ini when `newPassword` holds one.
// The SASL login and the mechanism are left as they are. A missing Karmo.ini is created. False
// when a value could not be written.
bool WriteSmtpSettings(const Paths& paths, const TSMTPrecord& settings,
                       const std::optional<QString>& newPassword);

}  // namespace karmo
