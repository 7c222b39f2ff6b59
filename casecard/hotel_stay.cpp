#include "casecard/hotel_stay.h"

#include "casecard/case_card_reads.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// The empty date the stay's end holds while the animal is boarded.
const QDateTime kStillBoarded(QDate(1899, 12, 30), QTime(0, 0));

const char* const kNoteColumns[] = {"medikace", "vakcinace", "uprava", "strava", "special", "klec"};

bool boarded(const QDateTime& returned) {
    return !returned.isValid() || returned.date() == kStillBoarded.date();
}

QVariant returnedValue(const QDateTime& returned) {
    return boarded(returned) ? kStillBoarded : returned;
}

}  // namespace

std::optional<std::optional<HotelStay>> ReadHotelStay(Session& s, int caseId) {
    const auto row = s.db.selectFirst(Sql(casecard::kCaseHotelStaySql).bind("p", caseId));
    if (!row)
        return std::nullopt;
    if (!row->has_value())
        return std::optional<HotelStay>();
    const Row& r = **row;
    HotelStay h;
    h.from = r.value("prichod").toDate();
    h.to = r.value("odchod").toDate();
    h.dayPrice = r.value("dtaxa").toDouble();
    h.listPrice = r.value("staxa").toDouble();
    h.deposit = r.value("deposit").toDouble();
    for (int i = 0; i < 6; ++i)
        h.notes[i] = r.value(QString::fromLatin1(kNoteColumns[i])).toString();
    h.kennel = r.value("umisteni").toString();
    const QDateTime returned = r.value("vraceno").toDateTime();
    h.returned = boarded(returned) ? QDateTime() : returned;
    return std::optional<HotelStay>(h);
}

std::optional<QStringList> ReadKennels(Session& s) {
    const auto rows = s.db.select(Sql("SELECT cislo FROM kotce ORDER BY cislo"));
    if (!rows)
        return std::nullopt;
    QStringList list;
    for (const Row& r : *rows)
        list.append(r.value(0).toString());
    return list;
}

bool StartHotelStay(Session& s, int caseId, int ownerId, int patientId, const QDate& opened) {
    const QDateTime day(opened, QTime(0, 0));
    return s.db.transaction([&] {
        return s.db.execute(Sql("DELETE FROM hotel WHERE pripad = :p").bind("p", caseId)) &&
               s.db.execute(
                   Sql("INSERT INTO hotel (pripad, majitel, pacient, prichod, odchod, dtaxa, staxa, deposit, "
                       "medikace, vakcinace, uprava, strava, special, klec, umisteni, vraceno) VALUES "
                       "(:p, :m, :a, :od, :do, 0, 0, 0, '', '', '', '', '', '', '', :v)")
                       .bind("p", caseId)
                       .bind("m", ownerId)
                       .bind("a", patientId)
                       .bind("od", day)
                       .bind("do", day)
                       .bind("v", kStillBoarded)) &&
               s.db.execute(Sql("UPDATE pripady SET typ = 'A' WHERE id = :p").bind("p", caseId));
    });
}

bool EndHotelStay(Session& s, int caseId) {
    return s.db.transaction([&] {
        return s.db.execute(Sql("DELETE FROM hotel WHERE pripad = :p").bind("p", caseId)) &&
               s.db.execute(Sql("UPDATE pripady SET typ = '' WHERE id = :p").bind("p", caseId));
    });
}

HotelStayProblem CheckHotelStay(const HotelStay& edit) {
    if (!edit.from.isValid())
        return HotelStayProblem::BadFrom;
    if (!edit.to.isValid())
        return HotelStayProblem::BadTo;
    return edit.from > edit.to ? HotelStayProblem::NotChronological : HotelStayProblem::None;
}

std::optional<bool> SaveHotelStay(Session& s, int caseId, int ownerId, int patientId,
                                  const std::optional<HotelStay>& asRead, const HotelStay& e) {
    std::optional<bool> written;
    const bool ok = s.db.transaction([&] {
        const auto existing = s.db.selectFirst(Sql(casecard::kCaseHotelStayIdSql).bind("p", caseId));
        if (!existing)
            return false;
        if (!existing->has_value()) {
            Sql insert(
                "INSERT INTO hotel (pripad, majitel, pacient, prichod, odchod, dtaxa, staxa, deposit, "
                "medikace, "
                "vakcinace, uprava, strava, special, klec, umisteni, vraceno) VALUES (:p, :m, :a, :od, :do, "
                ":dt, :st, "
                ":dp, :n0, :n1, :n2, :n3, :n4, :n5, :k, :v)");
            insert.bind("p", caseId)
                .bind("m", ownerId)
                .bind("a", patientId)
                .bind("od", QDateTime(e.from, QTime(0, 0)))
                .bind("do", QDateTime(e.to, QTime(0, 0)))
                .bind("dt", e.dayPrice)
                .bind("st", e.listPrice)
                .bind("dp", e.deposit)
                .bind("k", e.kennel)
                .bind("v", returnedValue(e.returned));
            for (int i = 0; i < 6; ++i)
                insert.bind(QStringLiteral("n%1").arg(i), e.notes[i]);
            if (!s.db.execute(insert))
                return false;
            written = true;
            return true;
        }
        // Only what the user changed on the tab, so that another workstation's changes to the
        // other fields stay.
        const HotelStay before = asRead.value_or(HotelStay{});
        QStringList set;
        QList<QPair<QString, QVariant>> values;
        const auto change = [&](const char* column, bool changed, const QVariant& value) {
            if (!changed)
                return;
            set.append(QStringLiteral("%1 = :%1").arg(QString::fromLatin1(column)));
            values.append({QString::fromLatin1(column), value});
        };
        change("prichod", e.from != before.from, QDateTime(e.from, QTime(0, 0)));
        change("odchod", e.to != before.to, QDateTime(e.to, QTime(0, 0)));
        change("dtaxa", e.dayPrice != before.dayPrice, e.dayPrice);
        change("staxa", e.listPrice != before.listPrice, e.listPrice);
        change("deposit", e.deposit != before.deposit, e.deposit);
        for (int i = 0; i < 6; ++i)
            change(kNoteColumns[i], e.notes[i] != before.notes[i], e.notes[i]);
        change("umisteni", e.kennel != before.kennel, e.kennel);
        change("vraceno", returnedValue(e.returned) != returnedValue(before.returned),
               returnedValue(e.returned));
        if (set.isEmpty()) {
            written = false;
            return true;
        }
        Sql update(
            QStringLiteral("UPDATE hotel SET %1 WHERE pripad = :p").arg(set.join(QStringLiteral(", "))));
        for (const auto& [column, value] : values)
            update.bind(column, value);
        update.bind("p", caseId);
        const auto rows = s.db.execute(update);
        if (!rows)
            return false;
        written = *rows > 0;
        return true;
    });
    return ok ? written : std::nullopt;
}

QString AdmissionFormText(const QStringList& shownValues) {
    QString text;
    for (const QString& v : shownValues)
        text += v + QLatin1Char('|');
    return text;
}

}  // namespace karmo
