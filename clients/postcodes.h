#pragma once

#include <QCoreApplication>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

class Database;
class Session;

// The two address code lists that load their entries a district at a time from a national
// reference file: the postcodes (table `psc`, a dBASE file) and the cadastral areas (table
// `katastry`, a Paradox table).
struct AddressCodeList {
    enum Kind { Postcodes, CadastralAreas };
    Kind kind;
    QString table;            // fixed table name
    QStringList columns;      // the columns an entry saves, in the order of its statements
    QStringList fileColumns;  // the reference file's columns inserted into the first columns
    QString fileDistrict;     // the reference file's district column
    QString fileOrder;        // the file column the rows of a district are inserted in order of
    QString defaultFileName;  // offered in the folder data/local of the home folder
    QString fileFilter;

    static const AddressCodeList& postcodes();
    static const AddressCodeList& cadastralAreas();
};

// The texts the lists show.
class AddressCodeListTexts {
    Q_DECLARE_TR_FUNCTIONS(karmo::AddressCodeListTexts)

  public:
    static QString districtsCaption();
    static QString districtsPrompt();
    static QString chooseDistrict();
    static QString imported(const AddressCodeList& list, const QString& district);
    static QString importedPartly(const AddressCodeList& list, const QString& district, int skipped);
    static QString removeQuestion(const AddressCodeList& list, const QString& district);
    static QString removed(const AddressCodeList& list, const QString& district);
};

// What the list of `list` reads; the list adds its order.
QString AddressListSelect(const AddressCodeList& list);

// The text a pick returns: the fields filled with blanks on the right to their widths. A postcode
// is `psc` (5), `nazev` (45), `posta` (45), `okres` (25); a cadastral area `kod` (10), `nazev`
// (40), `kraj` (20).

QString AddressPickText(const AddressCodeList& list, const QSqlRecord& row);

// Saves a new entry (no id) or changes the entry `id`; `values` follow list.columns. The entry's
// id, nullopt when the statement failed (reported).
std::optional<int> SaveAddressEntry(Database& db, const AddressCodeList& list, const QStringList& values,
                                    std::optional<int> id);

// The rows of a reference file: the file columns of the list followed by its district, as text.
// nullopt when the file cannot be read (reported).
std::optional<QList<QStringList>> ReadReferenceRows(Session& session, const AddressCodeList& list,
                                                    const QString& path);

// The districts of reference rows, each once, in Czech order.
QStringList ReferenceDistricts(const QList<QStringList>& rows);

// What loading a district did.
struct DistrictImport {
    int inserted = 0;
    int skipped = 0;  // rows the table refused (a value too long, ...)
};

// Inserts the reference rows of `district`, each on its own; a refused row is counted and passed
// over without a report.
DistrictImport ImportDistrict(Database& db, const AddressCodeList& list, const QList<QStringList>& rows,
                              const QString& district);

// The districts in the table, in order; nullopt when the statement failed (reported).
std::optional<QStringList> DistrictsInTable(Database& db, const AddressCodeList& list);

// Deletes every entry of the district; false when the statement failed (reported).
bool RemoveDistrict(Database& db, const AddressCodeList& list, const QString& district);

}  // namespace karmo
