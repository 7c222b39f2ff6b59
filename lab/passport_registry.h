#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The request by which an animal and its owner are registered with the national pet-passport
// registry (action "create_animal"), and the reply shown to the user. The request is UTF-8 without
// a byte-order mark, lines ended by CR LF; every value is escaped for XML, the password included.
namespace karmo {

// A value of the registry's code list with its code.
struct PassportCode {
    QString value;  // hodnota
    QString code;   // kod
};
// The registry's code lists: breeds (1), municipalities (2) and countries (3).
struct PassportCodeLists {
    QList<PassportCode> breeds;
    QList<PassportCode> towns;
    QStringList countries;
};

// The form's fields as the request takes them. Dates are the fields' texts ("dd.mm.yyyy", or
// "  .  .    " when empty).
struct PassportRequestFields {
    QString username;
    QString password;
    QString degreeFront;
    QString firstName;
    QString surname;
    QString degreeBehind;
    QString street;
    QString postal;
    QString town;
    QString country;
    bool forPublic = false;
    int addressType = 0;  // 0 "privát", 1 "ordinace"
    QString descriptionCs;
    QString descriptionEn;
    QString name;
    QString species;  // the chosen entry, empty when none
    QString breed;
    int sex = -1;  // "samec", "samice", "samec kastrát", "samice kastrát"; -1 none chosen
    QString birthDate;
    QString colour;
    QString hair;
    QString tagNumber;
    QString passport;
    QString passportValid;
    QString chip;
    QString chipDate;
    int chipPosition = 0;  // 0 "levá strana krku"; -1 none chosen
    QString tattoo;
    QString tattooDate;
    int tattooPosition = 0;  // 0 "ucho", 1 "tříslo"; -1 none chosen
    QString exteriorCs;
    QString exteriorEn;
    bool ownerChange = false;
    QString infoCs;
    QString infoEn;
};

// The fixed lists of the form.
QStringList PassportSpeciesNames();
QStringList PassportSexNames();
QStringList PassportAddressTypes();
QStringList PassportChipPositions();
QStringList PassportTattooPositions();
// The countries the form offers before (or without) the code list.
QStringList PassportDefaultCountries();

// The request's bytes.
QByteArray PetPassportRequest(const PassportRequestFields& fields, const PassportCodeLists& codes);

// The reply's body as text: empty when it is not valid UTF-8.
QString DecodeRegistryReply(const QByteArray& body);
// "status: …", "message:…", an empty line and a "chyba: …" line for every error element.
QString FormatRegistryReply(const QString& reply);

// The registry address to use: an "http://" address is sent as "https://" unless it names the
// loopback host.
QString RegistryAddressToUse(const QString& typed);

}  // namespace karmo
