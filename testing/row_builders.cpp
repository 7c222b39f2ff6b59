/*
 * Writes test records straight into the database, one function for each kind, and returns the new
 * key, or 0 after failing the running test. Where a builder needs a parent and gets 0 for it, it
 * makes a default one, so a single item line can bring a visit, case, patient and owner with it.
 * Owner and patient columns repeated in child rows are copied from the stored parent, which keeps
 * the chain consistent. Unset dates mostly come from the session's clock, so a test that sets the
 * clock also controls them. Failures do not stop the test: the caller goes on with 0.
 */
#include "testing/row_builders.h"

#include <gtest/gtest.h>

#include "core/base/clock.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"
#include "core/routines/store_tables.h"
#include "core/users/password.h"
#include "testing/scripted_interaction.h"

namespace karmo::testing {

namespace {

// The date the program writes for "none" into the date columns of a patient.
const QDateTime kNoDate(QDate(1899, 12, 30), QTime(0, 0));

// Fails the running test, with the SQL error the session reported when there is one.
void failWrite(Session& session, const char* record) {
    QString reported;
    // With another kind of interaction the cast gives null, and the failure then names the record
    // alone.
    if (auto* scripted = dynamic_cast<ScriptedInteraction*>(&session.ui))
        reported = scripted->lastMessage();
    ADD_FAILURE() << record << " was not written. " << reported.toStdString();
}

// The common last step of the builders that write one row. The statement must end in RETURNING
// with the key column, since that value becomes the result. `record` opens the failure sentence,
// so it is passed with its article and a capital: "The owner" gives "The owner was not written."
int insert(Session& session, const char* record, const Sql& sql) {
    const std::optional<qint64> id = session.db.insertReturningId(sql);
    if (!id) {
        failWrite(session, record);
        return 0;
    }
    return static_cast<int>(*id);
}

// The row a builder links to; fails the test when it is not there.
std::optional<Row> linked(Session& session, const char* record, int id, const Sql& sql) {
    // Either level of the nested optional being empty counts as not found. Here `record` stands
    // inside the sentence, so it is a bare noun: "visit" and 7 give "There is no visit 7 to link
    // to."
    const auto row = session.db.selectFirst(sql);
    if (!row || !*row) {
        ADD_FAILURE() << "There is no " << record << " " << id << " to link to.";
        return std::nullopt;
    }
    return **row;
}

// 0 means that the test named no user. The administrator is looked up at each call, so the users
// table must have a row by then.
int userOrAdministrator(Session& session, int user) {
    return user != 0 ? user : AdministratorId(session);
}

// What a child row copies from its visit: the keys of the visit and its parents, and the visit's
// time.
struct VisitLink {
    int id = 0, caseId = 0, owner = 0, patient = 0;
    QDateTime at;
};

// The visit an item line goes on: the given one, or a new default visit.
std::optional<VisitLink> visitOf(Session& session, int visit) {
    // A new visit is read back just like a given one, so both take the same path and the links and
    // time are those in the database.
    if (visit == 0)
        visit = AddVisit(session);
    const auto row =
        linked(session, "visit", visit,
               Sql("SELECT pripad, Majitel, Pacient, Datum FROM navsteva WHERE id = :id").bind("id", visit));
    if (!row)
        return std::nullopt;
    return VisitLink{visit, row->value("pripad").toInt(), row->value("Majitel").toInt(),
                     row->value("Pacient").toInt(), row->value("Datum").toDateTime()};
}

// The columns every item line of a visit carries, whatever its table.
template <typename Line>
Sql itemLine(Session& session, const VisitLink& visit, const Line& l, const QString& statement) {
    // Binds the shared columns by name and hands the statement back, so the caller can chain the
    // columns of its own table. Each statement passed in must contain all the placeholders bound
    // here. A line without a total gets count times price, with no tax added: 3 pieces at 50 give
    // 150. A total given as 0 stays 0, because only an unset one is worked out.
    Sql sql(statement);
    sql.bind("pripad", visit.caseId)
        .bind("navsteva", visit.id)
        .bind("majitel", visit.owner)
        .bind("pacient", visit.patient)
        .bind("datum", visit.at)
        .bind("nazev", l.name)
        .bind("pocet", l.count)
        .bind("cena", l.price)
        .bind("dph", l.vat)
        .bind("celkem", l.total.value_or(l.count * l.price))
        .bind("doklad", l.document)
        .bind("user", userOrAdministrator(session, l.user))
        .bind("kus", l.herdAnimal);
    return sql;
}

// The owner of a patient, the given patient or a new default one.
std::optional<std::pair<int, int>> patientAndOwner(Session& session, int patient) {
    // The pair holds the patient first and its owner second. Both are plain ints, so swapping them
    // would compile and write crossed links.
    if (patient == 0)
        patient = AddPatient(session);
    const auto row = linked(session, "patient", patient,
                            Sql("SELECT majitel FROM pacient WHERE id = :id").bind("id", patient));
    if (!row)
        return std::nullopt;
    return std::pair{patient, row->value("majitel").toInt()};
}

}  // namespace

// Takes the user with the lowest id as the administrator. MIN gives one row even for an empty
// table, with a null in it, so the null check is what detects a database without users; the checks
// on the row itself cover a failed query.
int AdministratorId(Session& session) {
    const auto row = session.db.selectFirst(Sql("SELECT MIN(id) AS id FROM users"));
    if (!row || !*row || (*row)->value("id").isNull()) {
        ADD_FAILURE() << "The database has no users.";
        return 0;
    }
    return (*row)->value("id").toInt();
}

// The password is stored only as its hash, so a test must log in with the plain text it put in the
// record. The flags are written as 1 or 0.
int AddUser(Session& session, const NewUser& u) {
    return insert(session, "The user",
                  Sql("INSERT INTO users (heslo, jmeno, prava, aktivni, archiv, sklad, nDokl, cfg, regcislo, "
                      "koefmzdy) VALUES (:heslo, :jmeno, :prava, :aktivni, :archiv, :sklad, :ndokl, :cfg, "
                      ":regcislo, :koefmzdy) RETURNING id")
                      .bind("heslo", HashPassword(u.password))
                      .bind("jmeno", u.name)
                      .bind("prava", u.rights)
                      .bind("aktivni", u.active ? 1 : 0)
                      .bind("archiv", u.archived ? 1 : 0)
                      .bind("sklad", u.store)
                      .bind("ndokl", u.docLimit)
                      .bind("cfg", u.workplaceNo)
                      .bind("regcislo", u.regNo)
                      .bind("koefmzdy", u.wageTariff));
}

// The surname and first name are written twice, as given and in capitals in sprijmeni and sjmeno.
// Both copies come from the same field, so a change to how names are written has to cover the
// pair. The column bonita gets a fixed 100, and the registration time is the session clock's.
int AddOwner(Session& session, const NewOwner& o) {
    return insert(session, "The owner",
                  Sql("INSERT INTO majitel (prijmeni, sprijmeni, jmeno, sjmeno, titul, ulice, cp, psc, obec, "
                      "tel1, email, ICO, DIC, sleva, kredit, bonita, Evidovan, archiv) VALUES (:prijmeni, "
                      ":sprijmeni, :jmeno, :sjmeno, :titul, :ulice, :cp, :psc, :obec, :tel1, :email, :ico, "
                      ":dic, :sleva, :kredit, 100, :evidovan, :archiv) RETURNING id")
                      .bind("prijmeni", o.surname)
                      .bind("sprijmeni", UpperCaseCzech(o.surname))
                      .bind("jmeno", o.firstName)
                      .bind("sjmeno", UpperCaseCzech(o.firstName))
                      .bind("titul", o.title)
                      .bind("ulice", o.street)
                      .bind("cp", o.houseNo)
                      .bind("psc", o.postCode)
                      .bind("obec", o.town)
                      .bind("tel1", o.phone)
                      .bind("email", o.email)
                      .bind("ico", o.companyId)
                      .bind("dic", o.vatId)
                      .bind("sleva", o.discount)
                      .bind("kredit", o.credit)
                      .bind("evidovan", session.clock.now())
                      .bind("archiv", o.archived ? 1 : 0));
}

int AddPatient(Session& session, const NewPatient& p) {
    // The owner is made before the patient because its id goes into the patient's row. A given
    // owner is used as it is, without checking that it exists.
    const int owner = p.owner != 0 ? p.owner : AddOwner(session);
    // An unset birth date makes the animal three years old on the session's day, so its age stays
    // the same whenever the test runs. For 29 February the result is 28 February three years
    // earlier, as Qt moves to the last valid day of the month.
    const QDate birth = p.birthDate.isValid() ? p.birthDate : session.clock.today().addYears(-3);
    // The dates vydan and cipovan get the program's "none" date, not null, so a query on them has
    // to compare with that value. The name is also stored in capitals, and the birth date is
    // written as midnight of its day.
    return insert(
        session, "The patient",
        Sql("INSERT INTO pacient (majitel, druh, rasa, jmeno, sjmeno, dt_nar, pohlavi, rfid, barva, "
            "anamneza, pas, vydan, cipovan, prodano, dead, archiv) VALUES (:majitel, :druh, :rasa, "
            ":jmeno, :sjmeno, :dtnar, :pohlavi, :rfid, :barva, :anamneza, :pas, :vydan, :cipovan, "
            ":prodano, :dead, :archiv) RETURNING id")
            .bind("majitel", owner)
            .bind("druh", p.species)
            .bind("rasa", p.breed)
            .bind("jmeno", p.name)
            .bind("sjmeno", UpperCaseCzech(p.name))
            .bind("dtnar", QDateTime(birth, QTime(0, 0)))
            .bind("pohlavi", p.sex)
            .bind("rfid", p.rfid)
            .bind("barva", p.colour)
            .bind("anamneza", p.history)
            .bind("pas", p.passport)
            .bind("vydan", kNoDate)
            .bind("cipovan", kNoDate)
            .bind("prodano", p.sold ? 1 : 0)
            .bind("dead", p.dead ? 1 : 0)
            .bind("archiv", p.archived ? 1 : 0));
}

// A herd is two rows that point at each other: a pacient row of the species 'chov', and a chovy
// row with the details. The result is the patient's id, not that of the chovy row, so it can be
// passed on wherever a patient is expected.
int AddHerd(Session& session, const NewHerd& h) {
    // A default owner is written before the transaction starts, so it remains even when the herd
    // itself is not written.
    const int owner = h.owner != 0 ? h.owner : AddOwner(session);
    // The stable "North" with the code "12" is named "North (12)"; without a code it is just
    // "North". The copy in capitals below is made from the stable alone, so it is "NORTH" in both
    // cases.
    const QString name = h.stableCode.isEmpty() ? h.stable : h.stable + " (" + h.stableCode + ")";
    int patient = 0;
    // Three statements have to succeed together, since a patient of this species without its chovy
    // row would be half a herd. Returning false from the block marks the whole as not written.
    const bool written = session.db.transaction([&] {
        // Only the first line of the note goes into anamneza, so "calm" followed by a second line
        // leaves "calm" here. The chovy row below keeps the whole note.
        const auto id = session.db.insertReturningId(
            Sql("INSERT INTO pacient (majitel, druh, rasa, jmeno, sjmeno, dt_nar, rfid, anamneza, vydan, "
                "cipovan) VALUES (:majitel, 'chov', :rasa, :jmeno, :sjmeno, :dtnar, :rfid, :anamneza, "
                ":vydan, :cipovan) RETURNING id")
                .bind("majitel", owner)
                .bind("rasa", h.farm)
                .bind("jmeno", name)
                .bind("sjmeno", UpperCaseCzech(h.stable))
                .bind("dtnar", QDateTime(session.clock.today(), QTime(0, 0)))
                .bind("rfid", h.registrationNo)
                .bind("anamneza", h.note.section(QLatin1Char('\n'), 0, 0))
                .bind("vydan", kNoDate)
                .bind("cipovan", kNoDate));
        if (!id)
            return false;
        // Needed at once, because the chovy row links to the patient by this id.
        patient = static_cast<int>(*id);
        const auto herd = session.db.insertReturningId(
            Sql("INSERT INTO chovy (majitel, pacient, farma, kodstaj, staj, druh1, pocet1, poznamka) "
                "VALUES (:majitel, :pacient, :farma, :kodstaj, :staj, :druh1, :pocet1, :poznamka) RETURNING "
                "id")
                .bind("majitel", owner)
                .bind("pacient", patient)
                .bind("farma", h.farm)
                .bind("kodstaj", h.stableCode)
                .bind("staj", h.stable)
                .bind("druh1", h.kind)
                .bind("pocet1", h.headCount)
                .bind("poznamka", h.note));
        // The link back can be set only now: the patient had to exist before the chovy row, whose
        // id was unknown until its insert. The comparison with 1 demands that exactly the one
        // patient row was changed.
        return herd && session.db.execute(Sql("UPDATE pacient SET chov = :chov WHERE id = :id")
                                              .bind("chov", *herd)
                                              .bind("id", patient)) == 1;
    });
    if (!written) {
        failWrite(session, "The herd");
        return 0;
    }
    return patient;
}

// The owner is read from the patient's row and cannot be given separately, so a case does not end
// up with a patient of one owner and the id of another.
int AddCase(Session& session, const NewCase& c) {
    const auto patient = patientAndOwner(session, c.patient);
    if (!patient)
        return 0;
    // An unset opening date is the session's day, and it is stored as midnight.
    const QDate opened = c.opened.isValid() ? c.opened : session.clock.today();
    // Closing is held in two columns that must agree: uzavreno has the date as text and zavreno
    // the flag. A case closed on 5 March gets "05.03." with the year and 1; an open one gets no
    // date text and 0. Both derive from whether `closed` is valid.
    return insert(
        session, "The case",
        Sql("INSERT INTO pripady (majitel, pacient, nazev, otevreno, uzavreno, zavreno, typ, organy, "
            "ident, referent) VALUES (:majitel, :pacient, :nazev, :otevreno, :uzavreno, :zavreno, "
            ":typ, :organy, :ident, :referent) RETURNING id")
            .bind("majitel", patient->second)
            .bind("pacient", patient->first)
            .bind("nazev", c.name)
            .bind("otevreno", QDateTime(opened, QTime(0, 0)))
            .bind("uzavreno", c.closed.isValid() ? c.closed.toString("dd.MM.yyyy") : QString())
            .bind("zavreno", c.closed.isValid() ? 1 : 0)
            .bind("typ", c.kind)
            .bind("organy", c.organs)
            .bind("ident", c.ident)
            .bind("referent", c.referent));
}

// The amounts for services, drugs, materials and the total are written just as given. They are not
// summed from item lines, and the line builders do not update them, so a test that reads these
// columns must set them itself.
int AddVisit(Session& session, const NewVisit& v) {
    const int caseId = v.caseId != 0 ? v.caseId : AddCase(session);
    // The case decides the owner and patient of the visit. An unknown case fails the test here,
    // before anything is written for the visit.
    const auto pripad = linked(session, "case", caseId,
                               Sql("SELECT majitel, pacient FROM pripady WHERE id = :id").bind("id", caseId));
    if (!pripad)
        return 0;
    // C_dph is taken from the session's VAT setting at this moment, so a test that changes the
    // setting has to do so before adding the visit. An unset weight becomes a null of type double,
    // which keeps "not weighed" apart from a weight of 0. The columns hodnoceni and charge get a
    // fixed 1.
    return insert(
        session, "The visit",
        Sql("INSERT INTO navsteva (Majitel, Pacient, pripad, Datum, zaznam, hodnoceni, C_vykony, "
            "C_leky, C_PZT, C_dph, C_celkem, Vaha, doklad, dodak, charge, userID) VALUES (:majitel, "
            ":pacient, :pripad, :datum, :zaznam, 1, :vykony, :leky, :pzt, :dph, :celkem, :vaha, "
            ":doklad, '', 1, :user) RETURNING id")
            .bind("majitel", pripad->value("majitel"))
            .bind("pacient", pripad->value("pacient"))
            .bind("pripad", caseId)
            .bind("datum", v.at.isValid() ? v.at : session.clock.now())
            .bind("zaznam", v.record)
            .bind("vykony", v.services)
            .bind("leky", v.drugs)
            .bind("pzt", v.materials)
            .bind("dph", session.VatSettings.VatPayer ? 1 : 0)
            .bind("celkem", v.total)
            .bind("vaha", v.weight ? QVariant(*v.weight) : QVariant(QMetaType(QMetaType::Double)))
            .bind("doklad", v.document)
            .bind("user", userOrAdministrator(session, v.user)));
}

// The item line tables return their key from the column cis, not id, so a test that looks a line
// up again must query by cis. With no visit given, a whole default chain is made first.
int AddServiceLine(Session& session, const NewServiceLine& l) {
    const auto visit = visitOf(session, l.visit);
    if (!visit)
        return 0;
    // The line's own column is bound after itemLine has bound the shared ones; the order does not
    // matter, as the parameters are bound by name.
    return insert(
        session, "The service line",
        itemLine(
            session, *visit, l,
            QStringLiteral(
                "INSERT INTO vykony (pripad, navsteva, majitel, pacient, datum, nazev, kod, pocet, cena, "
                "dph, celkem, doklad, userID, kus) VALUES (:pripad, :navsteva, :majitel, :pacient, :datum, "
                ":nazev, :kod, :pocet, :cena, :dph, :celkem, :doklad, :user, :kus) RETURNING cis"))
            .bind("kod", l.code));
}

// Writes the line with its links to the store, card and class as given. It does not check that the
// card exists and runs no statement on the stock, so the card's quantity must be set up
// separately.
int AddMaterialLine(Session& session, const NewMaterialLine& l) {
    const auto visit = visitOf(session, l.visit);
    if (!visit)
        return 0;
    return insert(
        session, "The material line",
        itemLine(
            session, *visit, l,
            QStringLiteral(
                "INSERT INTO pzt (pripad, navsteva, majitel, pacient, datum, nazev, pocet, cena, dph, "
                "celkem, doklad, userID, nakup, sklad, idsklad, klasid, kus) VALUES (:pripad, :navsteva, "
                ":majitel, :pacient, :datum, :nazev, :pocet, :cena, :dph, :celkem, :doklad, :user, :nakup, "
                ":sklad, :idsklad, :klasid, :kus) RETURNING cis"))
            .bind("nakup", l.purchasePrice)
            .bind("sklad", l.store)
            .bind("idsklad", l.card)
            .bind("klasid", l.classId));
}

// Like a material line, it only records the card and store it came from and runs no stock
// statement. The key returned is again cis.
int AddDrugLine(Session& session, const NewDrugLine& l) {
    const auto visit = visitOf(session, l.visit);
    if (!visit)
        return 0;
    // The column recept holds the letter "A" for a prescribed drug and "N" otherwise, unlike the 1
    // and 0 used for flags elsewhere, so a query has to compare with the letters.
    return insert(
        session, "The drug line",
        itemLine(
            session, *visit, l,
            QStringLiteral(
                "INSERT INTO leky (pripad, navsteva, majitel, pacient, datum, nazev, davkovani, pocet, cena, "
                "dph, celkem, recept, doklad, userID, skupina, jednotka, sarze, nakup, ochrana, sklad, "
                "idsklad, klasid, kus) VALUES (:pripad, :navsteva, :majitel, :pacient, :datum, :nazev, "
                ":davkovani, :pocet, :cena, :dph, :celkem, :recept, :doklad, :user, :skupina, :jednotka, "
                ":sarze, :nakup, :ochrana, :sklad, :idsklad, :klasid, :kus) RETURNING cis"))
            .bind("davkovani", l.dosage)
            .bind("recept", l.prescribed ? QStringLiteral("A") : QStringLiteral("N"))
            .bind("skupina", l.group)
            .bind("jednotka", l.unit)
            .bind("sarze", l.batch)
            .bind("nakup", l.purchasePrice)
            .bind("ochrana", l.withdrawal)
            .bind("sklad", l.store)
            .bind("idsklad", l.card)
            .bind("klasid", l.classId));
}

// Each store has its own table, so the returned id identifies a card only together with its store
// number. IsStav is derived from the quantity: 5 gives 1, while 0 and a negative stock give 0. An
// unset expiry becomes 1 January 1900, which is a different placeholder from the "none" date of
// the patients.
int AddStockCard(Session& session, const NewStockCard& c) {
    // A table name cannot be a bound parameter, so the number is first turned into a name from the
    // list and that name is put into the text of the statement.
    const StoreTable* store = nullptr;
    for (const StoreTable& s : StoreTables()) {
        if (s.number == c.store)
            store = &s;
    }
    // Without this check a number that is not in the list would leave a null pointer to be read
    // for the table name.
    if (!store) {
        ADD_FAILURE() << "There is no store numbered " << c.store << ".";
        return 0;
    }
    // The table name comes from the fixed list of store tables.
    return insert(
        session, "The stock card",
        Sql(QStringLiteral("INSERT INTO %1 (nazev, baleni, DruhLeku, exp, stav, IsStav, cena, dph, "
                           "rabat, prodej, minstav, ochrana, koddod, sarze, dodavatel, skupina, klasid, "
                           "FixniCena, MinusOdpis) VALUES (:nazev, :baleni, :druh, :exp, :stav, "
                           ":isstav, :cena, :dph, :rabat, :prodej, :minstav, :ochrana, :koddod, :sarze, "
                           ":dodavatel, :skupina, :klasid, :fixni, :minus) RETURNING id")
                .arg(QLatin1String(store->table)))
            .bind("nazev", c.name)
            .bind("baleni", c.package)
            .bind("druh", c.drugKind)
            .bind("exp", c.expiry.isValid() ? c.expiry : QDate(1900, 1, 1))
            .bind("stav", c.stock)
            .bind("isstav", c.stock > 0 ? 1 : 0)
            .bind("cena", c.price)
            .bind("dph", c.vat)
            .bind("rabat", c.markup)
            .bind("prodej", c.salePrice)
            .bind("minstav", c.minStock)
            .bind("ochrana", c.withdrawal)
            .bind("koddod", c.supplierCode)
            .bind("sarze", c.batch)
            .bind("dodavatel", c.supplier)
            .bind("skupina", c.group)
            .bind("klasid", c.classId)
            .bind("fixni", c.fixedPrice ? 1 : 0)
            .bind("minus", c.mayGoNegative ? 1 : 0));
}

namespace {

// "H", the two digits of the year and the first free six-digit counter.
QString freeDocumentNumber(Session& session, const QDate& issued) {
    // For a document issued in 2024 the prefix is "H24" and the first number tried is "H24000001".
    // The year is that of the issue date, not of the session's clock, so a back-dated document is
    // counted in its own year.
    const QString prefix = QStringLiteral("H") + issued.toString(QStringLiteral("yy"));
    // Tries the numbers one by one from 1, with a query for each, so a gap is filled before the
    // series grows: with 1 and 3 taken, the result ends in 000002. The loop has no upper limit of
    // its own.
    for (int counter = 1;; ++counter) {
        // The counter is padded with zeros to six digits, so 42 becomes "000042".
        const QString number = prefix + QStringLiteral("%1").arg(counter, 6, 10, QLatin1Char('0'));
        const auto taken = session.db.selectFirst(
            Sql("SELECT id FROM uhrady WHERE doklad = :doklad").bind("doklad", number));
        // A failed query also ends the search, as the loop could otherwise run for ever while the
        // database does not answer.
        if (!taken || !*taken)
            return number;
    }
}

}  // namespace

// Whom the document is for is settled in order: a visit decides both owner and patient, then a
// patient decides its owner, and an owner counts only when neither is given. With nothing given, a
// new patient and owner are made. The document, and for a visit its mark on the visit and item
// lines, are then written together.
int AddDocument(Session& session, const NewDocument& d) {
    int owner = d.owner;
    QVariant patient(QMetaType(QMetaType::Int));  // null: a document of the owner alone
    // A visit overrides any owner or patient in the record, so the document agrees with the visit
    // it bills.
    if (d.visit != 0) {
        const auto visit = visitOf(session, d.visit);
        if (!visit)
            return 0;
        owner = visit->owner;
        patient = visit->patient;
    } else if (d.patient != 0 || d.owner == 0) {
        // Reached with a patient, or with nothing at all, when 0 makes a new one. If owner 5 and
        // patient 7 are both given, the owner stored is that of patient 7. An owner given alone
        // skips this branch and the patient stays null.
        const auto found = patientAndOwner(session, d.patient);
        if (!found)
            return 0;
        patient = found->first;
        owner = found->second;
    }
    const QDateTime issued = d.issued.isValid() ? d.issued : session.clock.now();
    // Chosen before the insert because the same number is later written to the visit and its
    // lines. A given number is used without looking whether it is taken.
    const QString number = d.number.isEmpty() ? freeDocumentNumber(session, issued.date()) : d.number;
    // A bank transfer starts as unpaid, and any other form as paid in full. For a total of 500,
    // kuhrade is 500 in both cases, but a transfer gets uhrada 0 and uhrazeno 0, while another
    // form gets 500 and 1. The text must match exactly, accents included.
    const bool transfer = d.paymentForm == QStringLiteral("převodem");
    // The three date columns share this midnight value through one parameter; the time of day is
    // kept only in cas.
    const QDateTime day(issued.date(), QTime(0, 0));

    int id = 0;
    // If marking the visit or a line fails, the document must not stay behind, so everything is
    // done in one transaction.
    const bool written = session.db.transaction([&] {
        // The whole total is entered as the base without tax: zaklad and zaklad0 get it, and the
        // other base and tax columns get 0. A test of tax sums has to write those columns itself.
        // GE is 1 only for a number that starts with "D", so a number generated here gives 0.
        const auto inserted = session.db.insertReturningId(
            Sql("INSERT INTO uhrady (doklad, typ, forma, datum1, datum2, datum3, cas, varsymbol, majitel, "
                "pacient, obtiz, sleva, zaloha, zaklad, cdph, kuhrade, uhrada, halire, zaklad0, zaklad5, "
                "zaklad22, dan0, dan5, dan22, DPHL, DPHH, platistat, platce, uhrazeno, GE, kurs, userID) "
                "VALUES "
                "(:doklad, :typ, :forma, :datum, :datum, :datum, :cas, '', :majitel, :pacient, 1, 0, 0, "
                ":celkem, 0, :celkem, :uhrada, 0, :celkem, 0, 0, 0, 0, 0, 0, 0, '0', 0, :uhrazeno, :ge, 0, "
                ":user) RETURNING id")
                .bind("doklad", number)
                .bind("typ", d.kind)
                .bind("forma", d.paymentForm)
                .bind("datum", day)
                .bind("cas", issued)
                .bind("majitel", owner)
                .bind("pacient", patient)
                .bind("celkem", d.total)
                .bind("uhrada", transfer ? 0.0 : d.total)
                .bind("uhrazeno", transfer ? 0 : 1)
                .bind("ge", number.startsWith(QLatin1Char('D')) ? 1 : 0)
                .bind("user", userOrAdministrator(session, d.user)));
        if (!inserted)
            return false;
        id = static_cast<int>(*inserted);
        // A document without a visit has nothing else to mark, so the transaction ends here as a
        // success.
        if (d.visit == 0)
            return true;
        // The visit takes the new number even if it had another, in contrast to the lines below.
        if (!session.db.execute(Sql("UPDATE navsteva SET doklad = :doklad WHERE id = :id")
                                    .bind("doklad", number)
                                    .bind("id", d.visit)))
            return false;
        // The item line tables of a visit, a fixed list.
        for (const char* table : {"vykony", "pzt", "leky"}) {
            // Only lines without a document are marked, so those already billed keep their number.
            // Null and empty text both count as none. The brackets matter: AND binds tighter than
            // OR, and without them lines with an empty number on other visits would be marked too.
            if (!session.db.execute(
                    Sql(QStringLiteral("UPDATE %1 SET doklad = :doklad WHERE navsteva = :id AND "
                                       "(doklad IS NULL OR doklad = '')")
                            .arg(QLatin1String(table)))
                        .bind("doklad", number)
                        .bind("id", d.visit)))
                return false;
        }
        return true;
    });
    if (!written) {
        failWrite(session, "The document");
        // The variable may already hold the id of the inserted row when a later step failed, so 0
        // is returned explicitly.
        return 0;
    }
    return id;
}

// The values are written as given, with no defaults from the session and no link to a parent, so
// this row can be added at any point of a test.
int AddPriceListService(Session& session, const NewPriceListService& v) {
    return insert(
        session, "The price-list service",
        Sql("INSERT INTO cis_vykonu (nazev, kod, cena, dph, typ, pozn) VALUES (:nazev, :kod, :cena, "
            ":dph, :typ, :pozn) RETURNING id")
            .bind("nazev", v.name)
            .bind("kod", v.code)
            .bind("cena", v.price)
            .bind("dph", v.vat)
            .bind("typ", v.kind)
            .bind("pozn", v.note));
}

int AddPriceListMaterial(Session& session, const NewPriceListMaterial& m) {
    return insert(session, "The price-list material",
                  Sql("INSERT INTO cis_pzt (nazev, cena, dph, typ, pozn) VALUES (:nazev, :cena, :dph, :typ, "
                      ":pozn) RETURNING id")
                      .bind("nazev", m.name)
                      .bind("cena", m.price)
                      .bind("dph", m.vat)
                      .bind("typ", m.kind)
                      .bind("pozn", m.note));
}

int AddCodeListDrug(Session& session, const NewCodeListDrug& d) {
    return insert(session, "The code-list drug",
                  Sql("INSERT INTO cis_leku (nazev, DruhLeku, exp, ean, baleni, kod_reg, skupina) VALUES "
                      "(:nazev, :druh, :exp, :ean, :baleni, :kodreg, :skupina) RETURNING id")
                      .bind("nazev", d.name)
                      .bind("druh", d.drugKind)
                      .bind("exp", d.expiryPeriod)
                      .bind("ean", d.ean)
                      .bind("baleni", d.package)
                      .bind("kodreg", d.regCode)
                      .bind("skupina", d.group));
}

namespace {

// The statement that inserts `columns` (name, value) into `table`, returning the id.
Sql insertColumns(const QString& table, const QList<QPair<QString, QVariant>>& columns) {
    // Names and placeholders are built from the same list, so they cannot get out of step. The
    // columns nazev and sklad give "(nazev, sklad) VALUES (:nazev, :sklad)". Each name serves as
    // column and parameter at once, so it may appear only once in the list. Names go into the text
    // of the statement and must come from code; values are bound.
    QStringList names, places;
    for (const auto& column : columns) {
        names << column.first;
        places << QLatin1Char(':') + column.first;
    }
    // The three texts are filled in by one call, so a percent sign inside one of them is not taken
    // for another place marker.
    Sql sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                .arg(table, names.join(QStringLiteral(", ")), places.join(QStringLiteral(", "))));
    for (const auto& column : columns)
        sql.bind(column.first, column.second);
    return sql;
}

}  // namespace

