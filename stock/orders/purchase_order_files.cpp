/*
 * Builds the hand-over files of an order from its lines and tells the user what became of them.
 * OrderTextLines, orderPageLines and FillOrderPage only turn their arguments into text or bytes,
 * while the Write and Save functions fetch the lines, choose the path, write and report. SaveOrder
 * runs the text order, then the distributor's table, then the two pages; each of these stages
 * reads the order for itself, so a failure in one leaves the next with its own data. An empty
 * optional from ReadOrder means the order could not be read, which is different from an order
 * without lines.
 */
#include "stock/orders/purchase_order_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>

#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/output/hand_off_value.h"
#include "core/output/output_files.h"
#include "core/routines/routines.h"
#include "core/settings/ini_file.h"

namespace karmo {

namespace {

const QString kOrderLineEnd = QStringLiteral("\r\n");
// Five tabs push the addressee and the signature block towards the right side of the sheet.
const QString kOrderTabs = QStringLiteral("\t\t\t\t\t");

QString orderSavedMessage(const QString& shownPath) {
    return QStringLiteral("Objednávka byla uložena do souboru ") + shownPath;
}

// The two optionals tell two cases apart: the outer one is empty when the statement failed, the
// inner one when no supplier has this ID. WriteOrderText gives up on the first but still writes
// the order, without a heading, on the second.
std::optional<std::optional<OrderAddressee>> orderAddressee(Database& db, int supplierId) {
    const auto row = db.selectFirst(
        Sql(QStringLiteral("SELECT nazev, adresa1, adresa2, adresa3, adresa4 FROM dodavatele WHERE ID = :id"))
            .bind("id", supplierId));
    if (!row)
        return std::nullopt;
    if (!*row)
        return std::optional<OrderAddressee>();
    OrderAddressee addressee;
    addressee.name = (*row)->value(0).toString();
    // Columns 1 to 4 follow the SELECT's order after the name in column 0. A NULL becomes an empty
    // string, so the address has four entries however few are filled in.
    for (int line = 1; line <= 4; ++line)
        addressee.address.append((*row)->value(line).toString());
    return std::optional<OrderAddressee>(addressee);
}

// A value inside an attribute of the HTML pages: the characters that end or open markup are
// written as entities, and every character beyond ASCII as a numeric reference, so the value
// reads the same whatever the encoding of the practice's template.
QByteArray orderHtmlValue(const QString& text) {
    QByteArray html;
    // Walking by code point rather than by UTF-16 unit gives a character outside the basic plane
    // one reference instead of two halves. For example "č" is code 269 and comes out as "&#269;".
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
            case U'&':
                html += "&amp;";
                break;
            case U'<':
                html += "&lt;";
                break;
            case U'>':
                html += "&gt;";
                break;
            case U'"':
                html += "&quot;";
                break;
            default:
                if (c < 128)
                    html += char(c);
                else
                    html += "&#" + QByteArray::number(uint(c)) + ';';
        }
    }
    return html;
}

// A supplier's code as the pages take it: one line of the page, cut to the code's width.
QByteArray orderHtmlCode(const QString& code) {
    // The code is cut before it is escaped, so the width counts real characters and an entity such
    // as "&amp;" is never cut in the middle.
    return orderHtmlValue(HandOffValue(code, kOrderCodeLength));
}

