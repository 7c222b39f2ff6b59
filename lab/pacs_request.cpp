/*
 * Turns an imaging order into a request row, an image row and a request file, and reads a stored
 * order back. CheckImagingOrder has to come first, because SendImagingOrder does not repeat its
 * checks. Sending builds the file's bytes from the order and the session's current patient and
 * owner, then does both inserts and the file write inside one database transaction. Prefix and
 * number joined, such as A57, name the file and also stand in the image row and in the file
 * itself, which ties the three together.
 */
#include "lab/pacs_request.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/hand_off_value.h"
#include "core/routines/routines.h"
#include "core/routines/text_codec.h"
#include "core/settings/ini_file.h"
#include "lab/requests.h"

namespace karmo {

namespace {

// The length of a line is written with three digits, so no content may be longer than this.
constexpr qsizetype kPacsContentLength = 999 - 3 - 4;

// One line: its length (with the three length digits and the four field digits, without CR LF),
// the field and the content, made single-line and cut to what the length can count.
QString pacsLine(const char* field, const QString& value) {
    // Cut before it is measured, so the length fits its three digits: at most 3 + 4 + 992 = 999.
    const QString content = HandOffValue(value, kPacsContentLength);
    // Counted in the bytes written: a character the code page lacks is one "?".
    const int length = 3 + 4 + int(EncodeCp1250(content).size());
    // Field 3110 with the content M has the length 3 + 4 + 1 = 8 and becomes 0083110M; the line
    // end is added but not counted.
    return QStringLiteral("%1").arg(length, 3, 10, QChar(u'0')) + QLatin1String(field) + content +
           QStringLiteral("\r\n");
}

QString pacsBirthDate(const QString& stored) {
    const QDate date = DateFromText(stored);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("01011899");
}

}  // namespace

// The total length is known only after the whole text is encoded, so the second line first carries
// a placeholder that is overwritten in the finished bytes.
QByteArray PacsRequestFile(const PacsRequestValues& v) {
    const QString placeholder = QStringLiteral("xxxxx");
    QString owner = v.ownerSurname + u' ' + v.ownerFirstName + u' ' + v.ownerTitle;
    // Without a title the joined name ends in a space, which must not reach the file; an entirely
    // empty owner becomes an empty content.
    while (owner.endsWith(u' '))
        owner.chop(1);
    // The patient number is padded to eight digits, so prefix A and patient 123 give A00000123.
    // The request number is not padded: A57 has to equal the file's name and the identifier in the
    // image row.
    QString text = pacsLine("8000", QStringLiteral("6302")) + pacsLine("8100", placeholder) +
                   pacsLine("3000", v.prefix + QStringLiteral("%1").arg(v.patientId, 8, 10, QChar(u'0'))) +
                   pacsLine("3101", RemoveDiacritics(v.animalName)) + pacsLine("3102", v.caseIdent) +
                   pacsLine("3110", v.sex.left(1).toUpper()) +
                   pacsLine("8801", v.prefix + QString::number(v.requestNumber)) +
                   pacsLine("8805", pacsBirthDate(v.birthDate)) + pacsLine("8806", v.chip) +
                   pacsLine("8807", RemoveDiacritics(owner)) + pacsLine("8808", RemoveDiacritics(v.species)) +
                   pacsLine("8809", RemoveDiacritics(v.breed));
    // The placeholder and the length have the same width, so the total stays what it was.
    QByteArray bytes = EncodeCp1250(text);
    // Five digits are enough: twelve lines of at most 999 + 2 bytes make 12012. A file of 412
    // bytes gets 00412.
    const QByteArray length = QStringLiteral("%1").arg(bytes.size(), 5, 10, QChar(u'0')).toLatin1();
    // The first match is the placeholder line itself, since only the fixed 8000 line stands before
    // it and the patient's texts come later. Adding 4 steps over the field digits, so just the
    // five x are replaced.
    const qsizetype at = bytes.indexOf("8100xxxxx");
    bytes.replace(at + 4, 5, length);
    return bytes;
}

JivexSettings ReadJivexSettings(const Paths& paths) {
    IniFile ini(paths.iniFile());
    if (!ini.exists())
        return {};
    return {ini.readString(QStringLiteral("jivex"), QStringLiteral("prefix")),
            ini.readString(QStringLiteral("jivex"), QStringLiteral("savepath"))};
}

void SaveJivexFolder(const Paths& paths, const QString& folder) {
    IniFile ini(paths.iniFile());
    if (ini.exists())
        ini.writeString(QStringLiteral("jivex"), QStringLiteral("savepath"), folder);
}

bool IsValidPacsPrefix(const QString& prefix) {
    // Compiled once and kept for later calls. An empty text, "AB" and "Č" are all refused.
    static const QRegularExpression one(QStringLiteral("^[A-Za-z0-9]$"));
    return one.match(prefix).hasMatch();
}

QStringList ImagingTypeNames() {
    // The position is what the rows hold (2 means UZV), so reordering or inserting a name would
    // relabel stored orders; a new one belongs at the end.
    return {QStringLiteral("RTG"), QStringLiteral("FOTO"), QStringLiteral("UZV"), QStringLiteral("EKG"),
            QStringLiteral("VIDEO")};
}

// The first failed check decides the message and the focus. The folder comes last and must exist
// as a directory at this moment, not merely be filled in.
std::optional<ImagingOrderRefusal> CheckImagingOrder(const ImagingOrderInput& o) {
    if (!IsValidPacsPrefix(o.prefix))
        return ImagingOrderRefusal{tr("Zadejte prefix!"), ImagingOrderField::Prefix};
    if (o.number == 0)
        return ImagingOrderRefusal{tr("Zadejte číslo zádanky!"), ImagingOrderField::Number};
    if (o.sex.isEmpty())
        return ImagingOrderRefusal{tr("Vyberte pohlaví zvířete!"), ImagingOrderField::Sex};
    if (o.description.isEmpty())
        return ImagingOrderRefusal{tr("Zadejte popis vyšetření!"), ImagingOrderField::Description};
    if (o.folder.isEmpty() || !QFileInfo(o.folder).isDir())
        return ImagingOrderRefusal{tr("Vyberte cestu pro uložení objednávky!"), ImagingOrderField::Folder};
    return std::nullopt;
}

QString ImagingNumberUsedText() {
    return tr("Toto číslo již existuje. Zadejte jiné (o jedna větší)!");
}

QString PacsRequestPath(const ImagingOrderInput& order) {
    return QDir(order.folder).filePath(order.prefix + QString::number(order.number));
}

ImagingOrderResult SendImagingOrder(Session& s, const ImagingOrderInput& order) {
    const QString path = PacsRequestPath(order);
    PacsRequestValues values;
    values.prefix = order.prefix;
    values.patientId = s.CurrentPatient.Id;
    values.animalName = s.CurrentPatient.Name;
    values.caseIdent = order.caseIdent;
    values.sex = order.sex;
    values.requestNumber = order.number;
    values.birthDate = s.CurrentPatient.BirthDate;
    values.chip = s.CurrentPatient.Rfid;
    values.ownerSurname = s.CurrentOwner.Surname;
    values.ownerFirstName = s.CurrentOwner.FirstName;
    values.ownerTitle = s.CurrentOwner.Title;
    values.species = s.CurrentPatient.Species;
    values.breed = s.CurrentPatient.Breed;
    // Built before the transaction starts, so the transaction covers just the inserts and the
    // writing of finished bytes.
    const QByteArray file = PacsRequestFile(values);
    // The minute the form shows, as the request and the image are dated.
    const QDateTime at(order.at.date(), QTime(order.at.time().hour(), order.at.time().minute()));

    RequestSaveResult saved;
    bool written = false;
    QString fileError;
    const bool committed = s.db.transaction([&] {
        // A message from an earlier run of this body must not pass for the result of this one. The
        // written flag is not reset, because a file once put in place has to be removed unless the
        // commit succeeds.
        fileError.clear();
        saved = SaveNumberedRequest(s, order.number, 0, [&]() -> std::optional<int> {
            // This kind of request reuses general columns: vysetreni0 holds the examination's
            // index, kod the description and misto the prefix. ReadImagingOrder relies on the same
            // assignment, so both must change together.
            const auto id = s.db.insertReturningId(
                Sql("INSERT INTO zadanky (pripad, navsteva, cislo, kod, lab_id, typ, vysetreni0, vysetreni1, "
                    "vysetreni2, vysetreni3, vysetreni4, jine, duvod, plati, platce, material, bse, "
                    "zpplatby, "
                    "cena, poslat, ovs, poslats, misto, datum) "
                    "VALUES (:pripad, :navsteva, :cislo, :kod, 0, 10, :typ, 0, 0, 0, 0, '', -1, -1, '', '', "
                    "0, "
                    "-1, 0, 0, '', '', :misto, :datum) RETURNING id")
                    .bind("pripad", s.CurrentCase.Id)
                    .bind("navsteva", s.CurrentVisitId)
                    .bind("cislo", order.number)
                    .bind("kod", order.description)
                    .bind("typ", order.type)
                    .bind("misto", order.prefix)
                    .bind("datum", at));
            if (!id)
                return std::nullopt;
            return int(*id);
        });
        // Returning false from the body gives up the transaction; the outcome stays in saved for
        // the answer below.
        if (saved.outcome != RequestSave::Saved)
            return false;
        const auto image = s.db.insertReturningId(
            Sql("INSERT INTO obrazky (pripad, navsteva, pacient, datum, typ, nazev, soubor, dicom) "
                "VALUES (:pripad, :navsteva, :pacient, :datum, :typ, :nazev, '', :dicom) RETURNING id")
                .bind("pripad", s.CurrentCase.Id)
                .bind("navsteva", s.CurrentVisitId)
                .bind("pacient", s.CurrentPatient.Id)
                .bind("datum", at)
                .bind("typ", order.type)
                .bind("nazev", order.description)
                .bind("dicom", order.prefix + QString::number(order.number)));
        if (!image)
            return false;
        // The PACS never sees half a file: it appears whole under its name, or not at all.
        QSaveFile out(path);
        // The file comes after both inserts, so a failed statement leaves nothing in the folder. A
        // short write counts as a failure too, and without commit() QSaveFile discards its
        // temporary file.
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit()) {
            fileError = out.errorString();
            return false;
        }
        written = true;
        return true;
    });
    if (committed)
        return {ImagingOrderOutcome::Sent, saved.id};
    // The file was already in place when the database commit failed, so it is taken back;
    // otherwise the PACS would get a request that has no rows.
    if (written)
        QFile::remove(path);
    // The rows are rolled back by now, so the id in saved is no longer valid and 0 is returned
    // instead.
    if (!fileError.isEmpty()) {
        s.ui.message(Severity::Error,
                     tr("Soubor žádanky %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(path), fileError));
        return {ImagingOrderOutcome::FileFailed, 0};
    }
    // Nothing is shown for a used number here; the outcome alone tells the caller.
    if (saved.outcome == RequestSave::NumberUsed)
        return {ImagingOrderOutcome::NumberUsed, 0};
    return {ImagingOrderOutcome::Failed, 0};
}

std::optional<std::optional<StoredImagingOrder>> ReadImagingOrder(Session& s, int id) {
    const auto row = ReadStoredRequest(s, id);
    if (!row)
        return std::nullopt;
    // The typed empty optional fills the outer one. A plain std::nullopt here would read as a
    // failed statement.
    if (!row->has_value())
        return std::optional<StoredImagingOrder>();
    const Row& r = **row;
    StoredImagingOrder o;
    o.prefix = r.value("misto").toString();
    o.number = r.value("cislo").toInt();
    o.at = r.value("datum").toDateTime();
    o.type = r.value("vysetreni0").toInt();
    o.description = r.value("kod").toString();
    return o;
}

}  // namespace karmo
