#pragma once

#include <QString>

namespace karmo {

// What a list knows of the client it writes to: the address, the client and animal descriptions
// the compose form can insert, and the counter its confirmation shows.
struct MailAddressee {
    QString address;
    QString clientText;
    QString animalText;
    QString counter = QStringLiteral("1/1");
};

}  // namespace karmo