// The hidden fields of one page, in the order they are inserted. For a single line with code A1
// and 3 packs the basket gets DATA.1.1 = A1 and DATA.1.2 = 3, the offline delivery page just
// DATA.1 = A1. An order without lines still gives RowsCount with 0.
QList<QByteArray> orderPageLines(const QList<OrderLine>& lines, OrderPage page) {
    QList<QByteArray> html;
    html << "<input type=\"hidden\" name=\"RowsCount\" value=\"" + QByteArray::number(lines.size()) + "\">";
    if (page == OrderPage::Basket)
        html << "<input type=\"hidden\" name=\"ColumnsCount\" value=\"2\">";
    // The field names count from 1 and the list from 0, hence the k - 1 below.
    for (int k = 1; k <= lines.size(); ++k) {
        const OrderLine& line = lines[k - 1];
        const QByteArray n = QByteArray::number(k);
        if (page == OrderPage::Basket) {
            html << "<INPUT name=DATA." + n + ".1 type=hidden value=\"" + orderHtmlCode(line.code) + "\">";
            html << "<INPUT name=DATA." + n + ".2 type=hidden value=\"" + QByteArray::number(line.packs) +
                        "\">";
        } else {
            html << "<INPUT name=DATA." + n + " type=hidden value=\"" + orderHtmlCode(line.code) + "\">";
        }
    }
    if (page == OrderPage::Basket)
        html << "<input type=\"hidden\" name=\"Date\" value=\"\">";
    return html;
}

// Writes `bytes` as the file `path`: into a new file beside it, which then replaces it, so a
// program that reads the file finds the old one or the new one whole. Failures are told.
bool replaceOrderFile(Session& session, const QString& path, const QByteArray& bytes) {
    const QString shown = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    // The steps run only while the one before succeeded. After a short write commit() is not
    // reached, and QSaveFile drops its temporary file, so the old file stays as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    // The message depends on whether a file already stands at the path: if so it is told as being
    // in use, otherwise the system's own error text is shown.
    if (QFileInfo::exists(path))
        session.ui.message(Severity::Warning, QStringLiteral("Exportní soubor ") + shown +
                                                  QStringLiteral(" je užíván jiným programem."));
    else
        session.ui.message(Severity::Error, QStringLiteral("Chyba při zápisu souboru ") + shown +
                                                kOrderLineEnd + file.errorString());
    return false;
}

}  // namespace

QStringList OrderTextLines(const std::optional<OrderAddressee>& addressee, const QList<OrderLine>& lines,
                           const QString& place, const QDate& today) {
    QStringList text;
    if (addressee) {
        text << kOrderTabs + HandOffValue(addressee->name);
        // value() gives an empty string past the end of the list, so the heading keeps its five
        // lines and the blank one after them even for a short address.
        for (int line = 0; line < 4; ++line)
            text << kOrderTabs + HandOffValue(addressee->address.value(line));
        text << QString();
    }
    text << QStringLiteral("O B J E D N Á V K A  Z B O Ž Í")
         << QStringLiteral("název zboží                       kód dodavatele počet")
         << QStringLiteral("-----------------------------------+------------+----+");
    // The widths 35, 12 and 4 with single spaces between them put the columns at positions 0, 36
    // and 49, under the ruled heading; change them together. A count of 7 prints as "   7", and
    // one above 9999 widens its line instead of losing digits.
    for (const OrderLine& line : lines)
        text << PadRight(HandOffValue(line.name, 35), 35, u' ') + u' ' +
                    PadRight(HandOffValue(line.code, kOrderCodeLength), 12, u' ') + u' ' +
                    QString::asprintf("%4d", line.packs);
    text << QString()
         << QStringLiteral("V ") + HandOffValue(place) + QStringLiteral("  ") +
                today.toString(QStringLiteral("d.M.yyyy"))
         << QString() << kOrderTabs + QString(22, u'-')
         << kOrderTabs + QStringLiteral("   razítko a podpis   ");
    return text;
}

// The name is appended without a separator, so tempFolder() has to end in one.
QString OrderTextPath(const Session& session) {
    return session.paths.tempFolder() + QLatin1String(kOrderTextFile);
}

bool WriteOrderText(Session& session, int supplierId) {
    const auto lines = ReadOrder(session);
    if (!lines)
        return false;
    const auto addressee = orderAddressee(session.db, supplierId);
    if (!addressee)
        return false;
    const IniFile ini(session.paths.iniFile());
    // Without the ini file the place is empty and the order is still written, with only the date
    // after "V ".
    const QString place =
        ini.exists() ? ini.readString(QStringLiteral("settings"), QStringLiteral("misto")) : QString();
    TextReportFile file(session, QLatin1String(kOrderTextFile));
    // Only the outer optional is unwrapped here; the inner one goes on, so that OrderTextLines can
    // leave out the heading of an unknown supplier.
    file.addLines(OrderTextLines(*addressee, *lines, place, session.clock.today()));
    return file.save();
}

