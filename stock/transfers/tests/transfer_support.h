#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "core/routines/store_tables.h"
#include "stock/tests/stock_test_support.h"
#include "stock/transfers/transfer_file.h"
#include "testing/form_driver.h"

namespace karmo::transfertest {

// A practice of the stock tests whose clock stands at 15.1.2026 10:30:15 (a transfer note saved now
// is dated then), with the files of a test in its home folder.
class TransferTest : public stocktest::StockTest {
  protected:
    void SetUp() override {
        StockTest::SetUp();
        t.clock().set(QDateTime(QDate(2026, 1, 15), QTime(10, 30, 15)));
    }

    QString file(const QString& name) const { return t.home() + u'/' + name; }

    // A card of `table` with its units per package and supplier code.
    int cardIn(const QString& table, testing::NewStockCard c, int unitsPerPackage = 1) {
        if (c.supplier == 0)
            c.supplier = 11;
        c.store = GetStoreNumber(table);
        const int id = testing::AddStockCard(s, c);
        EXPECT_TRUE(db().execute(Sql(QStringLiteral("UPDATE %1 SET pocjedn = :p WHERE id = :id").arg(table))
                                     .bind("p", unitsPerPackage)
                                     .bind("id", id)));
        return id;
    }

    // The journal rows of kind 19, in the order written: item, store, card, previous level, change,
    // price, note and the related date.
    QStringList transferJournal() {
        QStringList lines;
        const auto rows = db().select(
            Sql("SELECT polozka, sklad, idsklad, oldstav, zmena, cena, pozn, datumrel FROM pohyby "
                "WHERE pohyb = 19 ORDER BY id"));
        for (const Row& r : rows.value_or(Rows()))
            lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                         .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString())
                         .arg(r.value(3).toDouble())
                         .arg(r.value(4).toDouble())
                         .arg(r.value(5).toDouble())
                         .arg(r.value(6).toString(),
                              r.value(7).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        return lines;
    }

    double level(int id, const QString& table = QStringLiteral("sklad")) {
        return cardValue(id, QStringLiteral("stav"), table).toDouble();
    }
};

// A row of a transfer file from another installation: `amount` units at `price` in packages of
// `units`, of supplier 11 with the supplier code `code`.
inline StockTransferRow IncomingRow(int id, const QString& name, const QString& code, double amount,
                                    int units, double price) {
    StockTransferRow r;
    r.id = id;
    r.cardId = 100 + id;
    r.name = name;
    r.supplier = 11;
    r.supplierCode = code;
    r.amount = amount;
    r.delivered = amount;
    r.unitsPerPackage = units;
    r.price = price;
    r.vat = 21;
    r.rebate = 30;
    r.salePrice = price * 1.3;
    r.expiry = QDate(2027, 6, 30);
    r.batch = QStringLiteral("B-") + code;
    r.packagesToOrder = 1;
    r.inStock = 1;
    return r;
}

// A folder that cannot be written, as a CD or a share without write access: the folder and its
// files allow reading only while the scope lasts. A test run as root would write past that, so its
// thread gives up the right to override permissions for the scope (the database's own files belong
// to the test's user and stay writable).
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder) {
        for (const QString& name : QDir(folder_).entryList(QDir::Files))
            QFile::setPermissions(folder_ + u'/' + name, kReadOnly);
        QFile::setPermissions(folder_, kReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
#ifdef __linux__
        if (::geteuid() == 0 && ::syscall(SYS_capget, &header_, saved_) == 0) {
            __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
            lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        }
#endif
    }
    ~ReadOnlyFolder() {
#ifdef __linux__
        if (lowered_)
            ::syscall(SYS_capset, &header_, saved_);
#endif
        QFile::setPermissions(
            folder_, kReadOnly | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        for (const QString& name : QDir(folder_).entryList(QDir::Files))
            QFile::setPermissions(folder_ + u'/' + name, kReadOnly | QFile::WriteOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  private:
    static constexpr QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QString folder_;
#ifdef __linux__
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool lowered_ = false;
#endif
};

}  // namespace karmo::transfertest