int AddCalculation(Session& session, const NewCalculation& c) {
    // The two kinds of material share the same ten slots, so 6 and 5 together are refused although
    // each would fit. Without the check the loop below would silently drop everything past the
    // tenth.
    if (c.services.size() > 10 || c.drugs.size() > 10 || c.materials.size() + c.stockMaterials.size() > 10) {
        ADD_FAILURE() << "A calculation has ten slots of each kind.";
        return 0;
    }
    QList<QPair<QString, QVariant>> columns = {{QStringLiteral("nazev"), c.name},
                                               {QStringLiteral("popis"), c.description},
                                               {QStringLiteral("sklad"), c.store}};
    // Price-list materials must come first, because the flag in the loop is worked out from the
    // position alone.
    const QList<int> materials = c.materials + c.stockMaterials;
    // All ten slots are written, with 0 in the unused ones. The columns are numbered from 0 here,
    // while those of a package start at 1. For materials {4} and stockMaterials {9}, pzt0 is 4
    // with c0 1, pzt1 is 9 with c1 0, and the other slots have 0 in both.
    for (int k = 0; k < 10; ++k) {
        const QString n = QString::number(k);
        columns.append({QStringLiteral("vykon") + n, k < c.services.size() ? c.services[k] : 0});
        columns.append({QStringLiteral("lek") + n, k < c.drugs.size() ? c.drugs[k] : 0});
        columns.append({QStringLiteral("pzt") + n, k < materials.size() ? materials[k] : 0});
        columns.append({QStringLiteral("c") + n, k < c.materials.size() ? 1 : 0});
    }
    // This table and the one for packages, cis_ukonu, differ only in the last letter.
    return insert(session, "The calculation", insertColumns(QStringLiteral("cis_ukony"), columns));
}

