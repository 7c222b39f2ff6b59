/*
 * Fills text templates with the session's data and opens the result with its associated program.
 * Loading turns the file into one string and notes its encoding and whether it is RTF; the
 * replacements then work on that string in turn, and saving encodes it the way it was read. Each
 * replacement searches the whole string again, so text inserted by an early pair is still searched
 * for the placeholders that follow, and the order of the pairs matters. Documents and label sheets
 * take the same route and end in the same temporary file name, so both depend on the steps load,
 * replace, save, open.
 */
#include "core/output/document_template.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/output/output_files.h"
#include "core/output/shipped_templates.h"
#include "core/routines/routines.h"
#include "core/routines/text_codec.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

// Whether a template is RTF, by what its text is rather than by what the workstation's setting
// names it: a value inserted unescaped into RTF could close its group and add control words, while
// escaping a plain text would print the backslashes. Readers skip a byte order mark and blanks
// before the opening group, and so does this.
bool IsRtfText(const QString& text) {
    // `at` ends on the first character that counts. The byte order mark needs its own step because
    // isSpace() does not accept it: with a mark, a line feed and a blank in front, `at` is 3.
    qsizetype at = 0;
    if (text.startsWith(QChar(0xFEFF)))
        ++at;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return QStringView(text).mid(at).startsWith(QLatin1String("{\\rtf"));
}

// The text with every line ended by CR LF, as the template is written back.
QString WithCrLf(const QString& text) {
    if (text.isEmpty())
        return text;
    // CR LF stands first in the pattern so that a pair counts as one break and not two. "a\r\nb\n"
    // splits into "a", "b" and an empty piece; dropping that piece keeps the final line end from
    // being doubled. A text without a last line end gains one.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The shortest general text of a number with the locale's decimal separator.
QString GeneralNumberText(double value) {
    // Fifteen significant digits hide binary rounding noise and trailing zeros: 12.50 becomes
    // "12.5", and "12,5" where the locale uses a comma.
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

}  // namespace

void ReplaceAll(const QString& placeholder, const QString& value, QString& text) {
    // An empty placeholder is found at every position, so the loop below would never end.
    if (placeholder.isEmpty())
        return;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(placeholder, from);
        if (at < 0)
            return;
        text.replace(at, placeholder.size(), value);
        // The step is the length of the value, not of the placeholder. Replacing "<a>" by "x<a>"
        // in "<a>!" gives "x<a>!" and goes on at 4, behind the inserted "<a>"; a shorter step
        // would find it again and again.
        from = at + value.size();
    }
}

QString GetTemplateExtension(const Paths& paths) {
    const QString fallback = QStringLiteral("rtf");
    IniFile ini(paths.iniFile());
    if (!ini.exists())
        return fallback;
    const QString value = ini.readString(QStringLiteral("settings"), QStringLiteral("sablony"), fallback);
    static const QRegularExpression lettersAndDigits(QStringLiteral("^[A-Za-z0-9]+$"));
    // The value becomes the end of a file name, so a dot, a slash or a blank in it leads to the
    // fallback, and so does an empty setting, since the pattern wants at least one character.
    return lettersAndDigits.match(value).hasMatch() ? value : fallback;
}

QString EscapeRtf(const QString& value) {
    QString out;
    out.reserve(value.size() + value.size() / 4);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\r' || u == '\n') {
            // CR LF is one line break, so the LF is skipped along with its CR; a lone CR or LF
            // also gives one \line.
            if (u == '\r' && i + 1 < value.size() && value[i + 1] == QLatin1Char('\n'))
                ++i;
            // The blank ends the control word and is not printed. Without it, a following letter
            // would be read as part of the word.
            out += QStringLiteral("\\line ");
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u < 0x20) {
            // Other control characters have no place in RTF text.
        } else if (u < 0x80) {
            out += c;
        } else {
            out += QStringLiteral("\\u") + QString::number(qint16(u)) + QLatin1Char('?');
        }
    }
    return out;
}

// ---- DocumentTemplate ---------------------------------------------------------------------------

