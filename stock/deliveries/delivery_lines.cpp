/*
 * Turns a supplier's delivery file into editable lines matched to the stock cards of one store,
 * and renders those lines as grid cells or as a text overview. ReadDelivery parses the file,
 * checks its supplier and passes its items one by one to matchDeliveryItem, which merges what the
 * file says with what the cards hold. The line is the one state that the cells, edits and initial
 * delivery work on; the grid texts are derived from it and typed text goes back through
 * ApplyDeliveryCellEdit. A line's file position identifies it when the delivery is matched again
 * for another store. The database is only read here; files are written for the converted delivery
 * and the overview.
 */
#include "stock/deliveries/delivery_lines.h"

#include <QFileInfo>
#include <QLocale>
#include <functional>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "stock/options.h"

namespace karmo {

namespace {

// The widths of the texts a line holds, as the grid and the store's columns take them.
constexpr int kDeliveryNameWidth = 55;
// The supplier code is cut to this width before the cards are searched, and posting stores the
// same cut text, so a later delivery finds the card again.
constexpr int kDeliveryCodeWidth = 12;
constexpr int kDeliveryBatchWidth = 20;
constexpr int kDeliveryPackageWidth = 15;
constexpr int kDeliveryDrugKindWidth = 1;
constexpr int kDeliveryPdkWidth = 7;
constexpr int kDeliveryEanWidth = 13;
constexpr int kDeliveryRegistrationWidth = 6;
constexpr int kDeliveryOperationWidth = 20;

// A number in a cell: its general form with the workstation's decimal separator.
QString deliveryNumberText(double value) {
    // FloatToSqlText writes a point, as SQL needs it; the replacement makes the text fit for
    // display only, not for building SQL.
    return FloatToSqlText(value).replace(u'.', QLocale().decimalPoint());
}

QString deliveryDateText(const QDate& date) {
    return date.toString(QStringLiteral("d.M.yyyy"));
}

// A number of the overview: right-aligned in `width` with two decimals.
QString deliveryFixedText(double value, int width) {
    // asprintf writes a point whatever the locale, so the replacement is enough. The width is a
    // minimum: a longer number is not cut but pushes the following columns to the right.
    return QString::asprintf("%*.2f", width, value).replace(u'.', QLocale().decimalPoint());
}

// The matched cards of an item, as the reader uses them.
struct DeliveryCard {
    // The fields are filled by position from the SELECT in matchDeliveryItem, so their order must
    // stay that of its column list.
    int id = 0;
    QString name;
    // Counted in units, not packages; it must be divided by `units` before it is added to a line's
    // package figures.
    double level = 0;
    int units = 0;
    QString code;
    QString package;
    QString drugKind;
    double withdrawal = 0;
    QString ean;
    QString batch;
};

// The line of an item of a delivery file, matched to its cards; nullopt with `why` when the item
// cannot be listed.
std::optional<DeliveryLine> matchDeliveryItem(Session& session, const QString& storeTable,
                                              DeliveryFileKind kind, const DeliveryFileItem& item,
                                              const DeliveryLine* previous, QString* why) {
    const bool dbf = kind == DeliveryFileKind::Dbf;
    DeliveryLine line;
    // The position is what ReadDelivery later compares to find the same item again after a change
    // of store; names and codes may repeat within a file.
    line.filePosition = item.position;
    line.supplierCode = item.supplierCode.left(kDeliveryCodeWidth);
    line.batch = item.batch.left(kDeliveryBatchWidth);

    // The order by id matters below: the first card is the oldest by id, the last one the newest.
    // No matching row is a valid result and means that the item will get a new card.
    const auto rows = session.db.select(
        Sql(QStringLiteral(
                "SELECT id, nazev, stav, pocjedn, koddod, baleni, DruhLeku, ochrana, ean, sarze FROM %1"
                " WHERE koddod = CAST(:code AS VARCHAR(255)) AND dodavatel = :supplier ORDER BY id")
                .arg(storeTable))
            .bind("code", line.supplierCode)
            .bind("supplier", item.supplier.toInt()));
    // A failed search leaves out this one item with its reason; the caller goes on with the next
    // item.
    if (!rows) {
        *why = QStringLiteral("skladové karty nelze vyhledat");
        return std::nullopt;
    }
    QList<DeliveryCard> cards;
    for (const Row& r : *rows)
        cards.append({r.value(0).toInt(), r.value(1).toString(), r.value(2).toDouble(), r.value(3).toInt(),
                      r.value(4).toString(), r.value(5).toString(), r.value(6).toString(),
                      r.value(7).toDouble(), r.value(8).toString(), r.value(9).toString()});
    // Both pointers point into `cards`, so the list must not change from here on. They are null
    // together, when no card was found.
    const DeliveryCard* last = cards.isEmpty() ? nullptr : &cards.last();
    const DeliveryCard* chosen = last ? &cards.first() : nullptr;
    // The choice decides the card name the line shows; package size and the other defaults below
    // come from the last card. Example with tracking on: cards with batch A at level 5 and batch B
    // at level 0, and a delivered batch C, give the card of batch B, because no batch matches and
    // B is exhausted.
    if (last && SledovatSarze(session)) {
        const auto find = [&](const std::function<bool(const DeliveryCard&)>& match) -> const DeliveryCard* {
            for (const DeliveryCard& card : cards)
                if (match(card))
                    return &card;
            return nullptr;
        };
        chosen = find([&](const DeliveryCard& c) { return c.batch == line.batch; });
        if (!chosen)
            chosen = find([](const DeliveryCard& c) { return c.level <= 0; });
        if (!chosen)
            chosen = last;
    }
    // One card without a package size rejects the whole item, even when another card was chosen,
    // because the sum here and the unit price below divide by it. Example: two cards of 10 units
    // per package with levels 30 and 10 add up to 3 + 1 = 4 packages.
    for (const DeliveryCard& card : cards) {
        if (card.units == 0) {
            *why = QStringLiteral("skladová karta %1 nemá počet kusů v balení").arg(card.name);
            return std::nullopt;
        }
        line.stockPackages += card.level / card.units;
    }

    // The name is cut first and cleaned afterwards, so a name with quotes may end up shorter than
    // the width. The line's name is the cleaned text, which is also what a new card gets when
    // posted.
    QString name = item.name.left(kDeliveryNameWidth);
    name.remove(u'"');
    name.remove(u'\'');
    if (dbf) {
        name.remove(u'`');
        name.remove(QChar(0x00B4));  // the acute accent, Windows-1250 byte 180
    }
    line.name = name;
    line.cardName = chosen ? chosen->name : QString();
    line.unitsPerPackage = last ? last->units : 1;
    // After a change of store the lines keep what is still to be loaded.
    line.delivered = previous ? previous->delivered : item.delivered;
    // The whole remaining amount is offered at first. After a change of store, an item of 10
    // packages with 4 already posted is offered with 6.
    line.toLoad = line.delivered;
    line.expiry = DateFromText(item.expiry);
    line.bonus = QStringLiteral("n");
    // A practice that pays VAT keeps its cards at prices without VAT, any other at prices
    // including it. This one choice feeds both the unit price and the package price.
    const double price = session.CurrentUser.PracticeVatPayer ? item.price : item.priceWithVat;
    // With a card, a package price of 250 and 12 units gives 20.83 per unit. Without one the
    // package size is still 1, so the unit price equals the package price until the user enters
    // the size.
    line.unitPrice = last ? RoundToHundredth(price / last->units) : price;
    line.packagePrice = last ? RoundToHundredth(price) : line.unitPrice;
    // A free item is not loaded unless the user asks for it.
    if (line.unitPrice == 0)
        line.toLoad = 0;
    line.vat = item.vat;
    if (line.supplierCode.isEmpty() && last)
        line.supplierCode = last->code;
    // A dBASE file can state the package, the kind and the withdrawal itself, and the last card
    // only fills the gaps. For a DOD file these three come from the card alone.
    if (dbf) {
        // Both an empty kind and "?" count as not stated, so neither hides the kind known from the
        // card.
        const bool kindStated = !item.drugKind.isEmpty() && item.drugKind != QLatin1String("?");
        line.package = item.package.isEmpty() && last ? last->package : item.package;
        if (last)
            line.drugKind = kindStated ? item.drugKind : last->drugKind;
        else
            line.drugKind = item.drugKind.isEmpty() ? QStringLiteral("?") : item.drugKind;
        // Zero cannot be told from "not stated" in the file, so the card's value is used when
        // there is one.
        line.withdrawal = item.withdrawal == 0 && last ? last->withdrawal : item.withdrawal;
    } else if (last) {
        line.package = last->package;
        line.drugKind = last->drugKind;
        line.withdrawal = last->withdrawal;
    } else {
        line.drugKind = QStringLiteral("?");
    }
    line.package = line.package.left(kDeliveryPackageWidth);
    line.drugKind = line.drugKind.left(kDeliveryDrugKindWidth);
    line.pdk = item.pdk.left(kDeliveryPdkWidth);
    // The file's EAN wins over the card's; posting writes the line's EAN to the card, so falling
    // back here keeps a known EAN from being overwritten with an empty one.
    line.ean = (item.ean.isEmpty() && last ? last->ean : item.ean).left(kDeliveryEanWidth);
    line.registrationCode = item.registrationCode.left(kDeliveryRegistrationWidth);
    line.operationCode = item.operationCode.left(kDeliveryOperationWidth);
    line.packagePriceWithVat = item.priceWithVat;
    // Taken from the amount set above, so after a change of store it holds what was still to be
    // loaded then, and switching the initial delivery off returns to that amount.
    line.deliveredInFile = line.delivered;
    line.postedCardId = 0;
    return line;
}

}  // namespace

// The order must be exactly that of DeliveryColumn: column c is the text at index c - 1. A new
// column has to be added at the same place in both, or the grid shows values under the wrong
// headings.
QStringList DeliveryLineCells(const DeliveryLine& l) {
    return {l.name,
            l.cardName,
            QString::number(l.unitsPerPackage),
            deliveryNumberText(l.stockPackages),
            deliveryNumberText(l.delivered),
            deliveryNumberText(l.toLoad),
            deliveryDateText(l.expiry),
            l.batch,
            l.bonus,
            deliveryNumberText(l.unitPrice),
            deliveryNumberText(l.packagePrice),
            deliveryNumberText(l.vat),
            l.supplierCode,
            l.package,
            l.drugKind,
            deliveryNumberText(l.withdrawal),
            l.pdk,
            l.ean,
            l.registrationCode,
            l.operationCode,
            deliveryNumberText(l.packagePriceWithVat),
            deliveryNumberText(l.deliveredInFile),
            QString::number(l.postedCardId)};
}

// The numeric columns not listed here (VAT, withdrawal, price with VAT) stay empty in the blank
// line, as do the texts.
QStringList BlankDeliveryCells() {
    QStringList cells(DcLast);
    for (int column :
         {DcUnits, DcStock, DcDelivered, DcToLoad, DcUnitPrice, DcPackagePrice, DcDeliveredInFile, DcCardId})
        cells[column - 1] = QStringLiteral("0");
    cells[DcExpiry - 1] = QStringLiteral("1.1.1900");
    cells[DcBonus - 1] = QStringLiteral("n");
    return cells;
}

// The decision depends on the line as well as on the column, so it has to be asked again for each
// row. A matched line keeps its package data locked because they belong to an existing card.
bool DeliveryCellEnterable(const DeliveryLine& line, int column, bool correctingExpiries) {
    switch (column) {
        case DcToLoad:
        case DcBatch:
        case DcBonus:
        case DcPackagePrice:
            return true;
        case DcExpiry:
            return correctingExpiries;
        case DcUnits:
        case DcPackage:
        case DcDrugKind:
        case DcWithdrawal:
        case DcPdk:
        case DcEan:
        case DcRegistrationCode:
        case DcOperationCode:
            return line.cardName.isEmpty();
        default:
            return false;
    }
}

// Does not check whether the cell may be entered; that is DeliveryCellEnterable's part and must be
// asked before. After the call other cells of the row may differ too, so the whole row needs to be
// shown again.
std::optional<QString> ApplyDeliveryCellEdit(DeliveryLine& line, int column, const QString& text,
                                             bool vatPayer) {
    // The package price leads and the other two follow. With 200 per package of 10 units and 21 %
    // VAT, a VAT payer gets 20 per unit and 242 with VAT; for others the package price already
    // includes VAT and is taken over unchanged.
    const auto prices = [&] {
        line.unitPrice = RoundToHundredth(line.packagePrice / line.unitsPerPackage);
        line.packagePriceWithVat =
            vatPayer ? RoundToHundredth(line.packagePrice * (1 + line.vat / 100)) : line.packagePrice;
    };
    switch (column) {
        case DcUnits: {
            bool ok = false;
            const int units = text.trimmed().toInt(&ok);
            // A package holds at least one unit: the prices and levels divide by it.
            if (ok && units >= 1) {
                // The package price stays and the unit price moves: going from 10 to 20 units at
                // 200 per package lowers it from 20 to 10.
                line.unitsPerPackage = units;
                prices();
            }
            break;
        }
        case DcPackagePrice:
            line.packagePrice = ParseFloatLenient(text);
            prices();
            break;
        case DcToLoad:
            line.toLoad = ParseFloatLenient(text);
            break;
        case DcWithdrawal:
            line.withdrawal = ParseFloatLenient(text);
            break;
        case DcExpiry:
            // Clearing the cell means no expiry, held as 1.1.1900 and not as an invalid date. A
            // text that gives no valid date keeps the former expiry.
            if (text.trimmed().isEmpty())
                line.expiry = QDate(1900, 1, 1);
            else if (const QDate date = DateFromText(text); date.isValid())
                line.expiry = date;
            break;
        case DcBonus: {
            const QString lower = text.toLower();
            if (lower == QLatin1String("a") || lower == QLatin1String("n")) {
                // Kept as typed, so a capital "A" may be stored; posting lowers the case before
                // comparing.
                line.bonus = text;
                break;
            }
            // The line is already corrected when the message is returned, so the caller only has
            // to show it.
            line.bonus = QStringLiteral("n");
            return QStringLiteral(
                "Povoleno pouze:\r\n  a - použít cenu ze stávající skl. karty\r\n  n - použít cenu z "
                "dodávky");
        }
        case DcBatch:
            // Typed texts are cut to the same widths as those read from a file, so a line stays
            // within the same limits whichever way its text came in.
            line.batch = text.left(kDeliveryBatchWidth);
            break;
        case DcPackage:
            line.package = text.left(kDeliveryPackageWidth);
            break;
        case DcDrugKind:
            line.drugKind = text.left(kDeliveryDrugKindWidth);
            break;
        case DcPdk:
            line.pdk = text.left(kDeliveryPdkWidth);
            break;
        case DcEan:
            line.ean = text.left(kDeliveryEanWidth);
            break;
        case DcRegistrationCode:
            line.registrationCode = text.left(kDeliveryRegistrationWidth);
            break;
        case DcOperationCode:
            line.operationCode = text.left(kDeliveryOperationWidth);
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Switching on leaves lines that still have something delivered as they are. Switching off
// overwrites both amounts on the lines, including a typed amount to load.
void SetInitialDelivery(QList<DeliveryLine>& lines, bool on) {
    for (DeliveryLine& line : lines) {
        if (!on) {
            line.delivered = line.deliveredInFile;
            line.toLoad = line.deliveredInFile;
        } else if (line.delivered == 0) {
            line.delivered = 1;
            line.toLoad = 1;
        }
    }
}

// An empty list gives false, although its sum is zero too, because there is nothing to create
// cards from.
bool OffersInitialDelivery(const QList<DeliveryLine>& lines) {
    double delivered = 0;
    for (const DeliveryLine& line : lines)
        delivered += line.delivered;
    return !lines.isEmpty() && delivered == 0;
}

// The tests run from the nearest limit to the farthest, and the first that fits decides. With
// today 15 March, an expiry of 14 March is Expired, 15 March to 14 May is TwoMonths, 15 May to 14
// August is FiveMonths, and 15 August is Normal again.
DeliveryExpiryColour DeliveryExpiryColourOf(const QDate& expiry, const QDate& today) {
    if (!expiry.isValid() || expiry == QDate(1900, 1, 1))
        return DeliveryExpiryColour::Normal;
    if (today > expiry)
        return DeliveryExpiryColour::Expired;
    if (expiry < today.addMonths(2))
        return DeliveryExpiryColour::TwoMonths;
    if (expiry < today.addMonths(5))
        return DeliveryExpiryColour::FiveMonths;
    return DeliveryExpiryColour::Normal;
}

std::optional<DeliveryListing> ReadDelivery(Session& session, const QString& path, const QString& storeTable,
                                            const QList<DeliveryLine>* remaining) {
    const bool dbf = QFileInfo(path).suffix().toUpper() == QLatin1String("DBF");
    QString error;
    std::optional<DeliveryFile> file;
    // Reading and parsing report through the same `error`, so one test below covers both failures.
    if (const auto bytes = ReadDeliveryFileBytes(path, &error))
        file = dbf ? DbfDeliveryFile(*bytes, path, &error) : DodDeliveryFile(*bytes, path, &error);
    if (!file) {
        session.ui.message(Severity::Warning, error);
        return std::nullopt;
    }

    // A supplier number the list cannot hold is not in it either.
    bool numeric = false;
    const int supplier = file->supplier.toInt(&numeric);
    QString supplierName;
    bool known = false;
    if (numeric) {
        // Two levels of result: an outer nullopt means the query failed and ends the reading
        // without a message from here; an inner empty one means no such supplier, which is
        // reported below.
        const auto found = session.db.selectFirst(
            Sql("SELECT ID, nazev FROM dodavatele WHERE ID = :id").bind("id", supplier));
        if (!found)
            return std::nullopt;
        known = found->has_value();
        if (known)
            supplierName = (*found)->value(1).toString();
    }
    if (!known) {
        session.ui.message(
            Severity::Warning,
            QStringLiteral("Kód dodavatele %1 není v číselníku dodavatelů!").arg(file->supplier));
        return std::nullopt;
    }

    DeliveryListing listing;
    listing.supplier = supplier;
    // A DOD number is shown as written in the file, a dBASE one as a plain number, so "007"
    // becomes "7" there.
    listing.supplierLabel = dbf ? QString::number(supplier) : file->supplier;
    listing.supplierName = supplierName;
    listing.document = file->document;
    // Starts with what the parser left out; items that cannot be matched are added below, so the
    // user gets a single message for both.
    listing.leftOut = file->leftOut;
    // Only a table of the fixed list is named in SQL.
    const QString table = GetStoreTableName(GetStoreNumber(storeTable));
    for (const DeliveryFileItem& item : file->items) {
        const DeliveryLine* previous = nullptr;
        if (remaining) {
            // An item without a counterpart in `remaining` keeps the amount from the file.
            for (const DeliveryLine& line : *remaining)
                if (line.filePosition == item.position)
                    previous = &line;
        }
        QString why;
        if (auto line = matchDeliveryItem(session, table, file->kind, item, previous, &why))
            listing.lines.append(*line);
        else
            listing.leftOut.append(QStringLiteral("%1: %2").arg(item.name, why));
    }
    if (!listing.leftOut.isEmpty())
        session.ui.message(
            Severity::Warning,
            QStringLiteral("Položky dodávky, které nelze načíst (%1):\r\n").arg(listing.leftOut.size()) +
                listing.leftOut.join(QStringLiteral("\r\n")));
    // Left-out items do not make the reading fail, so a listing may have few lines or none;
    // callers must not assume a first line.
    return listing;
}

std::optional<QString> ConvertTextDeliveryFile(Session& session, const QString& path) {
    QString error;
    std::optional<QByteArray> dod;
    if (const auto bytes = ReadDeliveryFileBytes(path, &error))
        dod = ConvertTextDeliveryToDod(*bytes, path, &error);
    if (!dod) {
        session.ui.message(Severity::Warning, error);
        return std::nullopt;
    }
    // The name is fixed, so each conversion replaces the former one. The DOD suffix matters:
    // ReadDelivery picks its parser by it.
    const QString fileName = QStringLiteral("dodavka.DOD");
    if (!WriteTempFile(session, fileName, *dod))
        return std::nullopt;
    return session.paths.tempFolder() + fileName;
}

// The columns are 35, 35, four times 10 and twice 9 characters wide with one character between
// them. The heading, the dashed line and the row format repeat these widths by hand and must be
// changed together.
QStringList DeliveryOverviewLines(const QString& storeText, const QString& supplierName,
                                  const QList<DeliveryLine>& lines, const QDate& today) {
    QStringList text = {
        QStringLiteral("D O D Á V K A  Z B O Ž Í  na  ") + storeText,
        QStringLiteral("Dodavatel: ") + supplierName,
        QStringLiteral("název dodávky                       název skl.karty                     baleni ks.  "
                       "stav bal.   dodávka     načíst  jedn.cena cena bal."),
        QStringLiteral(
            "-----------------------------------+-----------------------------------+----------+----"
            "------+----------+----------+---------+---------"),
    };
    for (const DeliveryLine& l : lines)
        text.append(PadRight(l.name, 35, u' ') + u' ' + PadRight(l.cardName, 35, u' ') + u' ' +
                    QString::asprintf("%10d", l.unitsPerPackage) + u' ' +
                    deliveryFixedText(l.stockPackages, 10) + u' ' + deliveryFixedText(l.delivered, 10) +
                    u' ' + deliveryFixedText(l.toLoad, 10) + u' ' + deliveryFixedText(l.unitPrice, 9) + u' ' +
                    deliveryFixedText(l.packagePrice, 9));
    text << QString() << today.toString(QStringLiteral("d.M.yyyy")) << QString();
    return text;
}

// The date comes from the session's clock here and is passed on, so DeliveryOverviewLines depends
// on its arguments and the locale's decimal separator but not on the current time.
bool WriteDeliveryOverview(Session& session, const QString& storeText, const QString& supplierName,
                           const QList<DeliveryLine>& lines) {
    TextReportFile report(session);
    report.addLines(DeliveryOverviewLines(storeText, supplierName, lines, session.clock.today()));
    return report.finish(QStringLiteral("Dodávka byla uložena do souboru ") +
                         ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

}  // namespace karmo
