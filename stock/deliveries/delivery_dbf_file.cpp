// The dBASE delivery file, read with shapelib's DBF functions from the file's bytes in memory.
#include <shapefil.h>

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/routines/routines.h"
#include "core/routines/text_codec.h"
#include "stock/deliveries/delivery_files.h"
#include "stock/routines/dbf_in_memory.h"

namespace karmo {

namespace {

// The table of `bytes` opened by shapelib; closed when it goes.
class DbfTable {
  public:
    // The handle is null when shapelib cannot open the bytes, so the caller has to test handle()
    // before use.
    explicit DbfTable(const QByteArray& bytes) : handle_(OpenDbfInMemory(bytes)) {}
    ~DbfTable() {
        if (handle_)
            DBFClose(handle_);
    }
    // A copy would close the same handle a second time.
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    DBFHandle handle() const { return handle_; }

  private:
    DBFHandle handle_ = nullptr;
};

// ---- The delivery table ----------------------------------------------------------------------

// The columns of a delivery table, in the order the reader keeps their values.
enum DbfColumn {
    // These values index both kDbfColumnNames and DbfRecord::values, so a new column goes at the
    // same place in the names too, with kDbfColumnCount kept last.
    kDbfDodavatel,
    kDbfKoddod,
    kDbfNazev,
    kDbfDodavka,
    kDbfExp,
    kDbfSarze,
    kDbfCena,
    kDbfCenasdph,
    kDbfDph,
    kDbfBaleni,
    kDbfDruhleku,
    kDbfOchrana,
    kDbfPdk,
    kDbfEan,
    kDbfKodReg,
    kDbfOperkod,
    kDbfColumnCount
};
constexpr const char* kDbfColumnNames[kDbfColumnCount] = {
    "dodavatel", "koddod", "nazev",    "dodavka", "exp", "sarze", "cena",    "cenasdph",
    "dph",       "baleni", "druhleku", "ochrana", "pdk", "ean",   "kod_reg", "operkod",
};

// Reads from the highest byte down: 21 02 gives 0x0221 = 545. The cast stops bytes above 127 from
// being sign-extended. The caller makes sure that `at + size` lies within the bytes.
quint32 dbfLittleEndian(const QByteArray& bytes, int at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// What is wrong with the structure of a dBASE file before shapelib reads it: the header, the
// column descriptions and the records it declares all lie within the file and agree with each
// other. Empty when nothing is.
QString dbfStructureProblem(const QByteArray& bytes) {
    // The fixed fields read next all lie in the first 32 bytes, so this check has to come first.
    if (bytes.size() < 32)
        return QStringLiteral("soubor je kratší než hlavička tabulky");
    const qint64 headerLength = dbfLittleEndian(bytes, 8, 2);
    const qint64 recordLength = dbfLittleEndian(bytes, 10, 2);
    // Held in 64 bits, so that a count near the 32-bit limit stays positive in the comparison
    // below.
    const qint64 records = dbfLittleEndian(bytes, 4, 4);
    // The least possible header: 32 fixed bytes, one column of 32 and the end mark.
    if (headerLength < 32 + 32 + 1)
        return QStringLiteral("hlavička nepopisuje žádný sloupec");
    if (headerLength > bytes.size())
        return QStringLiteral("hlavička uvádí délku %1 bajtů, soubor jich má jen %2")
            .arg(headerLength)
            .arg(bytes.size());
    qint64 at = 32;
    qint64 width = 1;  // the deletion flag of every record
    // Each turn takes one 32-byte description up to the 0x0D mark. headerLength is already known
    // to fit the file, so the index stays inside it.
    while (at < headerLength && bytes[at] != '\x0D') {
        // The whole description must lie within the header before its name and width are read.
        if (at + 32 > headerLength)
            return QStringLiteral("popis sloupců nemá konec");
        const QByteArray name = QByteArray(bytes.constData() + at, 11).split('\0').first();
        const bool printable = !name.isEmpty() && std::all_of(name.begin(), name.end(),
                                                              [](char c) { return c > ' ' && c < 127; });
        // Columns are counted from 1 in the message: at = 96 gives (96 - 32) / 32 + 1 = 3.
        if (!printable)
            return QStringLiteral("sloupec %1 nemá čitelný název").arg((at - 32) / 32 + 1);
        const int fieldWidth = static_cast<unsigned char>(bytes[at + 16]);
        if (fieldWidth == 0)
            return QStringLiteral("sloupec %1 má nulovou šířku").arg(QString::fromLatin1(name));
        width += fieldWidth;
        at += 32;
    }
    if (at >= headerLength)
        return QStringLiteral("popis sloupců nemá konec");
    if (at == 32)
        return QStringLiteral("hlavička nepopisuje žádný sloupec");
    // A record may be longer than its columns but not shorter. At least one column of non-zero
    // width was found, so `width` is 2 or more and the division below cannot be by zero.
    if (recordLength < width)
        return QStringLiteral("záznam má %1 bajtů, jeho sloupce %2").arg(recordLength).arg(width);
    // Only whole records count: a file of 1400 bytes with a 545-byte header and 200-byte records
    // holds 855 / 200 = 4, so a header that claims 5 is refused. Extra bytes at the end are
    // accepted.
    const qint64 present = (bytes.size() - headerLength) / recordLength;
    if (records > present)
        return QStringLiteral("hlavička uvádí %1 záznamů, soubor jich obsahuje jen %2")
            .arg(records)
            .arg(present);
    return {};
}

// A number of a dBASE column: blank reads as 0; nullopt for text that is no number or a number
// too large to be meant.
std::optional<double> dbfNumber(const QByteArray& raw) {
    // A decimal comma is accepted as well as a point: "12,50" gives 12.5.
    const QByteArray text = raw.trimmed();
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(QString::fromLatin1(text).replace(u',', u'.'), &ok);
    // The limit also keeps the value well within qint64, which dbfSupplier converts it to.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e9)
        return std::nullopt;
    return value;
}

// A supplier number as the supplier list keys it; nullopt when the value is no whole number.
std::optional<QString> dbfSupplier(const QByteArray& raw) {
    // "0012" and "12.0" both give "12", while "12.5" and "-3" give nullopt. A blank is tested on
    // its own, because dbfNumber turns it into a valid 0.
    const auto value = dbfNumber(raw);
    if (!value || *value != std::floor(*value) || *value < 0 || raw.trimmed().isEmpty())
        return std::nullopt;
    return QString::number(static_cast<qint64>(*value));
}

// An expiry as "dd.mm.yyyy": a date column's yyyymmdd or a text date; none gives "01.01.1900";
// nullopt when the value is no date.
std::optional<QString> dbfExpiry(const QByteArray& raw) {
    const QByteArray text = raw.trimmed();
    if (text.isEmpty() || text == "00000000")
        return QStringLiteral("01.01.1900");
    QDate date;
    // The length alone does not decide: "1.3.2027" also has eight characters but goes to
    // DateFromText. "20270301" gives 01.03.2027, and "20271345" makes an invalid date, so nullopt.
    if (text.size() == 8 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        date = QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    else
        date = DateFromText(QString::fromLatin1(text));
    if (!date.isValid())
        return std::nullopt;
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// `position` is the record's number in the file, counted from 1, and keeps that value after
// sorting so that messages can point to it.
struct DbfRecord {
    int position = 0;
    QByteArray values[kDbfColumnCount];
    QString name;
    double price = 0;  // for the order only
};

}  // namespace

std::optional<DeliveryFile> DbfDeliveryFile(const QByteArray& bytes, const QString& fileName,
                                            QString* error) {
    const QString shownName = QFileInfo(fileName).fileName();
    const auto refuse = [&](const QString& why) {
        *error = QStringLiteral("Soubor dodávky %1 není čitelná tabulka dBASE: %2.").arg(shownName, why);
        return std::nullopt;
    };
    // Tested before anything is parsed or copied.
    if (bytes.size() > kMaxDeliveryFileSize)
        return refuse(QStringLiteral("soubor je příliš velký na dodávku"));
    if (const QString problem = dbfStructureProblem(bytes); !problem.isEmpty())
        return refuse(problem);

    // Closes the handle on each early return below as well as at the end.
    DbfTable table(bytes);
    DBFHandle dbf = table.handle();
    if (!dbf)
        return refuse(QStringLiteral("hlavička tabulky je poškozená"));
    int columns[kDbfColumnCount];
    QStringList missing;
    for (int c = 0; c < kDbfColumnCount; ++c) {
        // A negative index means the column is not there. The loop goes on to the end, so the
        // message names every missing column at once.
        columns[c] = DBFGetFieldIndex(dbf, kDbfColumnNames[c]);
        if (columns[c] < 0)
            missing.append(QString::fromLatin1(kDbfColumnNames[c]));
    }
    if (!missing.isEmpty()) {
        *error =
            QStringLiteral("V souboru dodávky %1 chybí sloupce: %2.").arg(shownName, missing.join(u", "));
        return std::nullopt;
    }

    std::vector<DbfRecord> records;
    const int count = DBFGetRecordCount(dbf);
    for (int r = 0; r < count; ++r) {
        // A record marked as deleted is skipped but still counted in `r`, so the positions match
        // the file.
        if (DBFIsRecordDeleted(dbf, r))
            continue;
        DbfRecord record;
        record.position = r + 1;
        for (int c = 0; c < kDbfColumnCount; ++c) {
            // The text sits in a buffer that shapelib reuses for the next read, so it is copied
            // into the record straight away.
            const char* value = DBFReadStringAttribute(dbf, r, columns[c]);
            if (!value)
                return refuse(QStringLiteral("záznam %1 nelze přečíst").arg(r + 1));
            record.values[c] = QByteArray(value);
        }
        record.name = DecodeCp1250(record.values[kDbfNazev]);
        // An unreadable price sorts as 0 here; the record itself is judged later, when the items
        // are built.
        record.price = dbfNumber(record.values[kDbfCena]).value_or(0);
        records.push_back(std::move(record));
    }
    // Also reached when all records of the table are marked as deleted.
    if (records.empty()) {
        *error = QStringLiteral("Soubor dodávky %1 neobsahuje žádnou položku.").arg(shownName);
        return std::nullopt;
    }
    // By name as a Czech reader orders it, and for one name the dearest first.
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    // Records with the same name and price keep their file order. The supplier of the delivery is
    // then taken from the front of the sorted list, which need not be the first record of the
    // file.
    std::stable_sort(records.begin(), records.end(), [&](const DbfRecord& a, const DbfRecord& b) {
        const int names = collator.compare(a.name, b.name);
        return names != 0 ? names < 0 : a.price > b.price;
    });

    DeliveryFile file;
    file.kind = DeliveryFileKind::Dbf;
    // The first record names the supplier of the whole delivery.
    file.supplier = dbfSupplier(records.front().values[kDbfDodavatel])
                        .value_or(DecodeCp1250(records.front().values[kDbfDodavatel].trimmed()));
    // Drops the four characters of ".dbf": "FA2026.dbf" gives "FA2026". chopped() must not be
    // asked for more than the name has, hence the qMin. The general name "DODAVKA" says nothing
    // about the document, so it leaves the number empty.
    const QString base = shownName.chopped(qMin<qsizetype>(4, shownName.size()));
    file.document = base.compare(QLatin1String("DODAVKA"), Qt::CaseInsensitive) == 0 ? QString() : base;

    for (const DbfRecord& record : records) {
        const auto text = [&](DbfColumn c) { return DecodeCp1250(record.values[c]).trimmed(); };
        // A bad record costs only itself: it is listed with its position and name, and the loop
        // goes on. The checks run one after another, so just the first problem found is given.
        const auto leaveOut = [&](const QString& why) {
            file.leftOut.append(
                QStringLiteral("záznam %1 (%2): %3").arg(QString::number(record.position), record.name, why));
        };
        DeliveryFileItem item;
        item.position = record.position;
        item.name = record.name.trimmed();
        const auto supplier = dbfSupplier(record.values[kDbfDodavatel]);
        if (!supplier) {
            leaveOut(QStringLiteral("dodavatel není číslo"));
            continue;
        }
        item.supplier = *supplier;
        const auto expiry = dbfExpiry(record.values[kDbfExp]);
        if (!expiry) {
            leaveOut(QStringLiteral("expirace není datum"));
            continue;
        }
        item.expiry = *expiry;
        // The order here is tied to the indexes 0 to 4 used below. Blank cells count as 0 and
        // pass; one unreadable number leaves the whole record out.
        std::optional<double> numbers[] = {
            dbfNumber(record.values[kDbfDodavka]), dbfNumber(record.values[kDbfCena]),
            dbfNumber(record.values[kDbfCenasdph]), dbfNumber(record.values[kDbfDph]),
            dbfNumber(record.values[kDbfOchrana])};
        if (!std::all_of(std::begin(numbers), std::end(numbers),
                         [](const auto& n) { return n.has_value(); })) {
            leaveOut(QStringLiteral("nesmyslné číslo"));
            continue;
        }
        item.delivered = *numbers[0];
        item.price = *numbers[1];
        item.priceWithVat = *numbers[2];
        item.vat = *numbers[3];
        item.withdrawal = *numbers[4];
        // The text columns are taken as they are, without a check; a blank one gives an empty
        // string.
        item.supplierCode = text(kDbfKoddod);
        item.batch = text(kDbfSarze);
        item.package = text(kDbfBaleni);
        item.drugKind = text(kDbfDruhleku);
        item.pdk = text(kDbfPdk);
        item.ean = text(kDbfEan);
        item.registrationCode = text(kDbfKodReg);
        item.operationCode = text(kDbfOperkod);
        file.items.append(item);
    }
    // Returned even if no record passed. `items` is then empty and `leftOut` holds the reasons, so
    // the caller has to look at both.
    return file;
}

}  // namespace karmo
