/*
 * Keeps the fixed sheet of laboratory tests as one table and derives the rest from it: check box
 * names, bit masks, the text of the result template and the stored order. Ticked box names become
 * masks in LabOrderMasksOf, SaveLabOrder writes the masks to `zadanky` and on request expands them
 * through LabOrderTemplateText into a row of `vysledky`, and ReadLabOrder brings the masks back.
 * Stored orders hold nothing but bits, so a test's column and bit must not change once orders
 * exist; its place in the table only decides where its line appears.
 */
#include "lab/lab_order.h"

#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

namespace {

// The sheet, in the order of the result template.
QList<LabOrderTest> loMakeTests() {
    // Each row is column, bit, caption, template line and block. The rows do not follow the bits:
    // Amoniak has bit 17 but stands between LDH (8) and Amyláza (9), and block 18 takes three
    // tests from column 5 and three from column 4, both in falling order. A new test therefore
    // needs a bit still free in its column, not simply the one after its neighbour. Captions
    // repeat, as Natrium does in columns 0 and 4, so only column and bit together identify a test.
    return {
        {0, 0, QStringLiteral("Natrium"), QStringLiteral("Natrium = "), 0},
        {0, 1, QStringLiteral("Kalium"), QStringLiteral("Kalium = "), 0},
        {0, 2, QStringLiteral("Chloridy"), QStringLiteral("Chloridy = "), 0},
        {0, 3, QStringLiteral("Calcium"), QStringLiteral("Calcium = "), 0},
        {0, 4, QStringLiteral("Fosfor"), QStringLiteral("Fosfor = "), 0},
        {0, 5, QStringLiteral("Hořčík"), QStringLiteral("Hořčík = "), 0},
        {0, 6, QStringLiteral("Měď"), QStringLiteral("Měď = "), 0},
        {0, 7, QStringLiteral("Lithium"), QStringLiteral("Lithium = "), 0},
        {0, 8, QStringLiteral("Železo"), QStringLiteral("Železo = "), 1},
        {0, 9, QStringLiteral("Vazebná kapacita (TIBC)"), QStringLiteral("Vazebná kapacita (TIBC) = "), 1},
        {0, 10, QStringLiteral("Ferritin"), QStringLiteral("Ferritin = "), 1},
        {0, 11, QStringLiteral("Saturace železa"), QStringLiteral("Saturace železa = "), 1},
        {0, 12, QStringLiteral("Transferin"), QStringLiteral("Transferin = "), 1},
        {0, 13, QStringLiteral("Glukóza"), QStringLiteral("Glukóza = "), 2},
        {0, 14, QStringLiteral("Fruktosamin"), QStringLiteral("Fruktosamin = "), 2},
        {0, 15, QStringLiteral("oGTT"), QStringLiteral("oGTT = "), 2},
        {0, 16, QStringLiteral("HbA1C"), QStringLiteral("HbA1C = "), 2},
        {1, 0, QStringLiteral("Bilirubin celkový"), QStringLiteral("Bilirubin celkový = "), 3},
        {1, 1, QStringLiteral("Bilirubin přímý"), QStringLiteral("Bilirubin přímý = "), 3},
        {1, 2, QStringLiteral("Bilirubin nepřímý"), QStringLiteral("Bilirubin nepřímý = "), 3},
        {1, 3, QStringLiteral("ALT"), QStringLiteral("ALT = "), 3},
        {1, 4, QStringLiteral("AST"), QStringLiteral("AST = "), 3},
        {1, 5, QStringLiteral("ALP"), QStringLiteral("ALP = "), 3},
        {1, 6, QStringLiteral("GMT"), QStringLiteral("GMT = "), 3},
        {1, 7, QStringLiteral("Cholinesteráza"), QStringLiteral("Cholinesteráza = "), 3},
        {1, 8, QStringLiteral("LDH"), QStringLiteral("LDH = "), 3},
        {1, 17, QStringLiteral("Amoniak"), QStringLiteral("Amoniak = "), 3},
        {1, 9, QStringLiteral("Amyláza"), QStringLiteral("Amyláza = "), 4},
        {1, 10, QStringLiteral("Lipáza"), QStringLiteral("Lipáza = "), 4},
        {1, 11, QStringLiteral("Cholesterol"), QStringLiteral("Cholesterol = "), 5},
        {1, 12, QStringLiteral("HDL-Cholesterol"), QStringLiteral("HDL-Cholesterol = "), 5},
        {1, 13, QStringLiteral("LDL-Cholesterol"), QStringLiteral("LDL-Cholesterol = "), 5},
        {1, 14, QStringLiteral("Triglyceridy"), QStringLiteral("Triglyceridy = "), 5},
        {1, 15, QStringLiteral("ALFO liproteinů"), QStringLiteral("ALFO liproteinů = "), 5},
        {1, 16, QStringLiteral("APO A1, B"), QStringLiteral("APO A1, B = "), 5},
        {2, 0, QStringLiteral("Albumin"), QStringLiteral("Albumin = "), 6},
        {2, 1, QStringLiteral("Celková bílkovina"), QStringLiteral("Celková bílkovina = "), 6},
        {2, 2, QStringLiteral("ELFO bílkovin"), QStringLiteral("ELFO bílkovin = "), 6},
        {2, 3, QStringLiteral("CRP"), QStringLiteral("CRP = "), 6},
        {2, 4, QStringLiteral("Močovina"), QStringLiteral("Močovina = "), 7},
        {2, 5, QStringLiteral("Kreatinin"), QStringLiteral("Kreatinin = "), 7},
        {2, 6, QStringLiteral("Kyselina močová"), QStringLiteral("Kyselina močová = "), 7},
        {2, 7, QStringLiteral("CK"), QStringLiteral("CK = "), 8},
        {2, 8, QStringLiteral("CK - MB"), QStringLiteral("CK - MB = "), 8},
        {2, 9, QStringLiteral("T3"), QStringLiteral("T3 = "), 9},
        {2, 10, QStringLiteral("T4"), QStringLiteral("T4 = "), 9},
        {2, 11, QStringLiteral("TSH"), QStringLiteral("TSH = "), 9},
        {2, 12, QStringLiteral("vzorek 1"), QStringLiteral("vz.1 = "), 10},
        {2, 13, QStringLiteral("vzorek 2"), QStringLiteral("vz.2 = "), 10},
        {2, 14, QStringLiteral("vzorek 3"), QStringLiteral("vz.3 = "), 10},
        {3, 0, QStringLiteral("Anti HAV"), QStringLiteral("Anti HAV = "), 11},
        {3, 1, QStringLiteral("Anti HAV IgM"), QStringLiteral("Anti HAV IgM = "), 11},
        {3, 2, QStringLiteral("HBsAg"), QStringLiteral("HBsAg = "), 12},
        {3, 3, QStringLiteral("Anti HBs"), QStringLiteral("Anti HBs = "), 12},
        {3, 4, QStringLiteral("AntiHBc"), QStringLiteral("AntiHBc = "), 12},
        {3, 5, QStringLiteral("Anti HBc IgM"), QStringLiteral("Anti HBc IgM = "), 12},
        {3, 6, QStringLiteral("Anti HBe"), QStringLiteral("Anti HBe = "), 12},
        {3, 7, QStringLiteral("HBeAg"), QStringLiteral("HBeAg = "), 12},
        {3, 8, QStringLiteral("Anti HCV"), QStringLiteral("Anti HCV = "), 13},
        {3, 9, QStringLiteral("KOMPLETNÍ KREVNÍ OBRAZ A DIFERENCIÁL"), QStringLiteral(""), 14},
        {3, 10, QStringLiteral("Thromboplastinový test (QUICK)"), QStringLiteral("Thromboplastinový test (QUICK) = "), 15},
        {3, 11, QStringLiteral("Thromboplastinový čas parciální (aPTT)"), QStringLiteral("Thromboplastinový čas parciální (aPTT) = "), 15},
        {3, 12, QStringLiteral("Fibrinogen"), QStringLiteral("Fibrinogen = "), 15},
        {3, 13, QStringLiteral("Thrombinový čas"), QStringLiteral("Thrombinový čas = "), 15},
        {3, 14, QStringLiteral("AT III"), QStringLiteral("AT III = "), 16},
        {3, 15, QStringLiteral("D - dimer"), QStringLiteral("D - dimer = "), 16},
        {3, 16, QStringLiteral("Protein C"), QStringLiteral("Protein C = "), 16},
        {3, 17, QStringLiteral("APCR (rezistence k aktivovanému proteinu C)"), QStringLiteral("APCR = "), 16},
        {4, 0, QStringLiteral("Natrium"), QStringLiteral("Natrium = "), 17},
        {4, 1, QStringLiteral("Kalium"), QStringLiteral("Kalium = "), 17},
        {4, 2, QStringLiteral("Chloridy"), QStringLiteral("Chloridy = "), 17},
        {4, 3, QStringLiteral("Calcium"), QStringLiteral("Calcium = "), 17},
        {4, 4, QStringLiteral("Hořčík"), QStringLiteral("Hořčík = "), 17},
        {4, 5, QStringLiteral("Fosfor"), QStringLiteral("Fosfor = "), 17},
        {4, 6, QStringLiteral("Glukoza kvantitativně"), QStringLiteral("Glukoza kvant. = "), 17},
        {4, 7, QStringLiteral("Bílkovina kvantitativně"), QStringLiteral("Bílkovina kvant. = "), 17},
        {4, 8, QStringLiteral("Močovina "), QStringLiteral("Močovina  = "), 17},
        {4, 9, QStringLiteral("Kreatin"), QStringLiteral("Kreatin = "), 17},
        {4, 10, QStringLiteral("Kyselina močová"), QStringLiteral("Kyselina močová = "), 17},
        {4, 11, QStringLiteral("Amyláza"), QStringLiteral("Amyláza = "), 17},
        {4, 12, QStringLiteral("Kortizol 1"), QStringLiteral("Kortizol 1 = "), 17},
        {4, 13, QStringLiteral("Kortizol 2"), QStringLiteral("Kortizol 2 = "), 17},
        {4, 14, QStringLiteral("Kortizol 3"), QStringLiteral("Kortizol 3 = "), 17},
        {4, 15, QStringLiteral("C/C 1"), QStringLiteral("C/C 1 = "), 17},
        {4, 16, QStringLiteral("C/C 2"), QStringLiteral("C/C 2 = "), 17},
        {4, 17, QStringLiteral("C/C 3"), QStringLiteral("C/C 3 = "), 17},
        {4, 18, QStringLiteral("Kreatinin 1"), QStringLiteral("Kreatinin 1  = "), 17},
        {4, 19, QStringLiteral("Kreatinin 2"), QStringLiteral("Kreatinin 2  = "), 17},
        {4, 20, QStringLiteral("Kreatinin 3"), QStringLiteral("Kreatinin 3  = "), 17},
        {5, 2, QStringLiteral("Exkreční frakce Kalia"), QStringLiteral("Exkreční frakce Kalia = "), 18},
        {5, 1, QStringLiteral("Exkreční frakce Natria"), QStringLiteral("Exkreční frakce Natria = "), 18},
        {5, 0, QStringLiteral("Clearance kreatininu"), QStringLiteral("Clearance kreatininu = "), 18},
        {4, 23, QStringLiteral("Hamburger. sediment"), QStringLiteral("Hamburger. sediment = "), 18},
        {4, 22, QStringLiteral("Moč sediment"), QStringLiteral("Moč sediment = "), 18},
        {4, 21, QStringLiteral("Moč chemicky"), QStringLiteral("Moč chemicky = "), 18},
        {5, 3, QStringLiteral("estrogen"), QStringLiteral("estrogen = "), 19},
        {5, 4, QStringLiteral("progesteron"), QStringLiteral("progesteron = "), 19},
    };
}

// Rebuilds the moment from its date, hour and minute, so seconds and milliseconds become zero:
// 14:35:48 is stored as 14:35:00. The order and its result template both go through here, which
// gives the two rows the same `datum`.
QVariant loMinuteOf(const QDateTime& at) {
    return QDateTime(at.date(), QTime(at.time().hour(), at.time().minute()));
}

// The columns a new and a stored order both write: laboratory, number, the six masks and the date.
Sql loBindOrder(Sql sql, const LabOrder& order) {
    // The names bound here must match placeholders in both statements of SaveLabOrder. What only
    // one of them uses, such as :pripad or :id, is bound there before the statement is passed in.
    sql.bind("lab_id", order.labId).bind("cislo", order.number).bind("datum", loMinuteOf(order.at));
    // Yields m0 to m5, which the statements write to vysetreni0 to vysetreni5.
    for (int i = 0; i < 6; ++i)
        sql.bind(QStringLiteral("m%1").arg(i), order.masks[i]);
    return sql;
}

}  // namespace