int AddPackage(Session& session, const NewPackage& p) {
    // Refused before anything is written, since the fixed loops below would leave out what does
    // not fit. Each kind has its own limit here, so a free drug slot cannot take a third material.
    if (p.services.size() > 3 || p.drugs.size() > 6 || p.materials.size() > 2) {
        ADD_FAILURE() << "A package has three service, six drug and two material slots.";
        return 0;
    }
    QList<QPair<QString, QVariant>> columns = {{QStringLiteral("nazev"), p.name},
                                               {QStringLiteral("typ"), p.kind},
                                               {QStringLiteral("katpozv"), p.invitationCategory},
                                               {QStringLiteral("ochrana"), p.protectionMonths},
                                               {QStringLiteral("sklad"), p.store}};
    // The loop counts from 0 for the list and from 1 for the columns, so the first service goes to
    // vykon1 and svykon1. An unused slot gets the values of a default Service.
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        const NewPackage::Service slot = k < p.services.size() ? p.services[k] : NewPackage::Service{};
        columns.append({QStringLiteral("vykon") + n, slot.id});
        columns.append({QStringLiteral("svykon") + n, slot.name});
    }
    for (int k = 0; k < 6; ++k) {
        const QString n = QString::number(k + 1);
        // An unused slot states the count 0 itself, so that it does not take the count a drug has
        // by default.
        const NewPackage::Drug slot = k < p.drugs.size() ? p.drugs[k] : NewPackage::Drug{.count = 0};
        columns.append({QStringLiteral("lek") + n, slot.id});
        columns.append({QStringLiteral("slek") + n, slot.name});
        columns.append({QStringLiteral("pocet") + n, slot.count});
        // Marks a drug slot that is to be handled as a material; it stays among the six drug slots
        // and does not use up one of the two for materials.
        columns.append({QStringLiteral("ispzt") + n, slot.asMaterial ? 1 : 0});
    }
    for (int k = 0; k < 2; ++k) {
        const QString n = QString::number(k + 1);
        const NewPackage::Material slot =
            k < p.materials.size() ? p.materials[k] : NewPackage::Material{.count = 0};
        columns.append({QStringLiteral("pzt") + n, slot.id});
        columns.append({QStringLiteral("spzt") + n, slot.name});
        // The count has its own column name, pocetp, because pocet1 and pocet2 already belong to
        // the first two drugs and a name may be used only once in the statement.
        columns.append({QStringLiteral("pocetp") + n, slot.count});
    }
    return insert(session, "The package", insertColumns(QStringLiteral("cis_ukonu"), columns));
}

