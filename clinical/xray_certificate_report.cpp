/*
 * Lays out a bilingual Czech and English certificate of a dog's X-ray examination for hips, elbows
 * or shoulders. The caller sets CertificateKind, BreedingStation and AssessorBlock before build(),
 * which takes the patient, owner, user and visit date from the session and reads the studbook
 * entry from the database. Everything goes into one title band at fixed positions: the local
 * lambdas share a running height y, so the order of the calls is the order on the page. Missing
 * pictures, texts or studbook data leave a frame or a blank and do not stop the report.
 */
#include "clinical/xray_certificate_report.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/routines/routines.h"

namespace karmo {

// Splits at the first bar only and cuts the number to 12 characters: "ABC|12345/20" gives studbook
// "ABC" and number "12345/20". Without a bar the whole text counts as the number and the studbook
// stays empty.
StudbookEntry SplitStudbook(const QString& pkniha) {
    const qsizetype bar = pkniha.indexOf(u'|');
    if (bar < 0)
        return {QString(), pkniha.left(12)};
    return {pkniha.left(bar), pkniha.mid(bar + 1, 12)};
}

// Tattoo "1234" with chip "567" gives "1234 / 567"; without a tattoo the chip stands alone, with
// no separator before it.
QString TattooAndChip(const QString& tattoo, const QString& chip) {
    return tattoo.isEmpty() ? chip : tattoo + QStringLiteral(" / ") + chip;
}

namespace {

// A failed query and a missing patient both give an empty text, which SplitStudbook() turns into
// two blank entries, so the certificate is still built.
QString xrReadStudbook(Session& s) {
    const auto rows = s.db.select(
        Sql(QStringLiteral("SELECT pkniha FROM pacient WHERE id = :id")).bind("id", s.CurrentPatient.Id));
    if (!rows || rows->isEmpty())
        return {};
    return rows->first().value(QStringLiteral("pkniha")).toString();
}

}  // namespace

TfrepDKK::TfrepDKK(Session& session) : session_(session) {}

ReportDocument TfrepDKK::build(const ReportProgress& progress) {
    (void)progress;
    Report report;
    const double width = report.contentWidth();
    Session& s = session_;
    // Every three-entry table below is indexed by this value, so it is forced into 0 to 2: 5
    // becomes 2 and -1 becomes 0. The tables must keep the same order: hips, elbows, shoulders.
    const int kind = qBound(0, CertificateKind, 2);
    const QString date = s.CurrentVisitDate;

    // The fixed steps of y add up to 259 for hips and shoulders, where the last notice ends at 266
    // of the 270 available; elbows have one grade row fewer and end at 261. One more row of 5
    // would overrun the band in the first two.
    ReportBand band(ReportBandKind::Title, 270, QStringLiteral("certificate"));
    const ReportFont label{.size = 9};
    const ReportFont value{.size = 9, .bold = true};
    const ReportFont italic{.size = 9, .italic = true};
    const ReportFont small{.size = 7};
    // Takes a reference because the add calls return the element they have just placed, so the
    // name can be set after the placing.
    const auto named = [](ReportElement& e, const char* name) { e.name = QLatin1String(name); };

    // 1. The emblems and the titles.
    const QString folder = s.paths.templatesFolder();
    // The folder and the file name are joined without a separator, so templatesFolder() has to end
    // with one; the appeal text further down relies on the same. A file that is absent or cannot
    // be decoded gives a null image.
    const auto emblem = [&](const QRectF& at, const char* file, const char* name) {
        const QImage picture(folder + QLatin1String(file));
        if (picture.isNull())
            named(band.addBox(at), name);  // a neutral frame until the practice supplies its picture
        else
            named(band.addPicture(at, picture), name);
    };
    emblem({0, 0, 22, 22}, "znak_kvl.png", "znakKVL");
    emblem({width - 48, 0, 22, 22}, "znak_fci.png", "znakFCI");
    emblem({width - 22, 0, 22, 22}, "znak_kk.png", "znakKK");
    // QT_TR_NOOP only marks the texts for translation; tr(second[kind]) looks them up at run time.
    // The English titles bypass tr() because they have to stay English beside the Czech ones.
    static const char* const second[] = {QT_TR_NOOP("NA DYSPLAZII KYČELNÍCH KLOUBŮ"),
                                         QT_TR_NOOP("NA DYSPLAZII LOKETNÍCH KLOUBŮ"),
                                         QT_TR_NOOP("NA OSTEOCHONDRÓZU RAMENNÍCH KLOUBŮ")};
    static const char* const english[] = {"CERTIFICATE OF RADIOLOGICAL HIP DYSPLASIA EXAMINATION",
                                          "CERTIFICATE OF RADIOLOGICAL ELBOW DYSPLASIA EXAMINATION",
                                          "CERTIFICATE OF RADIOLOGICAL OSTEOCHONDROSIS EXAMINATION"};
    // The titles run from 25 to width - 50, between the left emblem, which ends at 22, and the
    // next one, which starts at width - 48.
    band.addText({25, 2, width - 75, 6}, tr("POTVRZENÍ O RTG VYŠETŘENÍ"), {.size = 12, .bold = true},
                 Qt::AlignHCenter);
    named(
        band.addText({25, 8, width - 75, 6}, tr(second[kind]), {.size = 12, .bold = true}, Qt::AlignHCenter),
        "titul2");
    named(band.addText({25, 14, width - 75, 5}, QLatin1String(english[kind]),
                       {.size = 10, .bold = true, .italic = true}, Qt::AlignHCenter),
          "titulEN");

    // 2. The dog, the owner, the examination.
    double y = 26;
    // Prints one line in three columns, Czech label, English label and bold value from 82 to the
    // right edge, then moves y by 5. It captures y by reference, so a row inserted anywhere pushes
    // down all that follows.
    const auto row = [&](const QString& cz, const QString& en, const QString& text, const char* name) {
        band.addText({0, y, 45, 4.5}, cz, label);
        band.addText({45, y, 35, 4.5}, en, italic);
        named(band.addText({82, y, width - 82, 4.5}, text, value), name);
        y += 5;
    };
    const auto section = [&](const QString& cz, const QString& en) {
        band.addText({0, y, width, 5}, cz + u' ' + en, {.size = 10, .bold = true});
        y += 6;
    };
    const tpacient& p = s.CurrentPatient;
    // The studbook text comes from the database, while the other data of the dog are taken from
    // the session's current patient.
    const StudbookEntry book = SplitStudbook(xrReadStudbook(s));
    section(tr("Pes /"), QStringLiteral("Dog"));
    row(tr("Plemeno /"), QStringLiteral("Breed:"), p.Breed, "plemeno");
    row(tr("Pohlaví /"), QStringLiteral("Sex:"), p.Sex, "pohlavi");
    row(tr("Datum narození /"), QStringLiteral("Date of birth:"), p.BirthDate, "narozen");
    // The comma is added only when a breeding station is given, so a dog without one shows its
    // bare name.
    row(tr("Jméno a chovná stanice /"), QStringLiteral("Name and breed station:"),
        BreedingStation.isEmpty() ? p.Name : p.Name + QStringLiteral(", ") + BreedingStation, "jmeno");
    row(tr("Plemenná kniha /"), QStringLiteral("Studbook:"), book.studbook, "kniha");
    row(tr("Číslo zápisu /"), QStringLiteral("Registration Nr.:"), book.number, "zapis");
    row(tr("Tetovací číslo / čip /"), QStringLiteral("Tattoo: / chip nr.:"), TattooAndChip(p.Tattoo, p.Rfid),
        "tetovani");
    row(tr("Barva /"), QStringLiteral("Color:"), p.Colour, "barva");
    const tmajitel& o = s.CurrentOwner;
    section(tr("Majitel /"), QStringLiteral("Owner"));
    // The title brings its own space, so an owner without a title does not start with a blank.
    row(tr("Jméno /"), QStringLiteral("Name:"),
        (o.Title.isEmpty() ? QString() : o.Title + u' ') + o.FirstName + u' ' + o.Surname, "majitel");
    QString address = o.Street + u' ' + o.HouseNo + QStringLiteral(", ") + o.PostCode + u' ' + o.Town;
    // Phones follow the town after a comma, and an empty phone line adds nothing: street "Dlouhá",
    // house number "5", code "10000" and town "Praha" give "Dlouhá 5, 10000 Praha".
    const QString phones = PayerPhoneLine(o.Phones);
    if (!phones.isEmpty())
        address += QStringLiteral(", ") + phones;
    row(tr("Adresa /"), QStringLiteral("Address:"), address, "adresa");
    const tuser& u = s.CurrentUser;
    section(tr("Vyšetření /"), QStringLiteral("Examination"));
    row(tr("Rentgenové snímky zhotoveny dne /"), QStringLiteral("X-Rays made on:"), date, "datum");
    row(tr("Jméno veterinárního lékaře - zhotovitele rtg snímku /"),
        QStringLiteral("Name of veterinary surgeon submitting radioghraph:"), u.UserName, "lekar");
    row(tr("Adresa /"), QStringLiteral("Address:"),
        QStringList{u.PracticeStreet, u.PracticeStreet2, u.PracticeTown}.join(QStringLiteral(", ")),
        "lekarAdresa");
    row(QStringLiteral("E-mail:"), QString(), u.PracticeEmail, "lekarEmail");

    // 3. The certification and the signatures.
    y += 3;
    // These are sentence endings in the case the Czech text needs, so they cannot be replaced by
    // the wording of the titles. The spaces at the joins belong to the surrounding literals.
    static const char* const joints[] = {QT_TR_NOOP("kyčelních kloubů"), QT_TR_NOOP("loketních kloubů"),
                                         QT_TR_NOOP("ramenních kloubů")};
    static const char* const rules[] = {QT_TR_NOOP("dysplazie kyčelních kloubů."),
                                        QT_TR_NOOP("dysplazie loketních kloubů."),
                                        QT_TR_NOOP("osteochondrózy ramenních kloubů.")};
    // One Czech sentence spread over two separate lines, and the English one below likewise; the
    // break is fixed here, so a longer text has to be divided again by hand.
    named(band.addText({0, y, width, 4.5},
                       tr("Potvrzuji, že rentgenogram ") + tr(joints[kind]) +
                           tr(" psa označeného výše uvedenými identifikačními znaky zhotovený dne ") + date,
                       label),
          "cert1");
    named(band.addText({0, y + 4.5, width, 4.5},
                       tr("je v souladu s předpisy pro posuzování ") + tr(rules[kind]), label),
          "cert2");
    const QString identified = kind == 0 ? QStringLiteral("idetfied") : QStringLiteral("identified");
    static const char* const schemes[] = {"Hip Dysplasia", "Elbow Dysplasia", "Osteochondrosis"};
    named(band.addText({0, y + 10, width, 4.5},
                       QStringLiteral("I certify that the radiograph relation to the dog ") + identified +
                           QStringLiteral(" above was taken on the following date ") + date +
                           QStringLiteral(" and in conformity"),
                       italic),
          "certEN1");
    named(band.addText({0, y + 14.5, width, 4.5},
                       QStringLiteral("with the provision of the ") + QLatin1String(schemes[kind]) +
                           QStringLiteral(" Scheme Procedure Notes."),
                       italic),
          "certEN2");
    // The certification text ends 19 below y, which leaves 9 of these 28 free above the lines for
    // the signatures and stamp.
    y += 28;
    // Two lines of 80 from either edge; they stay apart as long as the content is wider than 160.
    band.addLine({0, y}, {80, y});
    band.addLine({width - 80, y}, {width, y});
    band.addText({0, y + 0.5, 80, 4}, tr("Podpis a razítko veterinárního lékaře"), small);
    band.addText({0, y + 3.5, 80, 4}, QStringLiteral("Veterinary Surgeon's Signature and stamp"),
                 {.size = 7, .italic = true});
    band.addText({width - 80, y + 0.5, 80, 4}, tr("Podpis majitele"), small);
    band.addText({width - 80, y + 3.5, 80, 4}, QStringLiteral("Owner's Signature"),
                 {.size = 7, .italic = true});
    y += 9;
    band.addLine({0, y}, {width, y}, 0.4);

    // 4. The evaluation: the grade rows to circle, the key and the scheme.
    y += 2;
    band.addText(
        {0, y, width, 5},
        tr("Vyhodnocení RTG snímku /") + QStringLiteral(" Classification of radiographic evaluation"),
        {.size = 10, .bold = true});
    band.addText({0, y + 5, width, 4.5},
                 tr("(Zakroužkujte příslušnou možnost /") + QStringLiteral(" Circle the relevant)"), label);
    y += 11;
    // Cells start every 28 from 42 and are 27 wide, so the fifth begins at 154 and ends at 181,
    // which the content width must allow. The factor 28.0 keeps the sum a double; an int variable
    // inside the braces would be a narrowing error.
    const auto gradeRow = [&](const QString& head, const QStringList& words, const ReportFont& f) {
        band.addText({0, y, 40, 4.5}, head, f);
        for (int i = 0; i < words.size(); ++i)
            band.addText({42 + i * 28.0, y, 27, 4.5}, words[i], f);
        y += 5;
    };
    QStringList key;
    QStringList scheme;
    if (kind == 0) {
        // The words and the letters use the same cell positions, so "hraniční", "border line" and
        // "B" stand in one column. A change of order must be made in each of the rows.
        gradeRow(QStringLiteral("FCI"),
                 {tr("negativní"), tr("hraniční"), tr("lehký"), tr("střední"), tr("těžký")}, label);
        gradeRow(QString(), {"no signs of HD", "border line", "mild", "moderate", "severe"}, italic);
        gradeRow(tr("Levá / Left"), {"A", "B", "C", "D", "E"}, value);
        gradeRow(tr("Pravá / Right"), {"A", "B", "C", "D", "E"}, value);
        key = {tr("A = Bez příznaků dysplazie kyčelního kloubu / No signs of Hip Dysplasia"),
               tr("B = Téměř normální kyčelní kloub / Near normal hip joints"),
               tr("C = Lehká dysplazie kyčelního kloubu / Mild Hip Dysplassia"),
               tr("D = Střední dysplazie kyčelního kloubu / Moderate Hip Dysplasia"),
               tr("E = Těžká dysplazie kyčelního kloubu / Severe Hip Dysplasia")};
        scheme = {
            tr("Tímto potvrzuji, že stupeň hodnocení dysplazie kyčelních kloubů na základě posouzení "
               "rentgenogramu psa označeného výše uvedenými identifikačními znaky odpovídá "
               "klasifikačnímu schématu FCI."),
            QStringLiteral("I hereby certify that the score of the radiograph submitted for the dog "
                           "identified above was produced using the scoring criteria of the FCI protocol.")};
    } else if (kind == 1) {
        // An empty word list prints the heading alone and still takes up a row.
        gradeRow(QStringLiteral("IEWG"), {}, label);
        gradeRow(tr("Levá / Left"), {"0", "1", "2", "3"}, value);
        gradeRow(tr("Pravá / Right"), {"0", "1", "2", "3"}, value);
        // Each entry gets a single line, so the text of grade 3 is carried on in a fifth entry
        // that starts with spaces instead of a number.
        key = {
            tr("0 Bez příznaků dysplazie loketního kloubu / No signs of elbow dysplasia"),
            tr("1 Mírné příznaky dysplazie loketního kloubu (osteofyty do velikosti 2 mm kdekoliv v "
               "loket.kloubu)/ Osteophyte formation of less than 2mm anywhere in the elbow joint"),
            tr("2 Střední osteoartróza (osteofyty velikosti 2-5 mm kdekoliv v loket. kloubu) / Osteophyte "
               "formation of 2 - 5 mm anywhere in the elbow joint"),
            tr("3 Těžká osteoartróza nebo primární léze (osteofyty větší než 5 mm kdekoliv v loket. kloubu, "
               "nebo pimární léze FCP, UAP, OCD a jiné) / Osteophyte formation of more"),
            QStringLiteral(
                "  than 5 mm anywhere in the elbow joint or primary lesions (FCP, UAP, OCD and other)")};
        scheme = {
            tr("Tímto potvrzuji, že stupeň hodnocení dysplazie loketních kloubů na základě posouzení "
               "rentgenogramu psa označeného výše uvedenými identifikačními znaky odpovídá "
               "klasifikačnímu schématu IEWG."),
            QStringLiteral("I hereby certify that the score of the radiograph submitted for the dog "
                           "identified above was produced using the scoring criteria of the IEWG protocol.")};
    } else {
        // Here the words themselves are circled, since there are no grade letters. Neither key nor
        // scheme is filled in this branch, and the code below has to cope with both being empty.
        gradeRow(tr("Levý kloub"), {tr("postižen"), tr("nepostižen")}, label);
        gradeRow(QStringLiteral(" Left joint"), {"afflicted", "not afflicted"}, italic);
        gradeRow(tr("Pravý kloub"), {tr("postižen"), tr("nepostižen")}, label);
        gradeRow(QStringLiteral(" Right joint"), {"afflicted", "not afflicted"}, italic);
    }
    y += 2;
    // The osteochondrosis certificate has no key: its captions stay blank.
    named(band.addText({0, y, 40, 4.5}, key.isEmpty() ? QString() : tr("Klasifikace /"), label),
          "klasifikace");
    named(band.addText({0, y + 4, 40, 4.5}, key.isEmpty() ? QString() : QStringLiteral("Classification"),
                       italic),
          "classification");
    // Five entries at 3.5 take 17.5 of the 19 that y moves next; a sixth would end at 21 and reach
    // into the scheme text. The step is the same without a key, so the later blocks do not shift
    // up.
    for (int i = 0; i < key.size(); ++i)
        named(band.addText({42, y + i * 3.5, width - 42, 3.5}, key[i], small), "klic");
    y += 19;
    // value() returns an empty text for a missing index, where operator[] would fail on the empty
    // list of the shoulder certificate. The distances 8 and 17 are fixed and ignore the text's
    // real height, so longer wording needs them enlarged.
    named(band.addStretchText({0, y, width, 4}, scheme.value(0), {.size = 8}), "schema1");
    named(band.addStretchText({0, y + 8, width, 4}, scheme.value(1), {.size = 8, .italic = true}), "schema2");
    y += 17;

    // 5. The assessor's block; the X-ray number stays for handwriting.
    const bool filled = AssessorBlock;
    band.addText({0, y, 70, 4.5}, tr("Vyhodnocení bylo provedeno dne /"), label);
    band.addText({70, y, 50, 4.5}, QStringLiteral("The evaluation was made on:"), italic);
    // The evaluation is dated with the session clock's today, not with the visit date used above.
    // With AssessorBlock off, the date, the name and the e-mail stay blank beside their labels.
    named(band.addText({122, y, 40, 4.5},
                       filled ? s.clock.today().toString(QStringLiteral("dd.MM.yyyy")) : QString(), value),
          "hodnoceno");
    band.addText({0, y + 5, 70, 4.5}, tr("Ev. č. snímku /"), label);
    band.addText({70, y + 5, 50, 4.5}, QStringLiteral("X-Ray nr.:"), italic);
    named(band.addText({122, y + 5, 40, 4.5}, QString(), value), "evc");
    band.addText({0, y + 10, 70, 4.5}, tr("Kým /"), label);
    band.addText({70, y + 10, 50, 4.5}, QStringLiteral("By:"), italic);
    named(band.addText({122, y + 10, width - 122, 4.5}, filled ? u.UserName : QString(), value), "kym");
    band.addText({0, y + 15, 70, 4.5}, QStringLiteral("E-mail:"), label);
    named(band.addText({122, y + 15, width - 122, 4.5}, filled ? u.PracticeEmail : QString(), value),
          "kymEmail");
    // The last line of the block ends at 19.5, so 6.5 remains above the signature line.
    y += 26;
    band.addLine({width - 80, y}, {width, y});
    band.addText({width - 80, y + 0.5, 80, 4},
                 tr("Podpis a razítko /") + QStringLiteral(" Signature and stamp"), small);

    // 6. The appeal notice, completed by the practice's address of the appeal commission.
    QString appeal;
    QFile file(folder + QStringLiteral("dkk_odvolani.txt"));
    // The file is read at each build, so a changed address shows in the next certificate. Without
    // the file the sentence ends after its colon; trimmed() drops a final line break that would
    // otherwise follow the address.
    if (file.open(QIODevice::ReadOnly))
        appeal = QString::fromUtf8(file.readAll()).trimmed();
    y += 8;
    band.addText({0, y, width, 3.5},
                 tr("Proti výsledku posouzení se můžete odvolat do 30 dní od doručení nálezu k předsedovi "
                    "odvolací komise Klubu posuzovatelů dědičných ortopedických vad psů"),
                 {.size = 7, .italic = true});
    named(band.addText({0, y + 3.5, width, 3.5},
                       tr("Komory veterinárních lékařů České republiky na adresu: ") + appeal,
                       {.size = 7, .italic = true}),
          "odvolani");
    // The certificate is this one band, with no band repeated per record, so all elements are
    // placed before it is handed over and laid out.
    report.addTitle(band);
    return report.layout();
}

}  // namespace karmo
