/*
 * Holds the rules for attached pictures apart from their windows: checking and storing a record,
 * opening and decoding its file, the zoom arithmetic, the SQL pieces of the picture list and the
 * printing of labels. The list functions all take the name of the column standing first, and
 * together they choose the order, the joins, the condition and the search value, so a change for
 * one column usually touches several of them. A condition and its values also share the
 * placeholders od, do and typ. Labels reuse the list's owner and animal texts and fill a template
 * by numbered placeholders.
 */
#include "clinical/image_records.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/dialogs/count_dialog.h"
#include "core/output/shipped_templates.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

// These name the columns of the list, not of a table: typ1, chovatel and zvire have no column of
// that name in the SQL here and are translated to real columns in ImageListOrder.
const QString kDatum = QStringLiteral("DATUM");
const QString kKind = QStringLiteral("typ1");
const QString kOwner = QStringLiteral("chovatel");
const QString kAnimal = QStringLiteral("zvire");
const QString kTitle = QStringLiteral("NAZEV");
const QString kFile = QStringLiteral("SOUBOR");

bool isField(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Takes what follows the last dot, in lower case: "a.b.JPG" gives "jpg", and a name without a dot
// gives an empty text.
QString extensionOf(const QString& path) {
    return QFileInfo(path).suffix().toLower();
}

// Limits the value while it is still a double, so that a huge ratio for a tiny picture cannot
// overflow the int. A box smaller than its frame gives a negative percentage, which becomes 0.
int clampZoom(double percent) {
    return int(std::clamp<double>(std::round(percent), 0, kMaxZoom));
}

}  // namespace

// ---- One attached picture ------------------------------------------------------------------

QStringList ImageKindNames() {
    // The position in this list is the number stored in obrazky.typ: RTG 0, FOTO 1, UZV 2, EKG 3,
    // VIDEO 4. Reordering the names would change the meaning of stored rows, so a new kind belongs
    // at the end.
    return {QStringLiteral("RTG"), QStringLiteral("FOTO"), tr("UZV"), tr("EKG"), QStringLiteral("VIDEO")};
}

// Narrower than the names above: kind 4, the video, gets an empty text here, as does a number
// outside the list.
QString ImageListKindText(int kind) {
    if (kind < 0 || kind > 3)
        return {};
    return ImageKindNames().at(kind);
}

// Reports the first rule that fails, so the order decides which message the user sees first. A
// description of blanks alone counts as missing. A path of exactly kImagePathLength characters
// still passes.
ImageRecordCheck CheckImageRecord(const ImageRecordValues& v) {
    if (v.kind < 0)
        return ImageRecordCheck::NoKind;
    if (v.description.trimmed().isEmpty())
        return ImageRecordCheck::NoDescription;
    if (v.file.isEmpty())
        return ImageRecordCheck::NoFile;
    if (v.file.size() > kImagePathLength)
        return ImageRecordCheck::PathTooLong;
    return ImageRecordCheck::Passed;
}

// The length limit is written out in the message, so a change of kImagePathLength needs the text
// and its translations changed too.
QString ImageRecordCheckText(ImageRecordCheck check) {
    switch (check) {
        case ImageRecordCheck::NoKind:
            return tr("Vyberte typ vyšetření!");
        case ImageRecordCheck::NoDescription:
            return tr("Zadejte popis obrázku!");
        case ImageRecordCheck::NoFile:
            return tr("Vyberte soubor s obrazovým výsledkem!");
        case ImageRecordCheck::PathTooLong:
            return tr("Cesta k umístění souboru obrázku je příliš dlouhá (max.100 znaků)!");
        case ImageRecordCheck::Passed:
            break;
    }
    return {};
}