// The case and patient come from the visit. Without a date the result gets the clock's present
// time, not the visit's, so a result added to an older visit is dated later than it. The owner is
// not stored.
int AddResult(Session& session, const NewResult& r) {
    const auto visit = visitOf(session, r.visit);
    if (!visit)
        return 0;
    return insert(
        session, "The result",
        Sql("INSERT INTO vysledky (zadanka, pripad, navsteva, pacient, datum, typ, nazev, text, soubor) "
            "VALUES (:zadanka, :pripad, :navsteva, :pacient, :datum, :typ, :nazev, :text, :soubor) "
            "RETURNING id")
            .bind("zadanka", r.order)
            .bind("pripad", visit->caseId)
            .bind("navsteva", visit->id)
            .bind("pacient", visit->patient)
            .bind("datum", r.at.isValid() ? r.at : session.clock.now())
            .bind("typ", r.kind)
            .bind("nazev", r.name)
            .bind("text", r.text)
            .bind("soubor", r.file));
}

// The owner, patient, case and visit are written as given: nothing is looked up, and no default
// parent is made for a 0. A test can therefore enter an appointment without a patient, but has to
// keep the links consistent by itself. Only the time has a default, the clock's present one.
int AddScheduleEntry(Session& session, const NewScheduleEntry& e) {
    return insert(
        session, "The schedule entry",
        Sql("INSERT INTO schedule (datum, nacas, pracoviste, text, majitel, pacient, pripad, navsteva, "
            "ceka) VALUES (:datum, :nacas, :pracoviste, :text, :majitel, :pacient, :pripad, :navsteva, "
            ":ceka) RETURNING id")
            .bind("datum", e.at.isValid() ? e.at : session.clock.now())
            .bind("nacas", e.atTime ? 1 : 0)
            .bind("pracoviste", e.workplace)
            .bind("text", e.text)
            .bind("majitel", e.owner)
            .bind("pacient", e.patient)
            .bind("pripad", e.caseId)
            .bind("navsteva", e.visit)
            .bind("ceka", e.waiting ? 1 : 0));
}

