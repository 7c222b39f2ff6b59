/*
 * Exercises checking, saving, opening and showing the image records kept in table obrazky, from
 * the plain value checks up to the form itself. The checks and the zoom arithmetic are called
 * without a database; the other tests run on a practice fixture that supplies the session s, a
 * current case, visit and patient, and a scripted ui() that records messages and opened files.
 * Form tests drive TfObrazek through FormDriver, and what a dialog will need, such as a file name
 * or a modal answer, has to be queued before the click or run that opens it. Saved records are
 * read back by id from the table, not from the form.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "clinical/image_record_dialog.h"
#include "clinical/image_records.h"
#include "clinical/tests/image_support.h"
#include "core/settings/ini_file.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"
#include "testing/test_files.h"

namespace karmo {
namespace {

using namespace testing;

class ImageRecordTest : public ::testing::Test, protected PracticeFixture {
  protected:
    // Passes the checks and parses as a date and time, so a test that changes one field knows that
    // this field alone causes a refusal.
    ImageRecordValues valid() const {
        return {QStringLiteral("01.03.2026"), QStringLiteral("09:15"), 2,
                QStringLiteral("břicho \"ventrálně\""), QStringLiteral("/srv/obrazky/b.jpg")};
    }
    // Reads the row straight from the table, so an expectation does not depend on the code that
    // wrote it.
    Row stored(int id) { return rows(QStringLiteral("SELECT * FROM obrazky WHERE id = :id"), id).value(0); }
};

TEST(ImageRecordCheck, ChecksRunInOrderWithTheirMessages) {
    // 1 slash + 95 letters + 4 for ".jpg" make exactly 100 characters, the longest path accepted.
    // The last case adds one letter, and 101 is refused.
    const QString path100 = QStringLiteral("/") + QString(95, u'a') + QStringLiteral(".jpg");
    ASSERT_EQ(path100.size(), 100);
    const struct {
        int kind;
        const char* description;
        QString file;
        ImageRecordCheck check;
        const char* message;
    } cases[] = {
        {-1, "", QString(), ImageRecordCheck::NoKind, "Vyberte typ vyšetření!"},
        {0, "", QString(), ImageRecordCheck::NoDescription, "Zadejte popis obrázku!"},
        {0, "  ", QStringLiteral("/a.jpg"), ImageRecordCheck::NoDescription, "Zadejte popis obrázku!"},
        {4, "video", QString(), ImageRecordCheck::NoFile, "Vyberte soubor s obrazovým výsledkem!"},
        {1, "x", path100, ImageRecordCheck::Passed, ""},
        {1, "x", path100 + u'g', ImageRecordCheck::PathTooLong,
         "Cesta k umístění souboru obrázku je příliš dlouhá (max.100 znaků)!"},
    };
    // The order shows in the cases that are wrong in several ways: with no kind, description or
    // file the kind is reported, and with a kind chosen the description comes before the file. A
    // description of blanks counts as none.
    for (const auto& c : cases) {
        const ImageRecordValues v{"01.03.2026", "09:15", c.kind, QString::fromUtf8(c.description), c.file};
        EXPECT_EQ(CheckImageRecord(v), c.check) << c.description << c.file.size();
        EXPECT_EQ(ImageRecordCheckText(c.check), QString::fromUtf8(c.message));
    }
}

// Saving with id 0 inserts a row under the session's current case, visit and patient; saving with
// an existing id updates that row and leaves those three links alone.
TEST_F(ImageRecordTest, ANewRecordTakesTheVisitAndAnEditNeverMovesIt) {
    const auto id = SaveImageRecord(s, 0, valid());
    ASSERT_TRUE(id);
    Row row = stored(*id);
    EXPECT_EQ(row.value("pripad").toInt(), caseId);
    EXPECT_EQ(row.value("navsteva").toInt(), visit);
    EXPECT_EQ(row.value("pacient").toInt(), patient);
    EXPECT_EQ(row.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(9, 15)));
    EXPECT_EQ(row.value("typ").toInt(), 2);
    // A quote is text like any other.
    EXPECT_EQ(row.value("nazev").toString(), QStringLiteral("břicho \"ventrálně\""));

    // Edited while another patient's visit is current: only the four values change.
    const int otherOwner = AddOwner(s, {.surname = QStringLiteral("Jiný")});
    const int otherPatient = AddPatient(s, {.owner = otherOwner});
    const int otherCase = AddCase(s, {.patient = otherPatient});
    // Makes the other patient's case and visit current before the edit. If the update took its
    // links from the session, as the insert does, the checks on pripad, navsteva and pacient below
    // would fail.
    selectCase(otherCase, AddVisit(s, {.caseId = otherCase}));
    ImageRecordValues changed = valid();
    changed.date = QStringLiteral("02.03.2026");
    changed.kind = 0;
    changed.description = QStringLiteral("hrudník");
    changed.file = QStringLiteral("/srv/obrazky/c.bmp");
    // An edit gives back the id it was called with, so a caller can treat a new and a changed
    // record alike.
    EXPECT_EQ(SaveImageRecord(s, *id, changed), id);
    row = stored(*id);
    EXPECT_EQ(row.value("pripad").toInt(), caseId);
    EXPECT_EQ(row.value("navsteva").toInt(), visit);
    EXPECT_EQ(row.value("pacient").toInt(), patient);
    EXPECT_EQ(row.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(9, 15)));
    EXPECT_EQ(row.value("nazev").toString(), QStringLiteral("hrudník"));
    EXPECT_EQ(row.value("soubor").toString(), QStringLiteral("/srv/obrazky/c.bmp"));
}

TEST_F(ImageRecordTest, NothingIsWrittenForAReaderOrABadDate) {
    s.ReadOnlyUser = true;
    EXPECT_FALSE(SaveImageRecord(s, 0, valid()));
    s.ReadOnlyUser = false;
    ImageRecordValues bad = valid();
    // Hour 25 and minute 99 do not exist, so the text cannot become a time. The save has to stop
    // with a message and not store a row with an empty datum.
    bad.time = QStringLiteral("25:99");
    EXPECT_FALSE(SaveImageRecord(s, 0, bad));
    EXPECT_FALSE(ui().messages.isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM obrazky")).toInt(), 0);
}

// A path is opened only if the file exists and its name has a picture or video ending, in either
// letter case. A script that does exist is still refused, and a refusal always comes with a
// message while a success gives none.
TEST_F(ImageRecordTest, OnlyAnExistingPictureOrVideoOpensInItsProgram) {
    const QString folder = t.home() + QStringLiteral("/kdekoli");
    const QString jpg = WritePicture(folder, QStringLiteral("a.JPG"), {4, 4}, "JPG");
    WriteAll(folder + QStringLiteral("/spust.sh"), "#!/bin/sh\n");
    WriteAll(folder + QStringLiteral("/film.avi"), "RIFF");
    const struct {
        QString path;
        bool opened;
    } cases[] = {{jpg, true},
                 {folder + QStringLiteral("/film.avi"), true},
                 {folder + QStringLiteral("/spust.sh"), false},
                 {folder + QStringLiteral("/chybi.jpg"), false},
                 {QString(), false}};
    for (const auto& c : cases) {
        // Both lists gather entries across calls, so they are emptied to make the counts below
        // belong to this path alone.
        ui().openedFiles.clear();
        ui().messages.clear();
        EXPECT_EQ(OpenAttachedFile(s, c.path), c.opened) << c.path.toStdString();
        EXPECT_EQ(ui().openedFiles.size(), c.opened ? 1 : 0) << c.path.toStdString();
        EXPECT_EQ(ui().messages.isEmpty(), c.opened) << c.path.toStdString();
    }
}

TEST(ImageZoom, ZoomFitAndFillAreWholePercents) {
    // 101 * 150 / 100 is 151.5, which rounds up to 152; cutting off the fraction would give 151.
    EXPECT_EQ(ZoomedSize({200, 101}, 150), QSize(300, 152));
    EXPECT_EQ(ZoomedSize({200, 100}, 0), QSize(0, 0));
    // The expected numbers follow from taking 8 pixels off each side of the box for the fit and 22
    // for the fill. In the first case the fit is the smaller of 400/400 and 300/200, so 100, and
    // the fill the larger of 386/400 and 286/200, so 143. An empty picture has no zoom at all,
    // which also avoids a division by zero.
    const struct {
        QSize picture, box;
        std::optional<int> fit, fill;
    } cases[] = {
        {{400, 200}, {408, 308}, 100, 143},   // fit by the width; fill by the height (286/200)
        {{1000, 500}, {508, 258}, 50, 49},    // (258-22)*100/500 = 47.2, (508-22)*100/1000 = 48.6
        {{100, 100}, {508, 1008}, 500, 986},  // the smaller fits, the larger fills
        {{2, 2}, {1008, 1008}, 1000, 1000},   // limited to 1000
        {{0, 0}, {400, 400}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitZoom(c.picture, c.box), c.fit) << c.picture.width();
        EXPECT_EQ(FillZoom(c.picture, c.box), c.fill) << c.picture.width();
    }
    // A step is 10 percent and is taken only if the result stays above 0 and below 1000. So 990
    // and 10 stay where they are, although FitZoom and FillZoom may give 1000 itself.
    const struct {
        int from;
        bool enlarge;
        int to;
    } steps[] = {{100, true, 110}, {980, true, 990}, {990, true, 990}, {995, true, 995},
                 {20, false, 10},  {10, false, 10},  {5, false, 5}};
    for (const auto& c : steps)
        EXPECT_EQ(ZoomStep(c.from, c.enlarge), c.to) << c.from << c.enlarge;
}

TEST_F(ImageRecordTest, TheServerFolderIsKeptOnlyWhereKarmoIniIs) {
    const QString picked =
        WritePicture(t.home() + QStringLiteral("/server/rtg"), QStringLiteral("x.bmp"), {2, 2});
    // With no ini file yet, the call fails and the session keeps its former folder, so memory and
    // file cannot disagree.
    EXPECT_FALSE(SetImageServerFolder(s, picked));
    EXPECT_FALSE(s.Workstation.ImageFolder.endsWith(QStringLiteral("rtg/")));
    WriteAll(s.paths.iniFile(), "[settings]\r\n");
    EXPECT_TRUE(SetImageServerFolder(s, picked));
    // The folder is cut from the picked file's path and ends with a slash. The session holds it
    // with forward slashes, the ini file with the platform's own separators.
    EXPECT_EQ(s.Workstation.ImageFolder, t.home() + QStringLiteral("/server/rtg/"));
    EXPECT_EQ(IniFile(s.paths.iniFile()).readString("settings", "obrazky"),
              QDir::toNativeSeparators(t.home() + QStringLiteral("/server/rtg/")));
}

TEST_F(ImageRecordTest, TheFormSavesANewPictureAfterItsChecks) {
    s.Workstation.NetworkDatabase = false;
    const QString file =
        WritePicture(t.home() + QStringLiteral("/Obrazky"), QStringLiteral("kyčel.bmp"), {40, 20});
    // This form is not run modally, so FormShow is called by hand before any field is read.
    TfObrazek form(s);
    form.FormShow();
    FormDriver d(form);
    EXPECT_FALSE(d.child<QPushButton>("ServerBtn")->isEnabled());
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), QStringLiteral("15.03.2026"));
    EXPECT_EQ(d.child<QLineEdit>("cas")->text(), QStringLiteral("10:30"));
    EXPECT_EQ(d.child<QComboBox>("cmbTyp")->currentIndex(), -1);

    d.click("UlozitBtn");
    EXPECT_EQ(ui().lastMessage(), QStringLiteral("Vyberte typ vyšetření!"));
    d.child<QComboBox>("cmbTyp")->setCurrentIndex(1);
    d.type("popis", QStringLiteral("kyčel"));
    d.click("UlozitBtn");
    EXPECT_EQ(ui().lastMessage(), QStringLiteral("Vyberte soubor s obrazovým výsledkem!"));

    // Queued before the click, because OpenBtn asks for a file name and takes this one as the
    // answer.
    ui().fileNames.push_back(file);
    d.click("OpenBtn");
    EXPECT_EQ(d.child<QLabel>("soubor")->text(), file);
    EXPECT_EQ(d.child<QLabel>("PicSize")->text(), QStringLiteral("[ 40 x 20 ]"));
    // The date moves a day down with the arrow key.
    d.press("Datum", Qt::Key_Down);
    EXPECT_EQ(d.child<QLineEdit>("Datum")->text(), QStringLiteral("14.03.2026"));
    d.click("UlozitBtn");
    // The form has to be closed and hold an id before the row is read, since the next lines
    // dereference saved().
    ASSERT_TRUE(d.closed());
    ASSERT_TRUE(form.saved());
    const Row row = stored(*form.saved());
    EXPECT_EQ(row.value("pripad").toInt(), caseId);
    EXPECT_EQ(row.value("typ").toInt(), 1);
    EXPECT_EQ(row.value("soubor").toString(), file);
    EXPECT_EQ(row.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
}

TEST_F(ImageRecordTest, EditingShowsZoomsAndSurvivesMissingOrBrokenFiles) {
    const QString file =
        WritePicture(t.home() + QStringLiteral("/Obrazky"), QStringLiteral("a.bmp"), {200, 100});
    const int id =
        AddImage(s, {.caseId = caseId, .visit = visit, .patient = patient, .kind = 0, .file = file});
    const clinical::ImageRecordRequest request{id, "01.03.2026", "09:15", 0, "snímek", file};
    // The answer is registered first because run returns only when the form has closed. At 110
    // percent the 200 x 100 picture becomes 220 x 110, and at 50 percent 100 x 50.
    AnswerNextModal(ui(), [&](FormDriver& d) {
        EXPECT_EQ(d.child<QLabel>("PicSize")->text(), QStringLiteral("[ 200 x 100 ]"));
        auto* zoom = d.child<QSpinBox>("EScale");
        auto* picture = d.child<QLabel>("Obrazek");
        d.click("BitBtn1");
        EXPECT_EQ(zoom->value(), 110);
        EXPECT_EQ(picture->size(), QSize(220, 110));
        zoom->setValue(990);
        d.click("BitBtn1");
        EXPECT_EQ(zoom->value(), 990);
        zoom->setValue(50);
        d.click("MagnifyBtn");
        EXPECT_EQ(picture->size(), QSize(100, 50));
        d.type("popis", QStringLiteral("nový popis"));
        d.click("UlozitBtn");
    });
    EXPECT_EQ(TfObrazek::run(s, nullptr, request), id);
    EXPECT_EQ(stored(id).value("nazev").toString(), QStringLiteral("nový popis"));

    // A missing file is said; a broken one shows it cannot be shown; Esc closes without saving.
    WriteAll(t.home() + QStringLiteral("/Obrazky/rozbity.bmp"), QByteArray("BM\x10\0\0\0garbage", 13));
    for (const QString& path :
         {QStringLiteral("/nikde/x.bmp"), t.home() + QStringLiteral("/Obrazky/rozbity.bmp")}) {
        ui().messages.clear();
        // Starts as true so that the check after run fails if the modal answer was never called.
        bool shown = true;
        QString size;
        AnswerNextModal(ui(), [&](FormDriver& d) {
            shown = !qobject_cast<TfObrazek*>(&d.form())->picture().isNull();
            size = d.child<QLabel>("PicSize")->text();
            d.click("BitBtn3");  // fit without a picture keeps the zoom
            EXPECT_EQ(d.child<QSpinBox>("EScale")->value(), 100);
            d.type("popis", QStringLiteral("neuloží se"));
            d.press(Qt::Key_Escape);
            EXPECT_TRUE(d.closed());
        });
        EXPECT_FALSE(TfObrazek::run(s, nullptr, {id, "01.03.2026", "09:15", 0, "snímek", path}));
        EXPECT_FALSE(shown);
        if (path.startsWith(QStringLiteral("/nikde"))) {
            EXPECT_EQ(ui().messageTexts(), QStringList{QStringLiteral("Soubor neni dostupný")});
        } else {
            EXPECT_EQ(size, QStringLiteral("obrázek nelze zobrazit"));
            EXPECT_TRUE(ui().messages.isEmpty());
        }
    }
    // Neither cancelled run may have stored the text typed before Esc, so the description from the
    // first edit is still there.
    EXPECT_EQ(stored(id).value("nazev").toString(), QStringLiteral("nový popis"));
}

}  // namespace
}  // namespace karmo