// This name ties the table to the form, which looks its check boxes up by it: Amoniak (column 1,
// bit 17) needs a box called vys1_17. If the pattern changed here but not on the form, the lookups
// would find no box.
QString LabOrderTest::boxName() const {
    return QStringLiteral("vys%1_%2").arg(column).arg(bit);
}

// The table is built on the first call and lives until the program ends, so a caller may keep the
// reference.
const QList<LabOrderTest>& LabOrderTests() {
    static const QList<LabOrderTest> tests = loMakeTests();
    return tests;
}

// The position in this list is the block number used in the table: KORTIZOL is at 10, the block of
// the samples vz.1 to vz.3. Inserting or moving a heading means renumbering the tests and
// kBloodCountBlock as well. LabOrderTemplateText walks as many blocks as there are headings, so a
// test with block 20 or higher would never reach the template.
const QStringList& LabOrderBlockHeadings() {
    static const QStringList headings = {
        QStringLiteral("IONTY"),
        QStringLiteral("METABOLISMUS ŽELEZA"),
        QStringLiteral("METABOLISMUS GLUKÓZY"),
        QStringLiteral("JÁTRA"),
        QStringLiteral("PANKREAS"),
        QStringLiteral("LIPIDY"),
        QStringLiteral("PROTEINY"),
        QStringLiteral("LEDVINY"),
        QStringLiteral("MYOKARD"),
        QStringLiteral("ŠTÍTNÁ ŽLÁZA"),
        QStringLiteral("KORTIZOL"),
        QStringLiteral("HEPATITIS A"),
        QStringLiteral("HEPATITIS B"),
        QStringLiteral("HEPATITIS C"),
        QStringLiteral("Krevní obraz"),
        QStringLiteral("KOAGULACE"),
        QStringLiteral("MARKERY HYPERKOAGULACE"),
        QStringLiteral("MOČ KVANTITATIVNĚ"),
        QStringLiteral("ZÁKLADNÍ VYŠETŘENÍ MOČI"),
        QStringLiteral("HORMONY"),
    };
    return headings;
}

