/*
 * Reads and deletes the image records of a case and merges X-ray results into a visit's record
 * text. Rows pass through CaseImageFromRow to become records, and a failed read stays distinct
 * from an empty list. XraySummaryText decodes a fixed-column summary, and InsertXrayText places
 * such a text among the record's lines.
 */
#include "casecard/case_images.h"

#include <QDir>

#include "casecard/case_card_reads.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"

namespace karmo {

QString ImageTypeText(int type) {
    static const char* const names[] = {"RTG", "FOTO", "UZV", "EKG", "VIDEO"};
    return type >= 0 && type < 5 ? QString::fromLatin1(names[type]) : QString();
}

std::optional<Rows> ReadCaseImageRows(Session& s, int caseId) {
    return s.db.select(Sql(casecard::kCaseImagesSql).bind("p", caseId));
}

CaseImage CaseImageFromRow(const Row& r) {
    // A null type becomes -1, for which ImageTypeText gives no name; a plain toInt would make it
    // 0, which is RTG.
    return {r.value("id").toInt(),
            r.value("datum").toDateTime(),
            r.value("typ").isNull() ? -1 : r.value("typ").toInt(),
            r.value("nazev").toString(),
            r.value("soubor").toString(),
            r.value("dicom").toString().trimmed()};
}

std::optional<QList<CaseImage>> ReadCaseImages(Session& s, int caseId) {
    const auto rows = ReadCaseImageRows(s, caseId);
    if (!rows)
        return std::nullopt;
    QList<CaseImage> list;
    for (const Row& r : *rows)
        list.append(CaseImageFromRow(r));
    return list;
}

bool DeleteCaseImage(Session& s, int imageId) {
    return s.db.execute(Sql("DELETE FROM obrazky WHERE id = :id").bind("id", imageId)).has_value();
}

QString XraySummaryText(const QString& summary) {
    // Positions count from 1, so mid(53) below starts at position 54, right after the last flag.
    // Positions past the end of a short summary read as empty, which leaves their flags off.
    const auto flag = [&](int position) { return summary.mid(position - 1, 1) == QLatin1String("1"); };
    const auto field = [&](int from, int length) {
        QString f = summary.mid(from - 1, length);
        while (f.endsWith(QLatin1Char(' ')))
            f.chop(1);
        return f;
    };
    const QString start = QStringLiteral("RTG snímek: ");
    QString text = start;
    if (flag(1)) {
        text += QStringLiteral("č. ") + field(2, 10);
        const QString exam = field(12, 10);
        if (exam != QLatin1String("0"))
            text += QStringLiteral(", č.vyš. ") + exam;
    }
    if (flag(22))
        text += QStringLiteral("  ") + field(23, 30);
    if (flag(53))
        text += QStringLiteral("\nNález: ") + summary.mid(53);
    return text == start ? QString() : text;
}

QString InsertXrayText(const QString& record, const QString& text) {
    QStringList lines = record.isEmpty() ? QStringList() : record.split(QLatin1Char('\n'));
    int exam = -1, diagnosis = -1;
    // Stops at the first diagnosis line, so `exam` is the last examination heading before it.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("DIAGNÓZA:"))) {
            diagnosis = i;
            break;
        }
        if (lines[i].contains(QStringLiteral("KLINICKÉ VYŠETŘENÍ")))
            exam = i;
    }
    if (exam >= 0 && diagnosis >= 0) {
        if (diagnosis - 1 >= 0 && lines[diagnosis - 1].trimmed().isEmpty()) {
            // Keeps the blank line in front of the diagnosis: with heading, blank and diagnosis at
            // 0, 1 and 2, the text goes in at 1.
            lines.insert(diagnosis - 1, text);
        } else {
            // Both inserts use the same index, so the text ends up above the new blank line.
            lines.insert(diagnosis, QString());
            lines.insert(diagnosis, text);
        }
    } else if (exam >= 0) {
        lines.insert(exam + 1, text);
    } else {
        // Also reached when there is a diagnosis but no examination heading before it; the text
        // then goes to the end.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QStringLiteral(" "));
        lines.append(text);
    }
    return lines.join(QLatin1Char('\n'));
}

QString ValueTemplatePath(const Session& s, const QString& name) {
    return QDir(s.paths.templatesFolder()).filePath(name + QStringLiteral(".xls"));
}

}  // namespace karmo
