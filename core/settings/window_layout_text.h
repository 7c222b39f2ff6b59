#pragma once

#include <qnamespace.h>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace karmo {

// The main window's size and position with the sizes of its three splitting panels, as the
// workstation stores them in Karmo.ini [Global] Window.
struct WindowGeometry {
    int width = 0;
    int height = 0;
    int panel14Width = 0;  // the appointment-book panel
    int panel4Height = 0;  // the owner panel
    int panel5Height = 0;  // the patient panel
    int left = 0;
    int top = 0;

    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// 800 x 640 at 0,0; what the window gets when no stored geometry can be read.
WindowGeometry DefaultWindowGeometry();

// "(WWWWW,HHHHH,PPPPP,OOOOO,AAAAA,LLLLL,TTTTT)", every number with at least five digits and
// leading zeros; a negative number is "-" followed by its five digits.
QString FormatWindowGeometry(const WindowGeometry& geometry);
// A maximised window is stored with the screen's size at left and top 0.
QString FormatMaximisedWindowGeometry(int screenWidth, int screenHeight, int panel14Width, int panel4Height,
                                      int panel5Height);
// Reads a text of exactly that shape (each field five digits, optionally after a minus sign);
// anything else, the empty text included, gives nullopt and the caller uses the default.
std::optional<WindowGeometry> ParseWindowGeometry(const QString& text);

// One column of the patient or case grid as its stored layout describes it.
struct GridColumnLayout {
    QString fieldName;
    QString title;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;

    friend bool operator==(const GridColumnLayout&, const GridColumnLayout&) = default;
};

// "field|title*width," for every column, in column order. The grids' hidden spare last column
// is never passed in.
QString FormatGridLayout(const QList<GridColumnLayout>& columns);

// Applies a stored layout to `columns` (the grid's columns without the spare last one), entry by
// entry in column order: an empty entry leaves its column alone, and columns beyond the text keep
// their design. A field name is accepted only when it is one of `knownFields` (the columns of the
// grid's query, compared without regard to case) and the column then carries that spelling.
// Returns false at the first entry that cannot be read (no "|" or "*", a width that is not a
// number, an unknown field); that column and the ones after it keep their state, the ones before
// keep their new one. With `caseGrid`, every applied column is left-aligned, and right-aligned
// when its field is exactly "UZAVRENO", "OTEVRENO" or "ID".
bool ApplyGridLayout(const QString& text, QList<GridColumnLayout>& columns, const QStringList& knownFields,
                     bool caseGrid);

// The patient grid's layout as it is stored: the columns the admission option renames (the
// admission number in place of the chip number, the placement in place of the rabies tag) are
// written under their usual field names and titles, so that the stored layout does not depend
// on the option. Replaces every occurrence, case-sensitively.
QString PatientLayoutForStorage(QString text, const QString& admissionNumberTitle, const QString& rfidTitle,
                                const QString& placementTitle, const QString& rabiesTagTitle);

}  // namespace karmo