std::optional<DocumentTemplate> DocumentTemplate::load(const QString& path, const QString& allowedFolder,
                                                       const QString& outputExtension) {
    // This has to come before the test for the file, which would otherwise turn down a shipped
    // template that the folder does not have yet.
    ProvideShippedTemplate(allowedFolder, path);
    if (!QFileInfo(path).isFile() || !IsPathInsideFolder(path, allowedFolder))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    DocumentTemplate t;
    t.extension_ = outputExtension;
    // The byte order mark comes off before the code page is chosen; it stays in the text as the
    // character it stands for, which RTF detection skips and save() writes back as it came.
    const TextFile decoded = DecodeTextFile(file.readAll());
    t.text_ = decoded.byteOrderMark ? QChar(0xFEFF) + decoded.text : decoded.text;
    t.cp1250_ = decoded.cp1250;
    // Decided once, on the untouched template, so no value inserted later can change how the
    // following ones are escaped.
    t.rtf_ = IsRtfText(t.text_);
    return t;
}

void DocumentTemplate::replace(const QString& placeholder, const QString& value) {
    // Only the value is escaped; the placeholder is searched for as it stands. In an RTF template
    // it must therefore be one unbroken run of characters, as formatting words inside it would
    // keep it from being found.
    ReplaceAll(placeholder, escapesRtf() ? EscapeRtf(value) : value, text_);
}

void DocumentTemplate::replaceVerbatim(const QString& placeholder, const QString& text) {
    ReplaceAll(placeholder, text, text_);
}

bool DocumentTemplate::escapesRtf() const {
    return rtf_;
}

bool DocumentTemplate::save(Session& session, const QString& fileName) const {
    // The mark is taken off the text and passed on as a flag, so WithCrLf sees the bare text and
    // the encoder is told separately that the file had one.
    const bool mark = text_.startsWith(QChar(0xFEFF));
    return WriteTempFile(
        session, fileName,
        EncodeTextFile({.cp1250 = cp1250_, .byteOrderMark = mark}, WithCrLf(text_.mid(mark ? 1 : 0))));
}

// ---- FillDocumentTemplate -----------------------------------------------------------------------

