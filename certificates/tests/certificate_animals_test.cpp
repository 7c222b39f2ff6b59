#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QApplication>
#include <QDropEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>

#include "certificates/certificate_animals.h"
#include "certificates/certificate_animals_panel.h"
#include "certificates/certificate_form.h"
#include "certificates/tests/certificates_support.h"
#include "certificates/withdrawals.h"
#include "core/base/interaction.h"
#include "testing/form_driver.h"
#include "testing/practice_fixture.h"

namespace karmo {
namespace {

using testing::FormDriver;
using certtest::CellIsRed;
using certtest::CellText;
using certtest::CurrentRow;
using certtest::RowCount;
using certtest::SetCurrentCell;

class CertificateAnimalsTest : public ::testing::Test, protected testing::PracticeFixture {
  protected:
    CertificateAnimalsTest() : PracticeFixture({.withVisit = false}) {
        herd = testing::AddHerd(s, {.owner = owner});
        selectPatient(herd);
    }

    // Animals "CZ 01" .. of the herd, each with its sex and note.
    void addAnimals(int count) {
        for (int n = 1; n <= count; ++n)
            testing::AddHerdAnimal(s, {.herd = herd,
                                       .number = QString::number(n),
                                       .ident = QStringLiteral("CZ %1").arg(n, 2, 10, QLatin1Char('0')),
                                       .animal = "kráva",
                                       .sex = n % 2 ? "F" : "M",
                                       .note = QStringLiteral("pozn %1").arg(n)});
    }
    void addWithdrawal(const QString& ident, const QDate& day, int meat, int milk, const QString& drug) {
        Withdrawal r{.patient = herd, .number = "1", .ident = ident, .date = day, .drug = drug, .meatDays = meat,
                     .milkDays = milk};
        ASSERT_EQ(SaveWithdrawal(s, r), WithdrawalSaved::Saved);
    }
    QStringList idents(const QList<CertificateAnimal>& lines) {
        QStringList ids;
        for (const CertificateAnimal& a : lines)
            ids << a.id;
        return ids;
    }

