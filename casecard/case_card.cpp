/*
 * Reads and writes what the case card shows, and composes its texts, without touching a widget. A
 * CardVisit read from the database serves as a snapshot: it is copied into the session as the
 * current visit, supplies the texts of a new record, and is what a later save compares the edit
 * with. Record text is turned into the editor's line ends, edited, and turned back before it is
 * saved. The lock functions share one table whose rows are keyed by the workstation's address.
 * Reads that return an optional give nullopt for a failed statement, which callers must keep apart
 * from an empty answer.
 */
#include "casecard/case_card.h"

#include <QStringList>

#include "casecard/case_card_reads.h"
#include "casecard/record_presets.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

const QString kDayFormat = QStringLiteral("dd.MM.yyyy");

// A next visit below the first day of the calendar counts as none.
QDateTime plannedDay(const QVariant& value) {
    const QDateTime at = value.toDateTime();
    // A NULL column converts to an invalid date-time, so it ends here as well; the first of
    // January 1900 itself still counts as a planned day.
    if (!at.isValid() || at.date() < QDate(1900, 1, 1))
        return {};
    return at;
}

QString joinedNonEmpty(const QStringList& parts, const QString& separator) {
    QStringList kept;
    for (const QString& p : parts) {
        // Blank parts are dropped before joining, so an owner without a first name gets one blank
        // between surname and title, not two.
        if (!p.trimmed().isEmpty())
            kept.append(p.trimmed());
    }
    return kept.join(separator);
}

}  // namespace

std::optional<QList<CardVisit>> ReadCardVisits(Session& session, int caseId) {
    const auto rows = session.db.select(Sql(casecard::kCardVisitsSql).bind("pripad", caseId));
    if (!rows)
        return std::nullopt;
    QList<CardVisit> visits;
    for (const Row& row : *rows) {
        CardVisit v;
        v.id = row.value("id").toInt();
        v.at = row.value("Datum").toDateTime();
        v.record = row.value("zaznam").toString();
        // A NULL weight stays an empty optional and can be told from a stored 0. The plain numbers
        // below cannot: a NULL there reads as 0, also for the charge, whose default in the struct
        // is 1.
        if (!row.value("Vaha").isNull())
            v.weight = row.value("Vaha").toDouble();
        v.assessment = row.value("hodnoceni").toInt();
        v.nextVisit = plannedDay(row.value("NextVisit"));
        v.userId = row.value("userID").toInt();
        v.document = row.value("doklad").toString();
        v.deliveryNote = row.value("dodak").toString();
        v.charge = row.value("charge").toInt();
        v.services = row.value("C_vykony").toDouble();
        v.drugs = row.value("C_leky").toDouble();
        v.materials = row.value("C_PZT").toDouble();
        v.total = row.value("C_celkem").toDouble();
        visits.append(v);
    }
    return visits;
}

std::optional<bool> NoUnchargedVisitInCase(Session& session, int caseId) {
    const auto row = session.db.selectFirst(Sql(casecard::kUnchargedVisitSql).bind("pripad", caseId));
    if (!row)
        return std::nullopt;
    // The outer optional tells whether the statement ran, the inner one whether it found a row;
    // finding none is the good answer here.
    return !row->has_value();
}

void MakeVisitCurrent(Session& session, const CardVisit* visit) {
    if (!visit) {
        const QDateTime now = session.clock.now();
        // Every visit field is reset, so that nothing of the visit shown before stays current; id
        // 0 is also what the lock takes for a case without visits.
        session.CurrentVisitId = 0;
        session.CurrentVisitDate = now.toString(kDayFormat);
        session.CurrentVisitTime = now.toString(QStringLiteral("hh:mm:ss"));
        session.CurrentCase.VisitUserId = 0;
        session.CurrentCase.VisitWeight = 0;
        return;
    }
    session.CurrentVisitId = visit->id;
    session.CurrentVisitDate = visit->at.toString(kDayFormat);
    session.CurrentVisitTime = visit->at.toString(QStringLiteral("hh:mm:ss"));
    session.CurrentCase.VisitUserId = visit->userId;
    // The session holds a plain number, so a visit without a weight looks the same there as one
    // with weight 0.
    session.CurrentCase.VisitWeight = visit->weight.value_or(0);
}

