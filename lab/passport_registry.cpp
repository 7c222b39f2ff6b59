/*
 * Builds the XML by which an animal and its owner are registered, and turns the server's reply
 * into lines for the user. The request is written strictly top to bottom through a line collector,
 * so the order of the calls is the order of the elements. Town and breed go out as a code when the
 * code lists know them and as free text in an "another_" element otherwise. The reply is searched
 * as plain text, not parsed as XML: its bytes are decoded first, then formatted. Nothing is kept
 * between calls.
 */
#include "lab/passport_registry.h"

#include <QStringDecoder>
#include <QUrl>

#include "core/output/hand_off_value.h"

namespace karmo {

namespace {

// The four characters XML marks: & < > and ".
QString passportEscape(const QString& value) {
    // The apostrophe stays as it is, which is enough because values stand only between tags here,
    // not inside attributes. Text that already holds "&amp;" is escaped again, so the receiver
    // reads back exactly what was typed.
    return value.toHtmlEscaped();
}

// The first match wins and case is ignored. The pointer leads into `list` itself, so it holds only
// while that list lives unchanged; null means no entry matches.
const PassportCode* passportLookup(const QList<PassportCode>& list, const QString& value) {
    for (const PassportCode& c : list)
        if (c.value.compare(value, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Collects the document as one string in which each line, the last included, ends with CR LF.
class PassportLines {
  public:
    // Writes `line` without escaping, so it may take only literal markup or text that has already
    // been escaped.
    void fixed(int indent, const QString& line) {
        text_ += QString(indent, u' ') + line + QStringLiteral("\r\n");
    }
    // One element per line: the value is made single-line first.
    void element(int indent, const QString& open, const QString& close, const QString& value) {
        // The value alone is escaped; the tags must arrive ready to write. Escaping them too would
        // turn their angle brackets into text.
        fixed(indent, open + passportEscape(HandOffValue(value)) + close);
    }
    // For tags without attributes: indent 2, "username" and "eva" give two blanks and
    // `<username>eva</username>`. A tag with an attribute needs the other overload, since the name
    // is repeated in the closing tag.
    void element(int indent, const char* name, const QString& value) {
        const QString n = QLatin1String(name);
        element(indent, u'<' + n + u'>', QStringLiteral("</") + n + u'>', value);
    }
    const QString& text() const { return text_; }

  private:
    QString text_;
};

// The text between the first `open` and the first `close`; empty when either is missing or the
// closing tag stands first.
QString passportReplyElement(const QString& reply, const QString& open, const QString& close) {
    const qsizetype a = reply.indexOf(open);
    const qsizetype b = reply.indexOf(close);
    if (a < 0 || b < 0 || b < a + open.size())
        return {};
    // For "<status>ok</status>" a is 0, the opening tag takes 8 characters and b is 10, so the
    // result is the 2 characters from position 8.
    return reply.mid(a + open.size(), b - a - open.size());
}

}  // namespace

// The request carries the species as text, not as a code, so a changed spelling here changes what
// is sent for entries chosen from this list.
QStringList PassportSpeciesNames() {
    return {"pes",    "kočka",  "fretka",   "aligátor", "canis",    "hroznýš",      "kachna",   "kakadu",
            "klokan", "koza",   "krahujec", "krajta",   "králík",   "krkavec",      "krokodýl", "kun",
            "lama",   "leguán", "liška",    "makak",    "medved",   "moták pochop", "mýval",    "nosál",
            "opice",  "osel",   "papoušek", "poník",    "potkan",   "prase",        "psoun",    "puma",
            "serval", "sova",   "tygr",     "veverka",  "velbloud", "výr velký",    "želva",    "leopard"};
}

// The order is bound to PassportRequestFields::sex and to kGender in PetPassportRequest: inserting
// or moving an entry here needs the same change there.
QStringList PassportSexNames() {
    return {"samec", "samice", "samec kastrát", "samice kastrát"};
}

// The position becomes addressType, which PetPassportRequest tests by number; reordering the
// entries would swap the type sent.
QStringList PassportAddressTypes() {
    return {"privát", "ordinace"};
}

// Only position 0 has a code in the request, so a further entry here also needs its own branch
// there.
QStringList PassportChipPositions() {
    return {"levá strana krku"};
}

QStringList PassportTattooPositions() {
    return {"ucho", "tříslo"};
}

QStringList PassportDefaultCountries() {
    return {"Česká republika", "Slovensko"};
}

// Checks no field: an empty value normally gives an empty element, while an animal without a chip
// or tattoo number loses that whole identification block.
QByteArray PetPassportRequest(const PassportRequestFields& f, const PassportCodeLists& codes) {
    PassportLines l;
    l.fixed(0, QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>)"));
    l.fixed(0, QStringLiteral("<!-- XML pro akci přidání záznamu o zvířeti -->"));
    l.fixed(0, QStringLiteral(R"(<request action="create_animal">)"));
    l.fixed(1, QStringLiteral("<authorization>"));
    l.element(2, "username", f.username);
    l.element(2, "password", f.password);
    l.fixed(1, QStringLiteral("</authorization>"));
    l.fixed(1, QStringLiteral("<content>"));
    l.fixed(2, QStringLiteral("<animal>"));
    l.fixed(3, QStringLiteral("<owner>"));
    l.element(4, "degree_front", f.degreeFront);
    l.element(4, "firstname", f.firstName);
    l.element(4, "surname", f.surname);
    l.element(4, "degree_behind", f.degreeBehind);
    l.fixed(4, QStringLiteral("<address>"));
    l.element(5, "street", f.street);
    l.element(5, "postal", f.postal);
    // With an entry "Brno" under code "17", the typed "brno" is sent as city 17. "Brno-venkov"
    // does not match, so city goes out empty and the typed text follows in another_city.
    if (const PassportCode* town = passportLookup(codes.towns, f.town)) {
        l.element(3, "city", town->code);
    } else {
        l.fixed(3, QStringLiteral("<city></city>"));
        l.element(3, "another_city", f.town);
    }
    bool listed = false;
    // Countries have no codes: a match decides only the name of the element, and the text goes out
    // as typed. With an empty list even the default countries are sent as another_state.
    for (const QString& country : codes.countries)
        listed = listed || country.compare(f.country, Qt::CaseInsensitive) == 0;
    l.element(5, listed ? "state" : "another_state", f.country);
    l.element(5, "for_public", f.forPublic ? QStringLiteral("1") : QStringLiteral("0"));
    // Only 1 selects the first form; any other number, -1 included, falls to the second.
    l.fixed(5, f.addressType == 1 ? QStringLiteral("<type>8</type>") : QStringLiteral("<type>9</type>"));
    l.fixed(5, QStringLiteral("<longitude></longitude>"));
    l.fixed(5, QStringLiteral("<latitude></latitude>"));
    l.element(5, QStringLiteral(R"(<description culture="cs">)"), QStringLiteral("</description>"),
              f.descriptionCs);
    l.element(5, QStringLiteral(R"(<description culture="en">)"), QStringLiteral("</description>"),
              f.descriptionEn);
    l.fixed(4, QStringLiteral("</address>"));
    l.fixed(3, QStringLiteral("</owner>"));
    // The number decides about the whole block: a date or position filled without a number is not
    // sent.
    if (!f.chip.isEmpty()) {
        l.fixed(3, QStringLiteral(R"(<identification type="rfid">)"));
        l.element(5, "rfid_number", f.chip);
        l.element(5, "rfid_time", f.chipDate);
        // With no position chosen (-1) the element is left out altogether rather than sent empty.
        if (f.chipPosition == 0)
            l.fixed(5, QStringLiteral("<rfid_position>36</rfid_position>"));
        l.fixed(3, QStringLiteral("</identification>"));
    }
    // The form has one tattoo text, so the Czech and the English description both receive it.
    if (!f.tattoo.isEmpty()) {
        l.fixed(3, QStringLiteral(R"(<identification type="tattoo">)"));
        l.element(5, QStringLiteral(R"(<tattoo_desc culture="cs">)"), QStringLiteral("</tattoo_desc>"),
                  f.tattoo);
        l.element(5, QStringLiteral(R"(<tattoo_desc culture="en">)"), QStringLiteral("</tattoo_desc>"),
                  f.tattoo);
        if (f.tattooPosition == 0)
            l.fixed(5, QStringLiteral("<tattoo_position>6275</tattoo_position>"));
        else if (f.tattooPosition == 1)
            l.fixed(5, QStringLiteral("<tattoo_position>6276</tattoo_position>"));
        l.element(5, "tattoo_time", f.tattooDate);
        l.fixed(3, QStringLiteral("</identification>"));
    }
    l.fixed(3, QStringLiteral("<pass>"));
    l.element(5, "id", f.passport);
    l.element(5, "time_expiration", f.passportValid);
    l.fixed(3, QStringLiteral("</pass>"));
    l.element(3, "date_birth", f.birthDate);
    l.element(3, "species", f.species);
    static const char* const kGender[] = {"21", "32", "34", "35"};
    // The range check keeps -1 (none chosen) from reading outside the array and gives an empty
    // gender element; sex 2 gives "34".
    l.element(3, "gender", f.sex >= 0 && f.sex < 4 ? QLatin1String(kGender[f.sex]) : QString());
    // Hair, and colour below, have no code list here, so the coded element stays empty and the
    // text goes into its "another_" partner.
    l.fixed(3, QStringLiteral("<hair></hair>"));
    l.element(3, "another_hair", f.hair);
    l.fixed(3, QStringLiteral("<color></color>"));
    l.element(3, "another_color", f.colour);
    l.element(3, "name", f.name);
    l.element(3, "owner_change", f.ownerChange ? QStringLiteral("1") : QStringLiteral("0"));
    // Same rule as for the town: the code when the breed is listed, otherwise an empty race
    // followed by the typed text.
    if (const PassportCode* breed = passportLookup(codes.breeds, f.breed)) {
        l.element(3, "race", breed->code);
    } else {
        l.fixed(3, QStringLiteral("<race></race>"));
        l.element(3, "another_race", f.breed);
    }
    l.element(3, "number", f.tagNumber);
    l.element(3, QStringLiteral(R"(<exterior culture="cs">)"), QStringLiteral("</exterior>"), f.exteriorCs);
    l.element(3, QStringLiteral(R"(<exterior culture="en">)"), QStringLiteral("</exterior>"), f.exteriorEn);
    l.fixed(3, QStringLiteral("<time_lost></time_lost>"));
    l.fixed(3, QStringLiteral("<city></city>"));
    l.fixed(3, QStringLiteral(R"(<place_loss culture="cs"></place_loss>)"));
    l.fixed(3, QStringLiteral(R"(<place_loss culture="en"></place_loss>)"));
    l.element(3, QStringLiteral(R"(<futher_info culture="cs">)"), QStringLiteral("</futher_info>"), f.infoCs);
    l.element(3, QStringLiteral(R"(<futher_info culture="en">)"), QStringLiteral("</futher_info>"), f.infoEn);
    l.fixed(2, QStringLiteral("</animal>"));
    l.fixed(1, QStringLiteral("</content>"));
    l.fixed(0, QStringLiteral("</request>"));
    // The bytes must be UTF-8 because the first line of the document declares it; toUtf8() adds no
    // byte-order mark.
    return l.text().toUtf8();
}

// An empty body also gives an empty text, so the result alone does not tell it from an invalid
// one. Stateless makes a character cut off at the end count as an error instead of being kept for
// a next call.
QString DecodeRegistryReply(const QByteArray& body) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() converts only when its result is turned into a QString, so hasError() must be asked
    // after this line.
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return {};
    return text;
}

// Status and message come from their first occurrence, and their labels are written even when the
// element is missing. Entities are not decoded: "&amp;" in the reply is shown like that.
QString FormatRegistryReply(const QString& reply) {
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("status: ") +
                   passportReplyElement(reply, QStringLiteral("<status>"), QStringLiteral("</status>")) +
                   crlf + QStringLiteral("message:") +
                   passportReplyElement(reply, QStringLiteral("<message>"), QStringLiteral("</message>")) +
                   crlf + crlf;
    const QString open = QStringLiteral("<error>");
    const QString close = QStringLiteral("</error>");
    qsizetype from = 0;
    // In "<error>a</error><error>b" the first round takes "a" and goes on from 16. The second
    // finds no closing tag, writes an empty "chyba: " line and goes on from 23, where the search
    // ends. `from` grows in each round, so the loop terminates.
    while (true) {
        const qsizetype a = reply.indexOf(open, from);
        if (a < 0)
            break;
        const qsizetype start = a + open.size();
        const qsizetype b = reply.indexOf(close, start);
        text += QStringLiteral("chyba: ") + (b < 0 ? QString() : reply.mid(start, b - start)) + crlf;
        from = b < 0 ? start : b + close.size();
    }
    return text;
}

// An address without a scheme, or with one other than http, is returned only trimmed. When the
// scheme is switched, an explicit port stays as typed.
QString RegistryAddressToUse(const QString& typed) {
    const QString address = typed.trimmed();
    QUrl url(address);
    if (url.scheme().compare(QStringLiteral("http"), Qt::CaseInsensitive) != 0)
        return address;
    const QString host = url.host();
    // QUrl::host() gives an IPv6 host without its brackets, hence the bare form here. Only these
    // three spellings count as loopback.
    if (host == QStringLiteral("127.0.0.1") ||
        host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || host == QStringLiteral("::1"))
        return address;
    url.setScheme(QStringLiteral("https"));
    return url.toString();
}

}  // namespace karmo
