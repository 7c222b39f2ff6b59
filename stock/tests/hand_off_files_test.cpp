/*
 * Checks that texts with line breaks or too many characters cannot break up the order files and
 * the transfer file. The first test builds each order format twice, from plain values and from the
 * same values made hostile, and compares the two line by line. The second writes hostile texts to
 * a transfer file, reads it back and compares each with the single-line, cut text expected.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "core/routines/text_codec.h"
#include "stock/orders/purchase_order_files.h"
#include "stock/transfers/transfer_file.h"

namespace karmo {
namespace {

// A stored value as imports, older databases or the SQL console may leave it: every kind of line
// break, a tab, and far more text than any field takes.
QString StockHandOffHostile(const QString& ordinary) {
    return ordinary + QStringLiteral("\r\nDATA.9\rX\n\t") + QChar(0x2028) + QStringLiteral("<b>\"") +
           QChar(0x85) + QString(300, u'W');
}

// Splits at CR LF only, so a lone CR or LF stays inside its line, where StockHandOffSingleLine
// finds it. The empty piece after a final CR LF is dropped.
QStringList StockHandOffLines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool StockHandOffSingleLine(const QString& text) {
    return !text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(0x2028)) &&
           !text.contains(QChar(0x85));
}

using StockHandOffValue = std::function<QString(const QString&)>;

// `v` is applied to each text while the quantities stay fixed, so plain and hostile orders differ
// in their texts alone.
QList<OrderLine> StockHandOffOrder(const StockHandOffValue& v) {
    return {{v("Cefalexin"), v("CEF-50"), 2}, {v("Hořčík"), v("HOR 7"), 1}};
}

// The codes of a dBASE order: the records' first field, as wide as its header says.
QStringList StockHandOffDbfCodes(const QByteArray& bytes) {
    // Offsets of the dBASE header: record count at byte 4, header length at 8, record length at
    // 10. The first field description begins at 32 and holds the field's length in its byte 16.
    const int records = qFromLittleEndian<quint32>(bytes.constData() + 4);
    const int headerLength = qFromLittleEndian<quint16>(bytes.constData() + 8);
    const int recordLength = qFromLittleEndian<quint16>(bytes.constData() + 10);
    // A plain char may be signed; the cast keeps a length over 127 positive.
    const int width = static_cast<unsigned char>(bytes[32 + 16]);
    QStringList codes;
    // The + 1 in the offset steps over the deletion mark at the start of each record.
    for (int r = 0; r < records; ++r)
        codes << DecodeCp1250(bytes.mid(headerLength + r * recordLength + 1, width)).trimmed();
    return codes;
}

TEST(StockHandOffFiles, AValueWithLineBreaksOrOverlongTextStaysInItsOneFieldLine) {
    const struct {
        const char* name;
        std::function<QStringList(const StockHandOffValue&)> lines;
        QRegularExpression field;  // names the line's field; captured(1) is the same for any value
        qsizetype longest;         // 0: not checked
    } kinds[] = {
        {"text order",
         [](const StockHandOffValue& v) {
             const OrderAddressee to{v("Purus s.r.o."), {v("Hlavní 1"), v("Brno"), v("60200"), v("CZ")}};
             return OrderTextLines(to, StockHandOffOrder(v), v("Brno"), QDate(2026, 3, 15));
         },
         // An order line matches with no field named: its columns are checked by the next kind.
         QRegularExpression("^(\t{5}|O B J|název|-{35}|V |$)|^.{35} .{12} +[0-9]+$"), 0},
        {"order line of the text order",
         [](const StockHandOffValue& v) {
             // Without an addressee the two order lines come after three others, hence mid(3, 2).
             // Such a line may have 53 characters: 35, a blank, 12, a blank and 4 for the
             // quantity.
             return OrderTextLines(std::nullopt, StockHandOffOrder(v), QString(), QDate(2026, 3, 15))
                 .mid(3, 2);
         },
         QRegularExpression("^(.{35} .{12} +[0-9]+)$"), 35 + 1 + 12 + 1 + 4},
        {"basket page",
         [](const StockHandOffValue& v) {
             // The pattern captures a tag up to its name and leaves out the value, so plain and
             // hostile lines give the same capture as long as the tag is whole.
             return StockHandOffLines(
                 QString::fromLatin1(*FillOrderPage("<html>\r\n<!-- VLASTNI OBJEDNAVKA -->\r\n</html>\r\n",
                                                    StockHandOffOrder(v), OrderPage::Basket)));
         },
         QRegularExpression("^(<[^ ]+ (name=\\S+|type=\"hidden\" name=\"[A-Za-z]+\")|<[^>]*>$)"), 0},
        {"offline delivery page",
         [](const StockHandOffValue& v) {
             return StockHandOffLines(QString::fromLatin1(*FillOrderPage(
                 "<!-- VLASTNI OBJEDNAVKA -->\r\n", StockHandOffOrder(v), OrderPage::OfflineDelivery)));
         },
         QRegularExpression("^(<[^ ]+ (name=\\S+|type=\"hidden\" name=\"[A-Za-z]+\")|<[^>]*>$)"), 0},
        {"dBASE order",
         [](const StockHandOffValue& v) {
             // Only the codes are compared; a hostile one must still start with text and fit into
             // 12 characters.
             return StockHandOffDbfCodes(OrderDbfBytes(StockHandOffOrder(v), {}));
         },
         QRegularExpression("^(\\S+)"), 12},
    };
    const auto ordinary = [](const QString& value) { return value; };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QStringList plain = kind.lines(ordinary);
        const QStringList hostile = kind.lines(StockHandOffHostile);
        ASSERT_FALSE(plain.isEmpty());
        // A break that got through would add a line. The loop below also relies on equal sizes, as
        // it indexes both lists with the same `i`.
        ASSERT_EQ(hostile.size(), plain.size()) << hostile.join(QStringLiteral("\u23CE")).toStdString();
        for (qsizetype i = 0; i < plain.size(); ++i) {
            SCOPED_TRACE(hostile[i].toStdString());
            EXPECT_TRUE(StockHandOffSingleLine(hostile[i]));
            const QRegularExpressionMatch want = kind.field.match(plain[i]);
            const QRegularExpressionMatch got = kind.field.match(hostile[i]);
            ASSERT_TRUE(want.hasMatch()) << plain[i].toStdString();
            ASSERT_TRUE(got.hasMatch());
            // With 0 the capture names the field and must not depend on the value; otherwise the
            // capture contains the value itself, so only the length is checked.
            if (kind.longest == 0) {
                EXPECT_EQ(got.captured(1), want.captured(1));
            } else {
                EXPECT_LE(hostile[i].size(), kind.longest);
            }
        }
    }
}

TEST(StockHandOffFiles, TheTransferFileTakesEveryTextSingleLineAndWithinItsWidth) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    StockTransferRow row;
    row.id = 1;
    row.store = 1;
    row.cardId = 5;
    row.category = StockHandOffHostile("L");
    row.name = StockHandOffHostile("Cefalexin");
    row.package = StockHandOffHostile("10 tbl");
    row.drugKind = StockHandOffHostile("D");
    row.ean = StockHandOffHostile("859");
    row.supplierCode = StockHandOffHostile("CEF");
    row.batch = StockHandOffHostile("A1");
    row.dosage = StockHandOffHostile("1-0-1");
    const QString path = folder.filePath("prevod.db");
    QString error;
    ASSERT_TRUE(WriteStockTransferFile(path, {row}, &error)) << error.toStdString();
    // The reader refuses any text beyond its width.
    const auto read = ReadStockTransferFile(path, &error);
    ASSERT_TRUE(read) << error.toStdString();
    ASSERT_EQ(read->size(), 1);
    const StockTransferRow& r = read->first();
    const struct {
        QString value;
        const char* ordinary;
        qsizetype width;
    } texts[] = {
        {r.category, "L", 1}, {r.name, "Cefalexin", 55},   {r.package, "10 tbl", 15}, {r.drugKind, "D", 1},
        {r.ean, "859", 13},   {r.supplierCode, "CEF", 12}, {r.batch, "A1", 20},       {r.dosage, "1-0-1", 20},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.ordinary);
        EXPECT_TRUE(StockHandOffSingleLine(t.value)) << t.value.toStdString();
        // The file keeps no blanks at the end of a text.
        QString expected =
            (QString::fromUtf8(t.ordinary) + " DATA.9 X   <b>\" WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW")
                .left(t.width);
        // Each break or tab has become one blank, with CR LF counting as one, so LF, tab and
        // U+2028 leave three blanks after the X. Cutting can leave a blank at the end: the ean,
        // cut to 13 characters, is "859 DATA.9 X " and loses its last one here.
        while (expected.endsWith(u' '))
            expected.chop(1);
        EXPECT_EQ(t.value, expected);
    }
}

}  // namespace
}  // namespace karmo
