#include "stock/deliveries/delivery_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/routines/routines.h"
#include "core/routines/text_codec.h"
#include "stock/routines/stock_routines.h"

namespace karmo {

namespace {

// The delivery window and its files speak Czech only. The file is named without its folder; `at`
// fills a second place (a line).
QString deliveryFileMessage(const char* text, const QString& fileName, const QString& at = {}) {
    const QString name = QFileInfo(fileName).fileName();
    return at.isNull() ? QString::fromUtf8(text).arg(name) : QString::fromUtf8(text).arg(name, at);
}

// Where a text stops being text: a control byte other than tab, line feed and carriage return;
// the line it stands on (from 1), 0 when there is none. A DOS end-of-file byte ends the text.
int deliveryBinaryLine(const QByteArray& bytes) {
    int line = 1;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value == '\n')
            ++line;
        else if (value < 0x20 && value != '\t' && value != '\r')
            return line;
    }
    return 0;
}

// The lines of a text, each without its ending (CR LF, LF or a lone CR), up to a DOS end-of-file
// byte; a last line without an ending counts, an empty text after the last ending does not.
QList<QByteArray> deliveryTextLines(QByteArray bytes) {
    if (const qsizetype end = bytes.indexOf('\x1A'); end >= 0)
        bytes.truncate(end);
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

// The fields of a DOD line: every field is followed by "|", so what follows the last "|" is not
// a field.
QList<QByteArray> dodFields(const QByteArray& line) {
    QList<QByteArray> fields = line.split('|');
    fields.removeLast();
    return fields;
}

// Field `n` (from 1) of a DOD line as text: code page 852 through the letters Windows-1250 shares.
QString dodText(const QList<QByteArray>& fields, int n) {
    return n <= fields.size() ? DecodeCp1250(ConvertCp852ToCp1250(fields[n - 1])) : QString();
}

// Numbers beyond this are no quantity, price or rate of a delivery.
constexpr double kDeliveryNumberLimit = 1e9;

// A number of a DOD field read leniently: text that is no number reads as 0; nullopt for a number
// too large to be meant.
std::optional<double> dodNumber(const QList<QByteArray>& fields, int n) {
    const double value = ParseFloatLenient(dodText(fields, n).trimmed());
    if (std::fabs(value) > kDeliveryNumberLimit)
        return std::nullopt;
    return value;
}

// Characters `from` to `to` (from 1, both included) of a fixed-width line; what lies beyond the
// line's end is missing.
QByteArray deliveryTextPart(const QByteArray& line, int from, int to) {
    return line.mid(from - 1, to - from + 1);
}

QByteArray deliveryTrimmedLeft(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) <= ' ')
        ++i;
    return bytes.mid(i);
}

QByteArray deliveryTrimmedRight(const QByteArray& bytes) {
    qsizetype n = bytes.size();
    while (n > 0 && static_cast<unsigned char>(bytes[n - 1]) <= ' ')
        --n;
    return bytes.left(n);
}

QByteArray deliveryTrimmed(const QByteArray& bytes) {
    return deliveryTrimmedLeft(deliveryTrimmedRight(bytes));
}

// The checks every text delivery passes before its lines are read; false with `error` set.
bool deliveryTextReadable(const QByteArray& bytes, const QString& fileName, QString* error) {
    if (bytes.trimmed().isEmpty()) {
        *error = deliveryFileMessage("Soubor dodávky %1 je prázdný.", fileName);
        return false;
    }
    QByteArray text = bytes;
    if (const qsizetype end = text.indexOf('\x1A'); end >= 0)
        text.truncate(end);
    if (const int line = deliveryBinaryLine(text)) {
        *error = deliveryFileMessage("Soubor dodávky %1 není textový soubor (řádek %2).", fileName,
                                     QString::number(line));
        return false;
    }
    return true;
}

}  // namespace