QList<QPair<QString, QString>> DocumentTemplateValues(Session& session, const QString& freeText,
                                                      const std::optional<QDate>& dateN) {
    // Builds the list without touching a template. Two kinds of gaps differ here: a pair with an
    // empty value removes its placeholder from the document, while a pair that is not added leaves
    // the placeholder visible. Each placeholder includes its closing ">", so "<majitel>" does not
    // match inside "<majitel1>" and "<datumN>" does not match inside "<datumN+1>".
    QList<QPair<QString, QString>> v;
    auto add = [&v](const char* placeholder, const QString& value) {
        v.append({QString::fromLatin1(placeholder), value});
    };
    const tmajitel& o = session.CurrentOwner;
    const tpacient& p = session.CurrentPatient;
    const tpripad& c = session.CurrentCase;
    const tuser& u = session.CurrentUser;
    const QString blank = QStringLiteral(" ");

    add("<freetext>", freeText);
    // Piece k is the text before the k-th "|"; a last piece without its "|" does not count.
    const QStringList pieces = freeText.split(QLatin1Char('|'));
    static const char* const kFree[] = {"<free0>", "<free1>", "<free2>", "<free3>", "<free4>", "<free5>",
                                        "<free6>", "<free7>", "<free8>", "<free9>", "<freeA>", "<freeB>",
                                        "<freeC>", "<freeD>", "<freeE>", "<freeF>"};
    // "a|b|c" splits into three pieces, so k < 2 fills <free0> with "a" and <free1> with "b", and
    // "c" is dropped; "a|b|" fills the same two. The other placeholders get an empty text and
    // vanish, and pieces after the sixteenth are not used.
    for (int k = 0; k < 16; ++k)
        add(kFree[k], k < pieces.size() - 1 ? pieces[k] : QString());

    // Without a title and a first name the text would start with the joining blank, which the
    // pattern removes.
    const QString ownerName =
        o.Title.isEmpty()
            ? QString(o.FirstName + blank + o.Surname).remove(QRegularExpression(QStringLiteral("^ +")))
            : o.Title + blank + o.FirstName + blank + o.Surname;
    const QString townLine = o.PostCode.isEmpty() ? o.Town : o.PostCode + QStringLiteral("  ") + o.Town;
    add("<majitel1>", ownerName);
    add("<chovatel1>", ownerName);
    add("<majitel2>", o.Street + blank + o.HouseNo);
    add("<majitel3>", townLine);
    add("<chovatel2>", QString(o.Street + blank + o.HouseNo + blank + townLine)
                           .remove(QRegularExpression(QStringLiteral("^ +"))));
    QString ids;
    if (!o.CompanyId.isEmpty())
        ids = tr("IČ: ") + o.CompanyId;
    if (!o.VatId.isEmpty())
        ids += tr("   DIČ: ") + o.VatId;
    add("<majitel4>", ids);
    add("<majitel5>", PayerPhoneLine(o.Phones));
    add("<majitel>",
        ownerName + QStringLiteral(", ") + o.Street + blank + o.HouseNo + QStringLiteral(", ") + townLine);
    // Here the title comes last, so it is the end that is trimmed when the owner has none.
    add("<majitelJ>", QString(o.Surname + blank + o.FirstName + blank + o.Title)
                          .remove(QRegularExpression(QStringLiteral(" +$"))));
    add("<ICO>", o.CompanyId);
    add("<mprijmeni>", o.Surname);
    add("<mjmeno>", o.FirstName);
    add("<mtitul>", o.Title);
    add("<mulice>", o.Street);
    add("<mcp>", o.HouseNo);
    add("<mpsc>", o.PostCode);
    add("<mobec>", o.Town);
    add("<mico>", o.CompanyId);
    add("<mdic>", o.VatId);
    add("<mtelcisla>", o.Phones);
    add("<memail>", o.Email);

    // The selected owner's row; without one these placeholders stay as written.
    std::optional<Row> ownerRow;
    if (o.Id > 0) {
        // selectFirst can fail or find no row. Both leave ownerRow empty, so the document is still
        // filled, only without the values of this block.
        if (auto row = session.db.selectFirst(
                Sql("SELECT tel1, tel2, chovatel, narozen, stat, cdokladu, fax FROM majitel WHERE id = :id")
                    .bind("id", o.Id)))
            ownerRow = *row;
    }
    if (ownerRow) {
        add("<mdoklad>", ownerRow->value("cdokladu").toString());
        add("<mtel>", ownerRow->value("tel1").toString());
        add("<mmobil>", ownerRow->value("tel2").toString());
        add("<mchovatel>", ownerRow->value("chovatel").toString());
        add("<mnarozen>", ownerRow->value("narozen").toString());
        add("<mstat>", ownerRow->value("stat").toString());
        add("<mcdokladu>", ownerRow->value("cdokladu").toString());
        add("<mfax>", ownerRow->value("fax").toString());
    }

    add("<zvire1>", tr("Jmeno: ") + p.Name + tr(",   Plemeno: ") + p.Breed);
    add("<zvire2>", tr("Pohlaví: ") + p.Sex + tr(",  Dt.nar.: ") + p.BirthDate + tr(",  Barva: ") + p.Colour);
    add("<RFID>", p.Rfid);
    add("<pacjmeno>", p.Name);
    const QString comma = QStringLiteral(", ");
    add("<nacionale>",
        p.Species + comma + p.Breed + comma + p.Sex + comma + p.Colour + tr(", nar. ") + p.BirthDate);
    add("<pid>", QString::number(p.Id));
    add("<pdruh>", p.Species);
    add("<prasa>", p.Breed);
    add("<pjmeno>", p.Name);
    add("<pdatnar>", p.BirthDate);
    add("<psex>", p.Sex);
    add("<pbarva>", p.Colour);
    add("<ptetovani>", p.Tattoo);
    add("<pRFID>", p.Rfid);
    add("<plysetka>", p.RabiesTag);
    add("<ppas>", p.Passport);

    std::optional<Row> patientRow;
    if (p.Id > 0) {
        if (auto row = session.db.selectFirst(
                Sql("SELECT pkniha, umisteni, stanice, zivcislo, anamneza FROM pacient WHERE id = :id")
                    .bind("id", p.Id)))
            patientRow = *row;
    }
    if (patientRow) {
        // The stud-book text holds "book|number".
        const QString book = patientRow->value("pkniha").toString();
        const qsizetype bar = book.indexOf(QLatin1Char('|'));
        // For "B12|345" the bar is at 3, which gives "B12/345"; at most 12 characters are taken
        // behind the bar. Without a bar the index is -1: max() makes it 0, since left(-1) would
        // return the whole text, and the result is "/" followed by the first 12 characters.
        add("<pkniha>", book.left(std::max<qsizetype>(bar, 0)) + QLatin1Char('/') + book.mid(bar + 1, 12));
        add("<pumisteni>", patientRow->value("umisteni").toString());
        add("<pstanice>", patientRow->value("stanice").toString());
        add("<pzivcislo>", patientRow->value("zivcislo").toString());
        add("<pdulezite>", patientRow->value("anamneza").toString());
    }

    add("<diagnosa>", c.Name);
    add("<prichod>", c.Opened);
    add("<referent>", c.Referent);
    add("<vaha>", GeneralNumberText(c.VisitWeight));
    QString visitUser;
    if (c.VisitUserId > 0) {
        // Unlike the owner and patient rows, a missing user does not leave the placeholder
        // standing: visitUser stays empty and <osetril> is filled with it.
        if (auto row = session.db.selectFirst(
                Sql("SELECT jmeno FROM users WHERE id = :id").bind("id", c.VisitUserId));
            row && *row)
            visitUser = (*row)->value("jmeno").toString();
    }
    add("<osetril>", visitUser);
    add("<ident>", c.Ident);
    add("<doktor>", u.UserName);
    // Padded with zeros to at least four digits: 42 gives "0042", while 12345 stays as it is.
    add("<regcislo>", QStringLiteral("%1").arg(u.UserRegNo, 4, 10, QLatin1Char('0')));
    // The clock is read once for both forms of the date, so they agree even when the day changes
    // during the run.
    const QDate today = session.clock.today();
    add("<formdatum>", today.toString(QStringLiteral("ddMMyy")));
    add("<datum>", today.toString(QStringLiteral("dd.MM.yyyy")));
    add("<firma>", u.PracticeName);
    add("<uadresa>", u.PracticeStreet);
    add("<uadresa1>", u.PracticeStreet2);
    add("<utel>", u.PracticePhone);

    if (dateN && dateN->isValid()) {
        add("<datumN>", dateN->toString(QStringLiteral("dd.MM.yyyy")));
        add("<datumN+1>", dateN->addDays(1).toString(QStringLiteral("dd.MM.yyyy")));
        add("<datumN+2>", dateN->addDays(2).toString(QStringLiteral("dd.MM.yyyy")));
    }
    add("<dnavstevy>", session.CurrentVisitDate);

    if (p.Species == QLatin1String("chov") && p.Id > 0) {
        // The herd's details are a courtesy: a failure to read them leaves the placeholders.
        QSqlQuery q(session.db.connection());
        q.prepare(
            QStringLiteral("SELECT farma, staj, kodstaj, jmenoku, kodku, druh1, pocet1 FROM chovy WHERE "
                           "pacient = :pacient"));
        q.bindValue(QStringLiteral(":pacient"), p.Id);
        // A query that runs but finds no herd row still adds the seven pairs with empty values, so
        // their placeholders vanish. Only a failed query leaves them as written.
        if (q.exec()) {
            const bool found = q.next();
            auto field = [&](const char* name) {
                return found ? q.value(QString::fromLatin1(name)).toString() : QString();
            };
            add("<farma>", field("farma"));
            add("<staj>", field("staj"));
            add("<cstaje>", field("kodstaj"));
            add("<ku>", field("jmenoku"));
            add("<cku>", field("kodku"));
            add("<druh1>", field("druh1"));
            add("<pocet1>", field("pocet1"));
        }
    }
    return v;
}