// --- Lock ---------------------------------------------------------------------------------------

bool VisitLockingOn(const Session& session) {
    // The lock functions below do not ask this themselves; the caller checks it before using them.
    return session.Settings.VisitLocksOn;
}

// The case, owner and patient written into the row come from the session, so they must be current
// before the call. Other workstations' rows are not looked at; VisitHeldElsewhere answers that
// question.
bool TakeVisitLock(Session& session, int visitId) {
    const QString address = session.Workstation.ClientIp;
    // Delete and insert form one transaction, so a failed insert does not cost the workstation the
    // row it had.
    return session.db.transaction([&] {
        if (!session.db.execute(Sql("DELETE FROM ZamkyPr WHERE IPaddress = :ip").bind("ip", address)))
            return false;
        return session.db
            .execute(
                Sql("INSERT INTO ZamkyPr (navsteva, IPaddress, username, userID, pripad, majitel, pacient) "
                    "VALUES (:navsteva, :ip, :username, :userid, :pripad, :majitel, :pacient)")
                    .bind("navsteva", visitId)
                    .bind("ip", address)
                    .bind("username", session.CurrentUser.UserName)
                    .bind("userid", session.CurrentUser.UserId)
                    .bind("pripad", session.CurrentCase.Id)
                    .bind("majitel", session.CurrentOwner.Id)
                    .bind("pacient", session.CurrentPatient.Id))
            .has_value();
    });
}

bool MoveVisitLock(Session& session, int visitId) {
    // Changes only the visit of the row TakeVisitLock inserted; case, owner and patient stay as
    // they were, so this fits a move between visits of the same case.
    return session.db
        .execute(Sql("UPDATE ZamkyPr SET navsteva = :navsteva WHERE IPaddress = :ip")
                     .bind("navsteva", visitId)
                     .bind("ip", session.Workstation.ClientIp))
        .has_value();
}

bool ReleaseVisitLock(Session& session) {
    return session.db
        .execute(Sql("DELETE FROM ZamkyPr WHERE IPaddress = :ip").bind("ip", session.Workstation.ClientIp))
        .has_value();
}

std::optional<std::optional<VisitLockHolder>> VisitHeldElsewhere(Session& session, int visitId) {
    // The workstation's own address is excluded, otherwise its own lock would be reported as
    // somebody else's.
    const auto row = session.db.selectFirst(
        Sql("SELECT FIRST 1 username, IPaddress FROM ZamkyPr WHERE navsteva = :navsteva AND IPaddress <> :ip")
            .bind("navsteva", visitId)
            .bind("ip", session.Workstation.ClientIp));
    if (!row)
        return std::nullopt;
    // The inner optional is spelled out because a plain std::nullopt would empty the outer one and
    // read as a failed statement.
    if (!row->has_value())
        return std::optional<VisitLockHolder>();
    return std::optional<VisitLockHolder>(
        VisitLockHolder{(*row)->value("username").toString(), (*row)->value("IPaddress").toString()});
}

// --- Header -------------------------------------------------------------------------------------

CaseCardHeader HeaderTexts(const Session& session) {
    // Works from the session alone, without a database read, so the current owner and patient must
    // be loaded first.
    const tmajitel& o = session.CurrentOwner;
    const tpacient& p = session.CurrentPatient;
    CaseCardHeader h;
    h.patientId = QString::number(p.Id);
    h.owner = joinedNonEmpty({o.Surname, o.FirstName, o.Title}, QStringLiteral(" "));
    h.address = o.Street + u' ' + o.HouseNo + QStringLiteral(", ") + o.PostCode + u' ' + o.Town;
    h.patient = p.Species + QStringLiteral(", ") + p.Breed + QStringLiteral(", ") + p.Name;
    h.chip = p.Rfid;
    h.birthDate = p.BirthDate;
    h.sex = p.Sex;
    h.warning = p.History;
    return h;
}

