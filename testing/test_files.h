#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace karmo::testing {

// The bytes of a file; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes as the whole file; false when it cannot be written.
inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A label sheet template of 100 labels, one a line: the four lines of slot NN as the placeholders
// <stitekNNa> to <stitekNNd> separated by "/".
inline QByteArray FourLineLabelSheet() {
    QString text;
    for (int slot = 1; slot <= 100; ++slot)
        text += QString("<stitek%1a>/<stitek%1b>/<stitek%1c>/<stitek%1d>\n").arg(slot, 2, 10, QChar('0'));
    return text.toUtf8();
}

// Files a result may name that no window opens, written into `folder`: web pages (one carrying a
// script), a DICOM file, and programs under document names — this test program copied as a PDF,
// a Windows executable as a Word document and a shell script as a text. The paths, in that order.
inline QStringList WriteUnopenableResultFiles(const QString& folder) {
    QDir().mkpath(folder);
    const QDir dir(folder);
    QByteArray windowsProgram(0x40, '\0');
    windowsProgram[0] = 'M';
    windowsProgram[1] = 'Z';
    windowsProgram[0x3C] = char(0x40);
    windowsProgram += QByteArray("PE\0\0", 4) + QByteArray(64, '\x90');
    const QList<QPair<QString, QByteArray>> files{
        {"r.html", "<html><script>alert(1)</script></html>"},
        {"r.htm", "<html><body>nalez</body></html>"},
        {"snimek.dcm", QByteArray(128, '\0') + "DICM"},
        {"nalez.doc", windowsProgram},
        {"nalez.txt", "#!/bin/sh\necho nalez\n"},
    };
    QStringList paths;
    for (const auto& [name, bytes] : files) {
        paths << dir.filePath(name);
        WriteAll(paths.last(), bytes);
    }
    const QString program = dir.filePath("nalez.pdf");
    QFile::remove(program);
    QFile::copy(QCoreApplication::applicationFilePath(), program);
    paths.insert(3, program);
    return paths;
}

}  // namespace karmo::testing