bool FillDocumentTemplate(Session& session, const QString& templatePath, const QString& freeText,
                          const std::optional<QDate>& dateN) {
    const QString extension = GetTemplateExtension(session.paths);
    auto document = DocumentTemplate::load(templatePath, session.paths.templatesFolder(), extension);
    if (!document) {
        session.ui.message(Severity::Information,
                           tr("Soubor šablony %1 nenalezen!").arg(QDir::toNativeSeparators(templatePath)));
        return false;
    }
    // The pairs are applied in list order, each over the whole text as the earlier ones left it;
    // moving a pair in the list can change the result when a value contains another placeholder.
    for (const auto& [placeholder, value] : DocumentTemplateValues(session, freeText, dateN))
        document->replace(placeholder, value);
    const QString fileName = QStringLiteral("sestava.") + extension;
    if (!document->save(session, fileName))
        return false;
    return ShellOpen(session, session.paths.tempFolder() + fileName);
}

// ---- Labels -------------------------------------------------------------------------------------

QString LabelPlaceholder(int slot, QChar line) {
    // The width of 2 is a minimum: slot 7 with line a gives "<stitek07a>", slot 100 gives
    // "<stitek100a>".
    return QStringLiteral("<stitek%1%2>").arg(slot, 2, 10, QLatin1Char('0')).arg(line);
}