std::optional<std::optional<OwnerMarks>> ReadOwnerMarks(Session& session, int ownerId) {
    const auto owner = session.db.selectFirst(
        Sql(casecard::kOwnerMarksSql).bind("id", ownerId));
    if (!owner)
        return std::nullopt;
    if (!owner->has_value())
        return std::optional<OwnerMarks>();
    // The value is wrapped in both optionals on return; a NULL credit or colour comes out as 0.
    return OwnerMarks{(*owner)->value("kredit").toDouble(), (*owner)->value("typ").toString(),
                      (*owner)->value("barva").toUInt()};
}

QString CreditSign(double credit) {
    // The faces the practice knows from the Wingdings letters "L" and "J", as Unicode characters
    // so that no symbol font is needed.
    if (credit < 0)
        return QString(QChar(0x2639));
    if (credit > 0)
        return QString(QChar(0x263A));
    return {};
}

QString TotalLabelText(double amount, int blanks) {
    // Trimming first makes the number of trailing blanks exactly `blanks`, whatever padding the
    // formatter adds.
    return FormatTwoDecimals(amount).trimmed() + QString(blanks, u' ');
}

// --- Record -------------------------------------------------------------------------------------

QString RecordHeadings(const QString& presets, const QString& caseName, int caseVisits) {
    const RecordPresets p = ParseRecordPresets(presets);
    // With blank lines on, each heading ends with two line ends, which leaves one empty line below
    // it.
    const QString end = p.blankLines ? kRecordLineEnd + kRecordLineEnd : kRecordLineEnd;
    QString text;
    if (p.trias)
        text += kTriasHeading + end;
    // The visit being filled counts itself, so the first visit comes with caseVisits 1 and gets
    // the heading; with 2 it is left out unless the presets ask for it at every visit.
    if (p.anamnesis == RecordPresets::Anamnesis::EveryVisit ||
        (p.anamnesis == RecordPresets::Anamnesis::FirstVisitOnly && caseVisits <= 1))
        text += kAnamnesisHeading + end;
    if (p.examination)
        text += kExaminationHeading + end;
    // The case name stands on the heading's own line, before the line end.
    if (p.diagnosis)
        text += kDiagnosisHeading + caseName + end;
    if (p.therapy)
        text += kTherapyHeading + end;
    return text;
}

QString MissedVisitLine(const QDateTime& plannedNext, const QDateTime& visitAt) {
    if (!plannedNext.isValid())
        return {};
    // The planned day lasts until 0.999988 of it has passed (23:59:58.963).
    const QDateTime dayOver = QDateTime(plannedNext.date(), QTime(0, 0)).addMSecs(86398963);
    // The time of the planned visit plays no part, only its day. Planned for the 5th, a visit on
    // the 5th at 10:00 gives no line, while one on the 6th at 8:00 does.
    if (!(dayOver < visitAt))
        return {};
    return karmo::tr("NEPŘIŠEL NA NAVŠTĚVU DNE ") + plannedNext.toString(QStringLiteral("d.M.yyyy")) +
           kRecordLineEnd;
}

RecordPrefill PrefillRecord(const Session& session, const CardVisit& visit, const CardVisit* older,
                            int caseVisits) {
    RecordPrefill prefill;
    // A case of this kind gets the results template and nothing else. Returning here leaves the
    // weight empty, so the older visit's value is not taken over, and neither a missed-visit line
    // nor headings are added.
    if (session.CurrentCase.Kind == QStringLiteral("S")) {
        prefill.record = karmo::tr("Výsledky vyšetření:") + kRecordLineEnd + karmo::tr("   negativních: ") +
                         kRecordLineEnd + karmo::tr("   pozitivních: ") + kRecordLineEnd;
        return prefill;
    }
    if (older) {
        prefill.weight = older->weight;
        // The missed-visit line is added before the headings so that it opens the record.
        prefill.record += MissedVisitLine(older->nextVisit, visit.at);
    }
    // A patient of this species gets no headings, but the weight and the missed-visit line set
    // above remain.
    if (session.CurrentPatient.Species != QStringLiteral("chov"))
        prefill.record +=
            RecordHeadings(session.Settings.MedicalReportPresets, session.CurrentCase.Name, caseVisits);
    return prefill;
}

