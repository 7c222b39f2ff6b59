/*
 * Turns the sales lines of a period into a printed list grouped by product. A user's choice
 * becomes a LIKE pattern, the pattern selects the rows, and build prints a heading for each
 * product with its sales below. The escape character is put in by ProductNamePattern, honoured by
 * the query's ESCAPE clause and taken out again for the title, so these three places must change
 * together. A failed read travels up as an empty optional, which build prints as a list without
 * products.
 */
#include "stock/prints/product_sales.h"

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/grid/rows_model.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// An invalid date, such as one read from a null field, gives an empty text.
QString prsDay(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Strips plain spaces from the front and leaves inner and trailing ones, so "  ab " becomes "ab ".
// A text of spaces alone becomes empty.
QString prsWithoutLeadingBlanks(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == u' ')
        ++n;
    return text.mid(n);
}

const ReportFont kPrsText{.size = 8};
const ReportFont kPrsSmall{.size = 7};

}  // namespace

std::optional<QStringList> SoldProductNames(Session& session, const QDate& from, const QDate& to) {
    // The end is the start of the day after the last one, so sales at any hour of the last day
    // count. For 1 to 31 March, a sale on 31 March at 18:00 is in and one on 1 April at 0:00 is
    // out. A period whose end lies before its start finds nothing.
    const auto rows = session.db.select(
        Sql(QStringLiteral(
                "SELECT DISTINCT nazev FROM prodejky WHERE datum >= :od AND datum < :do ORDER BY nazev"))
            .bind("od", from.startOfDay())
            .bind("do", to.addDays(1).startOfDay()));
    if (!rows)
        return std::nullopt;
    QStringList names;
    for (const Row& r : *rows)
        names.append(r.value(0).toString());
    return names;
}

namespace {

// The text matched letter for letter by LIKE … ESCAPE '\': a "%" or "_" in a product's name is
// part of the name, not a wildcard.
QString likeLiteral(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The escape character has to be escaped too, or a backslash in a name would swallow the
        // character after it. "10%" becomes "10\%".
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

}  // namespace

// A non-negative index means a name picked from the list, which gets no trailing wildcard and so
// does not bring in longer names that begin the same way.
QString ProductNamePattern(const Choice& choice) {
    if (choice.index >= 0)
        return likeLiteral(choice.text);
    // Without this case the steps below would give "%%", which matches the same names but would
    // look odd in the title.
    if (choice.text == QLatin1String("*"))
        return QStringLiteral("%");
    // Splitting comes before escaping, so a typed star turns into a wildcard while a typed percent
    // sign stays literal. "Amo*250" gives "Amo%250%", and an empty text gives "%".
    QStringList parts = choice.text.split(u'*');
    for (QString& part : parts)
        part = likeLiteral(part);
    return parts.join(u'%') + u'%';
}

QString ShownProductPattern(const QString& pattern) {
    QString shown;
    shown.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Skips the backslash and copies the character after it unseen, so an escaped backslash
        // shows as one. A lone backslash at the very end has nothing to escape and is shown
        // itself.
        if (pattern[i] == u'\\' && i + 1 < pattern.size())
            ++i;
        shown += pattern[i];
    }
    return shown;
}

// The inner joins drop a sale whose owner or animal has no record, while the left join keeps one
// whose user is missing. The order by name is needed by the grouping below, and the order by date
// gives the numbering within a product.
std::optional<QList<ProductSales>> ReadProductSales(Session& session, const QString& namePattern,
                                                    const QDate& from, const QDate& to) {
    // The pattern is a bound value; the lines are read with their owners, animals and sellers in
    // one statement.
    const auto rows = session.db.select(
        Sql(QStringLiteral(
                "SELECT p.nazev, p.datum, p.pocet, p.cena, p.dph, p.doklad, m.prijmeni, m.jmeno, m.titul, "
                "m.ulice, "
                "m.cp, m.psc, m.obec, a.druh, a.rasa, a.barva, a.pohlavi, a.jmeno AS zvire, u.jmeno AS "
                "prodal "
                "FROM prodejky p JOIN majitel m ON m.id = p.majitel JOIN pacient a ON a.id = p.pacient "
                "LEFT JOIN users u ON u.id = p.userID "
                "WHERE p.nazev LIKE :vzor ESCAPE '\\' AND p.datum >= :od AND p.datum < :do ORDER BY p.nazev, "
                "p.datum"))
            .bind("vzor", namePattern)
            .bind("od", from.startOfDay())
            .bind("do", to.addDays(1).startOfDay()));
    if (!rows)
        return std::nullopt;
    QList<ProductSales> products;
    for (const Row& r : *rows) {
        // Fields are read by name, which is why the query renames the animal's and the user's
        // jmeno: the owner's column has that name as well.
        auto f = [&r](const char* field) { return r.value(QLatin1String(field)).toString(); };
        // A new product starts when the name differs from the previous row's, which works because
        // equal names arrive next to each other.
        if (products.isEmpty() || products.last().name != f("nazev"))
            products.append({f("nazev"), {}});
        ProductSale sale;
        // Taken before the sale is appended, so numbering starts at 1 for each product.
        sale.number = int(products.last().sales.size()) + 1;
        sale.date = prsDay(r.value("datum").toDate());
        sale.count = ListFieldText(r.value("pocet"));
        // The stored price is raised by its tax rate in percent: 80 at 21 gives 80 * 1.21 = 96.80.
        sale.price =
            FormatTwoDecimals(r.value("cena").toDouble() * (1 + r.value("dph").toDouble() / 100)).trimmed();
        sale.document = f("doklad");
        sale.seller = f("prodal");
        // An empty surname would leave the separating space at the front, so leading blanks are
        // cut. Empty parts further on still leave their separators.
        sale.owner = prsWithoutLeadingBlanks(f("prijmeni") + u' ' + f("jmeno") + u' ' + f("titul") +
                                             QStringLiteral(", ") + f("ulice") + u' ' + f("cp") +
                                             QStringLiteral(", ") + f("psc") + u' ' + f("obec"));
        sale.animal = f("druh") + QStringLiteral(", ") + f("rasa") + QStringLiteral(", ") + f("barva") +
                      QStringLiteral(", ") + f("pohlavi") + QStringLiteral(", ") + f("zvire");
        products.last().sales.append(sale);
    }
    return products;
}