QString LabelTemplatePath(const Session& session) {
    IniFile ini(session.paths.iniFile());
    // Only the file name counts, so the setting cannot lead out of the label folder.
    QString name =
        QFileInfo(ini.readString(QStringLiteral("settings"), QStringLiteral("Stitky")).trimmed()).fileName();
    // Until the practice chooses its own sheet, the shipped one prints the labels.
    if (name.isEmpty())
        name = QLatin1String(kShippedLabelTemplate);
    const QString path = session.paths.templatesFolder() + QStringLiteral("Stitky/") + name;
    ProvideShippedTemplate(session.paths.templatesFolder(), path);
    return path;
}

void FillLabelSlots(DocumentTemplate& sheet, int firstSlot, const QList<QStringList>& labels) {
    static const QChar kLines[] = {QLatin1Char('a'), QLatin1Char('b'), QLatin1Char('c'), QLatin1Char('d')};
    for (qsizetype k = 0; k < labels.size(); ++k) {
        const qsizetype slot = firstSlot + k;
        // With firstSlot 99 and three labels, the third would land in slot 101 and is skipped. A
        // firstSlot of 0 or less drops labels at the front in the same way, until the slot number
        // reaches 1.
        if (slot < 1 || slot > kLabelSlots)
            continue;
        // All four lines are written even when the label has fewer, the rest as empty text; a
        // fifth line and later ones are ignored.
        for (int line = 0; line < 4; ++line)
            sheet.replace(LabelPlaceholder(int(slot), kLines[line]),
                          line < labels[k].size() ? labels[k][line] : QString());
    }
    // This has to follow the labels, because it removes every placeholder still on the sheet and
    // would leave them no place. It also blanks the slots before firstSlot: starting at 5 leaves
    // slots 1 to 4 empty.
    for (int slot = 1; slot <= kLabelSlots; ++slot)
        for (QChar line : kLines)
            sheet.replace(LabelPlaceholder(slot, line), QString());
}

bool PrintLabels(Session& session, int firstSlot, const QList<QStringList>& labels) {
    const QString path = LabelTemplatePath(session);
    const QString extension = GetTemplateExtension(session.paths);
    // The allowed folder is the label folder itself, narrower than the templates folder used for
    // documents. It has to match the folder LabelTemplatePath builds its path in, or every sheet
    // would be reported as not found.
    auto sheet =
        DocumentTemplate::load(path, session.paths.templatesFolder() + QStringLiteral("Stitky/"), extension);
    if (!sheet) {
        session.ui.message(Severity::Information,
                           tr("Soubor šablony štítků ") + QDir::toNativeSeparators(path) + tr(" nenalezen!"));
        return false;
    }
    FillLabelSlots(*sheet, firstSlot, labels);
    const QString fileName = QStringLiteral("sestava.") + extension;
    // The sheet is opened only after a successful save, since the shared file name may still hold
    // an earlier document or sheet.
    if (!sheet->save(session, fileName))
        return false;
    return ShellOpen(session, session.paths.tempFolder() + fileName);
}

void ShowTemplatePicture(Session& session, const QString& fileName) {
    const QString path = session.paths.templatesFolder() + fileName;
    // isFile() is false for a folder too, so an empty fileName, which leaves just the templates
    // folder, ends in the message and does not open the folder.
    if (QFileInfo(path).isFile()) {
        session.ui.openWithAssociatedProgram(path);
        return;
    }
    session.ui.message(Severity::Information,
                       tr("Soubor popisu ") + QDir::toNativeSeparators(path) + tr(" nenalezen"));
}

}  // namespace karmo