QString WithDiagnosisLine(const QString& record, const QString& caseName) {
    const QString line = QStringLiteral("DIAGNÓZA: ") + caseName;
    // Splitting gives at least one element even for an empty record, so last() below always has a
    // line to work on.
    QStringList lines = record.split(u'\n');
    bool found = false;
    for (QString& l : lines) {
        if (l.contains(QStringLiteral("DIAGNÓZA"))) {
            // The whole line is replaced, including whatever was written after the heading on it.
            l = line;
            found = true;
        }
    }
    if (!found) {
        // A text ending in "\n" splits into a last empty element, which takes the new line: "a\n"
        // becomes "a\nDIAGNÓZA: X\n". Appending there would leave an empty line in between. An
        // empty record becomes "DIAGNÓZA: X\n".
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.last() = line;
        else
            lines.append(line);
    }
    // The heading ends its line, so that what is written after it starts on a line of its own.
    if (lines.last() == line)
        lines.append(QString());
    return lines.join(u'\n');
}

std::optional<int> LineAfterDiagnosis(const QString& record) {
    const qsizetype heading = record.indexOf(QStringLiteral("DIAGNÓZA"));
    if (heading < 0)
        return std::nullopt;
    const qsizetype end = record.indexOf(u'\n', heading);
    // For "DIAGNÓZA: X\ntext" the line end is at 11 and the result is 12, the start of "text".
    // When the heading's line is the last one and has no line end, the caret goes to the end of
    // the record.
    return int(end < 0 ? record.size() : end + 1);
}

QString RecordForEditor(const QString& stored) {
    QString text = stored;
    // Pairs go before lone CRs; the other way round each CR LF would turn into two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString RecordForStorage(const QString& text) {
    // Bringing everything to "\n" first keeps a CR LF already in the text from becoming CR CR LF.
    return RecordForEditor(text).replace(u'\n', kRecordLineEnd);
}

QString WithoutQuotes(const QString& text) {
    QString out = text;
    // Only the straight quote characters are removed; typographic ones stay in the text.
    out.remove(u'"');
    out.remove(u'\'');
    return out;
}

QString RecordToSave(const QString& edited, const QString& asRead) {
    // The comparison is made in the editor's form, since the editor no longer has the stored line
    // ends. A stored "a\rb" is shown as "a\nb"; left alone, it comes back as "a\rb", so
    // SaveVisitRecord sees no change. Once edited, the whole text gets CR LF line ends and loses
    // its quotes.
    return edited == RecordForEditor(asRead) ? asRead : RecordForStorage(WithoutQuotes(edited));
}

// --- Saving -------------------------------------------------------------------------------------