    // Drops `data` on the animal list's line as a window delivers a drop: the drag enters the
    // list's viewport (which takes it or not) and the drop goes to the widget that took it.
    static void dropOnLine(CertificateAnimalsPanel& panel, const QMimeData& data, int line) {
        QWidget* list = panel.animalGrid()->viewport();
        const QPoint at = panel.animalGrid()->visualItemRect(panel.animalGrid()->item(line, 1)).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list, &drop);
    }
    // The mouse presses the herd grid's row and moves on with the button held until the drag
    // begins. The offscreen platform ends every drag at once, so the drop follows separately.
    static void pressAndDrag(CertificateAnimalsPanel& panel, int row) {
        QWidget* source = panel.herdGrid()->viewport();
        const QPoint from = panel.herdGrid()->visualRect(panel.herdGrid()->model()->index(row, 1)).center();
        QMouseEvent press(QEvent::MouseButtonPress, from, source->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(source, &press);
        const QPoint away = from + QPoint(0, 8);
        QMouseEvent move(QEvent::MouseMove, away, source->mapToGlobal(away), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(source, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, away, source->mapToGlobal(away), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(source, &release);
    }

    int herd = 0;
};

// The herd description: present animals only, with the ends of their running withdrawals, red while
// one runs today; a withdrawal that ended yesterday is not shown.
TEST_F(CertificateAnimalsTest, TheHerdShowsRunningWithdrawalsInRed) {
    addAnimals(3);
    addWithdrawal("CZ 01", QDate(2026, 3, 10), 5, 2, "Penicilin");     // meat until 15.3. (today)
    addWithdrawal("CZ 02", QDate(2026, 3, 1), 13, 13, "Amoxicilin");  // ended 14.3.
    ASSERT_TRUE(db().execute(Sql("UPDATE chovypopis SET vyrazeno = CURRENT_TIMESTAMP WHERE ident = 'CZ 03'")));
    CertificateAnimalsPanel panel(s);
    ASSERT_TRUE(panel.openHerd(herd));
    QTableView* grid = panel.herdGrid();
    ASSERT_EQ(RowCount(*grid), 2);
    EXPECT_EQ(CurrentRow(*grid), 0);
    EXPECT_EQ(CellText(*grid, 0, 1), "CZ 01");
    EXPECT_EQ(CellText(*grid, 0, 5), "15.03.2026");
    EXPECT_EQ(CellText(*grid, 0, 6), "");
    EXPECT_EQ(CellText(*grid, 0, 7), "Penicilin");
    EXPECT_EQ(CellText(*grid, 0, 8), "pozn 1");
    EXPECT_TRUE(CellIsRed(*grid, 0, 1));
    EXPECT_TRUE(CellIsRed(*grid, 0, 8));
    EXPECT_EQ(CellText(*grid, 1, 5), "");
    EXPECT_FALSE(CellIsRed(*grid, 1, 1));
    EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal).toString(), "maso do");

    // Typed letters find the first animal whose identification begins with them.
    testing::PressKey(*grid, Qt::Key_C, Qt::NoModifier, "c");
    testing::PressKey(*grid, Qt::Key_Z, Qt::NoModifier, "z");
    testing::PressKey(*grid, Qt::Key_Space, Qt::NoModifier, " ");
    testing::PressKey(*grid, Qt::Key_0, Qt::NoModifier, "0");
    testing::PressKey(*grid, Qt::Key_2, Qt::NoModifier, "2");
    EXPECT_EQ(panel.locateText(), "cz 02");
    EXPECT_EQ(CurrentRow(*grid), 1);
}

// All animals: 30 lines at most, an animal in a withdrawal period on the day of issue only after a
// Yes; with No its line goes to the next animal. Without a valid day of issue the list stays empty.
TEST_F(CertificateAnimalsTest, InsertingAllFillsThirtyLinesAndAsksForAnimalsInWithdrawal) {
    addAnimals(35);
    addWithdrawal("CZ 02", QDate(2026, 3, 10), 0, 10, "Penicilin");  // milk until 20.3.
    const auto herdAnimals = PresentHerdAnimals(s, herd, QDate(2026, 3, 15));
    ASSERT_TRUE(herdAnimals);
    ASSERT_EQ(herdAnimals->size(), 35);
    QStringList asked;
    const auto no = [&asked](const CertifiableAnimal& a) {
        asked << a.ident;
        return false;
    };
    // Issued on the day the milk withdrawal ends: still in it.
    QList<CertificateAnimal> lines = InsertAllAnimals(*herdAnimals, QDate(2026, 3, 20), no);
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(asked, QStringList{"CZ 02"});
    EXPECT_EQ(lines[0].id, "CZ 01");
    EXPECT_EQ(lines[1].id, "CZ 03");
    EXPECT_EQ(lines[29].id, "CZ 31");
    EXPECT_EQ(lines[0].sex, "F");
    EXPECT_EQ(lines[0].note, "pozn 1");
    // The day after, no question.
    asked.clear();
    lines = InsertAllAnimals(*herdAnimals, QDate(2026, 3, 21), no);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(lines[1].id, "CZ 02");
    EXPECT_EQ(idents(InsertAllAnimals(*herdAnimals, QDate(), no)), QStringList(30, QString()));

    // The form: "Vložit všechna zvířata" judged on its day of issue, Yes puts the animal in.
    TfOsvedceni2 form(s, &c);
    form.EditMode = "novy";
    ASSERT_TRUE(form.FormShow());
    FormDriver d(form);
    d.click("RozpisBtn");
    EXPECT_FALSE(form.animalsPanel()->isHidden());
    EXPECT_FALSE(d.child<QPushButton>("BitBtn3")->isEnabled());
    d.child<QLineEdit>("dne")->setText("20.03.2026");
    ui().answers.push_back(Answer::Yes);
    form.animalsPanel()->VsechnaClick();
    EXPECT_EQ(ui().questions, QStringList{"Zvíře CZ 02 je v ochranné lhůtě.\r\nMám přesto pokračovat?"});
    EXPECT_EQ(form.certificate().animals.size(), 30);
    EXPECT_EQ(form.certificate().animals[1].id, "CZ 02");
    d.click("SpeedButton3");
    EXPECT_TRUE(form.animalsPanel()->isHidden());
    EXPECT_TRUE(d.child<QPushButton>("BitBtn3")->isEnabled());

    // "Tisk" prints the lines as they stand, unsaved: into the template of all pages, or on the
    // official layout in the preview.
    d.child<QCheckBox>("FormChk")->setChecked(true);
    d.child<QRadioButton>("TiskVse")->setChecked(true);
    d.click("TiskBtn");
    const QString printed = t.paths().tempFolder() + "sestava.rtf";
    ASSERT_EQ(ui().openedFiles, QStringList{printed});
    QFile file(printed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("CZ 02")) << text.constData();
    EXPECT_TRUE(text.contains("CZ 30")) << text.constData();
    d.child<QCheckBox>("FormChk")->setChecked(false);
    bool previewed = false;
    testing::AnswerNextModal(ui(), [&](FormDriver&) { previewed = true; });
    d.click("TiskBtn");
    EXPECT_TRUE(previewed);
    EXPECT_EQ(value("SELECT COUNT(*) FROM osvedceni").toInt(), 0);
}

// One animal goes into the selected line, by F2 in either grid or by a drop anywhere on the list;
// in a withdrawal period only after a Yes; without a valid day of issue nothing changes.
TEST_F(CertificateAnimalsTest, ASingleAnimalGoesIntoTheSelectedLine) {
    addAnimals(3);
    addWithdrawal("CZ 03", QDate(2026, 3, 14), 7, 0, "Penicilin");
    CertificateAnimalsPanel panel(s);
    QDate issued(2026, 3, 15);
    panel.issueDate = [&issued] { return issued; };
    ASSERT_TRUE(panel.openHerd(herd));
    panel.setLines({{"CZ 99", "M", "cizí"}});

    SetCurrentCell(*panel.herdGrid(), 0, 1);
    panel.animalGrid()->setCurrentCell(3, 1);
    EXPECT_EQ(panel.selectedLine(), 3);
    EXPECT_EQ(panel.animalGrid()->item(3, 0)->text(), ">");
    EXPECT_EQ(panel.animalGrid()->item(0, 0)->text(), "1");
    testing::PressKey(*panel.animalGrid(), Qt::Key_F2);
    EXPECT_EQ(idents(panel.lines()), (QStringList{"CZ 99", "", "", "CZ 01"}));

    // The second animal dragged with the mouse and dropped on line 1 fills the selected line 4.
    panel.resize(900, 360);
    panel.show();
    QCoreApplication::processEvents();
    pressAndDrag(panel, 1);
    EXPECT_EQ(CurrentRow(*panel.herdGrid()), 1);
    QMimeData herdAnimal;
    herdAnimal.setData("application/x-karmo-herd-animal", "1");
    dropOnLine(panel, herdAnimal, 0);
    EXPECT_EQ(idents(panel.lines()), (QStringList{"CZ 99", "", "", "CZ 02"}));
    // Anything else dragged onto the list is refused.
    SetCurrentCell(*panel.herdGrid(), 0, 1);
    QMimeData text;
    text.setText("CZ 01");
    dropOnLine(panel, text, 0);
    EXPECT_EQ(idents(panel.lines()), (QStringList{"CZ 99", "", "", "CZ 02"}));
    panel.hide();

    SetCurrentCell(*panel.herdGrid(), 2, 1);
    panel.animalGrid()->setCurrentCell(1, 1);
    ui().answers.push_back(Answer::No);
    testing::PressKey(*panel.herdGrid(), Qt::Key_F2);
    EXPECT_EQ(ui().questions, QStringList{"Vybrané zvíře je v ochranné lhůtě.\r\nMám přesto pokračovat?"});
    EXPECT_EQ(idents(panel.lines()), (QStringList{"CZ 99", "", "", "CZ 02"}));
    ui().answers.push_back(Answer::Yes);
    panel.VlozitZvireClick();
    EXPECT_EQ(idents(panel.lines()), (QStringList{"CZ 99", "CZ 03", "", "CZ 02"}));

    issued = QDate();
    SetCurrentCell(*panel.herdGrid(), 0, 1);
    panel.JednotliveClick();
    EXPECT_EQ(idents(panel.lines()), (QStringList{"CZ 99", "CZ 03", "", "CZ 02"}));
}

// The check names every listed animal in a withdrawal period today and gives the all-clear only
// when every line was checked and none is.
TEST_F(CertificateAnimalsTest, TheCheckNamesListedAnimalsInWithdrawal) {
    addAnimals(3);
    addWithdrawal("CZ 01", QDate(2026, 3, 14), 7, 0, "Penicilin");
    addWithdrawal("CZ 03", QDate(2026, 3, 1), 0, 14, "Amoxicilin");  // milk until today
    addWithdrawal("CZ 02", QDate(2026, 3, 1), 13, 13, "Skončilo");
    CertificateAnimalsPanel panel(s);
    ASSERT_TRUE(panel.openHerd(herd));
    panel.setLines({{"CZ 01", "", ""}, {"CZ 02", "", ""}, {"", "", ""}, {"CZ 03", "", ""}});
    panel.KontrolaDobClick();
    EXPECT_EQ(ui().messageTexts(), (QStringList{"Zvíře CZ 01 je v ochranné době přípravku Penicilin",
                                                "Zvíře CZ 03 je v ochranné době přípravku Amoxicilin"}));
    ui().messages.clear();
    panel.setLines({{"CZ 02", "", ""}});
    panel.KontrolaDobClick();
    EXPECT_EQ(ui().messageTexts(),
              QStringList{"Žádné z osvědčovaných zvířat neni v ochranné době léčebného přípravku."});
}

// Removal: after the question the listed animals leave the herd on the day of issue and vanish
// from the herd description; a line that found no animal is named; the list stays.
TEST_F(CertificateAnimalsTest, ListedAnimalsLeaveTheHerdOnTheDayOfIssue) {
    addAnimals(3);
    CertificateAnimalsPanel panel(s);
    panel.issueDate = [] { return QDate(2026, 3, 16); };
    ASSERT_TRUE(panel.openHerd(herd));
    panel.setLines({{"CZ 01", "", ""}, {"CZ 03", "", ""}});
    ui().answers.push_back(Answer::No);
    panel.SmazatZvirataClick();
    EXPECT_EQ(RowCount(*panel.herdGrid()), 3);

    ui().answers.push_back(Answer::Yes);
    panel.SmazatZvirataClick();
    EXPECT_EQ(ui().questions.last(), "Chcete záznamy opravdu smazat?");
    EXPECT_EQ(ui().lastMessage(), "Zvířata byla z chovu vyřazena.");
    EXPECT_EQ(value("SELECT vyrazeno FROM chovypopis WHERE ident = 'CZ 03'").toDateTime(),
              QDateTime(QDate(2026, 3, 16), QTime(0, 0)));
    EXPECT_TRUE(value("SELECT vyrazeno FROM chovypopis WHERE ident = 'CZ 02'").isNull());
    ASSERT_EQ(RowCount(*panel.herdGrid()), 1);
    EXPECT_EQ(CellText(*panel.herdGrid(), 0, 1), "CZ 02");
    EXPECT_EQ(idents(panel.lines()), (QStringList{"CZ 01", "CZ 03"}));

    panel.setLines({{"CZ 02", "", ""}, {"CZ 77", "", ""}});
    ui().answers.push_back(Answer::Yes);
    panel.SmazatZvirataClick();
    EXPECT_EQ(ui().lastMessage(), "Z chovu bylo vyřazeno 1 zvířat; nepodařilo se vyřadit 1: CZ 77");
    EXPECT_EQ(RowCount(*panel.herdGrid()), 0);
}

}  // namespace
}  // namespace karmo
