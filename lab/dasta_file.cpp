/*
 * Parses a DASTA XML file into one plain text result per patient section. dastaDecode() first
 * turns the bytes into text, then ParseDasta() walks the XML tokens and passes them to
 * DastaReading, whose start(), content() and end() gather values and build the text with
 * DastaItemLine(). Order matters: collected characters are delivered before the next tag is
 * handled, while their element is still the innermost open one. Results are handed out only when
 * the whole file was read without error; otherwise the file carries an error and a line.
 */
#include "lab/dasta_file.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "core/routines/routines.h"
#include "core/routines/text_codec.h"

namespace karmo {

namespace {

const QString kDastaLineEnd = QStringLiteral("\r\n");

QString dastaText(const char* text) {
    return QCoreApplication::translate("karmo::TfDasta", text);
}

// A non-empty error marks failure; text may still hold what was decoded up to then.
struct DastaDecoded {
    QString text;
    QString error;
    qint64 line = 0;
};

qint64 dastaLineAt(const QString& text, qsizetype position) {
    return text.left(position).count(u'\n') + 1;
}

// The file's text in the encoding its declaration names: UTF-8 without one, UTF-16 by its byte
// order mark. An encoding the program cannot read, or bytes the encoding does not hold, are
// errors naming the line.
DastaDecoded dastaDecode(const QByteArray& bytes) {
    DastaDecoded decoded;
    // A UTF-8 mark is passed on to the declaration check below, whose pattern allows for its three
    // bytes; the other marks settle the encoding at once.
    if (const auto bom = QStringDecoder::encodingForData(bytes); bom && *bom != QStringConverter::Utf8) {
        QStringDecoder decoder(*bom);
        decoded.text = decoder.decode(bytes);
        if (decoder.hasError()) {
            decoded.error =
                dastaText(QT_TRANSLATE_NOOP("karmo::TfDasta", "znaky neodpovídají kódování souboru"));
            decoded.line =
                dastaLineAt(decoded.text, decoded.text.indexOf(QChar(QChar::ReplacementCharacter)));
        }
        return decoded;
    }
    static const QRegularExpression declaration(QStringLiteral(
        "^(?:\\xEF\\xBB\\xBF)?\\s*<\\?xml[^>]*?encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    // Latin-1 maps each byte to one character, so the declaration can be searched before the
    // encoding is known. Only the first 512 bytes are looked at.
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(512)));
    const QString encoding = match.hasMatch() ? match.captured(1).toLower() : QStringLiteral("utf-8");
    if (encoding == QLatin1String("windows-1250") || encoding == QLatin1String("cp1250") ||
        encoding == QLatin1String("x-cp1250")) {
        decoded.text = DecodeCp1250(bytes);
        // The five bytes the code page leaves undefined cannot be part of a Windows-1250 text.
        const qsizetype bad = decoded.text.indexOf(QChar(QChar::ReplacementCharacter));
        if (bad >= 0) {
            decoded.error =
                dastaText(QT_TRANSLATE_NOOP("karmo::TfDasta", "znaky neodpovídají kódování souboru"));
            decoded.line = dastaLineAt(decoded.text, bad);
        }
        return decoded;
    }
    QStringDecoder decoder(encoding.toLatin1().constData());
    if (!decoder.isValid()) {
        // The message shows the name as the file writes it, not the lower-case form used for
        // comparing.
        decoded.error =
            dastaText(QT_TRANSLATE_NOOP("karmo::TfDasta", "neznámé kódování „%1“")).arg(match.captured(1));
        decoded.line = 1;
        return decoded;
    }
    decoded.text = decoder.decode(bytes);
    if (decoder.hasError()) {
        decoded.error = dastaText(QT_TRANSLATE_NOOP("karmo::TfDasta", "znaky neodpovídají kódování souboru"));
        decoded.line = dastaLineAt(decoded.text, decoded.text.indexOf(QChar(QChar::ReplacementCharacter)));
    }
    // A byte order mark still in front of the text is no part of the document and is removed
    // before parsing.
    if (decoded.text.startsWith(QChar(0xFEFF)))
        decoded.text.remove(0, 1);
    return decoded;
}

// Runs of white space become one blank, none at the ends.
QString dastaNormalised(const QString& text) {
    return text.simplified();
}

// What the reading keeps between the parts of the file.
struct DastaReading {
    // Kept from item to item, unlike the fields below, which start() empties at each "vr".
    QChar type;
    QString name, value, lower, upper, unit, freeText;
    // Data of the current patient section, emptied at its start so that a section lacking an
    // element does not show the previous patient's value.
    QString zvire, klient, datnar, sex, datum;
    // The lines of the current section; end() moves them into a result.
    QString text;
    // False only inside a "ptext" that asks for its white space to be preserved.
    bool normalise = true;
    QList<DastaResult> results;
    // Counts opening tags, so it can exceed the number of results when a section is never closed.
    qint64 sectionsBegun = 0;
    qint64 itemsRead = 0;

