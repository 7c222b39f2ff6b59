/*
 * Turns a type 0 certificate into a list of placeholders and RTF values, fills the chosen template
 * with them and opens the result. The small helpers prepare single values: boxed characters
 * separated by TABs, struck-out answers, and counts that stay blank at 0.
 * Certificate0TemplateValues only builds the list and touches no file; PrintCertificate0 loads the
 * template, applies the list in its order, saves and opens the document, and stops at the first
 * step that fails.
 */
#include "certificates/certificate0_print.h"

#include <QCoreApplication>

#include "certificates/certificate_dates.h"
#include "certificates/certificate_print.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/output/document_template.h"

namespace karmo {

namespace {

// The characters at the given 1-based positions of a text, a blank where it is shorter.
QStringList c0Positions(const QString& text, std::initializer_list<int> positions) {
    // The result has one entry per position even for an empty text, so the boxes that follow keep
    // their places. Positions 1, 2, 4, 5, 9, 10 of 05.03.2004 give 0 5 0 3 0 4, leaving out the
    // dots and the century. A position has to be at least 1, because p - 1 is used as the index.
    QStringList characters;
    for (int p : positions)
        characters << (p <= text.size() ? QString(text.at(p - 1)) : QStringLiteral(" "));
    return characters;
}

QStringList c0Characters(const QString& text) {
    QStringList characters;
    for (QChar c : text)
        characters << QString(c);
    return characters;
}

// Characters escaped one by one, with a TAB between each two.
QString c0Between(const QStringList& characters) {
    // Escaping comes before joining, so the TABs reach the template as they are. Ten characters
    // get nine TABs, with none after the last.
    QStringList escaped;
    for (const QString& c : characters)
        escaped << EscapeRtfCp1250(c);
    return escaped.join(u'\t');
}

// Characters escaped one by one, each followed by a TAB.
QString c0Each(const QString& text) {
    // Unlike c0Between this also ends with a TAB, so a text of three characters yields three TABs.
    // An empty text yields none.
    QString out;
    for (const QString& c : c0Characters(text))
        out += EscapeRtfCp1250(c) + u'\t';
    return out;
}

QString c0Answer(int answers, int bit) {
    // A set bit means no: the crosses cover "ano" and leave "ne". A clear bit leaves "ano", which
    // is therefore also the result for an answer that was never stored.
    return answers & bit ? QStringLiteral("xxx - ne") : QStringLiteral("ano - xx");
}

QString c0Unless0(int value) {
    // An empty count field of the form is stored as 0, so 0 prints as a blank and not as a digit.
    return value != 0 ? QString::number(value) : QString();
}

}  // namespace

QString Certificate0TemplateName(bool allPages) {
    return allPages ? QStringLiteral("VETERINÁRNÍ OSVĚDČENÍ A.rtf")
                    : QStringLiteral("VETERINÁRNÍ OSVĚDČENÍ A1.rtf");
}

QList<QPair<QString, QString>> Certificate0TemplateValues(const OlderCertificate& c) {
    // Reads a text column and escapes it in one step; the boxed values use c.text() directly
    // because c0Each escapes their characters itself.
    const auto t = [&c](const char* column) { return EscapeRtfCp1250(c.text(QLatin1String(column))); };
    const QString validDate = CertificateDateText(c.validUntil);
    const QString validTime = CertificateTimeText(c.validUntil);
    const QString issuedDate = CertificateDateText(c.issued);
    const QString issuedTime = CertificateTimeText(c.issued);
    const int purposes = c.numberOf(QStringLiteral("P9"));
    const int transport = c.numberOf(QStringLiteral("P22"));
    const int answers = c.numberOf(QStringLiteral("P23"));
    const auto ticked = [](bool on) { return on ? QStringLiteral("x") : QString(); };

    QList<QPair<QString, QString>> v{
        {"<cislo>", QString::number(c.number)},
        {"<rok>", QString::number(c.year)},
        {"<formdatumcas>",
         c0Between(c0Positions(validDate, {1, 2, 4, 5, 9, 10}) + c0Positions(validTime, {1, 2, 4, 5}))},
        {"<chovatel1>", t("P1")},
        {"<chovatel2>", t("P2")},
        {"<chokres>", t("P3")},
        {"<farma>", t("P4")},
        {"<fokres>", t("P5")},
        {"<cstaje>", c0Each(c.text(QStringLiteral("P6")))},
        {"<cku>", c0Each(c.text(QStringLiteral("P7")))},
        {"<ICO>", c0Each(c.text(QStringLiteral("P8")))},
    };
    // Purpose n is bit n - 1: for <u3> the mask is 1 << 2 = 4, so a P9 of 5 ticks <u1> and <u3>
    // and blanks the other three.
    for (int n = 1; n <= 5; ++n)
        v.append({QStringLiteral("<u%1>").arg(n), ticked(purposes & (1 << (n - 1)))});
    // <dspec2> gets an empty value because P18 goes whole into <dspec1>; the entry is still needed
    // so that the tag itself does not stay in the print. Of <pr1> to <pr3> one is ticked for a
    // transport of 0, 1 or 2.
    v += QList<QPair<QString, QString>>{
        {"<uhyn>", t("P10")},
        {"<jinyucel>", t("P11")},
        {"<pocet>", c0Unless0(c.numberOf(QStringLiteral("P12")))},
        {"<druh>", t("P13")},
        {"<pcislo>", t("P14")},
        {"<stari>", t("P15")},
        {"<sex>", t("P16")},
        {"<brezost>", t("P17")},
        {"<dspec1>", t("P18")},
        {"<dspec2>", QString()},
        {"<urceni1>", t("P19")},
        {"<urceni2>", t("P20")},
        {"<uokres>", t("P21")},
        {"<pr1>", ticked(transport == 0)},
        {"<pr2>", ticked(transport == 1)},
        {"<pr3>", ticked(transport == 2)},
        {"<dg1>", t("P24")},
        {"<dg2>", t("P25")},
        {"<akut1>", t("P26")},
        {"<akut2>", t("P27")},
        {"<dny1>", c0Unless0(c.numberOf(QStringLiteral("P29")))},
        {"<lecivo>", t("P30")},
        {"<d2>", c0Unless0(c.numberOf(QStringLiteral("P31")))},
        {"<apl>", t("P32")},
        {"<pozn1>", t("P33")},
        {"<pozn2>", t("P34")},
        {"<pozn3>", t("P35")},
        {"<nakaza1>", t("P36")},
        {"<nakaza2>", t("P37")},
        {"<nakaza3>", t("P38")},
        {"<misto>", t("P39")},
        {"<formdatum>", c0Between(c0Positions(issuedDate, {1, 2, 4, 5, 9, 10}))},
        {"<formcas>", c0Between(c0Positions(issuedTime, {1, 2, 4, 5}))},
        {"<regcislo>", c0Between(c0Positions(c.vetRegNo, {1, 2, 3, 4}))},
    };
    for (int n = 1; n <= kHealthCheckRows; ++n) {
        // Rows past the end of the stored list become empty ones, so their placeholders are
        // blanked as well.
        const HealthCheck check = n <= c.checks.size() ? c.checks.at(n - 1) : HealthCheck{};
        v.append({QStringLiteral("<a%1>").arg(n), EscapeRtfCp1250(check.check)});
        v.append({QStringLiteral("<b%1>").arg(n), EscapeRtfCp1250(check.done)});
        v.append({QStringLiteral("<c%1>").arg(n), EscapeRtfCp1250(check.result)});
    }
    // The order gives the number of the placeholder: the first bit fills <anone1>, the fifth
    // <anone5>. It is the order of cmb1 to cmb5 in the form.
    const int bits[] = {OlderAnswerNoClinicalSigns, OlderAnswerDrugUse, OlderAnswerWithdrawal,
                        OlderAnswerKeeperUnaware, OlderAnswerNotifiableDisease};
    for (int n = 1; n <= 5; ++n)
        v.append({QStringLiteral("<anone%1>").arg(n), c0Answer(answers, bits[n - 1])});
    for (int n = 1; n <= kCertificateAnimalLines; ++n) {
        const CertificateAnimal a = n <= c.animals.size() ? c.animals.at(n - 1) : CertificateAnimal{};
        // The closing bracket is part of the placeholder, so <A1> does not match the beginning of
        // <A10>. The capital letter keeps it apart from the health check <a1>.
        v.append({QStringLiteral("<A%1>").arg(n), EscapeRtfCp1250(a.id)});
        v.append({QStringLiteral("<B%1>").arg(n), EscapeRtfCp1250(a.age)});
        v.append({QStringLiteral("<C%1>").arg(n), EscapeRtfCp1250(a.sex)});
        v.append({QStringLiteral("<D%1>").arg(n), EscapeRtfCp1250(a.pregnancy)});
        v.append({QStringLiteral("<E%1>").arg(n), EscapeRtfCp1250(a.note)});
    }
    return v;
}

bool PrintCertificate0(Session& session, const OlderCertificate& certificate, bool allPages) {
    // The name is appended without a separator, so the folder has to end with one; the same goes
    // for the temp folder below.
    const QString path = session.paths.templatesFolder() + Certificate0TemplateName(allPages);
    auto document = DocumentTemplate::load(path, session.paths.templatesFolder(), QStringLiteral("rtf"));
    if (!document) {
        // A free function has no tr() of its own, so the text is looked up in the context of the
        // form class.
        session.ui.message(Severity::Information,
                           QCoreApplication::translate("karmo::TfOsvedceni0", "Soubor šablony nenalezen!"));
        return false;
    }
    for (const auto& [placeholder, value] : Certificate0TemplateValues(certificate))
        document->replaceVerbatim(placeholder, value);
    if (!document->save(session, QStringLiteral("sestava.rtf")))
        return false;
    // The name has to be the one given to save() above, or another document would be opened.
    return ShellOpen(session, session.paths.tempFolder() + QStringLiteral("sestava.rtf"));
}

}  // namespace karmo
