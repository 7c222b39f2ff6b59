/*
 * Drives the report preview window, the page-list parser and the printer dialog as a user would:
 * keys are sent, buttons clicked and edits filled, then labels, values and results are read back.
 * Widgets are found by object name, so renaming one breaks these tests. PagesReport supplies
 * documents of a known length, and its progress calls feed the gauge checks. Dialogs report
 * through a scripted user interface whose messages are recorded, so a refusal can be compared word
 * for word.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "core/report/preview_form.h"
#include "core/report/printer_select_dialog.h"
#include "testing/test_database.h"

namespace karmo {
namespace {

// A report of `pages` pages, one record per page.
class PagesReport : public ReportForm {
  public:
    explicit PagesReport(int pages, ReportPageSetup setup = {}) : pages_(pages), setup_(setup) {}

    // Each record asks for a new page, the first included, and the layout still has exactly
    // `pages` pages. Progress is called once per record with the total, not with the index, so a
    // receiver has to count the calls itself.
    ReportDocument build(const ReportProgress& progress) override {
        Report report(setup_);
        for (int i = 1; i <= pages_; ++i) {
            ReportBand band(ReportBandKind::Detail, 20);
            band.setStartsNewPage(true);
            band.addText({0, 0, 100, 8}, QStringLiteral("Stránka %1").arg(i));
            report.addBand(band);
            progress(pages_);
        }
        return report.layout();
    }

  private:
    int pages_;
    ReportPageSetup setup_;
};

// sendEvent delivers the key before it returns, so the event can live on the stack and the caller
// can check the effect on the next line.
void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

// The search goes through all descendants and needs both the name and the type to match. A failed
// lookup is reported with the name, since the null pointer alone would not tell which widget was
// missing.
template <typename T>
T* Child(QObject& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(child) << name;
    return child;
}

TEST(PrevForm, OpensAtThePapersZoomAndMovesThroughThePagesByKey) {
    testing::TestDatabase t;
    PagesReport report(12);
    // The script has to be queued before PreviewReport is called, because the window can only be
    // examined while its modal run lasts. The result returned here is what PreviewReport is
    // expected to hand back.
    t.ui().modalRuns.push_back([&](QDialog& dialog) {
        auto& form = dynamic_cast<TPrevForm&>(dialog);
        form.show();
        EXPECT_TRUE(t.session().PreviewOpen);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Náhled"));
        EXPECT_EQ(Child<QPrintPreviewWidget>(form, "QRPreview1")->pageCount(), 12);
        EXPECT_EQ(Child<QSpinBox>(form, "SpinEdit2")->value(), 89);
        EXPECT_EQ(form.zoomPercent(), 89);
        QLabel* page = Child<QLabel>(form, "EStr");
        EXPECT_EQ(page->text(), QStringLiteral(" Strana 1. z 12"));
        // Compared with HasPrinter rather than with a fixed value, so the test holds on machines
        // with and without a printer.
        EXPECT_EQ(Child<QPushButton>(form, "BBTisk")->isEnabled(), TPrevForm::HasPrinter());

        Press(&form, Qt::Key_PageDown);
        EXPECT_EQ(page->text(), QStringLiteral(" Strana 2. z 12"));
        // Two presses from page 2: the first reaches page 1, the second has to stay there. Page
        // Down after Ctrl+End checks the same limit at page 12.
        Press(&form, Qt::Key_PageUp);
        Press(&form, Qt::Key_PageUp);
        EXPECT_EQ(form.CurrentPage, 1);
        Press(&form, Qt::Key_End, Qt::ControlModifier);
        Press(&form, Qt::Key_PageDown);
        EXPECT_EQ(page->text(), QStringLiteral(" Strana 12. z 12"));
        EXPECT_EQ(Child<QPrintPreviewWidget>(form, "QRPreview1")->currentPage(), 12);
        Press(&form, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(form.CurrentPage, 1);
        // The window sees the keys first, also while the zoom box has the focus.
        Press(Child<QSpinBox>(form, "SpinEdit2"), Qt::Key_PageDown);
        // A QSpinBox changes its own value on Page Down, so the page moving while the zoom stays
        // at 89 shows that the window took the key and the box did not.
        EXPECT_EQ(form.CurrentPage, 2);
        EXPECT_EQ(Child<QSpinBox>(form, "SpinEdit2")->value(), 89);
        Child<QToolButton>(form, "SBKS")->click();
        EXPECT_EQ(form.CurrentPage, 12);
        Child<QToolButton>(form, "SBPS")->click();
        EXPECT_EQ(form.CurrentPage, 11);

        Child<QSpinBox>(form, "SpinEdit2")->setValue(150);
        EXPECT_EQ(form.zoomPercent(), 150);
        // The zoom this button picks is not fixed here; the check is that the box and the form
        // agree on it afterwards.
        Child<QPushButton>(form, "BitBtn4")->click();
        EXPECT_EQ(Child<QSpinBox>(form, "SpinEdit2")->value(), form.zoomPercent());

        Press(&form, Qt::Key_Escape);
        return form.result();
    });
    EXPECT_EQ(PreviewReport(t.session(), report), QDialog::Rejected);
    EXPECT_TRUE(t.ui().unexpected.isEmpty());
    EXPECT_FALSE(t.session().PreviewOpen);
}

TEST(PrevForm, ZoomFollowsThePaper) {
    auto setup = [](QPageSize::PageSizeId paper, QPageLayout::Orientation orientation) {
        ReportPageSetup s;
        s.paper = paper;
        s.orientation = orientation;
        return s;
    };
    EXPECT_EQ(TPrevForm::PaperZoom(setup(QPageSize::A4, QPageLayout::Portrait)), 89);
    // The expected A4 values differ by the ratio of the paper's sides: 89 * 210 / 297 is 62.9,
    // rounded to 63.
    EXPECT_EQ(TPrevForm::PaperZoom(setup(QPageSize::A4, QPageLayout::Landscape)), 63);
    EXPECT_EQ(TPrevForm::PaperZoom(setup(QPageSize::A5, QPageLayout::Portrait)), 177);
    EXPECT_EQ(TPrevForm::PaperZoom(setup(QPageSize::Letter, QPageLayout::Landscape)), 125);

    testing::TestDatabase t;
    PagesReport landscape(2, setup(QPageSize::A4, QPageLayout::Landscape));
    TPrevForm form(t.session());
    // The report is set before FormShow, which has to find its page setup to choose the zoom.
    form.setReport(&landscape, false);
    form.FormShow();
    EXPECT_EQ(form.zoomPercent(), 63);
}

TEST(PrevForm, CopiesTheOwnersEmailOrSaysThereIsNone) {
    testing::TestDatabase t;
    TPrevForm form(t.session());
    QPushButton* email = Child<QPushButton>(form, "EmailBtn");
    email->click();
    EXPECT_EQ(t.ui().lastMessage(), QStringLiteral("Vybraný klient nemá e-mail uveden."));

    // The address is set after the form was built, so the button has to read the current owner at
    // each click, not a copy taken at construction.
    t.session().CurrentOwner.Email = QStringLiteral("jan@novak.cz");
    email->click();
    EXPECT_EQ(t.ui().lastMessage(), QStringLiteral("Email: jan@novak.cz\r\n byl zkopírován do schránky."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("jan@novak.cz"));
}

TEST(PrevForm, TheGaugeCountsTheRecordsOfALongReport) {
    testing::TestDatabase t;
    {
        TPrevForm form(t.session());
        // A total of zero gives a full gauge instead of a division by zero.
        form.StepProgress(0);
        EXPECT_EQ(form.gaugeValue(), 100);
    }
    TPrevForm form(t.session());
    form.StepProgress(8);
    // One step of 8 is 12.5 percent, cut to 12; two make 25. The ten further steps bring the count
    // to 12 of 8, and the gauge stops at 100.
    EXPECT_EQ(form.gaugeValue(), 12);
    form.StepProgress(8);
    EXPECT_EQ(form.gaugeValue(), 25);
    for (int i = 0; i < 10; ++i)
        form.StepProgress(8);
    EXPECT_EQ(form.gaugeValue(), 100);

    // Records laid out as they are read come without a total: the gauge runs as busy instead of
    // standing full from the first one.
    TPrevForm streamed(t.session());
    for (int i = 0; i < 3; ++i)
        streamed.StepProgress(kReportTotalUnknown);
    EXPECT_EQ(streamed.ProgressCount, 3);
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator.
    EXPECT_EQ(Child<QProgressBar>(streamed, "Gauge")->maximum(), 0);

    TPrevForm longForm(t.session());
    PagesReport report(7);
    longForm.setReport(&report, true);
    longForm.FormShow();
    // One progress call for each of the seven records.
    EXPECT_EQ(longForm.ProgressCount, 7);
    EXPECT_EQ(longForm.gaugeValue(), 100);
    EXPECT_FALSE(Child<QWidget>(longForm, "StatusBar")->isVisible());
    EXPECT_EQ(longForm.document().pageCount(), 7);
}

TEST(ParsePageList, FlagsTheListedPagesUpToTheLastPage) {
    // `last` cuts the list: 5-7 with a last page of 6 flags 5 and 6. A reversed range is valid but
    // names no page, while an empty item, an open range or an empty `last` refuses the whole list.
    const struct {
        const char* list;
        const char* last;
        bool valid;
        QList<int> pages;
    } cases[] = {
        {"1,3,5-7", "6", true, {1, 3, 5, 6}},
        {"7-5", "6", true, {}},
        {"2", "6", true, {2}},
        {"1,,3", "6", false, {}},
        {"1,3,", "6", false, {}},
        {"5-", "6", false, {}},
        {"-3", "6", false, {}},
        {"5-7-9", "6", false, {}},
        {"", "6", false, {}},
        {"1", "", false, {}},
        // The flags reach page 255; numbers beyond name nothing.
        {"300,254-260", "999", true, {254, 255}},
        {"0,1", "3", true, {1}},
    };
    for (const auto& c : cases) {
        const auto flags = ParsePageListText(QString::fromLatin1(c.list), QString::fromLatin1(c.last));
        // An assertion, so that a wrong outcome ends the test before the flags are read; lists
        // refused as expected have no pages to compare.
        ASSERT_EQ(flags.has_value(), c.valid) << c.list;
        if (!flags)
            continue;
        QList<int> pages;
        for (int p = 1; p < int(flags->size()); ++p)
            if ((*flags)[p])
                pages << p;
        EXPECT_EQ(pages, c.pages) << c.list;
    }
}

TEST(TfrmSelectPrinter, TakesARangeOrAPageListAndTheCopies) {
    testing::ScriptedInteraction ui;
    TfrmSelectPrinter dialog(ui);
    // PageCount and Copies are set before FormShow, which fills the edits from them. Zero copies
    // come up as 1.
    dialog.PageCount = 6;
    dialog.Copies = 0;
    dialog.FormShow();
    auto* from = Child<QLineEdit>(dialog, "FromEdt");
    auto* to = Child<QLineEdit>(dialog, "ToEdt");
    auto* pages = Child<QLineEdit>(dialog, "PagesEdt");
    auto* ok = Child<QPushButton>(dialog, "BitBtn1");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "AllPagesRb")->isChecked());
    EXPECT_EQ(from->text(), QStringLiteral("1"));
    EXPECT_EQ(to->text(), QStringLiteral("6"));
    EXPECT_EQ(Child<QSpinBox>(dialog, "CopiesSe")->value(), 1);
    EXPECT_FALSE(from->isEnabled());
    EXPECT_FALSE(pages->isEnabled());

    // Range: letters empty the edit; an empty edit is refused.
    Child<QRadioButton>(dialog, "RangeRb")->setChecked(true);
    EXPECT_TRUE(from->isEnabled());
    from->setText(QStringLiteral("2x"));
    EXPECT_EQ(from->text(), QString());
    ok->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ui.lastMessage(), QStringLiteral("'' není platné celé číslo"));
    from->setText(QStringLiteral("2"));
    to->setText(QStringLiteral("4"));
    Child<QSpinBox>(dialog, "CopiesSe")->setValue(3);
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Copies repeat the whole range in order, 2, 3, 4 three times, rather than each page three
    // times.
    EXPECT_EQ(PagesToPrint(6, dialog.choice()), (QList<int>{2, 3, 4, 2, 3, 4, 2, 3, 4}));
    EXPECT_FALSE(dialog.UsePageList);

    // Page list: only digits, commas and dashes stay; an invalid list keeps the dialog open.
    dialog.setResult(QDialog::Rejected);
    // The same dialog is used for a second round, so the accepted result and the messages of the
    // first are reset; otherwise the checks below would see them.
    ui.messages.clear();
    Child<QRadioButton>(dialog, "Range1Rb")->setChecked(true);
    EXPECT_FALSE(from->isEnabled());
    EXPECT_TRUE(pages->isEnabled());
    pages->setText(QStringLiteral("1,,3"));
    ok->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ui.messageTexts(),
              QStringList{QStringLiteral("Zadejte čísla nebo rozsah stránek oddělené čárkou.\r\n"
                                         "Například 1,3,5,12-19.")});
    pages->setText(QStringLiteral("1a, 3;5-x7"));
    // Dropping the space and the semicolon joins 3 and 5 into 35, as only a comma separates items.
    EXPECT_EQ(pages->text(), QStringLiteral("1,35-7"));
    // The list is cut at the page in "do", here still the 4 of the range above.
    pages->setText(QStringLiteral("1,3,5-7"));
    Child<QSpinBox>(dialog, "CopiesSe")->setValue(2);
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.UsePageList);
    // FromPage is 0 in list mode, although the "from" edit still holds the 2 of the first round.
    EXPECT_EQ(dialog.FromPage, 0);
    // The cut at 4 removes 5-7 and leaves 1 and 3, which two copies repeat as a set.
    EXPECT_EQ(PagesToPrint(6, dialog.choice()), (QList<int>{1, 3, 1, 3}));
}

}  // namespace
}  // namespace karmo
