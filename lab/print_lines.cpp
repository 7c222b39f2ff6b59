/*
 * Joins owner and animal records into the single lines that the prints show. The functions are
 * static and independent of each other; `kind` selects the differences between the prints, labels
 * go through tr() and the data is added as stored.
 */
#include "lab/print_lines.h"

#include "core/base/session.h"

namespace karmo {

QString PrintLineTexts::owner(const tmajitel& o, PrintLines kind) {
    QString line = o.Title.isEmpty()
                       ? o.FirstName + QLatin1Char(' ') + o.Surname
                       : o.Title + QLatin1Char(' ') + o.FirstName + QLatin1Char(' ') + o.Surname;
    // An empty first name leaves the joining blank at the front, and this removes it. The size
    // check ends the loop when the line is nothing but blanks.
    if (kind == PrintLines::Microbiology && o.Title.isEmpty()) {
        qsizetype blanks = 0;
        while (blanks < line.size() && line[blanks] == QLatin1Char(' '))
            ++blanks;
        line = line.mid(blanks);
    }
    if (kind == PrintLines::Request) {
        if (!o.CompanyId.isEmpty())
            line += tr(", IČ: ") + o.CompanyId;
        if (!o.VatId.isEmpty())
            line += tr(", DIČ: ") + o.VatId;
    }
    return line;
}

QString PrintLineTexts::address(const tmajitel& o, PrintLines kind) {
    QString line = o.Street + QLatin1Char(' ') + o.HouseNo;
    if (!o.PostCode.isEmpty())
        return line + QStringLiteral(", ") + o.PostCode + QStringLiteral("  ") + o.Town;
    return line + (kind == PrintLines::Microbiology ? QStringLiteral(", ") : QStringLiteral(" ")) + o.Town;
}

QString PrintLineTexts::patient(const tpacient& p) {
    // A herd keeps its farm in Breed and its stable in Name; the comparison is case-sensitive.
    if (p.Species == QLatin1String("chov"))
        return tr("Farma: ") + p.Breed + tr("  Stáj: ") + p.Name;
    QString line = tr("pacient: ") + p.Species;
    // Empty parts take their comma with them: "pes", no breed, "Rex", "samec" give "pacient: pes,
    // Rex, samec".
    for (const QString& part : {p.Breed, p.Name, p.Sex})
        if (!part.isEmpty())
            line += QStringLiteral(", ") + part;
    if (!p.BirthDate.isEmpty())
        line += tr(", nar.") + p.BirthDate;
    return line;
}

QString PrintLineTexts::animal(const tpacient& p) {
    return p.Species + tr(", nar.") + p.BirthDate;
}

}  // namespace karmo