// Without a date the vaccination takes the time of its visit, unlike a result, which takes the
// clock's. An unset revaccination is written as a null date and not as a "none" date, so a query
// for due vaccinations has to allow for null.
int AddVaccination(Session& session, const NewVaccination& v) {
    const auto visit = visitOf(session, v.visit);
    if (!visit)
        return 0;
    return insert(session, "The vaccination",
                  Sql("INSERT INTO ockovani (pripad, navsteva, pacient, datum, exp, popis, pozvat, katpozv) "
                      "VALUES (:pripad, :navsteva, :pacient, :datum, :exp, :popis, :pozvat, :katpozv) "
                      "RETURNING id")
                      .bind("pripad", visit->caseId)
                      .bind("navsteva", visit->id)
                      .bind("pacient", visit->patient)
                      .bind("datum", v.at.isValid() ? v.at : visit->at)
                      .bind("exp", v.revaccination.isValid() ? QVariant(v.revaccination)
                                                             : QVariant(QMetaType(QMetaType::QDateTime)))
                      .bind("popis", v.name)
                      .bind("pozvat", v.invite ? 1 : 0)
                      .bind("katpozv", v.invitationCategory));
}

// The herd is identified by its patient id, which is what AddHerd returns, and not by the id of
// the chovy row. A given herd is not checked, so a wrong id would be written as it stands.
int AddHerdAnimal(Session& session, const NewHerdAnimal& a) {
    const int herd = a.herd != 0 ? a.herd : AddHerd(session);
    return insert(session, "The herd animal",
                  Sql("INSERT INTO chovypopis (pacient, cislo, ident, zvire, sex, brezost, poznamka) VALUES "
                      "(:pacient, :cislo, :ident, :zvire, :sex, '', :poznamka) RETURNING id")
                      .bind("pacient", herd)
                      .bind("cislo", a.number)
                      .bind("ident", a.ident)
                      .bind("zvire", a.animal)
                      .bind("sex", a.sex)
                      .bind("poznamka", a.note));
}

// The caller chooses the id, so the statement returns no key and goes through execute instead of
// the common insert helper. The same id is handed back on success, which keeps the result in line
// with the other builders: 0 means that nothing was written.
int AddSupplier(Session& session, int id, const QString& name) {
    if (!session.db.execute(Sql("INSERT INTO dodavatele (ID, nazev) VALUES (:id, :nazev)")
                                .bind("id", id)
                                .bind("nazev", name))) {
        failWrite(session, "The supplier");
        return 0;
    }
    return id;
}

}  // namespace karmo::testing
