#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

namespace karmo {

class Session;
class Sql;

// The owner's name, address and telephones joined by single blanks, cut or filled to 70
// characters: the left part of a line of the discount and category lists.
QString OwnerListText(const QSqlRecord& row);

// The lines of the discount list (owners rated below 100, the discount 100 - rating) and of the
// category list (owners with a category), each a title, an empty line, the heading and the
// separator, then one line per owner. nullopt when the statement failed (reported).
std::optional<QStringList> OwnerDiscountListLines(Session& session);
std::optional<QStringList> OwnerCategoryListLines(Session& session);

// The lists in temp/sestava.txt, announced and opened; false when nothing was written.
bool WriteOwnerDiscountList(Session& session);
bool WriteOwnerCategoryList(Session& session);

// The owners `query` reads (the register's rows with its filter and order) as lines of name,
// address and contacts in temp/sestava.txt, announced and opened.
bool WriteOwnerTextExport(Session& session, const Sql& query);

// A column of the register as the spreadsheet export takes it.
struct OwnerSheetColumn {
    QString field;
    QString title;
    int width = 0;  // pixels in the grid
};
// The owners `query` reads in the register's columns (in their shown order), a row each, under
// the title "Seznam majitelů" and the column titles, saved as temp/sestava.xlsx and opened.
bool WriteOwnerSpreadsheet(Session& session, const Sql& query, const QList<OwnerSheetColumn>& columns);

// The business card of the owner in temp/sestava.txt, opened.
QStringList OwnerBusinessCardLines(const QSqlRecord& row);
bool WriteOwnerBusinessCard(Session& session, const QSqlRecord& row);

// The address lines of the owner's label: name, street, postcode and town, and an empty line.
QStringList OwnerLabelLines(const QSqlRecord& row);
// Address labels of the owners on the workstation's label template, from the label number the
// user gives; a missing template is reported before the question.
bool PrintOwnerLabels(Session& session, const QList<QSqlRecord>& owners);

}  // namespace karmo