std::optional<QString> DistributorRegistryKey(int supplierId) {
    switch (supplierId) {
        case 568899:
            return QStringLiteral("Software\\Purus\\Purus");
        // Two supplier numbers share one key, so both lead to the same settings.
        case 25316800:
        case 28433092:
            return QStringLiteral("Software\\Noviko a.s.\\Adamint");
        case 25928996:
            return QStringLiteral("Software\\Samohyl\\Samohyl");
        default:
            return std::nullopt;
    }
}

std::optional<DistributorSettings> ReadDistributorSettings(const QString& key) {
#ifdef Q_OS_WIN
    // The distributors' programs are 32-bit as often as not: their key may be in either view.
    for (const auto format : {QSettings::Registry64Format, QSettings::Registry32Format}) {
        // The first view that holds a value directly under the key wins, and subkeys do not count.
        // A missing "Export" or "Run" reads as an empty string: WriteDistributorOrder then refuses
        // the empty path, or starts no program for the empty command.
        const QSettings registry(QStringLiteral("HKEY_LOCAL_MACHINE\\") + key, format);
        if (!registry.childKeys().isEmpty())
            return DistributorSettings{registry.value(QStringLiteral("Export")).toString(),
                                       registry.value(QStringLiteral("Run")).toString()};
    }
#else
    (void)key;
#endif
    return std::nullopt;
}

bool SaveDistributorOrder(Session& session, int supplierId) {
    const auto key = DistributorRegistryKey(supplierId);
    // A supplier without a key has nothing to write, which counts as success.
    if (!key)
        return true;
    const auto lines = ReadOrder(session);
    if (!lines)
        return false;
    return WriteDistributorOrder(session, *lines, ReadDistributorSettings(*key));
}

bool WriteDistributorOrder(Session& session, const QList<OrderLine>& lines,
                           const std::optional<DistributorSettings>& settings) {
    QString path;
    if (settings) {
        path = QDir::fromNativeSeparators(settings->exportPath.trimmed());
    } else {
        // Only the temp folder is created when absent; a folder named by the distributor's
        // settings has to exist already.
        path = session.paths.tempFolder() + QLatin1String(kOrderDbfFile);
        QDir().mkpath(session.paths.tempFolder());
    }
    const QString shown = QDir::toNativeSeparators(path);
    // The path comes from another program's settings: only a dBASE table is written there.
    if (!path.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive) ||
        QFileInfo(path).fileName().size() <= 4) {
        session.ui.message(Severity::Warning, QStringLiteral("Exportní soubor ") + shown +
                                                  QStringLiteral(" není tabulka dBASE (.dbf), objednávka do "
                                                                 "něj nebyla uložena."));
        return false;
    }
    // The table is complete on disk before the program below is started, so it finds the new
    // order. Empty bytes mean there is no table to write, and the existing file is left alone.
    const QByteArray bytes = OrderDbfBytes(lines, session.clock.today());
    if (bytes.isEmpty() || !replaceOrderFile(session, path, bytes))
        return false;
    // The program is started directly with its arguments, never through a shell.
    QStringList command = QProcess::splitCommand(settings ? settings->run : QString());
    // splitCommand cuts at spaces outside quotes, so "C:\Some Dir\a.exe" /x gives the program and
    // one argument only if the path is quoted. When the first part names no existing file, the
    // user is told where the order was saved instead.
    if (!command.isEmpty() && QFileInfo(command.first()).isFile()) {
        const QString program = command.takeFirst();
        return StartProgram(session, program, command);
    }
    session.ui.message(Severity::Information, orderSavedMessage(shown));
    return true;
}

