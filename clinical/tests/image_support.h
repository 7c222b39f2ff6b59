#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QString>

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo::testing {

// A row of `obrazky` as the record form or an imaging order writes it.
struct NewImage {
    int caseId = 0;
    int visit = 0;
    int patient = 0;
    QDateTime at = QDateTime(QDate(2026, 3, 1), QTime(9, 15));
    int kind = 0;
    QString description = QStringLiteral("snímek");
    QString file;
    QString dicom;
};

inline int AddImage(Session& s, const NewImage& i) {
    return int(s.db.insertReturningId(
                       Sql(QStringLiteral(
                               "INSERT INTO obrazky (pripad, navsteva, pacient, datum, typ, nazev, soubor, "
                               "dicom) VALUES (:c, :v, :p, :d, :t, :n, :f, :x) RETURNING id"))
                           .bind("c", i.caseId)
                           .bind("v", i.visit)
                           .bind("p", i.patient)
                           .bind("d", i.at)
                           .bind("t", i.kind)
                           .bind("n", i.description)
                           .bind("f", i.file)
                           .bind("x", i.dicom))
                   .value_or(0));
}

// A picture of this size in one colour, encoded in `format` ("BMP", "JPG", "PNG").
inline QByteArray PictureBytes(QSize size, const char* format, QColor colour = Qt::red) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Writes a picture file under the folder and gives its path.
inline QString WritePicture(const QString& folder, const QString& name, QSize size,
                            const char* format = "BMP") {
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(PictureBytes(size, format));
    return path;
}

}  // namespace karmo::testing
