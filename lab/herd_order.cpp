/*
 * Turns herd order data between its stored, listed and printed shapes. The free texts are joined
 * into one string and cut again by the same fixed count, so the two functions must change
 * together. The herd's animals are read into one common structure, whose cells fill the sample
 * list, and that list is turned into column texts for the print. The printed values come from a
 * request, either one read by id or one the caller holds.
 */
#include "lab/herd_order.h"

#include "clients/api.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "lab/requests.h"

namespace karmo {

QString HerdOrderFreeTexts(const QStringList& texts) {
    QString joined;
    // A missing text counts as empty and texts after the tenth are dropped, so there are exactly
    // ten bars: "a" and "b" give "a|b" followed by nine bars.
    for (int i = 0; i < kHerdOrderFreeTextCount; ++i)
        joined += texts.value(i) + u'|';
    return joined;
}

QStringList SplitHerdOrderFreeTexts(const QString& stored) {
    const QStringList pieces = stored.split(u'|');
    QStringList texts;
    // Ten bars cut the string into eleven pieces, the last one empty; the loop leaves that one
    // out. An empty string gives ten empty texts.
    for (int i = 0; i < kHerdOrderFreeTextCount; ++i)
        texts << pieces.value(i);
    return texts;
}

bool IsHerdOrderFreeTextValid(const QString& text) {
    return !text.contains(u'|');
}

QStringList HerdSampleCells(const HerdListAnimal& animal) {
    // An unknown birth date prints as the calendar's day zero, as the sheets always have.
    const QDate born = animal.born.isValid() ? animal.born : QDate(1899, 12, 30);
    // A birth date in March 2021 gives "nar. 03/2021".
    return {animal.ident.isEmpty() ? animal.note : animal.ident, animal.kind, animal.sex,
            QStringLiteral("nar. ") + born.toString(QStringLiteral("MM/yyyy")), QString()};
}

std::optional<QList<HerdListAnimal>> ReadHerdList(Session& session, const tpacient& patient) {
    const bool herd = IsHerdSpecies(patient.Species);
    // Both statements give the same five values in the same order and take the patient as :p, so
    // one binding and one row reader serve both. A column added to one belongs in the other at the
    // same place.
    const Sql sql = herd ? Sql("SELECT ident, zvire, sex, dtnar, poznamka FROM chovypopis"
                               " WHERE pacient = :p AND vyrazeno IS NULL ORDER BY ident")
                         : Sql("SELECT rfid, druh, pohlavi, dt_nar, jmeno FROM pacient WHERE id = :p");
    Sql query = sql;
    query.bind("p", patient.Id);
    QList<HerdListAnimal> animals;
    const bool ok = session.db.forEachRow(query, [&animals](const Row& row) {
        HerdListAnimal a;
        a.ident = row.value(0).toString();
        a.kind = row.value(1).toString();
        a.sex = row.value(2).toString();
        a.born = row.value(3).toDateTime().date();
        a.note = row.value(4).toString();
        animals << a;
        return true;
    });
    if (!ok)
        return std::nullopt;
    return animals;
}

QStringList HerdSampleColumnTexts(const QList<QStringList>& rows) {
    QStringList columns;
    for (int c = 0; c < kHerdSampleColumns; ++c) {
        QString text;
        // The list has 49 rows and the print 50 lines, so the last line gets an empty cell.
        // Missing cells still get their CR LF, which keeps the five columns level.
        for (int line = 0; line < kHerdSamplePrintLines; ++line)
            text += rows.value(line).value(c) + QStringLiteral("\r\n");
        columns << text;
    }
    return columns;
}

HerdOrderPrintValues HerdOrderPrintOf(const StateLabRequest& r) {
    HerdOrderPrintValues v;
    v.labId = r.labId;
    v.number = QString::number(r.number);
    v.paidBy = r.plati;
    v.reason = r.duvod;
    v.paymentWay = r.zpplatby;
    v.bse = r.bse;
    v.sendTo = r.poslat;
    v.masks = r.masks;
    v.freeTexts = r.jine;
    v.payer = r.platce;
    v.material = r.material;
    v.samples = r.text;
    v.anamnesis = r.anamnesa;
    v.cost = r.cena > 0 ? StateLabCostText(r.cena) : QString();
    v.ovs = r.ovs;
    v.otherPerson = r.poslats;
    v.place = r.misto;
    v.date = r.datum.toString(QStringLiteral("dd.MM.yyyy"));
    return v;
}

std::optional<HerdOrderPrintValues> StoredHerdOrderPrint(Session& session, int id) {
    const auto request = ReadShownStateLabRequest(session, id);
    if (!request)
        return std::nullopt;
    return HerdOrderPrintOf(*request);
}

// The number decides and the text is printed: a cost of 0 shown as "0,00" prints nothing, while
// 150 prints just as the field shows it.
QString HerdOrderFormCostText(double cost, const QString& shown) {
    return cost > 0 ? shown : QString();
}

}  // namespace karmo
