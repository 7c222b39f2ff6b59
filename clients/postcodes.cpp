/*
 * Keeps the postcodes and the cadastral areas with one set of functions, which take table, columns
 * and file layout from an AddressCodeList. For an import, ReadReferenceRows reads the file,
 * ReferenceDistricts gives the districts to choose from and ImportDistrict inserts the rows of
 * one. The last two rely on ReadReferenceRows having put the district at the end of each row.
 * DistrictsInTable and RemoveDistrict work on what is already stored.
 */
#include "clients/postcodes.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

#include "clients/postcodes_reference_files.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Shared by the list of districts and the order of import. Czech rules count "ch" as a letter
// after "h", so Cheb comes after Hodonín, and case makes no difference.
QCollator districtCollator() {
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

}  // namespace

const AddressCodeList& AddressCodeList::postcodes() {
    // Built once at the first call; callers share the same object. The values follow the order of
    // the struct's fields, and the two column lists match by position: nazcobce of the file fills
    // nazev, nazpost fills posta. District and order column are both nazokresu here, so the rows
    // of one district compare equal and keep the order of the file.
    static const AddressCodeList list{
        Postcodes,
        QStringLiteral("psc"),
        {QStringLiteral("nazev"), QStringLiteral("psc"), QStringLiteral("posta"), QStringLiteral("kodokresu"),
         QStringLiteral("okres")},
        {QStringLiteral("nazcobce"), QStringLiteral("psc"), QStringLiteral("nazpost"),
         QStringLiteral("kodokresu"), QStringLiteral("nazokresu")},
        QStringLiteral("nazokresu"),
        QStringLiteral("nazokresu"),
        QStringLiteral("PSCAll.dbf"),
        QStringLiteral("Soubory DB (*.dbf);;Všechny soubory (*.*)"),
    };
    return list;
}

const AddressCodeList& AddressCodeList::cadastralAreas() {
    // The table has six columns to save but the file supplies five; pozn stands last so that an
    // import can leave it out.
    static const AddressCodeList list{
        CadastralAreas,
        QStringLiteral("katastry"),
        {QStringLiteral("nazev"), QStringLiteral("kod"), QStringLiteral("okres"), QStringLiteral("kraj"),
         QStringLiteral("nuts"), QStringLiteral("pozn")},
        {QStringLiteral("nazev"), QStringLiteral("kod"), QStringLiteral("okres"), QStringLiteral("kraj"),
         QStringLiteral("nuts")},
        QStringLiteral("okres"),
        QStringLiteral("nazev"),
        QStringLiteral("KatastryAll.db"),
        QStringLiteral("Soubory DB (*.db);;Všechny soubory (*.*)"),
    };
    return list;
}

QString AddressCodeListTexts::districtsCaption() {
    return tr("Seznam okresů");
}

QString AddressCodeListTexts::districtsPrompt() {
    return tr("Vyberte okres");
}

QString AddressCodeListTexts::chooseDistrict() {
    return tr("Vyberte ze seznamu okresů!");
}

// The sentence is put together from translated pieces around the district's name, so the blanks at
// the edges of the pieces belong to the text.
QString AddressCodeListTexts::imported(const AddressCodeList& list, const QString& district) {
    if (list.kind == AddressCodeList::Postcodes)
        return tr("Poštovní směrovací čísla pro ") + district + tr(" byla načtena.");
    return tr("Katastrální čísla okresu ") + district + tr(" byla načtena.");
}

QString AddressCodeListTexts::importedPartly(const AddressCodeList& list, const QString& district,
                                             int skipped) {
    const QString lead = list.kind == AddressCodeList::Postcodes
                             ? tr("Poštovní směrovací čísla pro ") + district + tr(" se načetla jen zčásti.")
                             : tr("Katastrální čísla okresu ") + district + tr(" se načetla jen zčásti.");
    return lead + QStringLiteral("\r\n") + tr("Nenačteno záznamů: ") + QString::number(skipped);
}

QString AddressCodeListTexts::removeQuestion(const AddressCodeList& list, const QString& district) {
    if (list.kind == AddressCodeList::Postcodes)
        return tr("Chcete okres ") + district + tr(" opravdu odebrat z číselníku?");
    return tr("Chcete ") + district + tr(" okres opravdu odebrat z číselníku?");
}

QString AddressCodeListTexts::removed(const AddressCodeList& list, const QString& district) {
    if (list.kind == AddressCodeList::Postcodes)
        return tr("Okres ") + district + tr(" byl odebrán z číselníku.");
    return district + tr(" okres byl odebrán z číselníku.");
}

QString AddressListSelect(const AddressCodeList& list) {
    return QStringLiteral("SELECT * FROM %1").arg(list.table);
}

// The widths add up to 120 characters for a postcode and 70 for a cadastral area. As the fields
// have no separators, whoever reads the text has to cut it at the same widths: nazev starts after
// 5 characters in the first and after 10 in the second.
QString AddressPickText(const AddressCodeList& list, const QSqlRecord& row) {
    const auto field = [&](const char* name, int width) {
        return PadRight(row.value(QLatin1String(name)).toString(), width, u' ');
    };
    if (list.kind == AddressCodeList::Postcodes)
        return field("psc", 5) + field("nazev", 45) + field("posta", 45) + field("okres", 25);
    return field("kod", 10) + field("nazev", 40) + field("kraj", 20);
}