std::optional<DeliveryFile> DodDeliveryFile(const QByteArray& bytes, const QString& fileName,
                                            QString* error) {
    if (!deliveryTextReadable(bytes, fileName, error))
        return std::nullopt;
    const QList<QByteArray> lines = deliveryTextLines(bytes);
    if (lines.isEmpty() || !lines[0].contains('|')) {
        *error = deliveryFileMessage("Soubor dodávky %1 nemá hlavičku dodávky (řádek 1).", fileName);
        return std::nullopt;
    }
    DeliveryFile file;
    file.kind = DeliveryFileKind::Dod;
    const QList<QByteArray> header = dodFields(lines[0]);
    // A VAT identifier ("CZ" and eight digits) gives the supplier number of its eight digits.
    QString supplier = dodText(header, 2).trimmed();
    if (supplier.size() > 8)
        supplier = supplier.mid(2, 8);
    file.supplier = supplier;
    file.document = dodText(header, 4).trimmed();

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line == "TEXT")
            break;
        if (line.trimmed().isEmpty())
            continue;
        const QList<QByteArray> fields = dodFields(line);
        DeliveryFileItem item;
        item.position = int(i) + 1;
        item.supplier = supplier;
        item.pdk = dodText(fields, 1).trimmed();
        item.registrationCode = item.pdk;
        item.batch = dodText(fields, 8).trimmed();
        item.operationCode = item.batch;
        const QString expiry = dodText(fields, 9).trimmed();
        item.expiry = SanitizeDateText(expiry.mid(6, 2) + u'.' + expiry.mid(4, 2) + u'.' + expiry.left(4));
        item.supplierCode = dodText(fields, 10).trimmed();
        item.name = dodText(fields, 11).trimmed();
        item.ean = dodText(fields, 12).trimmed();
        const auto delivered = dodNumber(fields, 2);
        const auto price = dodNumber(fields, 4);
        const auto priceWithVat = dodNumber(fields, 5);
        const auto vat = dodNumber(fields, 6);
        if (!delivered || !price || !priceWithVat || !vat) {
            file.leftOut.append(QStringLiteral("řádek %1 (%2): nesmyslné číslo")
                                    .arg(QString::number(item.position), item.name));
            continue;
        }
        item.delivered = *delivered;
        item.price = *price;
        item.priceWithVat = *priceWithVat;
        item.vat = *vat;
        file.items.append(item);
    }
    if (file.items.isEmpty() && file.leftOut.isEmpty()) {
        *error = deliveryFileMessage("Soubor dodávky %1 neobsahuje žádnou položku.", fileName);
        return std::nullopt;
    }
    return file;
}

std::optional<QByteArray> ConvertTextDeliveryToDod(const QByteArray& bytes, const QString& fileName,
                                                   QString* error) {
    if (!deliveryTextReadable(bytes, fileName, error))
        return std::nullopt;
    const QList<QByteArray> lines = deliveryTextLines(bytes);
    if (lines.isEmpty()) {
        *error = deliveryFileMessage("Soubor dodávky %1 je prázdný.", fileName);
        return std::nullopt;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A "|" would move every later field of the line it comes to.
        if (lines[i].contains('|')) {
            *error = deliveryFileMessage("Soubor dodávky %1 obsahuje na řádku %2 znak \"|\".", fileName,
                                         QString::number(i + 1));
            return std::nullopt;
        }
    }
    const QByteArray& head = lines[0];
    QByteArray dod = "4|" + deliveryTrimmed(deliveryTextPart(head, 1, 12)) + "||" +
                     deliveryTrimmed(deliveryTextPart(head, 44, 51)) + "|20" +
                     deliveryTextPart(head, 62, 63) + deliveryTextPart(head, 65, 66) +
                     deliveryTextPart(head, 68, 69) + "||0|0|0|0|0|0|0|\r\n";
    int items = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const QByteArray vat = deliveryTrimmed(deliveryTextPart(line, 53, 58));
        const QByteArray price = deliveryTrimmed(deliveryTextPart(line, 60, 67));
        const double priceValue = ParseFloatLenient(QString::fromLatin1(price));
        const double vatValue = ParseFloatLenient(QString::fromLatin1(vat));
        const QByteArray withVat = FormatRoundedTenth(priceValue * (vatValue / 100 + 1)).trimmed().toLatin1();
        dod += "|" + deliveryTrimmed(deliveryTextPart(line, 76, 82)) + "||" + price + "|" + withVat + "|" +
               vat + "||" + deliveryTrimmed(deliveryTextPart(line, 99, 108)) + "|" +
               deliveryTextPart(line, 110, 113) + deliveryTextPart(line, 115, 116) +
               deliveryTextPart(line, 118, 119) + "|" + deliveryTrimmedLeft(deliveryTextPart(line, 14, 26)) +
               "|" + deliveryTrimmedRight(deliveryTextPart(line, 28, 51)) + "||\r\n";
        ++items;
    }
    if (items == 0) {
        *error = deliveryFileMessage("Soubor dodávky %1 neobsahuje žádnou položku.", fileName);
        return std::nullopt;
    }
    return dod;
}

std::optional<QByteArray> ReadDeliveryFileBytes(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = deliveryFileMessage("Soubor dodávky %1 nelze otevřít: ", path) + file.errorString();
        return std::nullopt;
    }
    if (file.size() > kMaxDeliveryFileSize) {
        *error = deliveryFileMessage("Soubor dodávky %1 je příliš velký na dodávku.", path);
        return std::nullopt;
    }
    // Read no more than the limit, even from a file that grows meanwhile.
    QByteArray bytes = file.read(kMaxDeliveryFileSize + 1);
    if (bytes.size() > kMaxDeliveryFileSize) {
        *error = deliveryFileMessage("Soubor dodávky %1 je příliš velký na dodávku.", path);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace karmo
