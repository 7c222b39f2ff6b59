/*
 * Reads what was billed on farm herds over a period and turns it into text statements or into
 * records for the printed calculation. For each result one function builds a bound statement and
 * another runs it and shapes the rows. Travel is stored among the services, so it is summed a
 * second time on its own: the owner statements subtract it from the services, while the herd
 * records keep the services whole with the travel beside them. A failed query gives nullopt
 * instead of a partial result. The finished lines of a text statement are then handed to
 * WriteFarmStatement.
 */
#include "takings/farm_calculations.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

// Removes plain spaces from the front only. Names are joined with a space after the title, so an
// empty title would otherwise leave the text starting with a blank.
QString fcLeftTrimmed(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

// Removes plain spaces from the end only, so that an empty last part, such as a missing title,
// leaves no gap before the comma that follows.
QString fcRightTrimmed(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

QString fcAmount(double value) {
    return QString::asprintf("%9.2f", value);
}

// A null column comes out as an empty string, so the joined texts need no null checks.
QString fcField(const Row& r, const char* name) {
    return r.value(QLatin1String(name)).toString();
}

// Midnight at the start of the first day, in local time; the statements compare with >=, so that
// moment belongs to the period.
QDateTime fcStart(const FarmPeriod& p) {
    return QDateTime(p.from, QTime(0, 0));
}

// The columns compared hold times as well as days. A bare last date would mean its midnight and
// lose what was booked later that day.
QDateTime fcEnd(const FarmPeriod& p) {
    return EndOfDay(p.to);
}

// Keeps a null sum, which means no rows were added up, distinct from a sum of zero.
std::optional<double> fcOptional(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// The head of an owner's statement: an empty line, the title, the owner, the period, 45 "-" and an
// empty line.
QStringList fcOwnerHead(const Session& session, const QString& title, const FarmPeriod& period) {
    // The owner comes from the session without a query. The callers select rows by the same
    // CurrentOwner.Id, which keeps the heading and the rows about one person.
    const tmajitel& o = session.CurrentOwner;
    return {QString(),
            title,
            FarmCalculationTexts::tr("Chovatel:  ") +
                fcLeftTrimmed(o.Title + u' ' + o.FirstName + u' ' + o.Surname + QStringLiteral(", ") +
                              o.Street + u' ' + o.HouseNo + QStringLiteral(", ") + o.Town),
            FarmCalculationTexts::tr("za období: ") + period.from.toString(QStringLiteral("dd.MM.yyyy")) +
                QStringLiteral(" - ") + period.to.toString(QStringLiteral("dd.MM.yyyy")),
            QString(45, u'-'),
            QString()};
}

}  // namespace

// ---- The printed calculation ----

Sql FarmHerdsStatement(std::optional<int> ownerId) {
    // The owner's id in the sort order keeps two owners with the same name from mixing their
    // herds; the report prints totals at each change of owner and would otherwise split them. The
    // inner join leaves out a herd whose owner has no record.
    Sql sql(QStringLiteral(
                "SELECT c.majitel, c.pacient, c.farma, c.staj, c.kodstaj, c.kodKU, c.jmenoKU, c.druh1, c.druh2, "
                "c.druh3, c.druh4, c.pocet1, c.pocet2, c.pocet3, c.pocet4, m.prijmeni, m.jmeno, m.titul, "
                "m.ulice, m.cp, m.psc, m.obec FROM chovy c JOIN majitel m ON c.majitel = m.id ") +
            (ownerId ? QStringLiteral("WHERE c.majitel = :majitel ") : QString()) +
            QStringLiteral("ORDER BY m.prijmeni, m.jmeno, m.id, c.id"));
    // The placeholder is in the text only when an owner was given, so the binding follows the same
    // condition.
    if (ownerId)
        sql.bind("majitel", *ownerId);
    return sql;
}

Sql FarmHerdSumsStatement(int owner, int patient, const FarmPeriod& period) {
    // "datum + 0": Firebird would walk the whole period on the date index instead of the herd's few
    // visits on its patient index.
    Sql sql(QStringLiteral(
        "SELECT SUM(c_leky) AS s1, SUM(c_vykony) AS s2, SUM(c_pzt) AS s3, SUM(c_celkem) AS s4 FROM navsteva "
        "WHERE majitel = :majitel AND pacient = :pacient AND datum + 0 >= :od AND datum + 0 <= :do"));
    // A sum without grouping returns one row even when the herd had no visit in the period; its
    // four values are then null, and the reader passes them on as missing.
    sql.bind("majitel", owner).bind("pacient", patient).bind("od", fcStart(period)).bind("do", fcEnd(period));
    return sql;
}

// Uses the date of the service line itself, not that of its visit. The name is matched anywhere in
// the text, so "cestovné 20 km" counts too, whereas the owner statements want the exact name. With
// no match the result is 0, not null.
Sql FarmHerdTravelStatement(int owner, int patient, const FarmPeriod& period) {
    Sql sql(QStringLiteral(
        "SELECT COALESCE(SUM(celkem), 0) AS cestovne FROM vykony WHERE majitel = :majitel AND pacient = :pacient "
        "AND datum >= :od AND datum <= :do AND nazev LIKE :cestovne"));
    sql.bind("majitel", owner)
        .bind("pacient", patient)
        .bind("od", fcStart(period))
        .bind("do", fcEnd(period))
        .bind("cestovne", u'%' + kFarmTravelName + u'%');
    return sql;
}

// Runs one statement for the herds and then two for each herd, so 10 herds take 21 statements. A
// failure at any point drops the herds already read.
std::optional<QList<FarmCalculationHerd>> ReadFarmCalculation(Session& session, std::optional<int> ownerId,
                                                              const FarmPeriod& period) {
    const std::optional<Rows> rows = session.db.select(FarmHerdsStatement(ownerId));
    if (!rows)
        return std::nullopt;
    QList<FarmCalculationHerd> herds;
    herds.reserve(rows->size());
    for (const Row& r : *rows) {
        FarmCalculationHerd h;
        h.owner = r.value("majitel").toInt();
        h.patient = r.value("pacient").toInt();
        // Each part is trimmed before its comma: with an empty title the text reads "surname
        // firstname, street 5, postcode town" with no blank before the first comma.
        h.ownerHeader = fcLeftTrimmed(
            fcRightTrimmed(fcField(r, "prijmeni") + u' ' + fcField(r, "jmeno") + u' ' + fcField(r, "titul")) +
            QStringLiteral(", ") + fcRightTrimmed(fcField(r, "ulice") + u' ' + fcField(r, "cp")) +
            QStringLiteral(", ") + fcField(r, "psc") + u' ' + fcField(r, "obec"));
        h.farm = fcField(r, "farma");
        h.stable = fcField(r, "staj");
        h.stableCode = fcField(r, "kodstaj");
        h.areaCode = fcField(r, "kodKU");
        h.areaName = fcField(r, "jmenoKU");
        // The columns are numbered from 1 and the arrays from 0, so i = 0 reads druh1 and pocet1.
        // A null count becomes 0, which the report prints as a name without a number.
        for (int i = 0; i < 4; ++i) {
            h.species[i] = r.value(QStringLiteral("druh%1").arg(i + 1)).toString();
            h.counts[i] = r.value(QStringLiteral("pocet%1").arg(i + 1)).toInt();
        }
        // The result has two levels: an empty outer value is a failed statement and ends the
        // reading, an empty inner one only means no row and leaves the sums unset.
        const auto sums = session.db.selectFirst(FarmHerdSumsStatement(h.owner, h.patient, period));
        if (!sums)
            return std::nullopt;
        if (*sums) {
            h.drugs = fcOptional((*sums)->value("s1"));
            h.services = fcOptional((*sums)->value("s2"));
            h.materials = fcOptional((*sums)->value("s3"));
            h.total = fcOptional((*sums)->value("s4"));
        }
        const auto travel = session.db.selectFirst(FarmHerdTravelStatement(h.owner, h.patient, period));
        if (!travel)
            return std::nullopt;
        if (*travel)
            h.travel = (*travel)->value("cestovne").toDouble();
        herds.append(h);
    }
    return herds;
}

// ---- The owner's visits ----

Sql OwnerVisitsStatement(int owner, const FarmPeriod& period) {
    // Each sum of the visit's lines in the statement itself: one pass, and a failure of any of them
    // ends the statement instead of leaving a visit short.
    Sql sql(QStringLiteral(
        "SELECT n.id, n.datum, n.dodak, n.doklad, n.pacient, p.druh, p.rasa, p.jmeno, "
        "(SELECT COALESCE(SUM(celkem), 0) FROM leky WHERE navsteva = n.id) AS leky, "
        "(SELECT COALESCE(SUM(celkem * dph / 100), 0) FROM leky WHERE navsteva = n.id) AS leky_dph, "
        "(SELECT COALESCE(SUM(celkem), 0) FROM vykony WHERE navsteva = n.id) AS vykony, "
        "(SELECT COALESCE(SUM(celkem * dph / 100), 0) FROM vykony WHERE navsteva = n.id) AS vykony_dph, "
        "(SELECT COALESCE(SUM(celkem), 0) FROM vykony WHERE navsteva = n.id AND nazev = :cestovne) AS cestovne, "
        "(SELECT COALESCE(SUM(celkem), 0) FROM pzt WHERE navsteva = n.id) AS pzt, "
        "(SELECT COALESCE(SUM(celkem * dph / 100), 0) FROM pzt WHERE navsteva = n.id) AS pzt_dph "
        "FROM navsteva n JOIN pacient p ON n.pacient = p.id "
        "WHERE n.majitel = :majitel AND n.datum >= :od AND n.datum <= :do "
        "ORDER BY p.druh, p.rasa, p.id, n.datum, n.id"));
    // Subselects are used because joining the three item tables would multiply rows: with 2 drugs
    // and 3 services each drug would count three times. VAT is worked out line by line, 200 at 21
    // percent adding 42. The travel sum takes the exact name and is also contained in the
    // services' sum. Sorting by patient id before the date keeps one patient's visits together,
    // which the headings rely on.
    sql.bind("cestovne", kFarmTravelName)
        .bind("majitel", owner)
        .bind("od", fcStart(period))
        .bind("do", fcEnd(period));
    return sql;
}

std::optional<QStringList> OwnerVisitLines(Session& session, const FarmPeriod& period) {
    QStringList lines = fcOwnerHead(session, FarmCalculationTexts::tr("Seznam návštěv"), period);
    lines << FarmCalculationTexts::tr(
                 "datum      dod.list   doklad          léky     úkony  cestovné   ostatní    celkem       "
                 "DPH     s DPH")
          << QStringLiteral(
                 "----------+----------+----------+---------+---------+---------+---------+---------+--------"
                 "-+---------|");
    double totals[5] = {0, 0, 0, 0, 0};  // drugs, services, travel, other, VAT
    // Empty at the start, so the first row always gets a heading.
    std::optional<int> patient;
    const bool ok = session.db.forEachRow(OwnerVisitsStatement(session.CurrentOwner.Id, period), [&](const Row& r) {
        const int rowPatient = r.value("pacient").toInt();
        // Compares with the previous row only; a patient whose visits were not adjacent would be
        // headed more than once.
        if (patient != rowPatient) {
            patient = rowPatient;
            const QString species = fcField(r, "druh");
            // For a patient of the species "chov" the breed column holds the farm and the name
            // column the stable, hence the different captions.
            lines << (species == QStringLiteral("chov")
                          ? species + FarmCalculationTexts::tr(" farma: ") + fcField(r, "rasa") +
                                FarmCalculationTexts::tr(" stáj: ") + fcField(r, "jmeno")
                          : species + u' ' + fcField(r, "rasa") + u' ' + fcField(r, "jmeno"));
        }
        const double travel = r.value("cestovne").toDouble();
        // Services of 500 with 120 of travel become 380 and 120. The VAT is one figure for all
        // items, with the VAT on travel left inside it. The order must match the columns of the
        // heading and the totals.
        const double values[5] = {r.value("leky").toDouble(), r.value("vykony").toDouble() - travel, travel,
                                  r.value("pzt").toDouble(),
                                  r.value("leky_dph").toDouble() + r.value("vykony_dph").toDouble() +
                                      r.value("pzt_dph").toDouble()};
        // The fifth value, the VAT, is left out. Travel was taken off the services before, so it
        // enters the sum once: 380 + 120 gives back the 500.
        const double base = values[0] + values[1] + values[2] + values[3];
        // The field widths follow the ruler in the heading: three fields of 10, seven of 9 and
        // nine separators, 102 characters together. A change to one has to be made in the heading,
        // here and in the closing rule.
        lines << r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                     PadRight(fcField(r, "dodak"), 10, u' ') + u' ' + PadRight(fcField(r, "doklad"), 10, u' ') + u' ' +
                     fcAmount(values[0]) + u' ' + fcAmount(values[1]) + u' ' + fcAmount(values[2]) + u' ' +
                     fcAmount(values[3]) + u' ' + fcAmount(base) + u' ' + fcAmount(values[4]) + u' ' +
                     fcAmount(base + values[4]);
        for (int i = 0; i < 5; ++i)
            totals[i] += values[i];
        return true;
    });
    if (!ok)
        return std::nullopt;
    // Added up from the column totals, again without the VAT.
    const double base = totals[0] + totals[1] + totals[2] + totals[3];
    // For the totals to stand under their columns, the label, translated or not, must fill 33
    // characters: the date and two document fields of 10, with a space after each.
    lines << QString(102, u'-')
          << FarmCalculationTexts::tr("                         celkem: ") + fcAmount(totals[0]) + u' ' +
                 fcAmount(totals[1]) + u' ' + fcAmount(totals[2]) + u' ' + fcAmount(totals[3]) + u' ' +
                 fcAmount(base) + u' ' + fcAmount(totals[4]) + u' ' + fcAmount(base + totals[4]);
    return lines;
}

// ---- The owner's stables ----

Sql OwnerStablesStatement(int owner, const FarmPeriod& period) {
    // The period is taken on the items' own dates.
    Sql sql(QStringLiteral(
        "SELECT p.id, p.rasa, p.jmeno, "
        "(SELECT COALESCE(SUM(celkem), 0) FROM leky WHERE pacient = p.id AND datum >= :od1 AND datum <= :do1) "
        "AS leky, "
        "(SELECT COALESCE(SUM(celkem), 0) FROM vykony WHERE pacient = p.id AND datum >= :od2 AND datum <= :do2) "
        "AS vykony, "
        "(SELECT COALESCE(SUM(celkem), 0) FROM vykony WHERE pacient = p.id AND datum >= :od3 AND datum <= :do3 "
        "AND nazev = :cestovne) AS cestovne, "
        "(SELECT COALESCE(SUM(celkem), 0) FROM pzt WHERE pacient = p.id AND datum >= :od4 AND datum <= :do4) "
        "AS pzt "
        "FROM pacient p WHERE p.majitel = :majitel AND p.druh = 'chov' ORDER BY p.rasa, p.jmeno, p.id"));
    // Each subselect has its own pair of period parameters, numbered 1 to 4. A further subselect
    // needs a new number and a higher limit here.
    for (int i = 1; i <= 4; ++i)
        sql.bind(QStringLiteral("od%1").arg(i), fcStart(period)).bind(QStringLiteral("do%1").arg(i), fcEnd(period));
    // Only the subselects are limited by the period, so a herd without items in it is still
    // listed, with zeros.
    sql.bind("cestovne", kFarmTravelName).bind("majitel", owner);
    return sql;
}

std::optional<QStringList> OwnerStableLines(Session& session, const FarmPeriod& period) {
    QStringList lines = fcOwnerHead(session, FarmCalculationTexts::tr("Kalkulace farem"), period);
    lines
        << FarmCalculationTexts::tr(
               "Farma + stáj                                  léky     úkony  cestovné   ostatní    celkem")
        << QStringLiteral(
               "----------------------------------------+---------+---------+---------+---------+---------|");
    // Drugs, services without travel, travel and other items; this statement carries no VAT.
    double totals[4] = {0, 0, 0, 0};
    const bool ok = session.db.forEachRow(OwnerStablesStatement(session.CurrentOwner.Id, period), [&](const Row& r) {
        const double travel = r.value("cestovne").toDouble();
        const double values[4] = {r.value("leky").toDouble(), r.value("vykony").toDouble() - travel, travel,
                                  r.value("pzt").toDouble()};
        // The name field of 40, five amounts of 9 and a space before each make 90 characters, the
        // length of the rule above the totals.
        lines << PadRight(FarmCalculationTexts::tr("farma: ") + fcField(r, "rasa") +
                              FarmCalculationTexts::tr(" stáj: ") + fcField(r, "jmeno"),
                          40, u' ') +
                     u' ' + fcAmount(values[0]) + u' ' + fcAmount(values[1]) + u' ' + fcAmount(values[2]) +
                     u' ' + fcAmount(values[3]) + u' ' +
                     fcAmount(values[0] + values[1] + values[2] + values[3]);
        for (int i = 0; i < 4; ++i)
            totals[i] += values[i];
        return true;
    });
    if (!ok)
        return std::nullopt;
    lines << QString(90, u'-')
          << FarmCalculationTexts::tr("                                 celkem: ") + fcAmount(totals[0]) +
                 u' ' + fcAmount(totals[1]) + u' ' + fcAmount(totals[2]) + u' ' + fcAmount(totals[3]) + u' ' +
                 fcAmount(totals[0] + totals[1] + totals[2] + totals[3])
          << FarmCalculationTexts::tr("Kalkulace v cenách bez DPH.");
    return lines;
}

// ---- The documents by customer ----

Sql HerdDocumentsStatement(const FarmPeriod& period) {
    // The period is tested on datum1 alone. The inner join on the patient leaves out documents
    // without one, and the species test keeps only herds. Sorting by the customer's id first puts
    // a customer's documents together for the subtotals, so customers appear by id and not by
    // name.
    Sql sql(QStringLiteral(
        "SELECT u.doklad, u.datum1, u.datum2, u.kuhrade, u.uhrazeno, u.majitel, m.jmeno, m.prijmeni, m.titul "
        "FROM uhrady u JOIN majitel m ON u.majitel = m.id JOIN pacient p ON u.pacient = p.id "
        "WHERE u.datum1 >= :od AND u.datum1 <= :do AND p.druh = 'chov' ORDER BY u.majitel, u.datum1, u.doklad"));
    sql.bind("od", fcStart(period)).bind("do", fcEnd(period));
    return sql;
}

std::optional<QStringList> HerdDocumentLines(Session& session, const FarmPeriod& period) {
    QStringList lines{
        QString(),
        FarmCalculationTexts::tr("Seznam vystavených faktur podle odběratelů"),
        FarmCalculationTexts::tr("za období: ") + period.from.toString(QStringLiteral("dd.MM.yyyy")) +
            QStringLiteral(" - ") + period.to.toString(QStringLiteral("dd.MM.yyyy")),
        QString(45, u'-'),
        QString(),
        FarmCalculationTexts::tr(
            "odběratel                      doklad    vystaveno    splatno   k úhradě  zůstatek"),
        QStringLiteral(
            "------------------------------+---------+----------+----------+---------+---------|")};
    // Empty until the first document, which keeps a subtotal from being written before any
    // customer.
    std::optional<int> customer;
    double issued = 0, paid = 0;
    // Writes the subtotal and clears both sums for the next customer. It must run before the new
    // customer's first document is added.
    const auto closeCustomer = [&] {
        lines << QString(82, u'-')
              << FarmCalculationTexts::tr("celkem:                                                        ") +
                     fcAmount(issued) + u' ' + fcAmount(paid)
              << QString();
        issued = paid = 0;
    };
    const bool ok = session.db.forEachRow(HerdDocumentsStatement(period), [&](const Row& r) {
        const int rowCustomer = r.value("majitel").toInt();
        if (customer && *customer != rowCustomer)
            closeCustomer();
        customer = rowCustomer;
        const double toPay = r.value("kuhrade").toDouble();
        const bool settled = r.value("uhrazeno").toInt() == 1;
        lines << PadRight(fcLeftTrimmed(fcField(r, "titul") + u' ' + fcField(r, "jmeno") + u' ' + fcField(r, "prijmeni")),
                          30, u' ') +
                     u' ' + fcField(r, "doklad") + u' ' +
                     r.value("datum1").toDateTime().toString(QStringLiteral("dd.MM.yyyy")) + u' ' +
                     r.value("datum2").toDateTime().toString(QStringLiteral("dd.MM.yyyy")) + u' ' + fcAmount(toPay) +
                     u' ' + fcAmount(settled ? toPay : 0);
        issued += toPay;
        if (settled)
            paid += toPay;
        return true;
    });
    if (!ok)
        return std::nullopt;
    // The last customer has no successor to trigger the subtotal. A period without documents ends
    // with just the heading.
    if (customer)
        closeCustomer();
    return lines;
}

// The report file is given no name here, so the name in the message has to stay the same as the
// one it writes. The result is that of finish().
bool WriteFarmStatement(Session& session, const QStringList& lines) {
    TextReportFile file(session);
    file.addLines(lines);
    return file.finish(FarmCalculationTexts::tr("Seznam dokladů byl uložen do souboru ") +
                       ShownTempPath(session.paths, QStringLiteral("sestava.txt")));
}

}  // namespace karmo