// Repeats the rights and value checks, so a caller other than the form cannot get round them. The
// id 0 inserts, any other id updates, and nothing is returned when no row was stored.
std::optional<int> SaveImageRecord(Session& session, int id, const ImageRecordValues& v) {
    if (session.ReadOnlyUser || CheckImageRecord(v) != ImageRecordCheck::Passed)
        return std::nullopt;
    // Date and time are joined and checked as one text, for example "05.03.2024 14:30", and
    // converted only after the check has passed.
    const QString typed = v.date.trimmed() + u' ' + v.time.trimmed();
    if (!ValidateDateTimeText(session.ui, typed))
        return std::nullopt;
    const QDateTime at = DateTimeFromText(typed);
    // Case, visit and patient come from the session and not from the values, so the session has to
    // stand on the right animal when a new picture is saved.
    if (id == 0) {
        // A new picture belongs to the visit being worked on.
        const auto newId = session.db.insertReturningId(
            Sql(QStringLiteral("INSERT INTO obrazky (pripad, navsteva, pacient, datum, typ, nazev, soubor)"
                               " VALUES (:pripad, :navsteva, :pacient, :datum, :typ, :nazev, :soubor)"
                               " RETURNING id"))
                .bind("pripad", session.CurrentCase.Id)
                .bind("navsteva", session.CurrentVisitId)
                .bind("pacient", session.CurrentPatient.Id)
                .bind("datum", at)
                .bind("typ", v.kind)
                .bind("nazev", v.description)
                .bind("soubor", v.file));
        if (!newId)
            return std::nullopt;
        return int(*newId);
    }
    // The update leaves the case, visit and patient of the row alone, so correcting a picture
    // cannot move it to the animal currently open.
    const auto changed = session.db.execute(
        Sql(QStringLiteral("UPDATE obrazky SET datum = :datum, typ = :typ, nazev = :nazev, soubor = :soubor"
                           " WHERE id = :id"))
            .bind("datum", at)
            .bind("typ", v.kind)
            .bind("nazev", v.description)
            .bind("soubor", v.file)
            .bind("id", id));
    if (!changed)
        return std::nullopt;
    return id;
}

// Turns a stored row into the texts the form edits. The time is carried to the minute. A NULL kind
// reads as 0, which is RTG.
clinical::ImageRecordRequest ImageRecordRequestOf(const QSqlRecord& row) {
    const QDateTime at = row.value(QStringLiteral("datum")).toDateTime();
    clinical::ImageRecordRequest r;
    r.imageId = row.value(QStringLiteral("id")).toInt();
    r.date = at.toString(QStringLiteral("dd.MM.yyyy"));
    r.time = at.toString(QStringLiteral("hh:mm"));
    r.type = row.value(QStringLiteral("typ")).toInt();
    r.description = row.value(QStringLiteral("nazev")).toString();
    r.file = row.value(QStringLiteral("soubor")).toString();
    return r;
}

// Decides by the extension alone, in either case of letters, and does not look at the file's
// content.
bool IsAttachableImageFile(const QString& path) {
    static const QStringList kinds = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                      QStringLiteral("ico"), QStringLiteral("emf"),  QStringLiteral("wmf"),
                                      QStringLiteral("gif"), QStringLiteral("avi")};
    return kinds.contains(extensionOf(path));
}

bool IsVideoFile(const QString& path) {
    return extensionOf(path) == QLatin1String("avi");
}