QString OrderPageTemplateName(OrderPage page) {
    return page == OrderPage::Basket ? QStringLiteral("BasketTmp.htm")
                                     : QStringLiteral("OfflineDeliveryTmp.htm");
}

QString OrderPageFileName(OrderPage page) {
    return page == OrderPage::Basket ? QStringLiteral("Basket.htm") : QStringLiteral("OfflineDelivery.htm");
}

// Goes through the template line by line as raw bytes, so its encoding need not be known, and
// fills in after the first marker line only; a later marker is copied like other text.
std::optional<QByteArray> FillOrderPage(const QByteArray& templateBytes, const QList<OrderLine>& lines,
                                        OrderPage page) {
    static const QByteArray marker("<!-- VLASTNI OBJEDNAVKA -->");
    qsizetype start = 0;
    while (start <= templateBytes.size()) {
        const qsizetype newline = templateBytes.indexOf('\n', start);
        const qsizetype next = newline < 0 ? templateBytes.size() : newline + 1;
        QByteArray line = templateBytes.mid(start, next - start);
        QByteArray ending;
        // The line end is taken off and kept, so "\r\n" is gathered whole and the comparison sees
        // the bare text. Spaces around the marker do count and prevent a match.
        while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r'))) {
            ending.prepend(line.back());
            line.chop(1);
        }
        if (line.compare(marker, Qt::CaseInsensitive) == 0) {
            // The inserted lines end as the marker line does (CR LF when it is the last line).
            const QByteArray eol = ending.isEmpty() ? QByteArray("\r\n") : ending;
            QByteArray filled = templateBytes.left(next);
            // A marker that ends the file has no line end of its own; it gets one first, or the
            // first inserted field would stand on the marker's line.
            if (ending.isEmpty())
                filled += eol;
            for (const QByteArray& inserted : orderPageLines(lines, page))
                filled += inserted + eol;
            return filled + templateBytes.mid(next);
        }
        // The last line has been looked at. A template ending in a newline comes here with an
        // empty line, so the loop ends for it as well.
        if (newline < 0)
            break;
        start = next;
    }
    return std::nullopt;
}

bool SaveOrderPage(Session& session, OrderPage page, const QList<OrderLine>& lines) {
    QFile templateFile(session.paths.templatesFolder() + OrderPageTemplateName(page));
    if (!templateFile.open(QIODevice::ReadOnly)) {
        session.ui.message(Severity::Warning, QStringLiteral("Soubor šablony nenalezen!"));
        return false;
    }
    // The whole page is made in memory first, so a template without the marker leaves the earlier
    // page in temp untouched.
    const auto filled = FillOrderPage(templateFile.readAll(), lines, page);
    if (!filled) {
        session.ui.message(Severity::Warning, QStringLiteral("Nesprávná šablona. Opravte soubor šablony."));
        return false;
    }
    if (!WriteTempFile(session, OrderPageFileName(page), *filled))
        return false;
    session.ui.message(Severity::Information,
                       orderSavedMessage(ShownTempPath(session.paths, OrderPageFileName(page))));
    return true;
}

void SaveOrder(Session& session, int supplierId) {
    // The success message stands here and not in WriteOrderText, because ExportOrderText uses that
    // function too and opens the file instead of naming it.
    if (WriteOrderText(session, supplierId))
        session.ui.message(Severity::Information,
                           orderSavedMessage(ShownTempPath(session.paths, QLatin1String(kOrderTextFile))));
    // The result is ignored on purpose of the sequence: the pages are made even when the
    // distributor's table was not.
    SaveDistributorOrder(session, supplierId);
    const auto lines = ReadOrder(session);
    if (!lines)
        return;
    SaveOrderPage(session, OrderPage::OfflineDelivery, *lines);
    SaveOrderPage(session, OrderPage::Basket, *lines);
}

bool ExportOrderText(Session& session, int supplierId) {
    // The file is opened only after it was written anew, so a failed write never brings up an
    // older order.
    return WriteOrderText(session, supplierId) && ShellOpen(session, OrderTextPath(session));
}

}  // namespace karmo