// The 14 lines that the single blood count box stands for. The spaces are part of the text, and
// the line with "tyč." is indented because it continues the "Gran.- neut." line above it.
const QStringList& BloodCountLines() {
    static const QStringList lines = {
        QStringLiteral("Hk.     = "),
        QStringLiteral("Hb.     = "),
        QStringLiteral("Erys.   = "),
        QStringLiteral("Leuk.   = "),
        QStringLiteral("Lym.   = "),
        QStringLiteral("Mon.   = "),
        QStringLiteral("Gran.- neut. - seg.  = "),
        QStringLiteral("                    - tyč.  = "),
        QStringLiteral("Gran.- eos.    = "),
        QStringLiteral("Gran.- basof. = "),
        QStringLiteral("Trom.      = "),
        QStringLiteral("Retik.      = "),
        QStringLiteral("Normob.  = "),
        QStringLiteral("Sedim.     = "),
    };
    return lines;
}

// Shifts the test's bit down to the lowest place and cuts off the others. With masks[0] = 5
// (binary 101) Natrium (bit 0) and Chloridy (bit 2) are ordered and Kalium (bit 1) is not. The
// column is used as an index without a check, so it must lie between 0 and 5.
bool LabOrderTestSet(const LabOrderTest& test, const LabOrderMasks& masks) {
    return (masks[size_t(test.column)] >> test.bit) & 1;
}