bool OpenAttachedFile(Session& session, const QString& path) {
    // A row may hold any path: only a picture or video that is there goes to the desktop, so that
    // no stored path makes a workstation run a program.
    if (!IsAttachableImageFile(path) || !QFileInfo(path).isFile()) {
        session.ui.message(Severity::Warning,
                           tr("Soubor ") + QDir::toNativeSeparators(path) + tr(" nelze otevřít."));
        return false;
    }
    // The path is made absolute because the program that opens the file need not share this
    // program's working folder.
    if (!session.ui.openWithAssociatedProgram(QFileInfo(path).absoluteFilePath())) {
        session.ui.message(Severity::Warning, tr("Soubor %1 nelze otevřít: k jeho typu není přiřazen "
                                                 "žádný program. Otevřete jej jiným programem.")
                                                  .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

// Gives nothing for an empty path, a video, a missing file and an undecodable one alike. A caller
// that wants to tell these apart, as showPicture does, has to test the first three beforehand.
std::optional<QImage> LoadAttachedPicture(const QString& path) {
    if (path.isEmpty() || IsVideoFile(path) || !QFileInfo(path).isFile())
        return std::nullopt;
    QImageReader reader(path);
    // The content decides the format, so a PNG saved under a .jpg name still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

QString PictureSizeText(const QSize& size) {
    return QStringLiteral("[ %1 x %2 ]").arg(size.width()).arg(size.height());
}

// An image folder that is not set or cannot be reached just now, such as one on a disconnected
// drive, gives way to the home folder.
QString ImageStartFolder(const Session& session) {
    const QString folder = session.Workstation.ImageFolder;
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : session.paths.home();
}

// Keeps the folder of the picked file for this workstation, both in the ini file and in the
// running session.
bool SetImageServerFolder(Session& session, const QString& pickedFile) {
    IniFile ini(session.paths.iniFile());
    QString folder = QFileInfo(pickedFile).absolutePath();
    // Nothing is written when the ini file does not exist. The empty pick has its own test,
    // because the folder derived from an empty name would mean nothing.
    if (!ini.exists() || pickedFile.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // A root folder already ends in a slash, so one is added only where it is missing.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (!ini.writeString(QStringLiteral("settings"), QStringLiteral("obrazky"),
                         QDir::toNativeSeparators(folder)))
        return false;
    // The session changes only after the file was written, so a failed write leaves it with the
    // old folder. The file holds native separators, the session forward slashes.
    session.Workstation.ImageFolder = folder;
    return true;
}

// ---- Zoom -----------------------------------------------------------------------------------

QSize ZoomedSize(const QSize& picture, int percent) {
    // Each side is rounded by itself: 333 x 200 at 50 % gives 166.5 and 100, so 167 x 100.
    // Dividing by 100.0 keeps the fraction until then.
    return {int(std::round(picture.width() * percent / 100.0)),
            int(std::round(picture.height() * percent / 100.0))};
}

namespace {

// Gives the percentages at which the width and the height would each fill the box less `frame`
// pixels. With a picture of 1600 x 800, a box of 808 x 608 and a frame of 8, they are 800 / 1600 =
// 50 and 600 / 800 = 75. A picture without width or height gives nothing, which also avoids a
// division by zero.
std::optional<std::pair<int, int>> boxZooms(const QSize& picture, const QSize& box, int frame) {
    if (picture.width() <= 0 || picture.height() <= 0)
        return std::nullopt;
    return std::pair{clampZoom((box.width() - frame) * 100.0 / picture.width()),
                     clampZoom((box.height() - frame) * 100.0 / picture.height())};
}

}  // namespace

// The smaller percentage keeps both sides inside the box: of 50 and 75 it takes 50, and 1600 x 800
// is shown as 800 x 400.
std::optional<int> FitZoom(const QSize& picture, const QSize& box) {
    const auto zooms = boxZooms(picture, box, 8);
    if (!zooms)
        return std::nullopt;
    return std::min(zooms->first, zooms->second);
}

// The larger percentage fills the box in one direction and may run over in the other. For the same
// picture and box the frame of 22 leaves 786 x 586, which gives 49 and 73, so 73 is used.
std::optional<int> FillZoom(const QSize& picture, const QSize& box) {
    const auto zooms = boxZooms(picture, box, 22);
    if (!zooms)
        return std::nullopt;
    return std::max(zooms->first, zooms->second);
}

// Steps by 10 and returns the percentage unchanged where a step would reach a limit: 10 stays 10,
// while 15 goes down to 5. Upwards the last step starts just under kMaxZoom - 10, so stepping
// stops short of kMaxZoom itself.
int ZoomStep(int percent, bool enlarge) {
    if (enlarge)
        return percent >= kMaxZoom - 10 ? percent : percent + 10;
    return percent <= 10 ? percent : percent - 10;
}

// ---- The image list -------------------------------------------------------------------------

QStringList ImageListYears(const QDate& today) {
    // The years run from 2000 to the current one, and the entry for all years comes last. That
    // entry is not a number; a filter expresses it as a year of 0.
    QStringList years;
    for (int y = 2000; y <= today.year(); ++y)
        years << QString::number(y);
    years << tr("vše");
    return years;
}

QList<QPair<QString, int>> ImageListKinds() {
    // Each name carries its stored number, because the order of display differs from the
    // numbering. The -1 stands for no restriction by kind. Videos have no entry of their own and
    // appear under "vše".
    return {{QStringLiteral("RTG"), 0},
            {tr("UZV"), 2},
            {tr("EKG"), 3},
            {QStringLiteral("FOTO"), 1},
            {tr("vše"), -1}};
}

QStringList ImageListFields() {
    return {kDatum, kKind, kOwner, kAnimal, kTitle, kFile};
}

// The first expression is the one a typed search value has to match; the others order rows that
// are equal in it. An unknown field falls back to the date.
QStringList ImageListOrder(const QString& firstField) {
    if (isField(firstField, kKind))
        return {QStringLiteral("obrazky.typ"), QStringLiteral("obrazky.datum")};
    if (isField(firstField, kOwner))
        return {QStringLiteral("majitel.prijmeni"), QStringLiteral("majitel.jmeno")};
    if (isField(firstField, kAnimal))
        return {QStringLiteral("pacient.druh"), QStringLiteral("pacient.rasa"),
                QStringLiteral("pacient.jmeno")};
    if (isField(firstField, kTitle))
        return {QStringLiteral("obrazky.nazev")};
    if (isField(firstField, kFile))
        return {QStringLiteral("obrazky.soubor")};
    return {QStringLiteral("obrazky.datum")};
}

// Starts from the plain join read along the pictures, then changes it when the first column
// belongs to the owner or the animal.
ListPaging ImageListPaging(const QString& firstField) {
    ListPaging p;
    // Both pacient and majitel have a column jmeno. The alias JMENO_1 keeps the owner's first name
    // apart, and ImageListOwner reads it by that name.
    p.columns = QStringLiteral(
        "obrazky.id, obrazky.datum, obrazky.typ, obrazky.nazev, obrazky.soubor, obrazky.dicom, "
        "obrazky.pacient,"
        " pacient.druh, pacient.rasa, pacient.jmeno, majitel.prijmeni, majitel.jmeno AS JMENO_1");
    // A picture of an animal or owner that no longer exists is not listed.
    p.from = QStringLiteral(
        "obrazky JOIN pacient ON pacient.id = obrazky.pacient JOIN majitel ON majitel.id = pacient.majitel");
    p.id = QStringLiteral("obrazky.id");
    // Sorted by an owner's or an animal's columns, the window walks the owners (animals) along
    // their own index and takes the pictures of each: no index of the pictures holds those columns.
    if (isField(firstField, kOwner)) {
        // The owners' pictures are reached from their animals, never the other way round.
        p.from = QStringLiteral(
            "pacient JOIN majitel ON majitel.id = pacient.majitel LEFT JOIN obrazky ON obrazky.pacient = "
            "pacient.id");
        // The owners become the parents of the window. A picture holds no owner, so the child
        // table goes through pacient and ties it to the owner's row by majitel.id. The outer join
        // above also yields animals without pictures, which the link in ImageListCondition drops
        // again.
        p.parentTable = QStringLiteral("majitel");
        p.parentId = QStringLiteral("majitel.id");
        p.childTable = QStringLiteral(
            "obrazky JOIN pacient ON pacient.id = obrazky.pacient AND pacient.majitel = majitel.id");
        p.parentLink = QStringLiteral("pacient.majitel");
    } else if (isField(firstField, kAnimal)) {
        // A picture refers to its animal directly, so no detour is needed here and the plain join
        // stays as it is.
        p.parentTable = QStringLiteral("pacient");
        p.parentId = QStringLiteral("pacient.id");
        p.childTable = QStringLiteral("obrazky");
        p.parentLink = QStringLiteral("obrazky.pacient");
    }
    return p;
}

QString ImageListCondition(const QString& firstField, const ImageListFilter& filter) {
    // The link to the animal holds in every way of reading: in the joined rows, and for the
    // pictures of each animal (or each owner's animal) a window of animals (owners) asks for.
    QString condition = QStringLiteral("obrazky.pacient = pacient.id");
    // Adding 0 changes no value, but it turns the column into an expression that an index on the
    // bare column cannot serve.
    if (isField(firstField, kOwner) || isField(firstField, kAnimal)) {
        // Each animal's pictures are read by the animal's index and checked for the period and kind
        // there: offered to the engine as ranges of their own indexes, they would make it read the
        // whole period's index again for every owner or animal of the window.
        condition += QStringLiteral(" AND obrazky.datum + 0 >= :od AND obrazky.datum + 0 < :do");
        // The test for the kind has to agree with the one in ImageListValues, or the statement and
        // its bound values would not match.
        if (filter.kind >= 0)
            condition += QStringLiteral(" AND obrazky.typ + 0 = :typ");
        return condition;
    }
    // The upper bound is excluded, so a picture taken late on 31 December still belongs to its
    // year.
    condition += QStringLiteral(" AND obrazky.datum >= :od AND obrazky.datum < :do");
    if (filter.kind >= 0)
        condition += QStringLiteral(" AND obrazky.typ = :typ");
    return condition;
}

// The year 2024 gives 1.1.2024 up to, but not including, 1.1.2025. A year of 0 gives 1.1.2000 up
// to 1.1.2101, so even "all" does not reach pictures dated before 2000.
QList<QPair<QString, QVariant>> ImageListValues(const ImageListFilter& filter) {
    const int from = filter.year > 0 ? filter.year : 2000;
    const int to = filter.year > 0 ? filter.year : 2100;
    QList<QPair<QString, QVariant>> values = {
        {QStringLiteral("od"), QDateTime(QDate(from, 1, 1), QTime(0, 0))},
        {QStringLiteral("do"), QDateTime(QDate(to + 1, 1, 1), QTime(0, 0))}};
    if (filter.kind >= 0)
        values.append({QStringLiteral("typ"), filter.kind});
    return values;
}

// Turns typed text into a value comparable with the first expression of ImageListOrder. An empty
// QVariant means that there is nothing to search for yet.
QVariant ImageListSearchValue(const QString& firstField, const QString& text) {
    if (text.isEmpty())
        return {};
    if (isField(firstField, kKind)) {
        // The column holds a number, so the first letter stands for the kind: F is 1, U is 2 and E
        // is 3. Any other letter gives 0, the number of RTG.
        switch (text.at(0).toUpper().unicode()) {
            case 'F':
                return 1;
            case 'U':
                return 2;
            case 'E':
                return 3;
            default:
                return 0;
        }
    }
    if (isField(firstField, kDatum)) {
        const QDate day = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
        return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : QVariant();
    }
    // The cell joins species, breed and name, but the order starts with pacient.druh alone, so
    // only the text before the first blank is compared.
    if (isField(firstField, kAnimal))
        return text.section(u' ', 0, 0);
    // Likewise the surname comes first in the order: "Novák Jan" is searched as "Novák".
    if (isField(firstField, kOwner))
        return text.section(u' ', 0, 0);
    return text;
}

QString ImageListAnimal(const QSqlRecord& row) {
    return TruncateText(row.value(QStringLiteral("druh")).toString() + u' ' +
                            row.value(QStringLiteral("rasa")).toString() + u' ' +
                            row.value(QStringLiteral("jmeno")).toString(),
                        40);
}

// The plain field jmeno in this row is the animal's name, hence the alias for the owner's.
QString ImageListOwner(const QSqlRecord& row) {
    return TruncateText(row.value(QStringLiteral("prijmeni")).toString() + u' ' +
                            row.value(QStringLiteral("JMENO_1")).toString(),
                        30);
}

// ---- Labels ---------------------------------------------------------------------------------

QString ImageLabelTemplatePath(const Session& session) {
    // The path is built by plain joining, which relies on the templates folder ending in a
    // separator. The shipped template is provided for before the path is handed out, so a caller
    // can load it at once.
    const QString path = session.paths.templatesFolder() + QStringLiteral("Stitky/StitkyTmp.rtf");
    ProvideShippedTemplate(session.paths.templatesFolder(), path);
    return path;
}

QString ImageLabelPlaceholder(int position, QChar part) {
    // The position is padded to three digits: position 7 with the part i gives "<stitek007i>". The
    // template has to spell its placeholders the same way.
    return QStringLiteral("<stitek%1%2>").arg(position, 3, 10, QLatin1Char('0')).arg(part);
}

// A time of exactly midnight is taken as no time and left out. The kind appears as its number: a
// photo of 5 March 2024, 14:30, named "oko" gives "5.3.2024 14:30:00 1 oko".
QString ImageLabelText(const QSqlRecord& row) {
    const QDateTime at = row.value(QStringLiteral("datum")).toDateTime();
    QString text = at.toString(QStringLiteral("d.M.yyyy"));
    if (at.time() != QTime(0, 0))
        text += u' ' + at.toString(QStringLiteral("h:mm:ss"));
    return text + u' ' + QString::number(row.value(QStringLiteral("typ")).toInt()) + u' ' +
           row.value(QStringLiteral("nazev")).toString();
}

// Starting at `first` lets a partly used sheet be printed: with first = 5 and three rows, the
// labels 5, 6 and 7 are filled and 1 to 4 stay blank.
void FillImageLabels(DocumentTemplate& sheet, int first, const QList<QSqlRecord>& rows) {
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const int n = first + int(k);
        sheet.replace(ImageLabelPlaceholder(n, u'i'), ImageLabelText(rows[k]));
        sheet.replace(ImageLabelPlaceholder(n, u'm'), ImageListOwner(rows[k]));
        sheet.replace(ImageLabelPlaceholder(n, u'p'), ImageListAnimal(rows[k]));
    }
    // Clears the placeholders that got no row. It has to come after the filling, because it goes
    // over the filled positions too and would otherwise take their placeholders away.
    for (int n = 1; n <= 100; ++n)
        for (QChar part : {u'i', u'm', u'p'})
            sheet.replace(ImageLabelPlaceholder(n, part), QString());
}

// Checks the selection and the template before asking for the first label, so the user is not
// questioned in vain. False covers a refusal, a cancelled question and a failed save or opening.
bool PrintImageLabels(Session& session, const QList<QSqlRecord>& rows) {
    if (rows.isEmpty()) {
        session.ui.message(Severity::Information, tr("Není vybrán žádný záznam v tabulce!"));
        return false;
    }
    const QString path = ImageLabelTemplatePath(session);
    auto sheet = DocumentTemplate::load(path, session.paths.templatesFolder(), QStringLiteral("rtf"));
    if (!sheet) {
        session.ui.message(Severity::Information,
                           tr("Soubor šablony štítků ") + QDir::toNativeSeparators(path) + tr(" nenalezen!"));
        return false;
    }
    // The variable serves both as the suggested number and as the place for the answer.
    int first = 1;
    if (!AskInteger(session, QString(), tr("Zadejte pořadové číslo prvního štítku"), first))
        return false;
    FillImageLabels(*sheet, first, rows);
    // The name is used twice, for saving and for opening from the temp folder, so both have to
    // mean the same file.
    const QString fileName = QStringLiteral("sestava.rtf");
    if (!sheet->save(session, fileName))
        return false;
    return ShellOpen(session, session.paths.tempFolder() + fileName);
}

}  // namespace karmo