// NamePattern has to be set before this call, because an empty pattern matches no product with a
// name.
ReportDocument TfrepProdeje::build(const ReportProgress& progress) {
    session_.ui.setBusy(true);
    const auto products = ReadProductSales(session_, NamePattern, from_, to_);
    session_.ui.setBusy(false);
    Report report;
    const double width = report.contentWidth();

    // The title with the column titles under it, printed once.
    ReportBand title(ReportBandKind::Title, 25, QStringLiteral("title"));
    title.addText({0, 0, width, 6}, tr("Seznam prodejů: ") + ShownProductPattern(NamePattern), {.size = 12})
        .name = QStringLiteral("titulek");
    title.addText({0, 7, width, 4}, tr("od ") + prsDay(from_) + tr(" do ") + prsDay(to_), kPrsText).name =
        QStringLiteral("obdobi");
    // Left edges shared by the column titles and the sale rows, so both move together. Count and
    // price are right-aligned in cells 25 wide and therefore end at 60 and 80.
    const double columns[] = {0, 12, 35, 55, 80, 110};
    const QStringList titles{tr("číslo"), tr("datum"), tr("počet"), tr("cena"), tr("doklad"), tr("prodal")};
    for (int i = 0; i < titles.size(); ++i)
        title.addText({columns[i], 14, 25, 4}, titles[i], kPrsText,
                      i == 2 || i == 3 ? Qt::AlignRight : Qt::AlignLeft);
    title.addText({12, 18.5, 90, 4}, tr("majitel"), kPrsSmall);
    title.addText({110, 18.5, 70, 4}, tr("pacient"), kPrsSmall);
    title.addLine({0, 23.5}, {width, 23.5});
    report.addTitle(title);

    // Counted ahead of the layout because the progress callback receives the overall number of
    // sales, not the current position.
    int total = 0;
    for (const ProductSales& p : products.value_or(QList<ProductSales>()))
        total += int(p.sales.size());
    for (const ProductSales& p : products.value_or(QList<ProductSales>())) {
        ReportBand head(ReportBandKind::GroupHeader, 6, QStringLiteral("product"));
        head.addText({0, 1, width, 4.5}, p.name, {.size = 9, .bold = true}).name = QStringLiteral("produkt");
        report.addBand(head);
        for (const ProductSale& s : p.sales) {
            ReportBand row(ReportBandKind::Detail, 8, QStringLiteral("sale"));
            // The order here must agree with columns and with names below, since all three are
            // read with the same index.
            const QStringList texts{
                QString::number(s.number), s.date, s.count, s.price, s.document, s.seller};
            const char* const names[] = {"cislo", "datum", "pocet", "cena", "doklad", "prodal"};
            for (int i = 0; i < texts.size(); ++i)
                row.addText({columns[i], 0, 25, 4}, texts[i], kPrsText,
                            i == 2 || i == 3 ? Qt::AlignRight : Qt::AlignLeft)
                    .name = QLatin1String(names[i]);
            row.addText({12, 4, 96, 4}, s.owner, kPrsSmall).name = QStringLiteral("majitel");
            row.addText({110, 4, width - 110, 4}, s.animal, kPrsSmall).name = QStringLiteral("pacient");
            report.addBand(row);
            // The callback may be empty. When set, it is called once per printed sale.
            if (progress)
                progress(total);
        }
    }
    report.addBand(ReportBand(ReportBandKind::Summary, 4, QStringLiteral("summary")));

    ReportBand footer(ReportBandKind::PageFooter, 6, QStringLiteral("footer"));
    footer.addText(
        {0, 1.5, 45, 4},
        tr("Vytištěno:") + u' ' + session_.clock.now().toString(QStringLiteral("dd.MM.yyyy hh:mm")),
        kPrsSmall);
    footer.addText({45, 1.5, width - 90, 4}, session_.ReportImprint, {.size = 6}, Qt::AlignHCenter).name =
        QStringLiteral("tiraz");
    footer.addText({width - 30, 1.5, 14, 4}, tr("Strana:"), kPrsSmall, Qt::AlignRight);
    footer.addPageNumber({width - 15, 1.5, 15, 4}, QStringLiteral("%1"), kPrsSmall, Qt::AlignRight);
    report.setPageFooter(footer);
    return report.layout();
}

}  // namespace karmo