// Walks the tests of the sheet rather than the names given, so only bits that belong to a test can
// be set. With vys0_0 and vys0_2 ticked, masks[0] becomes 1 + 4 = 5; an empty set gives six zeros.
// The highest bit in the table is 23 (value 8388608); a new one must stay below 31 to keep the int
// positive.
LabOrderMasks LabOrderMasksOf(const QSet<QString>& tickedBoxes) {
    LabOrderMasks masks{0, 0, 0, 0, 0, 0};
    for (const LabOrderTest& test : LabOrderTests())
        if (tickedBoxes.contains(test.boxName()))
            masks[size_t(test.column)] |= 1 << test.bit;
    return masks;
}

// Masks {3, 0, 0, 512, 0, 0} order Natrium, Kalium and the blood count (column 3, bit 9). The text
// is then IONTY with two lines, followed by Krevní obraz with its 14 lines, 18 lines in all.
QString LabOrderTemplateText(const LabOrderMasks& masks) {
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    const QStringList& headings = LabOrderBlockHeadings();
    // The headings fix the order of the blocks, and within a block the lines come in table order,
    // not by bit: block 18 starts with Exkreční frakce Kalia although that is bit 2. The lines are
    // collected before the heading is written, because only then is it known whether the block
    // needs one.
    for (int block = 0; block < headings.size(); ++block) {
        QString lines;
        for (const LabOrderTest& test : LabOrderTests()) {
            if (test.block != block || !LabOrderTestSet(test, masks))
                continue;
            // The blood count test has an empty template line of its own, so its one bit is
            // expanded to the fixed lines. Without this branch the block would be a heading and a
            // blank line.
            if (block == kBloodCountBlock)
                for (const QString& line : BloodCountLines())
                    lines += line + crlf;
            else
                lines += test.templateLine + crlf;
        }
        // Every ordered test adds at least a CR LF, so an empty string here means that nothing in
        // the block was ordered.
        if (!lines.isEmpty())
            text += headings[block] + crlf + lines;
    }
    return text;
}

