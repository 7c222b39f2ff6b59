/*
 * Lays out a laboratory order for a herd on paper: one sheet of captions, marks and values, and
 * behind it a numbered list of samples. The build reads the herd and the laboratory, then draws at
 * fixed coordinates through one helper that knows whether captions, lines and frames are wanted or
 * the paper carries them already. The examination marks come from bit masks whose bit order is the
 * order of the two caption lists, so lists, masks and drawing loops have to change together.
 * Printing into the form stops after the sheet; otherwise the sample list and the footer follow.
 */
#include "lab/herd_order_report.h"

#include "core/base/session.h"
#include "core/report/boxed_values.h"
#include "lab/state_lab.h"

namespace karmo {

namespace {

// Gives one string per QChar, so a text of blanks becomes as many one-blank entries. The count on
// the sheet relies on this: five blanks give five boxes with nothing visible in them.
QStringList horCharacters(const QString& text) {
    QStringList list;
    for (QChar c : text)
        list << QString(c);
    return list;
}

// The sheet as it is drawn: with `intoForm` only the values go on paper, since the laboratory's
// pre-printed form carries every fixed text, line and box already.
class HerdOrderSheet {
  public:
    HerdOrderSheet(ReportBand& band, bool intoForm) : band_(band), intoForm_(intoForm) {}

    void fixed(const QRectF& rect, const QString& text, const ReportFont& font, Qt::Alignment align = Qt::AlignLeft) {
        if (!intoForm_)
            band_.addText(rect, text, font, align);
    }
    void line(const QPointF& from, const QPointF& to) {
        if (!intoForm_)
            band_.addLine(from, to);
    }
    void frame(const QRectF& rect) {
        if (!intoForm_)
            band_.addBox(rect);
    }
    // Adds the element in both modes and even for an empty text, so a named element exists also
    // where there is nothing to print. The returned reference lets the caller set more on it, as
    // memo() does with the word wrap.
    ReportElement& value(const QRectF& rect, const QString& text, const ReportFont& font, const QString& name,
                         Qt::Alignment align = Qt::AlignLeft) {
        ReportElement& e = band_.addText(rect, text, font, align);
        e.name = name;
        return e;
    }
    void memo(const QRectF& rect, const QString& text, const QString& name) {
        ReportElement& e = value(rect, text, {.size = 8}, name);
        e.wordWrap = true;
    }
    // A mark: "x" in a small box, the box empty when not marked.
    void mark(double x, double y, bool on, const QString& name) {
        const QRectF box(x, y + 0.3, 3, 3);
        frame(box);
        value(box.adjusted(0, -0.4, 0, 0), on ? QStringLiteral("x") : QString(), {.size = 8, .bold = true}, name,
              Qt::AlignHCenter);
    }
    // One character per box; into the form only the characters.
    void boxes(const QPointF& at, double width, const QStringList& characters, const QString& name) {
        const ReportFont font{.size = 9, .bold = true};
        // On blank paper AddBoxedValue draws the boxes together with the characters. Into the form
        // each character is placed alone, centred in a cell of the given width: with a width of 5
        // the third one starts 10 to the right of `at`. The names count from 1.
        if (!intoForm_) {
            AddBoxedValue(band_, at, width, 5, characters, font, name);
            return;
        }
        for (int i = 0; i < characters.size(); ++i)
            value({at.x() + i * width, at.y() + 0.4, width, 5}, characters.at(i), font,
                  name + u'.' + QString::number(i + 1), Qt::AlignHCenter);
    }

