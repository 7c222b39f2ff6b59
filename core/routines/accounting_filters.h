#pragma once

#include <QString>
#include <optional>

// What every accounting report of a period (takings, books, statistics) applies to the document
// journal besides its period: whether the D series is left out, and whose documents count when
// the workplaces keep their own books. The period itself is checked by RunInAccountingPeriod
// (core/routines/numbering.h).
namespace karmo {

class Session;
class Sql;

// Whether the documents of the D series (uhrady.GE = 1) stay out of the report: config.GE as it
// stands when the report is prepared, not as it was loaded. Nothing after a failed statement
// (reported): the report is then not shown, since it could not know what to count.
std::optional<bool> ReadDSeriesLeftOut(Session& session);

// The documents of the users of the current user's workplace, when the workplaces keep their own
// identity and books (PerWorkplaceIdentity): the user's own and those of every user whose
// workplace (users.cfg) is the user's. One condition with bound values, so it is either there
// whole or not at all:
//
//     const WorkplaceUserFilter workplace(session);
//     Sql sql("SELECT ... FROM uhrady WHERE datum1 >= :od" + workplace.condition("userID"));
//     workplace.bind(sql);
class WorkplaceUserFilter {
  public:
    explicit WorkplaceUserFilter(const Session& session);

    bool on() const { return on_; }
    // " AND (<column> = :wf_me OR <column> IN (SELECT id FROM users WHERE cfg = :wf_workplace))",
    // or an empty text when the filter is off. `column` is a fixed column name of the caller's
    // statement ("userID", "u.userID").
    QString condition(const QString& column) const;
    // Binds the condition's values; nothing when the filter is off.
    void bind(Sql& sql) const;

  private:
    bool on_ = false;
    int me_ = 0;
    int workplace_ = 0;
};

}  // namespace karmo