// Name and address parts are joined whether filled or not, so an empty street still leaves its
// separators in the line. Only the two ids disappear together with their labels.
QString LabOrderOwnerLine(const tmajitel& o) {
    QString line = o.Surname + u' ' + o.FirstName + QStringLiteral(", ") + o.Street + u' ' + o.HouseNo +
                   QStringLiteral(", ") + o.PostCode + u' ' + o.Town;
    if (!o.CompanyId.isEmpty())
        line += QStringLiteral(", IČ: ") + o.CompanyId;
    if (!o.VatId.isEmpty())
        line += QStringLiteral(", DIČ: ") + o.VatId;
    return line;
}

// All five fields keep their place: join does not skip empty strings, so a patient without a breed
// gets two separators in a row between species and name.
QString LabOrderPatientLine(const tpacient& p) {
    return QStringList{p.Species, p.Breed, p.Name, p.BirthDate, p.Sex}.join(QStringLiteral(", "));
}

// The text is stored data, written to `kod` of the order and `nazev` of the result, and so does
// not go through tr().
QString LabOrderTitle() {
    return QStringLiteral("Žádanka na lab. vyšetření");
}

// Two kinds of "nothing" have to stay apart for the caller, which reports only the missing row
// itself. The returns below therefore spell out std::optional<LabOrder>: a bare nullopt would
// empty the outer optional and read as a failed statement.
std::optional<std::optional<LabOrder>> ReadLabOrder(Session& session, int id) {
    const auto row = ReadStoredRequest(session, id);
    if (!row)
        return std::nullopt;
    if (!row->has_value())
        return std::optional<LabOrder>();
    const Row& r = **row;
    LabOrder order;
    order.id = id;
    order.number = r.value("cislo").toInt();
    order.labId = r.value("lab_id").toInt();
    order.at = r.value("datum").toDateTime();
    // Mirrors the loop in loBindOrder: vysetreni0 belongs to masks[0], and so on. If the two loops
    // disagreed, a stored order would come back with other tests ticked.
    for (int n = 0; n < 6; ++n)
        order.masks[size_t(n)] = r.value(QStringLiteral("vysetreni%1").arg(n)).toInt();
    return std::optional<LabOrder>(order);
}

