/*
 * Lays out the printed sheet of a request of kind 3 as one tall title band with a page footer. The
 * values come either from a stored row, through StoredStateLabRequestPrint, or from the open form;
 * both fill the same structure. build() then adds the laboratory and herd from the database and
 * the vet and owner from the session, so these reflect the moment of printing. Positions are
 * fixed, section by section from top to bottom. The list of examinations is shared with the form
 * and defines the bits of the mask.
 */
#include "lab/state_lab_request_report.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/report/boxed_values.h"
#include "lab/requests.h"
#include "lab/state_lab.h"

namespace karmo {

namespace {

// Gives one entry per character, so the length of the text decides the number of boxes; callers
// pad it beforehand.
QStringList slrCharacters(const QString& text) {
    QStringList list;
    for (QChar c : text)
        list << QString(c);
    return list;
}

// The testing laboratory's number over four boxes: "%.3d", "000" blank; the fourth box shows a
// fourth digit only for numbers from 1000.
QStringList slrLaboratoryCodeBoxes(const StateLabAddress& lab) {
    if (!lab.found)
        return slrCharacters(QStringLiteral("    "));
    QString code = QString::asprintf("%.3d", lab.code);
    // This text arises just from the number 0, which stands here for no number known and is
    // printed as blanks rather than zeros.
    if (code == QLatin1String("000"))
        code = QStringLiteral("   ");
    // Brings the text to exactly four characters: 45 became "045" and gets a blank fourth box,
    // 1234 fills all four, and 12345 is cut to "1234".
    return slrCharacters(code.left(4).leftJustified(4, u' '));
}

}  // namespace

// The position in the list is the contract: entry i is bit i of `vysetreni0`, check box V(i + 1)
// on the form and element Lv(i + 1) on the sheet. Inserting or moving an entry would give stored
// masks another meaning. Entries must be told apart by position, as "- chemické" occurs twice, and
// a leading dash makes the sheet indent the caption.
const QStringList& StateLabExaminations() {
    static const QStringList examinations = {
        QStringLiteral("Patologickoanatomická pitva"),
        QStringLiteral("Histologické"),
        QStringLiteral("Virologické"),
        QStringLiteral("Bakteriologické"),
        QStringLiteral("- antibiogram"),
        QStringLiteral("Mykologické"),
        QStringLiteral("Chemické - toxikologické"),
        QStringLiteral("Radiobiologické"),
        QStringLiteral("- smyslové"),
        QStringLiteral("- bakteriologické"),
        QStringLiteral("- mykologické"),
        QStringLiteral("- chemické"),
        QStringLiteral("- mikrobiologické"),
        QStringLiteral("- chemické"),
        QStringLiteral("- toxikologické"),
    };
    return examinations;
}

// A request that is gone has already been announced by ReadShownStateLabRequest, so the empty
// result needs no further message.
std::optional<StateLabRequestPrintValues> StoredStateLabRequestPrint(Session& session, int id) {
    const auto request = ReadShownStateLabRequest(session, id);
    if (!request)
        return std::nullopt;
    const StateLabRequest& r = *request;
    StateLabRequestPrintValues v;
    v.labId = r.labId;
    v.number = QString::number(r.number);
    v.paidBy = r.plati;
    v.samples = r.text;
    v.anamnesis = r.anamnesa;
    // For this kind the note lives in `jine` and the further examination in `material`, which goes
    // to `other` below.
    v.note = r.jine;
    v.cost = StateLabCostText(r.cena);
    v.paymentWay = r.zpplatby;
    v.place = r.misto;
    v.other = r.material;
    // An invalid date gives an empty text, so a request without a date leaves the place after
    // "dne" blank.
    v.date = r.datum.toString(QStringLiteral("dd.MM.yyyy"));
    v.testMask = r.masks[0];
    return v;
}

// The values are owned by the print, but the session is held by reference and must outlive it,
// since build() still reads from it.
StateLabRequestPrint::StateLabRequestPrint(Session& session, StateLabRequestPrintValues values)
    : session_(session), values_(std::move(values)) {}

ReportDocument StateLabRequestPrint::build(const ReportProgress& progress) {
    // Both parts are usable even when nothing was found: their texts are then empty, and the sheet
    // prints blank lines and boxes instead of failing.
    const auto [herd, lab] = ReadStateLabSheetParties(session_, values_.labId, progress);
    Session& s = session_;
    const tuser& u = s.CurrentUser;
    const tmajitel& o = s.CurrentOwner;

    Report report;
    const double w = report.contentWidth();
    const ReportFont normal{.size = 9};
    const ReportFont bold{.size = 9, .bold = true};
    const ReportFont small{.size = 7};
    const ReportFont smallBold{.size = 7, .bold = true};
    const ReportFont boxFont{.size = 9, .bold = true};
    const double box = 5;

    // The whole sheet is one band 268 high. The lowest text starts at 240 + 22 and is 4 high,
    // ending at 266, so little room is left for another line.
    ReportBand form(ReportBandKind::Title, 268, QStringLiteral("Title"));
    form.addText({0, 0, w, 7}, tr("ŽÁDANKA O VETERINÁRNÍ LABORATORNÍ VYŠETŘENÍ"), {.size = 13, .bold = true},
                 Qt::AlignHCenter);
    form.addText({w - 70, 8, 35, 5}, tr("číslo žádanky:"), normal);
    form.addText({w - 35, 8, 35, 5}, values_.number, bold, Qt::AlignRight).name = QStringLiteral("Lcislo");

    // Who pays.
    const QString payers[] = {tr("Státní zakázka *)"), tr("Placeno chovatelem *)")};
    // The index i is the stored payer, so the order of the texts must match the radio buttons of
    // the form. With payer 1 the second text is bold and the first struck out, as the footnote
    // beside them asks; with -1 both stay plain.
    for (int i = 0; i < 2; ++i)
        form.addText({i * 50.0, 14, 48, 5}, payers[i], StateLabChoiceFont(normal, values_.paidBy, i)).name =
            QStringLiteral("Lplati%1").arg(i);
    form.addText({w - 50, 14, 50, 5}, tr("*)  Nehodící se škrtněte"), small, Qt::AlignRight);

    // The sending vet and the laboratory.
    const double half = w / 2;
    form.addBox({0, 20, half - 1, 44});
    form.addText({1, 21, 45, 4}, tr("Odesílající vet. lékař:"), smallBold);
    form.addText({46, 21, half - 48, 4}, tr("(Jméno, adresa, razítko)"), small);
    form.addText({2, 26, half - 4, 5}, u.PracticeName, bold).name = QStringLiteral("Ldoktor1");
    form.addText({2, 31, half - 4, 5}, u.PracticeStreet, normal).name = QStringLiteral("Ldoktor2");
    form.addText({2, 36, half - 4, 5}, u.PracticeStreet2 + u' ' + u.PracticeTown, normal).name =
        QStringLiteral("Ldoktor3");
    form.addText({2, 42, 8, 4}, tr("IČ:"), small);
    form.addText({10, 42, 35, 4}, u.PracticeCompanyId, small).name = QStringLiteral("Lico");
    form.addText({46, 42, 9, 4}, tr("DIČ:"), small);
    form.addText({55, 42, half - 57, 4}, u.PracticeVatId, small).name = QStringLiteral("Ldic");
    form.addText({2, 47, 8, 4}, tr("Tel:"), small);
    form.addText({10, 47, 35, 4}, u.PracticePhone, small).name = QStringLiteral("Ltel");
    form.addText({46, 47, 9, 4}, tr("Fax:"), small);
    form.addText({55, 47, half - 57, 4}, u.PracticeFax, small).name = QStringLiteral("Lfax");
    form.addText({2, 54, 25, 4}, tr("č. registrace:"), small);
    AddBoxedValue(form, {27, 53}, box, box, RegistrationNumberBoxes(u.UserRegNo), boxFont, QStringLiteral("r"));
    form.addText({55, 54, 20, 4}, tr("okres:"), small);

    form.addBox({half, 20, half, 44});
    form.addText({half + 1, 21, half - 2, 4}, tr("Adresa laboratorního pracoviště"), smallBold);
    // value(i) gives an empty text for a missing line, so a shorter list would not be read out of
    // range. The first line is the laboratory's name, hence the bold font.
    for (int i = 0; i < 4; ++i)
        form.addText({half + 2, 26 + i * 5.0, half - 4, 5}, lab.lines.value(i), i == 0 ? bold : normal).name =
            QStringLiteral("Llab%1").arg(i + 1);
    form.addText({half + 2, 54, 32, 4}, tr("Zkušební lab. č.:"), small);
    AddBoxedValue(form, {half + 34, 53}, box, box, slrLaboratoryCodeBoxes(lab), boxFont, QStringLiteral("svu"));

    // The owner and the herd.
    double y = 66;
    form.addBox({0, y, w, 42});
    form.addText({1, y + 1, 60, 4}, tr("PODNIK - CHOVATEL"), smallBold);
    form.addText({2, y + 6, 28, 5}, tr("Název - jméno:"), small);
    form.addText({30, y + 6, half - 30, 5}, StateLabOwnerName(o), bold).name = QStringLiteral("chovatel1");
    form.addText({2, y + 11, 28, 5}, tr("Adresa:"), small);
    form.addText({30, y + 11, half - 30, 5}, o.Street + u' ' + o.HouseNo, normal).name = QStringLiteral("chovatel2");
    form.addText({30, y + 16, half - 30, 5}, o.Town, normal).name = QStringLiteral("chovatel3");
    form.addText({2, y + 21, 28, 5}, tr("PSČ:"), small);
    form.addText({30, y + 21, 30, 5}, o.PostCode, normal).name = QStringLiteral("chovatel4");
    form.addText({half + 2, y + 6, 10, 5}, tr("IČ:"), small);
    // Eight characters of the number plus one further blank make nine boxes: "1234567" fills seven
    // and leaves two empty, and a longer number is cut after eight. Unlike LeadingBoxes, this
    // keeps leading blanks.
    AddBoxedValue(form, {half + 12, y + 5}, box, box, slrCharacters(o.CompanyId.left(8).leftJustified(8, u' ') + u' '),
                  boxFont, QStringLiteral("i"));
    form.addText({half + 2, y + 13, 40, 5}, tr("Název - označení:"), small);
    form.addText({2, y + 27, 28, 5}, tr("Stáj - provoz:"), small);
    form.addText({30, y + 27, half - 30, 5}, herd.stable, normal).name = QStringLiteral("chovatel5");
    form.addText({half + 2, y + 27, 6, 5}, tr("č."), small);
    // The stable code gets five boxes and the cadastral code below six; LeadingBoxes cuts or pads
    // each to that count.
    AddBoxedValue(form, {half + 8, y + 26}, box, box, LeadingBoxes(herd.stableCode, 5), boxFont, QStringLiteral("s"));
    form.addText({2, y + 33, 28, 5}, tr("Katastrální území:"), small);
    form.addText({30, y + 33, half - 30, 5}, herd.areaName, normal).name = QStringLiteral("chovatel6");
    AddBoxedValue(form, {half + 8, y + 32}, box, box, LeadingBoxes(herd.areaCode, 6), boxFont, QStringLiteral("k"));
    form.addText({2, y + 38, 64, 4}, tr("Vzorkům přiřaďte buď č. katastr. území nebo IČ s kódem"), {.size = 6});
    form.addText({66, y + 38, w - 67, 4}, tr("farmy a stáje, event. vše. Bez těchto údajů nelze."), {.size = 6});

    // Samples, anamnesis and note on the left, the examinations on the right.
    y = 110;
    const double left = 122;
    // Long texts entered by the user need word wrap, which is switched on through the returned
    // element. The helper refers to `form` and so may be used only until the band is moved into
    // the report.
    const auto memo = [&form](const QRectF& rect, const QString& text, const QString& name) {
        ReportElement& e = form.addText(rect, text, {.size = 8});
        e.wordWrap = true;
        e.name = name;
    };
    form.addBox({0, y, left - 1, 104});
    form.addText({1, y + 1, left - 3, 4}, tr("ZASLANÝ MATERIÁL - DRUH - POČET A OZNAČENÍ VZORKŮ:"), smallBold);
    form.addText({1, y + 5, left - 3, 3.5}, tr("u zvířat: druh, plemeno, stáří, označení apod."), {.size = 6});
    form.addText({1, y + 8.5, left - 3, 3.5}, tr("u krmiv: druh, označení, šarže, místo a datum odběru"), {.size = 6});
    form.addText({1, y + 12, left - 3, 3.5},
                 tr("u vody: popis zdroje - studna, vodovod, vodoteč, místo a datum odběru"), {.size = 6});
    memo({2, y + 16, left - 5, 26}, values_.samples, QStringLiteral("vzorky"));
    const QString anamnesisGuide[] = {
        tr("ANAMNESA - uvádějte tyto základní údaje - důvod vyšetření"),
        tr("zvířete: klin.nález, příznaky, teplota, stav a počet spoluustájených kusů, počet postižených"),
        tr("kusů, vznik, doba trvání, veterinární zákroky, imunoprofylaxe, léčba, zoohyg. poměry atd."),
        tr("krmiva: místo uskladnění, možná kontaminace, doba zkrmování, kategorie zvířat"),
        tr("voda: důvod vyšetření, u intoxikací a havárií bližší údaje"),
    };
    // `a` is the dividing line above the anamnesis, at 110 + 43 = 153; the samples end just before
    // it at 152. The five guide lines run from 154 to 171.5, and the anamnesis text follows from
    // 172 to 200.
    double a = y + 43;
    form.addLine({0, a}, {left - 1, a});
    for (int i = 0; i < 5; ++i) {
        form.addText({1, a + 1 + i * 3.5, left - 3, 3.5}, anamnesisGuide[i], i == 0 ? smallBold : ReportFont{.size = 6});
    }
    memo({2, a + 19, left - 5, 28}, values_.anamnesis, QStringLiteral("anamnesa"));
    // The second dividing line lies at 153 + 48 = 201. The note then takes 206 to 213.5 and stays
    // inside the box, which ends at 214.
    a += 48;
    form.addLine({0, a}, {left - 1, a});
    form.addText({1, a + 1, 20, 4}, tr("Poznámka:"), smallBold);
    memo({2, a + 5, left - 5, 7.5}, values_.note, QStringLiteral("poznamka"));

    form.addBox({left, y, w - left, 104});
    form.addText({left + 1, y + 1, w - left - 2, 4}, tr("POŽADOVANÉ VYŠETŘENÍ:"), smallBold);
    form.addText({left + 1, y + 5, w - left - 2, 4}, tr("- vyznačte, uveďte zaměření"), small);
    // `e` runs down the right column by 5 per row. Fifteen examinations and two headings take it
    // from 121 to 206, where the line for a further examination is placed.
    double e = y + 11;
    const QStringList& examinations = StateLabExaminations();
    for (int i = 0; i < examinations.size(); ++i) {
        // The headings belong before entries 8 and 12 of StateLabExaminations: 8 to 11 are the
        // feed analysis and 12 to 14 the water. These two numbers must be adjusted together with
        // the list.
        if (i == 8 || i == 12) {
            form.addText({left + 2, e, w - left - 3, 5}, i == 8 ? tr("Dietetický rozbor") : tr("Vyšetření vody"),
                         smallBold);
            e += 5;
        }
        // A mask of 9 has bits 0 and 3 set, so the first and fourth captions are bold with an X
        // and the others are struck out. With a mask of 0 all are struck out, whereas
        // StateLabChoiceFont leaves its texts plain when nothing is chosen.
        const bool asked = (values_.testMask >> i) & 1;
        const QString& caption = examinations[i];
        ReportFont font = normal;
        font.bold = asked;
        font.strikeOut = !asked;
        form.addText({left + (caption.startsWith(u'-') ? 6 : 2), e, w - left - 8, 5},
                     asked ? caption + QStringLiteral("    X") : caption, font)
            .name = QStringLiteral("Lv%1").arg(i + 1);
        e += 5;
    }
    form.addText({left + 2, e + 1, 30, 5}, tr("Jiné - uveďte"), small);
    form.addText({left + 2, e + 5, w - left - 4, 5}, values_.other, bold).name = QStringLiteral("Ljine");

    // The client's confirmation of the cost, the billing, the declaration.
    y = 216;
    form.addBox({0, y, w, 22});
    form.addText({1, y + 1, 50, 4}, tr("POTVRZENÍ ZADAVATELE"), smallBold);
    form.addText({50, y + 1, w - 51, 4}, tr("- uvádí se pokud není zadavatelem odesílající veterinární lékař"), small);
    form.addText({2, y + 7, 130, 5}, tr("Předpokládané náklady na vyšetření ......................  Kč"), normal);
    // The cost is centred over the dotted part of the line above and set one unit higher, so that
    // it appears to be written on the dots. Moving one of the two texts means moving the other.
    form.addText({62, y + 6, 40, 5}, values_.cost, bold, Qt::AlignHCenter).name = QStringLiteral("Lcena");
    form.addText({2, y + 13, 100, 4}, tr("Souhlasím s rozsahem vyšetření a předpokládanými náklady"), small);
    form.addText({w - 60, y + 17, 58, 4}, tr("podpis - razítko zadavatele"), small, Qt::AlignHCenter);
    form.addText({135, y + 7, 20, 5}, tr("Účtujte:"), small);
    const QString ways[] = {tr("přímo *)"), tr("složenkou *)"), tr("fakturou *)")};
    // As with the payers, i is the stored index, here `zpplatby`. The three lines sit 4.5 apart,
    // at 218, 222.5 and 227.
    for (int i = 0; i < 3; ++i)
        form.addText({155, y + 2 + i * 4.5, 34, 4.5}, ways[i], StateLabChoiceFont(normal, values_.paymentWay, i)).name =
            QStringLiteral("Luctuje%1").arg(i);

    y = 240;
    form.addText(
        {0, y, w, 3.5},
        tr("Prohlašuji, že vzorek byl odebrán podlůe stanovaného metodického postupu, resp. ČSN, při odběru, "
           "přípravě a zaslání bylo dodrženo"),
        {.size = 6});
    form.addText({0, y + 3.5, w, 3.5}, tr("předepsané protinákazové a veterinární hygienické opatření."),
                 {.size = 6});
    form.addText({0, y + 10, 5, 5}, tr("v"), normal);
    // Place and date fill the gaps of the phrase "v ... dne ...", each in its own element, so an
    // empty value leaves room for writing by hand.
    form.addText({5, y + 10, 55, 5}, values_.place, bold).name = QStringLiteral("Lmisto");
    form.addText({62, y + 10, 10, 5}, tr("dne"), normal);
    form.addText({72, y + 10, 30, 5}, values_.date, bold).name = QStringLiteral("Ldatum");
    form.addLine({w - 65, y + 15}, {w, y + 15});
    form.addText({w - 65, y + 15.5, 65, 4}, tr("podpis veterinárního lékaře"), small, Qt::AlignHCenter);
    form.addText({0, y + 22, w, 4}, tr("Žádanku zašlete minimálně 3x (vyřízení: 1x OVS, 1x zadavatel, kopie laboratoř)"),
                 smallBold);
    // The band is handed over here, so everything on the sheet has to be added to `form` before
    // this line.
    report.addTitle(std::move(form));

    // The footer has to be set before layout(), which produces the finished document from what the
    // report holds by then.
    AddImprintFooter(report, s);
    return report.layout();
}

}  // namespace karmo
