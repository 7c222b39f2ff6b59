/*
 * Lays out a laboratory order as a printed sheet and gathers the values for it.
 * StoredLabOrderPrint turns a saved order into LabOrderPrintValues, and a LabOrderSheetPrint built
 * from such values draws them in build(). The practice, owner and patient do not come from those
 * values but from the session when build() runs, so the session must hold the right ones by then.
 * lofFrames() decides which test blocks go into which frame and column, while build() works out
 * the heights from the number of lines.
 */
#include "lab/lab_order_report.h"

#include "core/base/interaction.h"
#include "core/base/session.h"
#include "core/report/stamp.h"
#include "lab/state_lab.h"

namespace karmo {

namespace {

// Gives the free functions here the same translation context that tr() has inside
// LabOrderSheetPrint.
QString lofText(const char* text) {
    return QCoreApplication::translate("karmo::TfLabFormular", text);
}

// One part of a framed group: an optional sub-heading, the tests of a block, notes after them.
struct LofPart {
    QString subHeading;
    int block = -1;
    // Each entry takes one printed line of fixed height, so a longer note is split into several
    // entries by hand.
    QStringList notes;
};
// A framed group of the sheet in one of its three columns.
struct LofFrame {
    // Counts from 0 to 2 and indexes the three running heights in build(); another value would
    // reach outside that array.
    int column = 0;
    // Left empty, the frame starts directly with its first part and takes no heading line.
    QString heading;
    QList<LofPart> parts;
};

// Frames of the same column are stacked in the order of this list. A test is printed only if some
// part names its block, so a new block needs an entry here. The headings are read by block number
// up to 19, so LabOrderBlockHeadings() has to reach that far.
QList<LofFrame> lofFrames() {
    const QStringList& h = LabOrderBlockHeadings();
    // The common case: the block's own heading becomes the frame's heading, above one part without
    // a sub-heading.
    const auto single = [&h](int column, int block, QStringList notes = {}) {
        return LofFrame{column, h[block], {LofPart{{}, block, notes}}};
    };
    return {
        single(0, 0),
        single(0, 1),
        single(0, 2, {lofText("(odběr jako na KO)")}),
        single(0, 3),
        single(0, 4),
        single(0, 5),
        single(1, 6),
        single(1, 7),
        single(1, 8),
        single(1, 9),
        single(1, 10),
        LofFrame{1,
                   lofText("HEPATITIDY"),
                   {LofPart{h[11], 11, {}}, LofPart{h[12], 12, {}},
                    LofPart{h[13], 13,
                              {lofText("pro tato vyšetření zasílejte"),
                               lofText("samost. zkumavku srážlivé krve")}}}},
        LofFrame{1, QString(), {LofPart{{}, kBloodCountBlock, {}}}},
        single(1, 15),
        single(2, 16,
               {lofText("(pro tato vyšetření"), lofText("zasílejte samostatnou"),
                lofText("zkumavku srážlivé krve)")}),
        LofFrame{2,
                   lofText("MOČ"),
                   {LofPart{lofText("KVANTITATIVNĚ"),
                              17,
                              {lofText("Množství moče . . . . . .  ml/za . . . . . . hodin"),
                               lofText("( sbíraná moč a sérum )")}},
                    LofPart{lofText("ZÁKLADNÍ VYŠETŘENÍ MOČI"), 18, {lofText("( sbíraná moč a sérum )")}}}},
        single(2, 19),
    };
}

}  // namespace

// The stamp flag is not read from the order; the caller's choice is passed on unchanged.
std::optional<LabOrderPrintValues> StoredLabOrderPrint(Session& session, int id, bool stamp) {
    const auto order = ReadLabOrder(session, id);
    if (!order)
        return std::nullopt;
    // The read succeeded but found no order. Only this case gives a message here; the failed read
    // above returns without one.
    if (!order->has_value()) {
        session.ui.message(Severity::Error, RecordGoneText());
        return std::nullopt;
    }
    const LabOrder& o = **order;
    return LabOrderPrintValues{QString::number(o.number), o.at.toString(QStringLiteral("dd.MM.yyyy")), o.labId,
                               o.masks, stamp};
}

// With three blanks an ordered "   ABC" becomes " × ABC"; the one test with two blanks turns "
// ABC" into " ×ABC". Both prefixes have a character at index 1, so the mark replaces a blank and
// never a letter of the caption.
QString LabOrderSheetLabel(const LabOrderTest& test, bool ordered) {
    QString label = (test.column == 0 && test.bit == 13 ? QStringLiteral("  ") : QStringLiteral("   ")) + test.caption;
    if (ordered)
        label[1] = QChar(0x00D7);
    return label;
}

LabOrderSheetPrint::LabOrderSheetPrint(Session& session, LabOrderPrintValues values)
    : session_(session), values_(std::move(values)) {}

// Everything but the footer goes into one title band at fixed positions measured from the band's
// corner. Only the frames of tests have computed heights.
ReportDocument LabOrderSheetPrint::build(const ReportProgress& progress) {
    if (progress)
        progress(1);
    Session& s = session_;
    const tuser& u = s.CurrentUser;
    Report report;
    const double w = report.contentWidth();
    const ReportFont normal{.size = 9};
    const ReportFont bold{.size = 9, .bold = true};
    const ReportFont small{.size = 7};
    const ReportFont note{.size = 6};

    ReportBand form(ReportBandKind::Title, 268, QStringLiteral("Title"));
    form.addText({0, 0, w, 8}, tr("ŽÁDANKA NA LABORATORNÍ VYŠETŘENÍ"), {.size = 14, .bold = true}, Qt::AlignHCenter);
    form.addText({w - 45, 0, 10, 6}, tr("č.:"), normal);
    form.addText({w - 35, 0, 35, 6}, values_.number, bold, Qt::AlignRight).name = QStringLiteral("Lcislo");

    // The laboratory addressed, the practice ordering.
    const StateLabAddress lab = ReadStateLabAddress(s, values_.labId);
    form.addText({0, 12, 90, 5}, tr("Laboratoř"), bold);
    form.addBox({0, 17, 90, 23});
    // Four rows are drawn even for a shorter address, the missing ones empty. The last starts at
    // 18 + 3 * 5 = 33 and ends at 38, inside the box that ends at 40.
    for (int i = 0; i < 4; ++i)
        form.addText({2, 18 + i * 5.0, 86, 5}, lab.lines.value(i), i == 0 ? bold : normal).name =
            QStringLiteral("Llab%1").arg(i + 1);
    const double right = 100;
    form.addText({right, 12, w - right, 5}, tr("Objednávající:"), bold);
    form.addText({right, 17, w - right, 5}, u.PracticeName, bold).name = QStringLiteral("Ldoktor1");
    form.addText({right, 22, w - right, 5}, u.PracticeStreet, normal).name = QStringLiteral("Ldoktor2");
    form.addText({right, 27, w - right, 5}, u.PracticeStreet2 + u' ' + u.PracticeTown, normal).name =
        QStringLiteral("Ldoktor3");
    form.addText({right, 32, 9, 5}, tr("IČ:"), normal);
    form.addText({right + 9, 32, 36, 5}, u.PracticeCompanyId, normal).name = QStringLiteral("Lico");
    form.addText({right + 46, 32, 9, 5}, tr("Tel:"), normal);
    form.addText({right + 55, 32, w - right - 55, 5}, u.PracticePhone, normal).name = QStringLiteral("Ltel");
    form.addText({right, 37, 9, 5}, tr("DIČ:"), normal);
    form.addText({right + 9, 37, 36, 5}, u.PracticeVatId, normal).name = QStringLiteral("Ldic");
    form.addText({right + 46, 37, 9, 5}, tr("Fax:"), normal);
    form.addText({right + 55, 37, w - right - 55, 5}, u.PracticeFax, normal).name = QStringLiteral("Lfax");

    form.addText({0, 43, 20, 5}, tr("Majitel:"), normal);
    form.addText({20, 43, w - 20, 5}, LabOrderOwnerLine(s.CurrentOwner), bold).name = QStringLiteral("Lmajitel");
    form.addText({0, 48, 20, 5}, tr("Pacient:"), normal);
    form.addText({20, 48, w - 20, 5}, LabOrderPatientLine(s.CurrentPatient), bold).name =
        QStringLiteral("Lpacient");

    // The sheet: framed groups in three columns under "SÉRUM".
    form.addText({0, 55, w, 5}, tr("    SÉRUM"), bold);
    const double top = 61;
    const double gap = 2;
    // Two gaps separate three equal columns: a content width of 190 gives (190 - 4) / 3 = 62, with
    // columns starting at 0, 64 and 128.
    const double columnWidth = (w - 2 * gap) / 3;
    const double line = 3.3;
    const ReportFont label{.size = 7};
    const ReportFont marked{.size = 7, .bold = true};
    const ReportFont heading{.size = 7, .bold = true};
    // The next free height in each column; a frame starts there and moves only its own column on.
    double y[3] = {top, top, top};
    for (const LofFrame& frame : lofFrames()) {
        const double x = frame.column * (columnWidth + gap);
        const double frameTop = y[frame.column];
        double at = frameTop + 0.5;
        if (!frame.heading.isEmpty()) {
            form.addText({x + 1, at, columnWidth - 2, line}, frame.heading, heading);
            at += line;
        }
        for (const LofPart& part : frame.parts) {
            if (!part.subHeading.isEmpty()) {
                form.addText({x + 2, at, columnWidth - 3, line}, part.subHeading, heading);
                at += line;
            }
            // The whole list of tests is searched for each part, so the tests of a block print in
            // the order LabOrderTests() gives them.
            for (const LabOrderTest& test : LabOrderTests()) {
                if (test.block != part.block)
                    continue;
                const bool ordered = LabOrderTestSet(test, values_.masks);
                ReportElement& e = form.addText({x + 1, at, columnWidth - 2, line}, LabOrderSheetLabel(test, ordered),
                                                ordered ? marked : label);
                e.name = test.boxName();
                at += line;
            }
            for (const QString& text : part.notes) {
                form.addText({x + 4, at, columnWidth - 5, line}, text, note);
                at += line;
            }
        }
        // The box is added last because its height is known only once the lines are placed. A
        // frame at 61 with a heading and three tests ends its text at 61.5 + 4 * 3.3 = 74.7; the
        // box is 14.2 high and ends at 75.2, and the next frame starts at 76.2.
        form.addBox({x, frameTop, columnWidth, at - frameTop + 0.5});
        y[frame.column] = at + 1.5;
    }

    // The date, the stamp and the signature.
    const double foot = 238;
    // The foot stays at 238 however long the columns are. Starting at 61, they have 177 for their
    // frames, so added tests or notes must fit within that.
    form.addText({0, foot + 6, 15, 5}, tr("Datum:"), normal);
    form.addText({15, foot + 6, 40, 5}, values_.date, bold).name = QStringLiteral("Ldatum");
    // The picture ends at 238 + 25 = 263, just above the signature line at 264.
    if (values_.stamp)
        AddStampPicture(form, {w - 70, foot, 68, 25}, s.paths);
    form.addLine({w - 70, foot + 26}, {w, foot + 26});
    form.addText({w - 70, foot + 26.5, 70, 5}, tr("podpis"), small, Qt::AlignHCenter);
    // The band is moved into the report, so nothing may be added to it after this.
    report.addTitle(std::move(form));

    AddImprintFooter(report, s);
    return report.layout();
}

}  // namespace karmo