// Hands the writing to SaveNumberedRequest as a callback, along with the number and the id. The
// callback answers with the id of the saved order, with 0 when a stored order no longer exists, or
// with nullopt when the transaction did not succeed. 0 is free for that meaning because LabOrder
// already uses it for an order without a row.
RequestSaveResult SaveLabOrder(Session& session, const LabOrder& order, bool withTemplate) {
    return SaveNumberedRequest(session, order.number, order.id, [&]() -> std::optional<int> {
        int saved = 0;
        bool gone = false;
        // The body can only answer true or false, so the id and the reason for stopping leave it
        // through `saved` and `gone`.
        const bool ok = session.db.transaction([&] {
            gone = false;
            if (order.id == 0) {
                // A new order belongs to the case and visit current in the session. The literal 2
                // is the request kind in `typ`; columns that LabOrder has no member for get fixed
                // values, namely empty texts, 0 or -1.
                const auto id = session.db.insertReturningId(loBindOrder(
                    Sql("INSERT INTO zadanky (pripad, navsteva, cislo, kod, lab_id, typ, vysetreni0, "
                        "vysetreni1, "
                        "vysetreni2, vysetreni3, vysetreni4, vysetreni5, jine, duvod, plati, platce, "
                        "material, "
                        "bse, zpplatby, cena, poslat, ovs, poslats, misto, datum, anamnesa, text) VALUES "
                        "(:pripad, :navsteva, :cislo, :kod, :lab_id, 2, :m0, :m1, :m2, :m3, :m4, :m5, '', "
                        "-1, "
                        "-1, '', '', 0, -1, 0, 0, '', '', '', :datum, '', '') RETURNING id")
                        .bind("pripad", session.CurrentCase.Id)
                        .bind("navsteva", session.CurrentVisitId)
                        .bind("kod", LabOrderTitle()),
                    order));
                if (!id)
                    return false;
                saved = int(*id);
            } else {
                // `pripad`, `navsteva`, `kod` and `typ` are left alone, so a stored order stays
                // with the case and visit it was first written for.
                const auto changed =
                    session.db.execute(loBindOrder(Sql("UPDATE zadanky SET lab_id = :lab_id, cislo = :cislo, "
                                                       "vysetreni0 = :m0, vysetreni1 = :m1, "
                                                       "vysetreni2 = :m2, vysetreni3 = :m3, vysetreni4 = "
                                                       ":m4, vysetreni5 = :m5, datum = :datum "
                                                       "WHERE id = :id")
                                                       .bind("id", order.id),
                                                   order));
                if (!changed)
                    return false;
                // The statement ran but matched no row, so the order is gone. Leaving here also
                // keeps a result from being added for an order that does not exist.
                if (*changed == 0) {
                    gone = true;
                    return false;
                }
                saved = order.id;
            }
            // The order is written first because the result needs its id for `zadanka`; at this
            // point `saved` holds it for a new and a stored order alike.
            if (!withTemplate)
                return true;
            return session.db
                .insertReturningId(
                    Sql("INSERT INTO vysledky (zadanka, pripad, navsteva, pacient, datum, nazev, text) "
                        "VALUES "
                        "(:zadanka, :pripad, :navsteva, :pacient, :datum, :nazev, :text) RETURNING id")
                        .bind("zadanka", saved)
                        .bind("pripad", session.CurrentCase.Id)
                        .bind("navsteva", session.CurrentVisitId)
                        .bind("pacient", session.CurrentPatient.Id)
                        .bind("datum", loMinuteOf(order.at))
                        .bind("nazev", LabOrderTitle())
                        .bind("text", LabOrderTemplateText(order.masks)))
                .has_value();
        });
        // Has to be asked before `ok`: the body answers false for a missing order too, which would
        // otherwise be passed on as a failed statement.
        if (gone)
            return 0;
        if (!ok)
            return std::nullopt;
        return saved;
    });
}

}  // namespace karmo
