/*
 * Checks the two text forms of a window's layout: its geometry as seven numbers in parentheses,
 * and a grid's columns as a run of entries "field|title*width,". The geometry tests format and
 * parse, and expect no value from text that breaks the form. The grid tests hand text to
 * ApplyGridLayout, which changes the given columns in place and returns success separately, so
 * they look at both.
 */
#include "core/settings/window_layout_text.h"

#include <gtest/gtest.h>

namespace karmo {

// Lets failing expectations print geometries and columns readably.
static void PrintTo(const WindowGeometry& geometry, std::ostream* os) {
    *os << FormatWindowGeometry(geometry).toStdString();
}

// GoogleTest finds PrintTo through the namespace of the printed type, so the overloads stand in
// karmo itself; inside the unnamed namespace below they would not be found. The alignment is
// printed too, although the stored text does not carry it.
static void PrintTo(const GridColumnLayout& column, std::ostream* os) {
    *os << column.fieldName.toStdString() << "|" << column.title.toStdString() << "*" << column.width
        << " align " << column.alignment.toInt();
}

namespace {

TEST(WindowGeometryText, FormatsFiveDigitFieldsAndReadsThemBack) {
    EXPECT_EQ(FormatWindowGeometry(DefaultWindowGeometry()), "(00800,00640,00194,00216,00153,00000,00000)");
    EXPECT_EQ(FormatMaximisedWindowGeometry(1920, 1080, 194, 216, 153),
              "(01920,01080,00194,00216,00153,00000,00000)");

    // A window pushed past the left and top screen edges comes back where it was.
    const WindowGeometry offScreen{1024, 768, 200, 210, 150, -8, -12};
    // The minus sign comes on top of the five digits: -8 becomes "-00008", six characters. A
    // reader that cut the text at fixed positions would fail here.
    const QString text = FormatWindowGeometry(offScreen);
    EXPECT_EQ(text, "(01024,00768,00200,00210,00150,-00008,-00012)");
    EXPECT_EQ(ParseWindowGeometry(text), offScreen);
    EXPECT_EQ(ParseWindowGeometry("(00800,00640,00194,00216,00153,00000,00000)"), DefaultWindowGeometry());
}

TEST(WindowGeometryText, UnreadableTextGivesNothing) {
    // Nearly every case is the default geometry with one rule broken: both parentheses, seven
    // fields, commas between them, exactly five digits, no sign but a minus, nothing after the
    // end. "-0008" is five characters long but has only four digits, so it is refused.
    const char* cases[] = {
        "",
        "garbage",
        "00800,00640,00194,00216,00153,00000,00000",
        "(00800,00640,00194,00216,00153,00000,00000",
        "(00800,00640,00194,00216,00153,00000)",
        "(00800,00640,00194,00216,00153,00000,00000,00000)",
        "(00800,00640,00194,00216,00153,00000,00000)x",
        "(0800,00640,00194,00216,00153,00000,00000)",
        "(008000,00640,00194,00216,00153,00000,00000)",
        "(00800,0064x,00194,00216,00153,00000,00000)",
        "(00800, 0640,00194,00216,00153,00000,00000)",
        "(00800,00640,00194,00216,00153,+0000,00000)",
        "(00800,00640,00194,00216,00153,--0008,00000)",
        "(00800,00640,00194,00216,00153,-0008,00000)",
        "(00800;00640;00194;00216;00153;00000;00000)",
        "(00800,00640,00194,00216,00153,,00000)",
    };
    for (const char* text : cases)
        EXPECT_EQ(ParseWindowGeometry(text), std::nullopt) << text;
}

// LYSS and ZIVCISLO are fields of the query that the designed grid does not show; a stored layout
// may still bring them in.
const QStringList kPatientFields{"RFID", "DRUH", "PLEMENO", "JMENO", "LYSS", "ZIVCISLO"};

QList<GridColumnLayout> designedPatientColumns() {
    return {{"RFID", "RFID / registrační č.", 80},
            {"Druh", "Druh ", 60},
            {"PLEMENO", "Plemeno", 90},
            {"JMENO", "Jméno", 100}};
}

TEST(GridLayoutText, StoredLayoutIsAppliedBack) {
    const QList<GridColumnLayout> designed = designedPatientColumns();
    // The closing "," belongs to each entry, the last one included. The blank at the end of "Druh
    // " and the spelling of the field are written as they are.
    EXPECT_EQ(FormatGridLayout(designed.mid(0, 2)), "RFID|RFID / registrační č.*80,Druh|Druh *60,");

    // The user moved the name to the front and widened it; a later start shows it so.
    const QList<GridColumnLayout> arranged{{"JMENO", "Jméno", 140},
                                           {"RFID", "RFID / registrační č.", 80},
                                           {"LYSS", "Lyssetka", 70},
                                           {"DRUH", "", 55}};
    // Entries go to columns by position, not by field name: entry 0 turns the RFID column into
    // JMENO, and entry 2 replaces PLEMENO with LYSS, which was not in the design. An empty title
    // is accepted.
    QList<GridColumnLayout> columns = designed;
    ASSERT_TRUE(ApplyGridLayout(FormatGridLayout(arranged), columns, kPatientFields, false));
    EXPECT_EQ(columns, arranged);
}

TEST(GridLayoutText, FieldNamesAreTakenOnlyFromTheQuery) {
    QList<GridColumnLayout> columns = designedPatientColumns();
    // The field is matched without regard to case, but the column receives the spelling from the
    // list, not the one in the text.
    ASSERT_TRUE(ApplyGridLayout("jmeno|Jméno*140,", columns, kPatientFields, false));
    EXPECT_EQ(columns[0].fieldName, "JMENO");

    columns = designedPatientColumns();
    // The second entry's field is "1;DROP TABLE pacient", which is not in the list, so the call
    // fails there. The first entry stays applied and column 1 keeps its design.
    EXPECT_FALSE(
        ApplyGridLayout("JMENO|Jméno*140,1;DROP TABLE pacient|x*10,", columns, kPatientFields, false));
    EXPECT_EQ(columns[0], (GridColumnLayout{"JMENO", "Jméno", 140}));
    EXPECT_EQ(columns[1], designedPatientColumns()[1]);
}

TEST(GridLayoutText, ShortOrEmptyEntriesLeaveColumnsAlone) {
    const QList<GridColumnLayout> designed = designedPatientColumns();
    const struct {
        const char* text;
        QList<GridColumnLayout> expected;
    } cases[] = {
        // An empty entry skips its column.
        {",JMENO|Jméno*140,", {designed[0], {"JMENO", "Jméno", 140}, designed[2], designed[3]}},
        // Columns beyond the text keep their design; an entry without its closing "," is not read.
        {"JMENO|Jméno*140,DRUH|Druh*50", {{"JMENO", "Jméno", 140}, designed[1], designed[2], designed[3]}},
        // Entries beyond the grid's columns are ignored.
        {"RFID|a*1,RFID|b*2,RFID|c*3,RFID|d*4,RFID|e*5,",
         {{"RFID", "a", 1}, {"RFID", "b", 2}, {"RFID", "c", 3}, {"RFID", "d", 4}}},
        // A title may hold "|": the field ends at the first one.
        {"LYSS|Lyssetka | č.*70,", {{"LYSS", "Lyssetka | č.", 70}, designed[1], designed[2], designed[3]}},
        // Only 30 characters after "*" are read as the width.
        {"LYSS|L*000000000000000000000000000007,", {{"LYSS", "L", 7}, designed[1], designed[2], designed[3]}},
        {"LYSS|L*0000000000000000000000000000007,",
         {{"LYSS", "L", 0}, designed[1], designed[2], designed[3]}},
    };
    // The call succeeds in each of these cases, even where it changes only some columns. In the
    // last one the 7 is the 31st character after "*" and is cut off; the thirty zeros left are a
    // valid number, so the width becomes 0 instead of failing.
    for (const auto& c : cases) {
        QList<GridColumnLayout> columns = designed;
        EXPECT_TRUE(ApplyGridLayout(c.text, columns, kPatientFields, false)) << c.text;
        EXPECT_EQ(columns, c.expected) << c.text;
    }
}

TEST(GridLayoutText, FailureKeepsColumnsChangedBeforeIt) {
    const QList<GridColumnLayout> designed = designedPatientColumns();
    const GridColumnLayout lyss{"LYSS", "Lyssetka", 70};
    // The bad entry is always the second. In the first case the "," in the title ends the entry
    // early at "JMENO|Jméno", which has no "*". The sound PLEMENO entry after it shows that
    // reading stops at the failure.
    const char* cases[] = {
        "LYSS|Lyssetka*70,JMENO|Jméno, příjmení*140,PLEMENO|P*10,",  // "," in a title
        "LYSS|Lyssetka*70,JMENO|Jméno*x*140,PLEMENO|P*10,",          // "*" in a title
        "LYSS|Lyssetka*70,JMENO|Jméno*14O,PLEMENO|P*10,",            // width not a number
        "LYSS|Lyssetka*70,JMENO|Jméno*,PLEMENO|P*10,",               // width missing
        "LYSS|Lyssetka*70,JMENO Jméno*140,PLEMENO|P*10,",            // no "|"
        "LYSS|Lyssetka*70,JMENO|Jméno 140,PLEMENO|P*10,",            // no "*"
        "LYSS|Lyssetka*70,JMENO*140|Jméno,PLEMENO|P*10,",            // "*" before "|"
        "LYSS|Lyssetka*70,PRIJMENI|Příjmení*140,PLEMENO|P*10,",      // not a column of the query
        "LYSS|Lyssetka*70,|Jméno*140,PLEMENO|P*10,",                 // no field
    };
    for (const char* text : cases) {
        // Nothing is rolled back on failure, so a caller that needs the old columns must keep a
        // copy, as this loop does.
        QList<GridColumnLayout> columns = designed;
        EXPECT_FALSE(ApplyGridLayout(text, columns, kPatientFields, false)) << text;
        EXPECT_EQ(columns, (QList<GridColumnLayout>{lyss, designed[1], designed[2], designed[3]})) << text;
    }
}

TEST(GridLayoutText, CaseGridAlignsTheColumnsItApplies) {
    // Both "ID" and "Id" are listed. The text's "ID" must resolve to "ID", since the two spellings
    // are aligned differently.
    const QStringList caseFields{"ID", "NAZEV", "OTEVRENO", "UZAVRENO", "Id"};
    const QList<GridColumnLayout> designed{{"NAZEV", "Případ", 200, Qt::AlignCenter},
                                           {"ID", "Číslo", 40, Qt::AlignCenter},
                                           {"OTEVRENO", "Otevřeno", 80, Qt::AlignCenter},
                                           {"UZAVRENO", "Uzavřeno", 80, Qt::AlignCenter}};
    const QString text = "ID|Číslo*40,NAZEV|Případ*200,UZAVRENO|Uzavřeno*80,";

    QList<GridColumnLayout> columns = designed;
    ASSERT_TRUE(ApplyGridLayout(text, columns, caseFields, true));
    EXPECT_EQ(columns[0].alignment, Qt::AlignRight);
    EXPECT_EQ(columns[1].alignment, Qt::AlignLeft);
    EXPECT_EQ(columns[2].alignment, Qt::AlignRight);
    EXPECT_EQ(columns[3].alignment, Qt::AlignCenter);  // not in the text, not touched

    // The comparison is case-sensitive on the field's spelling in the query.
    const QStringList mixedCase{"Id"};
    // With "Id" as the only spelling on offer, the column is no longer taken for "ID" and goes
    // left instead of right.
    columns = designed;
    ASSERT_TRUE(ApplyGridLayout("Id|Číslo*40,", columns, mixedCase, true));
    EXPECT_EQ(columns[0].alignment, Qt::AlignLeft);

    // The patient grid keeps its alignment.
    columns = designed;
    ASSERT_TRUE(ApplyGridLayout(text, columns, caseFields, false));
    EXPECT_EQ(columns[0].alignment, Qt::AlignCenter);
}

TEST(GridLayoutText, PatientLayoutIsStoredUnderTheUsualNames) {
    const QString admission = "Č.pacienta";
    const QString rfid = "RFID / registrační č.";
    const QString placement = "Umístění";
    const QString rabiesTag = "Lyssetka";
    // An entry is recognised by field and title together: RFID_I with the admission title becomes
    // RFID with its own title, and UMISTENI becomes LYSS. Widths stay (80 and 70), and a repeated
    // entry is replaced as well.
    EXPECT_EQ(PatientLayoutForStorage(
                  "RFID_I|Č.pacienta*80,Druh|Druh *60,UMISTENI|Umístění*70,RFID_I|Č.pacienta*5,", admission,
                  rfid, placement, rabiesTag),
              "RFID|RFID / registrační č.*80,Druh|Druh *60,LYSS|Lyssetka*70,RFID|RFID / registrační č.*5,");
    // Case counts; a layout without the admission columns passes unchanged.
    const QString other = "rfid_i|č.pacienta*80,umisteni|umístění*70,JMENO|Jméno*100,";
    EXPECT_EQ(PatientLayoutForStorage(other, admission, rfid, placement, rabiesTag), other);
    // A title missing from the translation changes nothing.
    EXPECT_EQ(PatientLayoutForStorage(other, "", rfid, "", rabiesTag), other);
}

}  // namespace
}  // namespace karmo
