#include "core/output/output_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/routines/routines.h"
#include "core/routines/text_codec.h"

namespace karmo {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

void ShowWriteError(Session& session, const QString& path, const QString& reason) {
    session.ui.message(Severity::Error,
                       tr("Chyba při zápisu souboru ") + QDir::toNativeSeparators(path) + kLineEnd + reason);
}

bool EnsureTempFolder(Session& session) {
    const QString folder = session.paths.tempFolder();
    if (QDir().mkpath(folder))
        return true;
    ShowWriteError(session, folder, QString());
    return false;
}

}  // namespace

QString ShownTempPath(const Paths& paths, const QString& fileName) {
    return QDir::toNativeSeparators(paths.tempFolder() + fileName);
}

QString ReportSavedMessage(const Paths& paths, const QString& fileName) {
    return tr("Sestava byla uložena do souboru ") + ShownTempPath(paths, fileName);
}

bool WriteTempFile(Session& session, const QString& fileName, const QByteArray& bytes) {
    if (!EnsureTempFolder(session))
        return false;
    const QString path = session.paths.tempFolder() + fileName;
    // Written beside its name and moved there when complete, so a viewer never opens half a
    // report. Not synced to disk: a report in temp/ is made again on request, and a sync would
    // cost a busy disk's milliseconds on every list.
    const QString partial = path + QStringLiteral(".part");
    QFile file(partial);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(bytes) == bytes.size() && file.flush();
    const QString reason = file.errorString();
    file.close();
    if (!written) {
        QFile::remove(partial);
        ShowWriteError(session, path, reason);
        return false;
    }
    std::error_code moved;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(path).toStdString(),
                            moved);
    if (moved) {
        QFile::remove(partial);
        ShowWriteError(session, path, QString::fromLocal8Bit(moved.message()));
        return false;
    }
    return true;
}

QString TextColumnTitles(const QList<TextColumn>& columns) {
    QStringList parts;
    for (const auto& c : columns)
        parts << PadRight(c.title, c.width, QLatin1Char(' '));
    return parts.join(QLatin1Char(' '));
}

QString TextColumnSeparator(const QList<TextColumn>& columns) {
    QStringList parts;
    for (const auto& c : columns)
        parts << QString(c.width, QLatin1Char('-'));
    return parts.join(QLatin1Char('+'));
}

QString TextColumnRow(const QList<TextColumn>& columns, const QStringList& values) {
    QStringList parts;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString value = i < values.size() ? values[i] : QString();
        parts << (columns[i].alignRight ? PadLeft(value, columns[i].width, QLatin1Char(' '))
                                        : PadRight(value, columns[i].width, QLatin1Char(' ')));
    }
    return parts.join(QLatin1Char(' '));
}

// ---- TextReportFile -----------------------------------------------------------------------------

TextReportFile::TextReportFile(Session& session, QString fileName, Encoding encoding)
    : session_(session), fileName_(std::move(fileName)), encoding_(encoding) {}

QString TextReportFile::path() const {
    return session_.paths.tempFolder() + fileName_;
}

void TextReportFile::addLine(const QString& line) {
    lines_ << line;
}

void TextReportFile::addLines(const QStringList& lines) {
    lines_ << lines;
}

void TextReportFile::addHeader(const QString& title, const QList<TextColumn>& columns) {
    lines_ << QString() << title << QString(45, QLatin1Char('-')) << QString() << TextColumnTitles(columns)
           << TextColumnSeparator(columns);
}

void TextReportFile::addRow(const QList<TextColumn>& columns, const QStringList& values) {
    lines_ << TextColumnRow(columns, values);
}

bool TextReportFile::save() {
    QString text;
    for (const auto& line : lines_)
        text += line + kLineEnd;
    const QByteArray bytes = encoding_ == Encoding::Cp1250 ? EncodeCp1250(text) : text.toUtf8();
    return WriteTempFile(session_, fileName_, bytes);
}

bool TextReportFile::finish(const QString& message) {
    if (!save())
        return false;
    session_.ui.message(Severity::Information, message);
    return ShellOpen(session_, path());
}

// ---- SpreadsheetReportFile ----------------------------------------------------------------------

SpreadsheetReportFile::SpreadsheetReportFile(Session& session, QString fileName)
    : session_(session), fileName_(std::move(fileName)) {
    session_.ui.setBusy(true);
    busy_ = true;
}

SpreadsheetReportFile::~SpreadsheetReportFile() {
    endBusy();
}

void SpreadsheetReportFile::endBusy() {
    if (busy_) {
        session_.ui.setBusy(false);
        busy_ = false;
    }
}

QString SpreadsheetReportFile::path() const {
    return session_.paths.tempFolder() + fileName_;
}

bool SpreadsheetReportFile::save() {
    if (!EnsureTempFolder(session_)) {
        endBusy();
        return false;
    }
    QString error;
    const bool saved = sheet_.save(path(), &error);
    endBusy();
    if (!saved)
        ShowWriteError(session_, path(), error);
    return saved;
}

bool SpreadsheetReportFile::finish(const QString& message) {
    if (!save())
        return false;
    session_.ui.message(Severity::Information,
                        message.isEmpty() ? ReportSavedMessage(session_.paths, fileName_) : message);
    return ShellOpen(session_, path());
}

}  // namespace karmo
