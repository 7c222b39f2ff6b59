/*
 * Reads the packages of one type and store from `cis_ukonu`, keeps their drug slots on cards with
 * stock, and prepares them for the list, the search and the cost estimate. ReadVaccinationPackages
 * runs SweepPackageStock first, so its stock flags describe the slots after they were moved.
 * PickVaccinationPackage loads one package and lets PackVaccinationPackage lay it out as text. The
 * functions keep no state of their own: the store, the rights and the database come from the
 * session. The date helpers work on plain texts, apart from any edit.
 */
#include "clinical/vaccination_packages.h"

#include <QCoreApplication>
#include <QSqlField>
#include <QStringList>
#include <algorithm>

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/routines/routines.h"
#include "items/api.h"

namespace karmo {

namespace {

// tr in the form uses the class name as its context; naming the same context here keeps these
// texts among the form's translations.
QString packagesText(const char* text) {
    return QCoreApplication::translate("karmo::TfOckovani", text);
}

const QString kDayFormat = QStringLiteral("dd.MM.yyyy");

QString packageType(bool deworming) {
    return deworming ? QStringLiteral("O") : QStringLiteral("V");
}

// The ids of the packages of the form, in the order the list shows them.
std::optional<QList<int>> packageIds(Session& session, bool deworming) {
    const auto rows = session.db.select(
        Sql("SELECT id FROM cis_ukonu WHERE typ = :typ AND sklad = :sklad ORDER BY nazev, id")
            .bind("typ", packageType(deworming))
            .bind("sklad", session.CurrentStoreTable));
    if (!rows)
        return std::nullopt;
    QList<int> ids;
    for (const Row& row : *rows)
        ids.append(row.value(0).toInt());
    return ids;
}

// Whether the card `cardId` of the store table has stock; nullopt when the statement failed.
std::optional<bool> cardHasStock(Database& db, const QString& table, int cardId) {
    // A table name cannot be a bound value and is put into the statement itself, so callers pass
    // only a name that KnownStoreTable returned.
    const auto row = db.selectFirst(
        Sql(QStringLiteral("SELECT id FROM %1 WHERE id = :id AND stav > 0").arg(table)).bind("id", cardId));
    if (!row)
        return std::nullopt;
    // Two levels of optional: the outer one is empty when the statement failed, the inner one when
    // no row matched, which here means no stock.
    return row->has_value();
}

// Tells an emptied masked edit, which still holds its dots and blanks, from one with something
// typed in.
bool holdsDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// A calculated field added to a row of the list.
void addField(Row& row, const QString& name, const QVariant& value) {
    row.append(QSqlField(name, value.metaType()));
    row.setValue(name, value);
}

}  // namespace

QString InvitationCategoryText(int category) {
    switch (category) {
        case int(InvitationCategory::Rabies):
            return packagesText("vzteklina");
        case int(InvitationCategory::Distemper):
            return packagesText("psink.komp.");
        case int(InvitationCategory::RabiesAndDistemper):
            return packagesText("vztek.+psink.komp");
        default:
            return packagesText("ostatní");
    }
}

// Suppose the slots are 12, 0, 12 and card 12 is empty while card 18 of the same name has stock.
// Slot 0 moves every package of the store from 12 to 18, the zero is skipped, and the third slot
// is already 18 when its turn comes. A failed statement leaves the package with `break`; a slot
// that needs no move or has no replacement goes on with `continue`.
void SweepPackageStock(Session& session, bool deworming) {
    const QString table = KnownStoreTable(session.CurrentStoreTable);
    if (table.isEmpty())
        return;
    const auto ids = packageIds(session, deworming);
    if (!ids)
        return;
    for (int id : *ids) {
        // Read afresh: an earlier package's move may have moved this one's slots too.
        auto package = LoadProcedurePackage(session.db, id);
        if (!package)
            continue;
        for (int k = 0; k < 6; ++k) {
            const int cardId = package->drugIds[k];
            if (cardId <= 0)
                continue;
            const auto stocked = cardHasStock(session.db, table, cardId);
            if (!stocked)
                break;
            if (*stocked)
                continue;
            const auto first = EarliestCardWithStock(session.db, table, package->drugNames[k]);
            if (!first)
                break;
            // 0 means that no card of this name has stock, which is an answer and not a failure,
            // so the next slot is still tried.
            if (*first == 0)
                continue;
            if (!RepointPackagesOfStore(session.db, table, cardId, *first))
                break;
            // The database already has the new card, but this loaded copy does not. Without the
            // update a later slot with the same card would be looked up and moved again.
            for (int& slot : package->drugIds) {
                if (slot == cardId)
                    slot = *first;
            }
        }
    }
}

std::optional<Rows> ReadVaccinationPackages(Session& session, bool deworming) {
    SweepPackageStock(session, deworming);
    auto rows = session.db.select(
        Sql("SELECT * FROM cis_ukonu WHERE typ = :typ AND sklad = :sklad ORDER BY nazev, id")
            .bind("typ", packageType(deworming))
            .bind("sklad", session.CurrentStoreTable));
    if (!rows)
        return std::nullopt;
    const QString table = KnownStoreTable(session.CurrentStoreTable);
    for (Row& row : *rows) {
        // A package without any drug card therefore counts as in stock and is drawn black.
        bool inStock = true;
        QStringList acts;
        for (int k = 1; k <= 6; ++k) {
            // The columns count from 1, while drugIds of a loaded package counts from 0.
            const int cardId = row.value(QStringLiteral("lek%1").arg(k)).toInt();
            if (cardId <= 0)
                continue;
            // A card that cannot be read counts as one without stock.
            const auto stocked =
                table.isEmpty() ? std::optional<bool>(false) : cardHasStock(session.db, table, cardId);
            inStock = inStock && stocked.value_or(false);
        }
        for (int k = 1; k <= 3; ++k) {
            // Blank acts are left out, so the acts "A", blank and "C" show as "A, C".
            const QString act = row.value(QStringLiteral("svykon%1").arg(k)).toString();
            if (!act.trimmed().isEmpty())
                acts << act;
        }
        // The form's columns and its row colouring look these fields up by name, so the names must
        // stay the same on both sides.
        addField(row, QStringLiteral("IsStav"), inStock);
        // A NULL `katpozv` reads as 0 and so shows the text of code 0.
        addField(row, QStringLiteral("kat"), InvitationCategoryText(row.value("katpozv").toInt()));
        addField(row, QStringLiteral("ukon"), acts.join(QStringLiteral(", ")));
    }
    return rows;
}

int FindPackageRow(const Rows& packages, const QString& text) {
    for (int i = 0; i < packages.size(); ++i) {
        if (packages[i].value("nazev").toString().startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

bool NameKeepsSearch(const QString& name, const QString& search) {
    return UpperCaseCzech(name).startsWith(UpperCaseCzech(search));
}

QColor PackageRowColour(bool inStock, bool highlighted) {
    if (inStock)
        return highlighted ? QColor(Qt::white) : QColor(Qt::black);
    return highlighted ? QColor(Qt::red) : QColor(0xC0, 0xC0, 0xC0);
}

bool DeleteVaccinationPackage(Session& session, int id) {
    if (session.ReadOnlyUser)
        return false;
    // has_value tells only that the statement ran, not that a row with this id was there.
    return session.db.execute(Sql("DELETE FROM cis_ukonu WHERE id = :id").bind("id", id)).has_value();
}

// The ids take 9 times 6 = 54 characters, the count and price 16 and the six quantities 48, so the
// name begins at index 118. It comes last because it alone has no fixed width. The fields gather
// in a local text that reaches the result only when all of them fit, so a refusal carries no
// partial text.
PackedPackage PackVaccinationPackage(const ProcedurePackage& package, double count, double materialPrice) {
    PackedPackage packed;
    QString text;
    const auto tooLarge = [&](const QString& value, const QString& largest) {
        packed.refusal = packagesText(
                             "Úkon nelze předat: hodnota %1 se nevejde do předávaného záznamu "
                             "(největší je %2).")
                             .arg(value.trimmed(), largest);
    };
    const auto addId = [&](int id) {
        // The precision is a minimum of six digits: 42 becomes 000042, while 1234567 gives seven
        // characters and is refused. A negative id gains a sign and is refused too.
        const QString field = QString::asprintf("%.6d", id);
        if (field.size() != 6) {
            tooLarge(field, QStringLiteral("999999"));
            return false;
        }
        text += field;
        return true;
    };
    const auto addAmount = [&](double value) {
        // 12.5 is padded on the left to eight characters; 100000 needs nine and is refused, since
        // one extra character would shift every field after it.
        const QString field = FormatTwoDecimals(value);
        if (field.size() != 8) {
            tooLarge(field, FormatTwoDecimals(99999.99).trimmed());
            return false;
        }
        text += field;
        return true;
    };
    for (int id : package.drugIds) {
        if (!addId(id))
            return packed;
    }
    for (int id : package.serviceIds) {
        if (!addId(id))
            return packed;
    }
    // The price is not tried once the count was refused, so the message names the first value that
    // does not fit.
    if (!addAmount(count) || !addAmount(materialPrice))
        return packed;
    for (double quantity : package.drugQuantities) {
        if (!addAmount(quantity))
            return packed;
    }
    packed.text = text + package.name;
    return packed;
}

std::optional<QString> PickVaccinationPackage(Session& session, int packageId, double count,
                                              double materialPrice) {
    const auto package = LoadProcedurePackage(session.db, packageId);
    // The user gets a message from here only for a value that does not fit; a package that cannot
    // be loaded returns nothing without one.
    if (!package)
        return std::nullopt;
    const PackedPackage packed = PackVaccinationPackage(*package, count, materialPrice);
    if (!packed.refusal.isEmpty()) {
        session.ui.message(Severity::Warning, packed.refusal);
        return std::nullopt;
    }
    return packed.text;
}

// In "dd.MM.yyyy" the carets 3 and 4 stand before the month's digits and 6 to 10 cover the year up
// to the end of the text; 2 and 5, before the dots, step a day. QDate shortens a day the target
// month lacks: one month after 31.01.2024 is 29.02.2024, and one step back from there gives
// 29.01.2024.
QString StepRevaccinationText(const QString& text, int caret, int direction, const QDate& today) {
    if (!holdsDigit(text))
        return today.toString(kDayFormat);
    const QDate date = DateFromText(text);
    // Half-typed text is returned untouched, so a step does not wipe out what the user has begun.
    if (!date.isValid())
        return text;
    if (caret == 3 || caret == 4)
        return date.addMonths(direction).toString(kDayFormat);
    if (caret >= 6 && caret <= 10)
        return date.addMonths(12 * direction).toString(kDayFormat);
    return date.addDays(direction).toString(kDayFormat);
}

bool ValidateRevaccinationText(Interaction& ui, const QString& text) {
    // Without a digit ValidateDateText is not called at all, so an empty date brings up no
    // message.
    return !holdsDigit(text) || ValidateDateText(ui, text);
}

QString RabiesTagPreset(const QDate& visitDay) {
    return visitDay.toString(QStringLiteral("yy")) + QLatin1Char('-');
}

}  // namespace karmo
