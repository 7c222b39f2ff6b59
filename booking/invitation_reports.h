#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "booking/invitations.h"
#include "core/report/report_model.h"

namespace karmo {

class Session;
struct AppointmentEntry;

// The horizontal shift of a card printed in the middle of an A4 sheet (layout 2).
inline constexpr double kCardCentreShift = 30;

// The practice lines of a letter: name, street, second address line, town and "Ord.doba: " hours.
QStringList LetterPracticeLines(const Session& session);
// Those of a card and of the appointment notice: name, street, second line and town, telephone,
// "Ord.doba: " hours.
QStringList CardPracticeLines(const Session& session);

// The invitation letter on A4, one per page: the rows the caller selected (the later-vaccination
// test already applied).
class TfrepPozvanky : public ReportForm {
  public:
    TfrepPozvanky(Session& session, QList<InvitationRow> rows);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    QList<InvitationRow> rows_;
};

// The invitation card, on an A6 card or on A4 in the workstation's layout, one per page.
class TfrepPozvankyM : public ReportForm {
  public:
    TfrepPozvankyM(Session& session, QList<InvitationRow> rows, int layout);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    QList<InvitationRow> rows_;
    int layout_;
};

// The printed list of due invitations: rows with their later vaccinations filled; a row followed by
// a vaccination with another vaccine prints red with those vaccinations below it.
class TfrepPozvSezn : public ReportForm {
  public:
    TfrepPozvSezn(Session& session, QList<InvitationRow> rows, QString fromText, QString toText);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    QList<InvitationRow> rows_;
    QString from_, to_;
};

// The appointment notice of the booking dialog: the entry as the dialog holds it, for the session's
// owner, in the workstation's layout.
class TfrepObjednavka : public ReportForm {
  public:
    TfrepObjednavka(Session& session, const AppointmentEntry& entry, int layout);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    QString text_, date_, time_;
    bool onTime_ = false;
    int layout_;
};

// The start-up offer of the invitations falling due in the period: when there are any, asks whether to
// print them, then prints them in the workstation's layout (letters and cards without those followed by
// the same vaccine, labels of all).
void OfferInvitations(Session& session, const QDate& from, const QDate& to);

// The appointment book of a period, one workplace per page in its colour.
class TfrepSchedule : public ReportForm {
  public:
    // Bounds as the period dialog gives them: "dd.mm.yyyy" and "hh:mm:ss".
    TfrepSchedule(Session& session, QString date1, QString time1, QString date2, QString time2);
    ReportDocument build(const ReportProgress& progress) override;

  private:
    Session& session_;
    QString date1_, time1_, date2_, time2_;
};

}  // namespace karmo