    void content(const QString& element, const QString& raw) {
        // The parser has turned every line end into LF; the file had CR LF.
        const QString kept = normalise ? dastaNormalised(raw) : QString(raw).replace(u'\n', kDastaLineEnd);
        if (normalise && kept.isEmpty())
            return;  // white space between elements
        // Item values go into a single output line, so line breaks are taken out; with normalised
        // text there are none left. Free text and patient data use the unstripped form.
        const QString line = RemoveLineBreaks(kept);
        // Later text replaces earlier text, so of the three value elements the last one in the
        // item wins. Only "ptext" appends, which joins several runs of free text within one item.
        // Text of other elements is ignored.
        if (element == QLatin1String("nazev_lclp"))
            name = line;
        else if (element == QLatin1String("hodnota_nt") || element == QLatin1String("hodnota") ||
                 element == QLatin1String("hodnota_kod"))
            value = line;
        else if (element == QLatin1String("s4"))
            lower = line;
        else if (element == QLatin1String("s5"))
            upper = line;
        else if (element == QLatin1String("jednotka"))
            unit = line;
        else if (element == QLatin1String("ptext"))
            freeText += kept;
        else if (element == QLatin1String("prijmeni"))
            klient = kept;
        else if (element == QLatin1String("jmeno"))
            zvire = kept;
        else if (element == QLatin1String("dat_dn"))
            datnar = kept;
        else if (element == QLatin1String("sex"))
            sex = kept;
        else if (element == QLatin1String("dat_pl"))
            datum = kept;
    }

    void start(const QXmlStreamReader& xml) {
        const QStringView element = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (element == QLatin1String("ptext")) {
            // The attribute is looked up by its qualified name first and then by the XML
            // namespace, so either way of reporting it is understood.
            const QStringView space =
                attributes.hasAttribute(QStringLiteral("xml:space"))
                    ? attributes.value(QStringLiteral("xml:space"))
                    : attributes.value(QStringLiteral("http://www.w3.org/XML/1998/namespace"),
                                       QStringLiteral("space"));
            if (space == QLatin1String("preserve"))
                normalise = false;
        } else if (element == QLatin1String("vr")) {
            // Without the attribute the item keeps the type of the one before.
            const QStringView kind = attributes.value(QStringLiteral("typpol_fh"));
            // Only the first character of the attribute decides how the item is written.
            if (!kind.isEmpty())
                type = kind.front();
            name.clear();
            value.clear();
            lower.clear();
            upper.clear();
            unit.clear();
            freeText.clear();
        } else if (element == QLatin1String("nazvy")) {
            // The unit can come from this attribute or from an element "jednotka"; whichever is
            // read later in the item stands.
            if (attributes.hasAttribute(QStringLiteral("jednotka")))
                unit = attributes.value(QStringLiteral("jednotka")).toString();
        } else if (element == QLatin1String("ip")) {
            ++sectionsBegun;
            zvire.clear();
            klient.clear();
            datnar.clear();
            sex.clear();
            datum.clear();
            // Items before the section (a damaged section, or none) are no part of this patient's
            // result.
            text.clear();
        }
    }