std::optional<int> SaveAddressEntry(Database& db, const AddressCodeList& list, const QStringList& values,
                                    std::optional<int> id) {
    // Table and column names come from the two fixed lists.
    QStringList names;
    // Placeholders are numbered by column position, so one list serves both statements: psc gets
    // "nazev = :v0, psc = :v1" and so on in an UPDATE, and ":v0,:v1" and so on as the values of an
    // INSERT.
    for (int i = 0; i < list.columns.size(); ++i)
        names.append(QStringLiteral(":v%1").arg(i));
    QString text;
    if (id) {
        QStringList sets;
        for (int i = 0; i < list.columns.size(); ++i)
            sets.append(list.columns[i] + QStringLiteral(" = ") + names[i]);
        text = QStringLiteral("UPDATE %1 SET %2 WHERE id = :id")
                   .arg(list.table, sets.join(QStringLiteral(", ")));
    } else {
        text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                   .arg(list.table, list.columns.join(u','), names.join(u','));
    }
    Sql sql(text);
    // The names passed to bind carry no colon, hence mid(1). A position that `values` does not
    // reach is bound as an empty string instead of failing.
    for (int i = 0; i < list.columns.size(); ++i)
        sql.bind(names[i].mid(1), values.value(i));
    if (id) {
        sql.bind("id", *id);
        if (!db.execute(sql))
            return std::nullopt;
        return *id;
    }
    const auto newId = db.insertReturningId(sql);
    if (!newId)
        return std::nullopt;
    return static_cast<int>(*newId);
}

std::optional<QList<QStringList>> ReadReferenceRows(Session& session, const AddressCodeList& list,
                                                    const QString& path) {
    // The district has to be read even when it is not among the columns to insert; it is then
    // requested as an extra last column.
    QStringList columns = list.fileColumns;
    const int district = static_cast<int>(columns.indexOf(list.fileDistrict));
    if (district < 0)
        columns.append(list.fileDistrict);
    QString error;
    session.ui.setBusy(true);
    auto rows = list.kind == AddressCodeList::Postcodes ? ReadDbfRows(path, columns, &error)
                                                        : ReadParadoxRows(path, columns, &error);
    // Ends the busy state before a failure is reported, so that the message does not appear while
    // it is still on.
    session.ui.setBusy(false);
    if (!rows) {
        // The reader's message names the file and what is wrong with it; nothing of it is kept.
        session.ui.message(Severity::Error, error);
        return std::nullopt;
    }
    // Every row ends with its district.
    if (district >= 0) {
        for (QStringList& row : *rows)
            row.append(row[district]);
    }
    return rows;
}

// Equality is exact, so names that differ only in case stay separate entries although the collator
// ranks them as equal. Each row must hold at least one value, because last() needs one.
QStringList ReferenceDistricts(const QList<QStringList>& rows) {
    QStringList districts;
    for (const QStringList& row : rows) {
        if (!districts.contains(row.last()))
            districts.append(row.last());
    }
    const QCollator collator = districtCollator();
    std::sort(districts.begin(), districts.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return districts;
}

// The district is compared exactly, so it should be passed as ReferenceDistricts returned it.
// Entries already in the table are left as they are. The two counts add up to the number of
// matching rows; with no match both are 0.
DistrictImport ImportDistrict(Database& db, const AddressCodeList& list, const QList<QStringList>& rows,
                              const QString& district) {
    QList<QStringList> chosen;
    for (const QStringList& row : rows) {
        if (row.last() == district)
            chosen.append(row);
    }
    const int order = static_cast<int>(list.fileColumns.indexOf(list.fileOrder));
    if (order >= 0) {
        const QCollator collator = districtCollator();
        // The stable sort keeps rows with equal keys in the order of the file.
        std::stable_sort(chosen.begin(), chosen.end(), [&](const QStringList& a, const QStringList& b) {
            return collator.compare(a[order], b[order]) < 0;
        });
    }
    // The file's columns fill the table's first columns.
    QStringList names;
    for (int i = 0; i < list.fileColumns.size(); ++i)
        names.append(QStringLiteral(":v%1").arg(i));
    // Takes only as many table columns as the file supplies; for katastry that is five of six,
    // without pozn.
    const QString text =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(list.table, list.columns.mid(0, list.fileColumns.size()).join(u','), names.join(u','));
    DistrictImport result;
    for (const QStringList& row : chosen) {
        Sql sql(text);
        // Stops at the file's columns, so the district added at the end of the row is not bound a
        // second time.
        for (int i = 0; i < list.fileColumns.size(); ++i)
            sql.bind(names[i].mid(1), row[i]);
        QString error;
        if (db.executeQuietly(sql, &error))
            ++result.inserted;
        else
            ++result.skipped;
    }
    return result;
}

// The order is the database's own and may differ from that of ReferenceDistricts. An empty table
// gives an empty list, not nullopt.
std::optional<QStringList> DistrictsInTable(Database& db, const AddressCodeList& list) {
    const auto rows =
        db.select(Sql(QStringLiteral("SELECT DISTINCT okres FROM %1 ORDER BY okres").arg(list.table)));
    if (!rows)
        return std::nullopt;
    QStringList districts;
    for (const Row& row : *rows)
        districts.append(row.value(0).toString());
    return districts;
}

// The result tells whether the statement ran, not whether the district had entries.
bool RemoveDistrict(Database& db, const AddressCodeList& list, const QString& district) {
    return db
        .execute(Sql(QStringLiteral("DELETE FROM %1 WHERE okres = :okres").arg(list.table))
                     .bind("okres", district))
        .has_value();
}

}  // namespace karmo