std::optional<bool> SaveVisitRecord(Session& session, const CardVisit& asRead, const VisitRecordEdit& edit) {
    // Column names come from this fixed list only.
    QStringList set;
    // Filled in step with `set`: each placeholder added there needs its value here under the same
    // name.
    QList<std::pair<QString, QVariant>> values;
    // A missing weight counts as 0, so an edit left at 0 does not turn NULL into a stored 0.
    if (edit.weight != asRead.weight.value_or(0)) {
        set.append(QStringLiteral("Vaha = :vaha"));
        values.append({QStringLiteral("vaha"), edit.weight});
    }
    // This is an exact comparison, line ends included, so the edit should carry the text
    // RecordToSave returns rather than the editor's own.
    if (edit.record != asRead.record) {
        set.append(QStringLiteral("zaznam = :zaznam"));
        values.append({QStringLiteral("zaznam"), edit.record});
    }
    if (edit.assessment != asRead.assessment) {
        set.append(QStringLiteral("hodnoceni = :hodnoceni"));
        values.append({QStringLiteral("hodnoceni"), edit.assessment});
    }
    // An UPDATE with an empty SET list would not be valid SQL, so the function ends here.
    if (set.isEmpty())
        return false;
    Sql update(QStringLiteral("UPDATE navsteva SET ") + set.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE id = :id"));
    for (const auto& [name, value] : values)
        update.bind(name, value);
    update.bind("id", asRead.id);
    if (!session.db.execute(update))
        return std::nullopt;
    // The snapshot `asRead` is not changed. The caller has to refresh it before the next save;
    // otherwise putting a value back to what it was before this save would look like no change and
    // not be written.
    return true;
}

bool MarkPatientDead(Session& session, int patientId) {
    return session.db.transaction([&] {
        // The bookings are deleted only after the mark was set, and a failure of either statement
        // fails the transaction.
        return session.db.execute(Sql("UPDATE pacient SET dead = 1 WHERE id = :id").bind("id", patientId)) &&
               session.db.execute(Sql("DELETE FROM schedule WHERE pacient = :id").bind("id", patientId));
    });
}

std::optional<bool> PatientDead(Session& session, int patientId) {
    const auto row =
        session.db.selectFirst(Sql("SELECT dead FROM pacient WHERE id = :id").bind("id", patientId));
    if (!row)
        return std::nullopt;
    // A patient that is not in the table counts as not dead.
    return row->has_value() && (*row)->value("dead").toInt() != 0;
}

bool SaveNextVisit(Session& session, int visitId, const QDate& day) {
    return session.db.transaction([&] {
        // An invalid day becomes a null value of the date-time type, which stores NULL and so
        // clears the planned visit.
        const QVariant next = day.isValid() ? QVariant(QDateTime(day, QTime(0, 0)))
                                            : QVariant(QMetaType::fromType<QDateTime>());
        if (!session.db.execute(Sql("UPDATE navsteva SET NextVisit = :next WHERE id = :id")
                                    .bind("next", next)
                                    .bind("id", visitId)))
            return false;
        // Only existing bookings are moved; a visit without one gets none here. The condition on
        // ceka keeps waiting-room entries out of both the update and the delete.
        if (day.isValid())
            return session.db
                .execute(Sql("UPDATE schedule SET datum = :datum WHERE navsteva = :id AND ceka = 0")
                             .bind("datum", QDateTime(day, QTime(0, 0)))
                             .bind("id", visitId))
                .has_value();
        return session.db
            .execute(Sql("DELETE FROM schedule WHERE navsteva = :id AND ceka = 0").bind("id", visitId))
            .has_value();
    });
}

std::optional<bool> IsDayOff(Session& session, const QDate& day) {
    const auto row =
        session.db.selectFirst(Sql("SELECT FIRST 1 rok FROM dnyvolna WHERE hodnota = :day").bind("day", day));
    if (!row)
        return std::nullopt;
    // The presence of a row is the answer; the selected column is not read.
    return row->has_value();
}

NextVisitLeft LeaveNextVisitEdit(Session& session, const CardVisit& visit, const QString& text, bool typed) {
    NextVisitLeft left;
    // An empty masked edit still shows its dots, so dots and blanks are removed before the text is
    // judged empty.
    const bool empty = QString(text).remove(u'.').trimmed().isEmpty();
    if (!empty) {
        // Only typed text is validated, and a refusal comes before anything is written.
        if (typed && !ValidateDateText(session.ui, text)) {
            left.result = NextVisitLeft::Refused;
            return left;
        }
        left.day = DateFromText(text);
        // The day off only brings a warning, so a failed lookup is treated as an ordinary day and
        // does not stop the save.
        if (IsDayOff(session, left.day).value_or(false))
            session.ui.message(Severity::Warning, karmo::tr("Tento den je nastaven jako den volna!"));
        // Returns Unchanged with `day` already set, so the caller can still show the date in its
        // full form.
        if (visit.nextVisit.isValid() && visit.nextVisit.date() == left.day)
            return left;
    } else if (!visit.nextVisit.isValid() && !typed) {
        // Leaving an empty edit untouched writes nothing when no visit was planned. In the other
        // empty cases `day` stays invalid, and the save below clears the planned visit and its
        // booking.
        return left;
    }
    // A failure is reported and undone as a whole.
    left.result = SaveNextVisit(session, visit.id, left.day) ? NextVisitLeft::Saved : NextVisitLeft::Failed;
    return left;
}

// --- Case ---------------------------------------------------------------------------------------

std::optional<QString> SaveCaseName(Session& session, int caseId, const QString& name, const QString& kind) {
    // The kind is written only when the name makes it a vaccination case; any other name keeps it.
    if (UpperCaseCzech(name) == karmo::tr("VAKCÍNACE A ODČERVENÍ")) {
        // Name and kind are written by one statement, so the case cannot end up with the new name
        // and the old kind. The comparison ignores letter case, but the name is stored as typed.
        if (!session.db.execute(Sql("UPDATE pripady SET nazev = :nazev, typ = :typ WHERE id = :id")
                                    .bind("nazev", name)
                                    .bind("typ", QStringLiteral("V"))
                                    .bind("id", caseId)))
            return std::nullopt;
        return QStringLiteral("V");
    }
    if (!session.db.execute(
            Sql("UPDATE pripady SET nazev = :nazev WHERE id = :id").bind("nazev", name).bind("id", caseId)))
        return std::nullopt;
    // This is the kind the caller passed in, not one read back, so the caller must pass the case's
    // current kind.
    return kind;
}

std::optional<bool> CaseIdentTaken(Session& session, int caseId, const QString& ident) {
    // Any number of cases may go without an identifier, so an empty one is never taken.
    if (ident.isEmpty())
        return false;
    // The case itself is excluded, so saving its own identifier again raises no conflict.
    const auto row =
        session.db.selectFirst(Sql("SELECT FIRST 1 id FROM pripady WHERE ident = :ident AND id <> :id")
                                   .bind("ident", ident)
                                   .bind("id", caseId));
    if (!row)
        return std::nullopt;
    return row->has_value();
}

bool SaveCaseIdent(Session& session, int caseId, const QString& ident) {
    return session.db
        .execute(
            Sql("UPDATE pripady SET ident = :ident WHERE id = :id").bind("ident", ident).bind("id", caseId))
        .has_value();
}

bool SaveCaseReferent(Session& session, int caseId, const QString& referent) {
    return session.db
        .execute(Sql("UPDATE pripady SET referent = :referent WHERE id = :id")
                     .bind("referent", referent)
                     .bind("id", caseId))
        .has_value();
}

bool CloseCase(Session& session, int caseId, const QString& day) {
    // The closing day and the closed flag are two columns that must change together; ReopenCase
    // resets both.
    return session.db
        .execute(Sql("UPDATE pripady SET uzavreno = :uzavreno, zavreno = 1 WHERE id = :id")
                     .bind("uzavreno", day)
                     .bind("id", caseId))
        .has_value();
}

bool ReopenCase(Session& session, int caseId) {
    return session.db
        .execute(Sql("UPDATE pripady SET uzavreno = :uzavreno, zavreno = 0 WHERE id = :id")
                     .bind("uzavreno", QStringLiteral(""))
                     .bind("id", caseId))
        .has_value();
}

void PrepareCardOpeningReads(Session& session) {
    QStringList texts;
    for (const char* sql : casecard::kCardOpeningReads)
        texts << QString::fromLatin1(sql);
    session.db.prepareAhead(texts);
}

QStringList ReferringVets(Session& session) {
    QStringList vets;
    const auto rows = session.db.select(Sql(casecard::kReferringVetsSql));
    // A failed read gives an empty list, the same as when no vets are stored; the card then simply
    // has none to offer.
    if (rows) {
        for (const Row& row : *rows)
            vets.append(row.value("hodnota").toString());
    }
    return vets;
}

}  // namespace karmo