  private:
    ReportBand& band_;
    bool intoForm_;
};

}  // namespace

// The position in this list is the bit number in masks[0], so a line inserted or moved would put
// stored marks beside other captions; build() reads 24 entries. The spelling steers the layout
// too: a leading "-" indents the caption and a trailing ":" makes it bold. The captions do not
// pass through tr(), so a translation leaves them Czech.
const QStringList& HerdOrderExaminations() {
    static const QStringList lines = {
        QStringLiteral("PA"),
        QStringLiteral("Histologické"),
        QStringLiteral("Virologické"),
        QStringLiteral("Bakteriologické"),
        QStringLiteral("- antibiogram"),
        QStringLiteral("Serologické:"),
        QStringLiteral("- Brucelóza"),
        QStringLiteral("- Leukóza"),
        QStringLiteral("- Aujez. choroba"),
        QStringLiteral("- IBR"),
        QStringLiteral("- KMP"),
        QStringLiteral("- Vesik. choroba"),
        QStringLiteral("- Vozhřivka"),
        QStringLiteral("- Hřebčí nákaza"),
        QStringLiteral("- IAE"),
        QStringLiteral("- EVA"),
        QStringLiteral("- Nakažl.zmet.klis."),
        QStringLiteral("- TU"),
        QStringLiteral("Mykologické"),
        QStringLiteral("Toxikologické"),
        QStringLiteral("Dietetický rozbor"),
        QStringLiteral("Vzteklina"),
        QStringLiteral("Parazitologické"),
        QStringLiteral("BSE"),
    };
    return lines;
}

// The position is the bit number in masks[1]: "- Ca" is entry 14 and so bit 14. The last four
// entries are only dashes, because build() writes a free text after each of them; it finds them by
// their index from 20 on, so nothing may be inserted before them.
const QStringList& HerdOrderBiochemistry() {
    static const QStringList lines = {
        QStringLiteral("Biochemické:"),   QStringLiteral("- krevní obraz"), QStringLiteral("- diferenciál"),
        QStringLiteral("- AST"),          QStringLiteral("- ALT"),          QStringLiteral("- GMT"),
        QStringLiteral("- urea"),         QStringLiteral("- glukóza"),      QStringLiteral("- kreatin"),
        QStringLiteral("- celk.bílkovina"), QStringLiteral("- bilirubin"),  QStringLiteral("- cholesterol"),
        QStringLiteral("- amylázy"),      QStringLiteral("- lipáza"),       QStringLiteral("- Ca"),
        QStringLiteral("- P"),            QStringLiteral("- Mg"),           QStringLiteral("- Cl"),
        QStringLiteral("- K"),            QStringLiteral("- Na"),           QStringLiteral("- "),
        QStringLiteral("- "),             QStringLiteral("- "),             QStringLiteral("- "),
    };
    return lines;
}

HerdOrderPrint::HerdOrderPrint(Session& session, HerdOrderPrintValues values)
    : session_(session), values_(std::move(values)) {}

// Reads first, then draws block by block, with y set anew for each: 21, 57, 95, 246, 255 and 263.
// The blocks are fixed in size, so a taller one needs the starts below it moved: the owner's frame
// runs from 57 to 93 and the materials begin at 95.
ReportDocument HerdOrderPrint::build(const ReportProgress& progress) {
    const auto [herd, lab] = ReadStateLabSheetParties(session_, values_.labId, progress);
    Session& s = session_;
    const tuser& u = s.CurrentUser;
    const tmajitel& o = s.CurrentOwner;
    const HerdOrderPrintValues& v = values_;
    // Indexed below from 0 to 9, so the split has to yield at least ten entries. Entries 0 and 1
    // print under the antibiogram, 2 and 3 at the end of the first column, 4 to 7 on the dashed
    // lines, 8 and 9 at the end of the second column.
    const QStringList freeTexts = SplitHerdOrderFreeTexts(v.freeTexts);

    Report report;
    const double w = report.contentWidth();
    const ReportFont normal{.size = 8};
    const ReportFont bold{.size = 8, .bold = true};
    const ReportFont small{.size = 7};
    const ReportFont smallBold{.size = 7, .bold = true};
    const ReportFont tiny{.size = 6};

    ReportBand form(ReportBandKind::Title, 270, QStringLiteral("Title"));
    HerdOrderSheet sheet(form, v.intoForm);

    sheet.fixed({0, 0, w - 50, 7}, tr("OBJEDNÁVKA VETERINÁRNÍHO VYŠETŘENÍ"), {.size = 13, .bold = true});
    sheet.fixed({w - 50, 1, 15, 5}, tr("číslo:"), normal);
    sheet.value({w - 35, 1, 35, 5}, v.number, bold, QStringLiteral("Lcislo"), Qt::AlignRight);

    // Who pays; the fourth mark stands before the payer's own text.
    const QString payers[] = {tr("Placeno státem"), tr("Placeno majitelem"), tr("Placeno vet. lékařem")};
    // paidBy is the index of the marked box; a value outside 0 to 3 leaves all four empty. The
    // boxes stand 42 apart, the fourth at 126, and the payer's text from 130 on takes the place of
    // its caption. That text prints whichever box is marked.
    for (int i = 0; i < 4; ++i) {
        const double x = i * 42.0;
        sheet.mark(x, 9, v.paidBy == i, QStringLiteral("p%1").arg(i));
        if (i < 3)
            sheet.fixed({x + 4, 9, 37, 4}, payers[i], normal);
    }
    sheet.value({130, 9, w - 130, 4}, v.payer, bold, QStringLiteral("Lplatce"), Qt::AlignRight);

    // The reason.
    sheet.fixed({0, 15, 26, 4}, tr("Důvod vyšetření:"), smallBold);
    const QString reasons[] = {tr("depistáž"), tr("prev."),  tr("karant."),     tr("export"),   tr("import"),
                               tr("přesun"),   tr("prodej"), tr("kontr.vakc."), tr("zdrav.zk.")};
    for (int i = 0; i < 9; ++i) {
        const double x = 26 + i * 18.2;
        sheet.mark(x, 15, v.reason == i, QStringLiteral("d%1").arg(i));
        sheet.fixed({x + 3.5, 15, 14.5, 4}, reasons[i], small);
    }

    // The sending vet and the laboratory.
    const double half = w / 2;
    double y = 21;
    sheet.frame({0, y, half - 1, 34});
    sheet.fixed({1, y + 1, 35, 4}, tr("Veterinární lékař:"), smallBold);
    sheet.fixed({half - 36, y + 1, 12, 4}, tr("reg.č.:"), small);
    sheet.boxes({half - 23, y + 0.5}, 5, RegistrationNumberBoxes(u.UserRegNo), QStringLiteral("r"));
    sheet.fixed({1, y + 7, 14, 4}, tr("Adresa:"), small);
    sheet.value({15, y + 7, half - 17, 5}, u.PracticeName, bold, QStringLiteral("Ldoktor1"));
    sheet.value({15, y + 12, half - 17, 5}, u.PracticeStreet, normal, QStringLiteral("Ldoktor2"));
    sheet.value({15, y + 17, half - 17, 5}, u.PracticeStreet2 + u' ' + u.PracticeTown, normal,
                QStringLiteral("Ldoktor3"));
    sheet.fixed({1, y + 24, 14, 4}, tr("Tel:"), small);
    sheet.value({15, y + 24, half - 17, 5}, u.PracticePhone, normal, QStringLiteral("Ltel"));

    sheet.frame({half, y, half, 34});
    sheet.fixed({half + 1, y + 1, 45, 4}, tr("Diagnostické pracoviště:"), smallBold);
    sheet.fixed({half + 46, y + 1, half - 47, 4}, tr("(SVÚ, laboratoř, asn. úst.)"), small);
    for (int i = 0; i < 4; ++i)
        sheet.value({half + 2, y + 6 + i * 4.5, half - 4, 4.5}, lab.lines.value(i), i == 0 ? bold : normal,
                    QStringLiteral("Llab%1").arg(i + 1));
    sheet.fixed({half + 2, y + 25, 25, 4}, tr("Došlo dne:"), small);
    sheet.fixed({half + 48, y + 25, 30, 4}, tr("č. lab. prot.:"), small);
    sheet.fixed({half + 2, y + 29.5, 28, 4}, tr("Zkušební lab.č.:"), small);
    // A laboratory that was not found and one with the code 0 both print an empty field, so that
    // no "0" stands there as a laboratory number.
    QString code = lab.found ? QString::number(lab.code) : QString();
    if (code.trimmed() == QLatin1String("0"))
        code.clear();
    sheet.value({half + 30, y + 29.5, 30, 4}, code, bold, QStringLiteral("QRSVU"));

    // The owner and the herd.
    y = 57;
    sheet.frame({0, y, w, 36});
    sheet.fixed({1, y + 1, 28, 4}, tr("Chovatel/majitel:"), smallBold);
    sheet.value({30, y + 1, half - 30, 5}, StateLabOwnerName(o), bold, QStringLiteral("chovatel1"));
    sheet.fixed({1, y + 6, 28, 4}, tr("Adresa:"), small);
    sheet.value({30, y + 6, half - 30, 5}, o.Street + u' ' + o.HouseNo, normal, QStringLiteral("chovatel2"));
    sheet.value({30, y + 11, half - 30, 5}, o.Town, normal, QStringLiteral("chovatel3"));
    sheet.value({30, y + 16, half - 30, 5}, o.PostCode, normal, QStringLiteral("chovatel4"));
    sheet.fixed({1, y + 21, 10, 4}, tr("IČ:"), small);
    sheet.value({11, y + 21, 35, 5}, o.CompanyId, normal, QStringLiteral("chovatel5"));
    sheet.fixed({47, y + 21, 10, 4}, tr("DIČ:"), small);
    sheet.value({57, y + 21, half - 57, 5}, o.VatId, normal, QStringLiteral("chovatel6"));
    sheet.fixed({half + 1, y + 2, 40, 4}, tr("Kód stáje:"), small);
    sheet.boxes({half + 50, y + 1}, 5, LeadingBoxes(herd.stableCode, 7), QStringLiteral("s"));
    sheet.fixed({half + 1, y + 8, 48, 4}, tr("Číslo katastrálního území:"), small);
    sheet.boxes({half + 50, y + 7}, 5, LeadingBoxes(herd.areaCode, 6), QStringLiteral("k"));
    sheet.fixed({half + 1, y + 14, 40, 4}, tr("Druh zvířat ve stáji:"), small);
    sheet.value({half + 41, y + 14, half - 42, 4}, QString(), normal, QStringLiteral("DruhyZvirat"));
    sheet.fixed({half + 1, y + 20, 12, 4}, tr("Stáří:"), small);
    sheet.value({half + 13, y + 20, 30, 4}, QString(), normal, QStringLiteral("stari"));
    sheet.fixed({half + 44, y + 20, 12, 4}, tr("Počet:"), small);
    sheet.boxes({half + 56, y + 19}, 5, horCharacters(QStringLiteral("     ")), QStringLiteral("pocet"));
    // The captions are part of the value here, so they print into the form as well; without a herd
    // the whole line is empty instead of showing captions with nothing behind them.
    sheet.value({1, y + 26, w - 2, 4},
                herd.found ? tr("Farma: ") + herd.farm + tr(", reg.č.: ") + s.CurrentPatient.Rfid : QString(),
                normal, QStringLiteral("Lfarma"));
    sheet.fixed({1, y + 30.5, w - 2, 2.8}, tr("Vzorkům přiřaďte vždy č. katastr. území a kód stáje."), tiny);
    sheet.fixed({1, y + 33, w - 2, 2.8}, tr("Bez těchto údajů nelze vyšetření evidovat."), tiny);

    // The materials, the samples and the anamnesis on the left.
    y = 95;
    const double left = 98;
    const double step = 3.6;
    sheet.frame({0, y, left - 1, 150});
    sheet.fixed({1, y + 1, left - 3, 4}, tr("Údaje o vyšetřovaném materiálu (popis vzorků - vždy uvést počet)"),
                {.size = 6, .bold = true});
    const QString materials[][2] = {
        {tr("zvířata"), tr("- druh, plemeno, stáří, označení apod.")},
        {tr("krev"), tr("- uvést druh a kat. zvířat")},
        {tr("mléko"), tr("- druh zvířete, stádium laktace")},
        {tr("moč"), tr("- druh zvířete")},
        {tr("trus"), tr("- druh zvířete, směsný vzorek nebo ne")},
        {tr("výtěry"), tr("- druh zvířete")},
        {tr("stěry"), tr("- důvod vyšetření")},
        {tr("krmiva"), tr("- druh, označení, šarže, místo a datum odběru")},
        {tr("voda"), tr("- popis zdroje - studna, vodovod, vodoteč, místo a datum odběru")},
        {tr("orgány"), tr("- druh")},
        {tr("zmatek (plodové obaly)"), tr("- druh zvířete, příčina zmetání")},
    };
    // m walks down the block from 100.5. Twelve rows of 3.6 bring it to 143.7, the sample text and
    // its gap to 164.7, the guide to 186.2, and the anamnesis gets what is left: 95 + 150 - 186.2
    // - 1 = 57.8, ending 1 above the frame's bottom. A further row would therefore shrink the
    // anamnesis by 3.6 and leave the frame as it is.
    double m = y + 5.5;
    for (int i = 0; i < 12; ++i) {
        sheet.mark(1, m, (v.masks[2] >> i) & 1, QStringLiteral("Lm%1").arg(i + 1));
        // Bits 0 to 10 have a caption and a hint in `materials`; bit 11 is the other material,
        // named by the text from the order. The table has no twelfth row, so this test also keeps
        // the index inside it.
        if (i < 11) {
            sheet.fixed({5, m, 16, step}, materials[i][0], smallBold);
            sheet.fixed({21, m, left - 23, step}, materials[i][1], tiny);
        } else {
            sheet.value({5, m, 55, step}, v.material, bold, QStringLiteral("Lmaterial"));
            sheet.fixed({60, m, left - 62, step}, tr("(jiný materiál)"), tiny);
        }
        m += step;
    }
    sheet.memo({2, m + 0.5, left - 5, 20}, v.samples, QStringLiteral("vzorky"));
    m += 21;
    sheet.line({0, m}, {left - 1, m});
    sheet.fixed({1, m + 0.5, left - 3, 3.5}, tr("ANAMNESA - uvádějte tyto základní údaje - důvod vyšetření"),
                {.size = 6, .bold = true});
    const QString guide[] = {
        tr("zvířete: klin.nález, příznaky, teplota, stav a počet spoluustájených kusů, počet postižených "
           "kusů,"),
        tr("vznik, doba trvání, veter. zákroky, imunoprofylaxe, léčba, zoohyg. poměry, příznaky BSE *) "
           "apod."),
        tr("krmiva: místo uskladnění, možná kontaminace, doba zkrmování, kategorie zvířat"),
        tr("voda: důvod vyšetření, u intoxikací a havárií bližší údaje"),
        tr("Vzteklina: uvést místo ulovení a nálezu, jméno lovce, expozice člověka nebo dom.zvířete, "),
        tr("poranění-kontakt"),
    };
    for (int i = 0; i < 6; ++i)
        sheet.fixed({1, m + 4 + i * 2.8, left - 3, 2.8}, guide[i], {.size = 5});
    m += 21.5;
    sheet.memo({2, m, left - 5, y + 150 - m - 1}, v.anamnesis, QStringLiteral("anamnesa"));

    // The examinations: the first column with its free texts, the biochemistry beside it.
    const double right = left + 1;
    const double col = (w - right) / 2;
    sheet.frame({right, y, w - right, 150});
    sheet.fixed({right + 1, y + 1, w - right - 2, 4}, tr("POŽADOVANÉ VYŠETŘENÍ:"), smallBold);
    const QStringList& exams = HerdOrderExaminations();
    // Both columns of examinations start at this height and come to 28 rows: here 24 captions, two
    // rows for the antibiotic and two free texts, there 24 captions and four more. They end at
    // 100.5 + 28 * 3.6 = 201.3, inside the frame that reaches to 245.
    double e = y + 5.5;
    const auto examLine = [&](double x, double at, const QString& caption, bool on, const QString& name) {
        sheet.mark(x, at, on, name);
        sheet.fixed({x + 4 + (caption.startsWith(u'-') ? 2 : 0), at, col - 6, step}, caption,
                    caption.endsWith(u':') ? smallBold : small);
    };
    for (int i = 0; i < 24; ++i) {
        examLine(right + 1, e, exams[i], (v.masks[0] >> i) & 1, QStringLiteral("a%1").arg(i + 1));
        e += step;
        // The two rows go in after bit 4, the antibiogram, and move e without using up a bit. Bit
        // 5 therefore stands on the eighth row, at 100.5 + 7 * 3.6 = 125.7.
        if (i == 4) {
            // The antibiotic and the line below it, without marks.
            sheet.fixed({right + 7, e, 10, step}, tr("- atb:"), small);
            sheet.value({right + 17, e, col - 18, step}, freeTexts[0], bold, QStringLiteral("Ledit1"));
            e += step;
            sheet.value({right + 7, e, col - 8, step}, freeTexts[1], bold, QStringLiteral("Ledit2"));
            e += step;
        }
    }
    // masks[3] is shared between the columns: bits 0 and 1 belong to these two free texts, bits 2
    // to 5 to the end of the second column. The element names go on from the captions, as a25 and
    // a26.
    for (int i = 0; i < 2; ++i) {
        sheet.mark(right + 1, e, (v.masks[3] >> i) & 1, QStringLiteral("a%1").arg(25 + i));
        sheet.value({right + 5, e, col - 6, step}, freeTexts[2 + i], bold, QStringLiteral("Ledit%1").arg(3 + i));
        e += step;
    }

    const double bx = right + col;
    const QStringList& biochemistry = HerdOrderBiochemistry();
    double b = y + 5.5;
    for (int i = 0; i < 24; ++i) {
        examLine(bx, b, biochemistry[i], (v.masks[1] >> i) & 1, QStringLiteral("Lb%1").arg(i + 1));
        if (i >= 20)
            sheet.value({bx + 9, b, col - 10, step}, freeTexts[4 + i - 20], bold,
                        QStringLiteral("Ledit%1").arg(5 + i - 20));
        b += step;
    }
    const QString extra[] = {tr("Chemické"), tr("Sediment")};
    // Rows 0 and 1 have fixed captions, rows 2 and 3 take free texts 8 and 9, which is where 6 + i
    // comes from. Row 2, for example, tests bit 4 of masks[3] and is named Lb27, with its text in
    // Ledit9.
    for (int i = 0; i < 4; ++i) {
        const bool on = (v.masks[3] >> (2 + i)) & 1;
        const QString name = QStringLiteral("Lb%1").arg(25 + i);
        if (i < 2) {
            examLine(bx, b, extra[i], on, name);
        } else {
            sheet.mark(bx, b, on, name);
            sheet.value({bx + 4, b, col - 5, step}, freeTexts[6 + i], bold, QStringLiteral("Ledit%1").arg(7 + i));
        }
        b += step;
    }

    // BSE, the owner's consent to the cost, the payment and the recipients.
    y = 246;
    sheet.fixed({0, y, 26, 4}, tr("*) Příznaky BSE:"), smallBold);
    // One of the two boxes is marked in every case: 1 gives "ano" and every other value, 0 or a
    // negative one included, gives "ne".
    sheet.mark(26, y, v.bse == 1, QStringLiteral("bsea"));
    sheet.fixed({30, y, 8, 4}, tr("ano"), small);
    sheet.mark(38, y, v.bse != 1, QStringLiteral("bsen"));
    sheet.fixed({42, y, 8, 4}, tr("ne"), small);
    sheet.fixed({55, y, 30, 4}, tr("Souhlas chovatele:"), smallBold);
    sheet.fixed({85, y, 60, 3}, tr("Souhlasím s rozsahem vyšetření a s předpoklá-"), tiny);
    sheet.fixed({85, y + 3, 20, 3}, tr("danými náklady:"), tiny);
    sheet.value({105, y + 2, 30, 4}, v.cost, bold, QStringLiteral("Lcena"), Qt::AlignHCenter);
    sheet.fixed({135, y + 2, 6, 4}, tr("Kč"), small);
    sheet.line({150, y + 6}, {w, y + 6});
    sheet.fixed({150, y + 6.3, w - 150, 3}, tr("podpis majitele"), tiny, Qt::AlignHCenter);

    y = 255;
    sheet.fixed({0, y, 25, 4}, tr("Způsob platby:"), smallBold);
    const QString ways[] = {tr("hotově"), tr("složenkou"), tr("převodem")};
    for (int i = 0; i < 3; ++i) {
        sheet.mark(25 + i * 20.0, y, v.paymentWay == i, QStringLiteral("pl%1").arg(i));
        sheet.fixed({29 + i * 20.0, y, 16, 4}, ways[i], small);
    }
    sheet.fixed({90, y, 30, 4}, tr("Výsledek zašlete:"), smallBold);
    const QString recipients[] = {tr("zadávajícímu vet. lékaři"), tr("OI-KVS:"), tr("majiteli"), tr("další osobě:")};
    // The recipients fill a grid of two by two, row by row: i = 3 gives x = 155 and, by integer
    // division, the second row at 255 + 4.5 = 259.5. sendTo is a bit mask, so several can be
    // marked at once. The first caption may be 31 wide because the next box starts only at 155.
    for (int i = 0; i < 4; ++i) {
        const double x = i % 2 == 0 ? 120 : 155;
        const double at = y + (i / 2) * 4.5;
        sheet.mark(x, at, (v.sendTo >> i) & 1, QStringLiteral("Lposlat%1").arg(i + 1));
        sheet.fixed({x + 4, at, i == 0 ? 31.0 : 16.0, 4}, recipients[i], small);
    }
    sheet.value({155 + 4 + 11, y, w - 170, 4}, v.ovs, bold, QStringLiteral("Lovs"));
    sheet.value({155 + 4 + 16, y + 4.5, w - 175, 4}, v.otherPerson, bold, QStringLiteral("LposlatS"));

    y = 263;
    sheet.fixed({0, y, 4, 4}, tr("V"), normal);
    sheet.value({4, y, 50, 4}, v.place, bold, QStringLiteral("Lmisto"));
    sheet.fixed({56, y, 8, 4}, tr("dne"), normal);
    sheet.value({64, y, 30, 4}, v.date, bold, QStringLiteral("Ldatum"));
    sheet.line({w - 65, y + 4}, {w, y + 4});
    sheet.fixed({w - 65, y + 4.3, 65, 3}, tr("podpis veterinárního lékaře"), tiny, Qt::AlignHCenter);
    // The sheet refers to `form`, so this move has to come after the last call that draws through
    // the sheet.
    report.addTitle(std::move(form));

    // Returning here keeps the list and the footer off the form; page 2 can therefore write
    // straight to its band without asking for the mode.
    if (v.intoForm)
        return report.layout();

    // Page 2: the numbered lines of the samples, each column's lines beside their numbers.
    const double lineHeight = 4.4;
    ReportBand list(ReportBandKind::Summary, 20 + kHerdSamplePrintLines * lineHeight, QStringLiteral("Summary"));
    list.setStartsNewPage(true);
    list.addText({0, 0, w, 7}, tr("Seznam vzorků"), {.size = 12, .bold = true}, Qt::AlignHCenter);
    // Seven edges bound six columns: column c lies between xs[c] and xs[c + 1]. Column 0 is the
    // number, so cell c of a sample goes to column c + 1; the fifth cell, c = 4, ends at xs[6] =
    // w. A sixth cell would need another edge.
    const double xs[] = {0, 16, 70, 100, 125, 150, w};
    const QString titles[] = {tr("pořadové"), tr("identifikační č. zvířete nebo jméno"), tr("druh"),
                              tr("pohlaví"),  tr("stáří"),                               tr("poznámka")};
    for (int c = 0; c < 6; ++c) {
        list.addText({xs[c], 9, xs[c + 1] - xs[c], 4}, titles[c], smallBold, Qt::AlignHCenter);
        if (c == 0)
            list.addText({xs[0], 12.5, 16, 4}, tr("č. vzorku"), smallBold, Qt::AlignHCenter);
    }
    const double top = 17;
    list.addBox({0, top - 0.5, w, kHerdSamplePrintLines * lineHeight + 1});
    for (int c = 1; c < 6; ++c)
        list.addLine({xs[c], top - 0.5}, {xs[c], top + 0.5 + kHerdSamplePrintLines * lineHeight});
    // Each column arrives as one text with a line per sample, joined by CR LF. The split keeps
    // empty lines, which holds the rows together: "A", an empty line and "C" put C beside number
    // 3. A column or line that is not there prints empty, and lines past the last number are
    // dropped.
    QList<QStringList> columns;
    for (int c = 0; c < kHerdSampleColumns; ++c)
        columns << v.sampleColumns.value(c).split(QStringLiteral("\r\n"));
    for (int line = 0; line < kHerdSamplePrintLines; ++line) {
        const double at = top + line * lineHeight;
        list.addText({xs[0], at, 16, lineHeight}, QString::number(line + 1), normal, Qt::AlignHCenter).name =
            QStringLiteral("QRMemo0.%1").arg(line + 1);
        for (int c = 0; c < kHerdSampleColumns; ++c)
            list.addText({xs[c + 1] + 1, at, xs[c + 2] - xs[c + 1] - 2, lineHeight}, columns[c].value(line), normal)
                .name = QStringLiteral("QRMemo%1.%2").arg(c + 1).arg(line + 1);
    }
    const double foot = top + kHerdSamplePrintLines * lineHeight + 2;
    list.addLine({w - 65, foot + 6}, {w, foot + 6});
    list.addText({w - 65, foot + 6.3, 65, 3}, tr("podpis veterinárního lékaře"), tiny, Qt::AlignHCenter);
    // The height given at the start ends before the signature, so it is set again from what was
    // drawn: with 50 lines foot is 17 + 220 + 2 = 239 and the height becomes 249 instead of 240.
    list.setHeight(foot + 10);
    report.addBand(std::move(list));

    AddImprintFooter(report, s);
    return report.layout();
}

}  // namespace karmo
