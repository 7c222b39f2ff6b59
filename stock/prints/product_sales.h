#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/report/report_model.h"

// "Prodeje ze skladu": the counter sales of one product, or of the products whose names begin
// with a typed text, in a period: who bought, for which animal, when, how much and on which
// sales slip.
namespace karmo {

class Session;
struct Choice;

// The names sold on sales slips in the period, each once, by name; nothing after a failed
// statement (reported).
std::optional<QStringList> SoldProductNames(Session& session, const QDate& from, const QDate& to);
// The pattern of a choice among those names: a name picked as it is, a typed text as the beginning
// of names (with "*" for any text); "*" alone, or nothing typed, all products.
// A "%" or "_" of the names is matched as itself (LIKE with "\" as the escape character).
QString ProductNamePattern(const Choice& choice);
// The pattern as the title shows it, without its escape characters.
QString ShownProductPattern(const QString& pattern);

struct ProductSale {
    int number = 0;  // within its product
    QString date, count, price, document, seller;
    QString owner, animal;
};
struct ProductSales {
    QString name;
    QList<ProductSale> sales;
};
// The sales lines whose name is like the pattern, of owners, animals and users in the register,
// by product and date; nothing after a failed statement (reported).
std::optional<QList<ProductSales>> ReadProductSales(Session& session, const QString& namePattern,
                                                    const QDate& from, const QDate& to);

class TfrepProdeje : public ReportForm {
    Q_DECLARE_TR_FUNCTIONS(karmo::TfrepProdeje)

  public:
    TfrepProdeje(Session& session, const QDate& from, const QDate& to)
        : session_(session), from_(from), to_(to) {}
    QString NamePattern;
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    QDate from_, to_;
};

}  // namespace karmo
