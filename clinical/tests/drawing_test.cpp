/*
 * Checks drawings from the stored bytes up to the windows. The first tests need no database: they
 * decode picture blobs and work out which paint program to use, with lists of names standing in
 * for the disk. The others run on a practice fixture and cover the template catalogue, handing a
 * picture to the paint program, the rows of a case's drawings, the two printed layouts and the
 * window that ties them together. File names, titles and dialog steps are queued before the click
 * that asks for them.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtEndian>

#include "clinical/drawing_records.h"
#include "clinical/drawing_records_window.h"
#include "clinical/drawing_templates.h"
#include "clinical/drawing_templates_dialog.h"
#include "clinical/tests/image_support.h"
#include "core/settings/ini_file.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

// Puts eight bytes in front of a bitmap, all little-endian: a 16-bit 1, the 16-bit type and the
// 32-bit length of what follows. The type can be chosen so that a test can make a header the
// reader must refuse.
QByteArray withHeader(const QByteArray& bmp, quint16 type = 0x0100) {
    QByteArray header(8, '\0');
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(type, header.data() + 2);
    qToLittleEndian<quint32>(quint32(bmp.size()), header.data() + 4);
    return header + bmp;
}

TEST(DrawingBlob, ReadsPlainAndHeaderedBitmapsAndNothingElse) {
    const QByteArray bmp = PictureBytes({30, 20}, "BMP");
    // The headered blob is cut to the length of the bare bitmap, so it loses its last eight bytes
    // while its header still announces them all. The noise starts like a bitmap, but its size
    // field reads 0x7fffffff, about 2 GB, in a blob of 46 bytes; it must be refused without
    // trusting that number. A PNG is a sound picture and is refused all the same.
    const struct {
        const char* what;
        QByteArray blob;
        bool shown;
    } cases[] = {
        {"plain", bmp, true},
        {"header", withHeader(bmp), true},
        {"plain cut short", bmp.left(bmp.size() / 2), false},
        {"header cut short", withHeader(bmp).left(bmp.size()), false},
        {"header of another type", withHeader(bmp, 0x0200), false},
        {"only the file header", bmp.left(20), false},
        {"png", PictureBytes({30, 20}, "PNG"), false},
        {"empty", QByteArray(), false},
        {"noise", QByteArray("BM\xff\xff\xff\x7f" + QByteArray(40, 'x')), false},
    };
    for (const auto& c : cases) {
        const auto image = DrawingImageFromBlob(c.blob);
        EXPECT_EQ(image.has_value(), c.shown) << c.what;
        // A refused blob holds no image, so its size may be read just for the accepted ones.
        if (image) {
            EXPECT_EQ(image->size(), QSize(30, 20)) << c.what;
        }
    }
    // Written back, a picture is always a plain bitmap.
    const QByteArray stored = DrawingBlob(*DrawingImageFromBlob(withHeader(bmp)));
    EXPECT_TRUE(stored.startsWith("BM"));
    EXPECT_EQ(DrawingImageFromBlob(stored)->pixelColor(3, 3), QColor(Qt::red));
}

TEST(PaintProgram, TheAssociationCommandNamesTheProgram) {
    // The names that count as existing files. They are compared exactly, including case and the
    // direction of the slashes.
    const QSet<QString> files = {QStringLiteral("C:\\Windows\\system32\\mspaint.exe"),
                                 QStringLiteral("C:\\Program Files\\Paint Shop\\psp.exe"),
                                 QStringLiteral("/usr/bin/kolourpaint"),
                                 QStringLiteral("C:\\Office\\EXCEL.EXE")};
    const auto exists = [&](const QString& p) { return files.contains(p); };
    // Searched for commands without a folder: "kolourpaint" is not in /opt/bin, the first entry,
    // and is found in /usr/bin.
    const QStringList path = {QStringLiteral("/opt/bin"), QStringLiteral("/usr/bin")};
    // %SystemRoot% becomes the Windows folder passed in, and quotes end the program's name, even
    // when the closing one is missing. A program that does not exist gives an empty text. Excel
    // exists in the list and is still refused unless runOffice is set.
    const struct {
        const char* command;
        bool runOffice;
        const char* program;
    } cases[] = {
        {"%SystemRoot%\\system32\\mspaint.exe \"%1\"", false, "C:\\Windows\\system32\\mspaint.exe"},
        {"\"C:\\Program Files\\Paint Shop\\psp.exe\" \"%1\"", false,
         "C:\\Program Files\\Paint Shop\\psp.exe"},
        {"kolourpaint %1", false, "/usr/bin/kolourpaint"},
        {"chybi.exe %1", false, ""},
        {"\"C:\\Office\\EXCEL.EXE\" /e", false, ""},
        {"\"C:\\Office\\EXCEL.EXE\" /e", true, "C:\\Office\\EXCEL.EXE"},
        {"\"C:\\Program Files\\Paint Shop\\psp.exe", false, "C:\\Program Files\\Paint Shop\\psp.exe"},
        {"", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssociatedProgramFromCommand(QString::fromUtf8(c.command), QStringLiteral("C:\\Windows"),
                                               path, c.runOffice, exists),
                  QString::fromUtf8(c.program))
            << c.command;

    using Kind = PaintProgram::Kind;
    // The set is captured by value because the returned function is stored in the table and used
    // long after this call has ended.
    const auto only = [](std::initializer_list<const char*> names) {
        QSet<QString> set;
        for (const char* n : names)
            set.insert(QString::fromUtf8(n));
        return [set](const QString& p) { return set.contains(p); };
    };
    // The rows fix the order of choice. The program from the settings wins if it exists, then the
    // associated one, then mspaint.exe and after it pbrush.exe in the Windows folder. Without any
    // of them the desktop's default is taken where there is a desktop, otherwise none.
    const struct {
        const char* setting;
        const char* associated;
        const char* windows;
        bool desktop;
        std::function<bool(const QString&)> exists;
        PaintProgram chosen;
    } choices[] = {
        {"/opt/paint",
         "/usr/bin/kp",
         "",
         true,
         only({"/opt/paint", "/usr/bin/kp"}),
         {Kind::Program, "/opt/paint"}},
        {"/opt/chybi", "/usr/bin/kp", "", true, only({"/usr/bin/kp"}), {Kind::Program, "/usr/bin/kp"}},
        {"",
         "",
         "C:/Windows",
         false,
         only({"C:/Windows/pbrush.exe"}),
         {Kind::Program, "C:/Windows/pbrush.exe"}},
        {"",
         "",
         "C:/Windows",
         false,
         only({"C:/Windows/pbrush.exe", "C:/Windows/mspaint.exe"}),
         {Kind::Program, "C:/Windows/mspaint.exe"}},
        {"/opt/chybi", "", "", true, only({}), {Kind::DesktopDefault, ""}},
        {"", "", "C:/Windows", false, only({}), {Kind::None, ""}},
    };
    for (const auto& c : choices)
        EXPECT_EQ(ChoosePaintProgram(QString::fromUtf8(c.setting), QString::fromUtf8(c.associated),
                                     QString::fromUtf8(c.windows), c.desktop, c.exists),
                  c.chosen)
            << c.setting << " " << c.associated;
}

class DrawingTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // Gives the new template's id, or 0 when it could not be stored.
    int addTemplate(const QString& title, QSize size = {40, 30}) {
        return AddDrawingTemplate(s, title, QImage::fromData(PictureBytes(size, "BMP"))).value_or(0);
    }
    // The day is both the first value of the record and the day in March 2026, so drawings made
    // with rising numbers are already in date order.
    CaseDrawing drawing(int day, const QString& title) {
        return {day, QDateTime(QDate(2026, 3, day), QTime(9, 0)), title, PictureBytes({60, 40}, "BMP")};
    }
};

TEST_F(DrawingTest, AJpegTemplateIsStoredAsABitmapAndHandedToThePaintProgram) {
    const QString jpeg =
        WritePicture(t.home() + QStringLiteral("/kresby"), QStringLiteral("oko.jpg"), {64, 48}, "JPG");
    // The file has no "paintopen" key yet, so finding it at the end shows that handing a drawing
    // over added it.
    WriteAll(s.paths.iniFile(), "[settings]\r\nobrazky=\r\n");
    TfCisKreseb catalogue(s);
    catalogue.FormShow();
    FormDriver d(catalogue);
    // Outside picking there is nothing to accept, and with an empty catalogue nothing to delete.
    EXPECT_TRUE(d.child<QPushButton>("OkBtn")->isHidden());
    EXPECT_FALSE(d.child<QPushButton>("Zbtn")->isEnabled());
    // The button asks for the file first and the title second; both answers must be waiting before
    // the click.
    ui().fileNames.push_back(jpeg);
    ui().inputs.push_back(QStringLiteral("oko zleva"));
    d.click("Nbtn");
    const Row row = rows(QStringLiteral("SELECT id, nazev, kresba FROM c_kresby")).value(0);
    EXPECT_EQ(row.value("nazev").toString(), QStringLiteral("oko zleva"));
    // The source is a JPEG, so "BM" at the start shows that the picture was converted and not
    // stored as read.
    EXPECT_TRUE(row.value("kresba").toByteArray().startsWith("BM"));
    EXPECT_EQ(DrawingImageFromBlob(row.value("kresba").toByteArray())->size(), QSize(64, 48));
    EXPECT_EQ(catalogue.picture().size(), QSize(64, 48));

    // Renamed and handed over by its key, with the paint program the desktop chooses here.
    ui().inputs.push_back(QStringLiteral("oko"));
    d.click("Obtn");
    EXPECT_EQ(value(QStringLiteral("SELECT nazev FROM c_kresby")).toString(), QStringLiteral("oko"));
    // Enter does nothing outside picking; a double click still hands the template over.
    d.press("DBGrid1", Qt::Key_Return);
    EXPECT_TRUE(ui().openedFiles.isEmpty());
    catalogue.DBGrid1DblClick();
    // The template goes out as a work file in the temporary folder; the next lines read it back
    // and compare its size with the original.
    EXPECT_EQ(ui().openedFiles, QStringList{s.paths.tempFolder() + "kresba.bmp"});
    EXPECT_EQ(DrawingImageFromBlob(ReadAll(s.paths.tempFolder() + "kresba.bmp"))->size(), QSize(64, 48));
    EXPECT_TRUE(ui().lastMessage().startsWith(QStringLiteral("Kresba načtena.")));
    // The setting is written empty so that the user finds it.
    EXPECT_TRUE(ReadAll(s.paths.iniFile()).contains("paintopen="));

    // A file that is no picture ends "N" before the title is asked.
    WriteAll(t.home() + QStringLiteral("/kresby/zlom.bmp"), "BMnic");
    ui().fileNames.push_back(t.home() + QStringLiteral("/kresby/zlom.bmp"));
    TfCisKreseb again(s);
    again.FormShow();
    again.NbtnClick();
    EXPECT_TRUE(ui().lastMessage().startsWith(QStringLiteral("Soubor ")));
    EXPECT_TRUE(ui().inputs.empty());
    // The broken file left no row behind; the one counted is the template added at the start.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM c_kresby")).toInt(), 1);
}

TEST_F(DrawingTest, TheSettingsPaintProgramGetsTheWorkFileAsItsArgument) {
    // The accented folder name also checks that the path survives being read from a settings file
    // written in UTF-8.
    const QString program = t.home() + QStringLiteral("/Malování/paint");
    WriteAll(s.paths.iniFile(), "[settings]\r\npaintopen=" + program.toUtf8() + "\r\n");
    QDir().mkpath(t.home() + QStringLiteral("/Malování"));
    // Any content will do, as the file just has to exist; the scripted interaction records the
    // start as a program followed by its argument.
    WriteAll(program, "x");
    ASSERT_TRUE(HandOverDrawing(s, QImage::fromData(PictureBytes({5, 5}, "BMP"))));
    EXPECT_EQ(ui().startedPrograms, (QList<QStringList>{{program, s.paths.tempFolder() + "kresba.bmp"}}));
}

TEST_F(DrawingTest, ANewDrawingIsOneRowWithItsPicture) {
    // The title has 20 characters and must come back whole. The pick holds a time and a title and
    // no more, so the case, visit and animal of the new row have to come from the session.
    const DrawingPick pick{QDateTime(QDate(2026, 3, 15), QTime(10, 30)), QString(20, u'x')};
    const QByteArray picture = PictureBytes({8, 8}, "BMP");
    const auto id = InsertDrawing(s, pick, picture);
    ASSERT_TRUE(id);
    const Row row = rows(QStringLiteral("SELECT * FROM kresby WHERE id = :id"), *id).value(0);
    EXPECT_EQ(row.value("pripad").toInt(), caseId);
    EXPECT_EQ(row.value("navsteva").toInt(), visit);
    EXPECT_EQ(row.value("pacient").toInt(), patient);
    EXPECT_EQ(row.value("nazev").toString(), QString(20, u'x'));
    EXPECT_EQ(row.value("kresba").toByteArray(), picture);
    // Switched on after the insert so that the refused deletion is tried on a row that really
    // exists.
    s.ReadOnlyUser = true;
    EXPECT_FALSE(InsertDrawing(s, pick, picture));
    EXPECT_FALSE(DeleteDrawing(s, *id));
    EXPECT_FALSE(AddDrawingTemplate(s, "x", QImage::fromData(picture)));
}

TEST_F(DrawingTest, ThePrintsShowOneDrawingARowOrTwoSideBySide) {
    DrawingsReportData data;
    data.patientLine = QStringLiteral("pes, bígl, Bety");
    data.ownerLine =
        DrawingsOwnerLine({.Surname = "Dvořák", .FirstName = "Petr", .Town = "Brno", .VatId = "CZ1"}, true);
    // Parts that are missing keep their commas: without a street there is a lone blank between two
    // of them. The flag changes the tax number's label, "DIČ: CZ1" with true and "DIČ:CZ1" with
    // false.
    EXPECT_EQ(data.ownerLine, QStringLiteral("Petr Dvořák,  , Brno, DIČ: CZ1"));
    EXPECT_EQ(DrawingsOwnerLine({.Surname = "D", .VatId = "CZ1"}, false), QStringLiteral(" D,  , , DIČ:CZ1"));
    // Counts over all pages, because several drawings may spill onto a second one.
    const auto count = [](const ReportDocument& doc, const QString& name) {
        int n = 0;
        for (const ReportPage& page : doc.pages)
            for (const ReportElement& e : page.elements)
                n += e.name == name;
        return n;
    };
    // An odd number leaves the last row half empty. Three drawings give (3 + 1) / 2 = 2 on the
    // left and 3 / 2 = 1 on the right; four give 2 and 2, and one gives 1 and 0.
    for (int drawings : {1, 3, 4}) {
        data.drawings.clear();
        for (int k = 1; k <= drawings; ++k)
            data.drawings << drawing(k, QStringLiteral("kresba %1").arg(k));
        const ReportDocument a = DrawingsReportA(data);
        EXPECT_EQ(count(a, "picture"), drawings);
        EXPECT_EQ(count(a, "title"), drawings);
        const ReportDocument b = DrawingsReportB(data);
        EXPECT_EQ(count(b, "leftPicture"), (drawings + 1) / 2) << drawings;
        EXPECT_EQ(count(b, "rightPicture"), drawings / 2) << drawings;
        EXPECT_TRUE(b.texts().contains(QStringLiteral("Srovnávací nákresy")));
        // Odd ones on the left, even ones on the right, in date order.
        EXPECT_EQ(b.find("leftTitle")->text, QStringLiteral("kresba 1"));
        EXPECT_EQ(b.find("leftDate")->text, QStringLiteral("01.03.2026  09:00"));
        // With a single drawing there is no right-hand picture, and find() may return null for its
        // title.
        if (drawings > 1) {
            EXPECT_EQ(b.find("rightTitle")->text, QStringLiteral("kresba 2"));
        }
    }
    // The drawings of the last round are still in the data; what changes is that a herd has no
    // date of birth to print.
    data.herd = true;
    EXPECT_EQ(DrawingsReportA(data).find("born"), nullptr);
}

TEST_F(DrawingTest, TheCaseDrawingsComeFromATemplateAndAreCorrectedAndDeleted) {
    addTemplate(QStringLiteral("pes z boku"), {50, 30});
    // Set before the form opens, because the catalogue offers the visit's date for a new drawing.
    s.CurrentVisitDate = QStringLiteral("15.03.2026");
    s.CurrentVisitTime = QStringLiteral("10:30:00");
    TfKresby form(s);
    form.FormShow();
    FormDriver d(form);
    EXPECT_FALSE(d.child<QPushButton>("Zbtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("TiskBtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("Tisk1Btn")->isEnabled());

    // "Zavřít" in the catalogue makes nothing.
    AnswerNextModal(ui(), [](FormDriver& c) { c.click("BitBtn1"); });
    d.click("Nbtn");
    EXPECT_TRUE(form.drawings().isEmpty());

    // Opened from here the catalogue is a picker, so its OK button shows, and the title starts as
    // the template's name for the user to change.
    AnswerNextModal(ui(), [&](FormDriver& c) {
        EXPECT_FALSE(c.child<QPushButton>("OkBtn")->isHidden());
        EXPECT_EQ(c.child<QLineEdit>("Datum")->text(), s.CurrentVisitDate);
        EXPECT_EQ(c.child<QLineEdit>("Edit1")->text(), QStringLiteral("pes z boku"));
        c.type("Edit1", QStringLiteral("levý bok, 20 znaků!!"));
        c.press("Edit1", Qt::Key_Return);
    });
    d.click("Nbtn");
    // Stops the test if nothing was added, since first() must not be called on an empty list.
    ASSERT_EQ(form.drawings().size(), 1);
    EXPECT_EQ(form.drawings().first().title, QStringLiteral("levý bok, 20 znaků!!"));
    // The new drawing starts with the template's own picture, so it has the template's size.
    EXPECT_EQ(DrawingImageFromBlob(form.drawings().first().picture)->size(), QSize(50, 30));
    EXPECT_TRUE(d.child<QPushButton>("Tisk1Btn")->isEnabled());
    EXPECT_EQ(d.child<QTableWidget>("DBGrid1")->item(0, 1)->text(), QStringLiteral("levý bok, 20 znaků!!"));

    // In this window OK saves the corrected date and title of the current drawing, while in the
    // catalogue the same button name accepts a template.
    d.type("Datum", QStringLiteral("01.02.2026"));
    d.type("Edit1", QStringLiteral("oprava"));
    d.click("OkBtn");
    EXPECT_EQ(form.current()->title, QStringLiteral("oprava"));
    EXPECT_EQ(form.current()->at.date(), QDate(2026, 2, 1));

    // The print opens a modal preview, which Escape closes. The queue being empty afterwards shows
    // that the preview really came up.
    AnswerNextModal(ui(), [](FormDriver& p) { p.press(Qt::Key_Escape); });
    d.click("TiskBtn");
    EXPECT_TRUE(ui().modalRuns.empty());

    // The deletion asks first, so the answer has to be queued before the click.
    ui().answers.push_back(Answer::Yes);
    d.click("Zbtn");
    EXPECT_EQ(ui().questions.last(), QStringLiteral("Chcete opravdu smazat vybranou kresbu?"));
    EXPECT_TRUE(form.drawings().isEmpty());
    // With the last drawing gone the buttons go back to the state of an empty list, so no click
    // can act on a drawing that is not there.
    EXPECT_FALSE(d.child<QPushButton>("Zbtn")->isEnabled());
    EXPECT_FALSE(d.child<QPushButton>("OkBtn")->isEnabled());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kresby")).toInt(), 0);
}

}  // namespace
}  // namespace karmo