    void end(QStringView element) {
        if (element == QLatin1String("vr")) {
            ++itemsRead;
            // The line can be built only at the closing tag, when all child elements have been
            // read. An item of an unknown type is counted but adds an empty string.
            text += DastaItemLine(type, name, value, lower, upper, unit, freeText);
        } else if (element == QLatin1String("ip")) {
            // Ids run from 1 in file order, so ordering the stored rows by id gives back the order
            // of the file.
            results.append({int(results.size()) + 1, zvire, klient, datnar, sex, datum, text});
            text.clear();
        } else if (element == QLatin1String("ptext")) {
            // Runs after the text was delivered, so the last run of a preserved "ptext" still
            // keeps its white space.
            normalise = true;
        }
    }
};

}  // namespace

QString RemoveLineBreaks(const QString& text) {
    QString result = text;
    // Removes the pair CR LF only and puts nothing in its place; a lone CR or LF stays.
    result.remove(QStringLiteral("\r\n"));
    return result;
}

QString DastaItemLine(QChar type, const QString& name, const QString& value, const QString& lower,
                      const QString& upper, const QString& unit, const QString& freeText) {
    // Types 1 to 9 are measured values with limits. Name ALT, value 80, limits 10 and 50 and unit
    // U/l give "ALT=80 (10-50) U/l +", since 50 is below 80. A value equal to a limit gets no
    // sign, and with both limits 0 or unreadable the comparison is left out.
    if (type >= u'1' && type <= u'9') {
        QString line =
            name + u'=' + value + QStringLiteral(" (") + lower + u'-' + upper + QStringLiteral(") ") + unit;
        const double low = ParseFloatLenient(lower);
        const double high = ParseFloatLenient(upper);
        // An unreadable or missing limit counts as 0, so a value above a lone lower limit is "+".
        if (low != 0 || high != 0) {
            const double measured = ParseFloatLenient(value);
            line += u' ';
            if (high < measured)
                line += u'+';
            else if (low > measured)
                line += u'-';
        }
        return line + kDastaLineEnd;
    }
    if (type == u'F')
        return name + QStringLiteral(": ") + value + kDastaLineEnd;
    if (type == u'R')
        return freeText + kDastaLineEnd;
    // Other types, including the null character before any type was read, produce no line at all.
    return {};
}

DastaFile ParseDasta(const QByteArray& bytes) {
    DastaFile file;
    const DastaDecoded decoded = dastaDecode(bytes);
    if (!decoded.error.isEmpty()) {
        file.error = decoded.error;
        file.errorLine = decoded.line;
        return file;
    }
    // The reader gets decoded text, so the encoding was settled by dastaDecode() and not by the
    // parser.
    QXmlStreamReader xml(decoded.text);
    DastaReading reading;
    QStringList elements;
    QString pending;
    bool inText = false;
    bool anyElement = false;
    // Hands the collected characters to the innermost open element. Text outside the root has no
    // element and is dropped.
    auto flush = [&] {
        if (inText && !elements.isEmpty())
            reading.content(elements.last(), pending);
        pending.clear();
        inText = false;
    };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            // The parser may deliver one text in several pieces, so they are joined until another
            // kind of token comes; normalising each piece alone could lose blanks between them.
            pending += xml.text();
            inText = true;
            continue;
        }
        // Must come before start() and end(): a start tag changes the innermost element, and the
        // end of an item uses the values just delivered.
        flush();
        if (token == QXmlStreamReader::StartElement) {
            // Any other root is another kind of XML file: nothing of it is a result.
            if (!anyElement && xml.name() != QLatin1String("dasta")) {
                // The root's name is cut to 40 characters to keep the message short.
                file.error =
                    dastaText(QT_TRANSLATE_NOOP("karmo::TfDasta", "není to soubor DASTA (kořen „%1“)"))
                        .arg(xml.name().left(40));
                file.errorLine = xml.lineNumber();
                return file;
            }
            anyElement = true;
            elements.append(xml.name().toString());
            reading.start(xml);
        } else if (token == QXmlStreamReader::EndElement) {
            reading.end(xml.name());
            if (!elements.isEmpty())
                elements.removeLast();
        }
    }
    // Set before the error checks, so the counts show how far the reading got even when the XML
    // breaks off.
    file.sectionsBegun = reading.sectionsBegun;
    file.itemsRead = reading.itemsRead;
    // Checked before the two tests for missing content, so that broken XML is reported with the
    // parser's own reason. Sections already completed are not handed out.
    if (xml.hasError()) {
        file.error = xml.errorString();
        file.errorLine = xml.lineNumber();
        return file;
    }
    if (!anyElement) {
        file.error = dastaText(QT_TRANSLATE_NOOP("karmo::TfDasta", "soubor neobsahuje XML"));
        file.errorLine = qMax<qint64>(1, xml.lineNumber());
        return file;
    }
    // A file of no patient would leave an empty list in place of the previous results.
    if (reading.results.isEmpty()) {
        file.error =
            dastaText(QT_TRANSLATE_NOOP("karmo::TfDasta", "soubor neobsahuje žádnou sekci pacienta"));
        file.errorLine = qMax<qint64>(1, xml.lineNumber());
        return file;
    }
    // Items after the last patient section belong to no result.
    file.results = reading.results;
    return file;
}

}  // namespace karmo
