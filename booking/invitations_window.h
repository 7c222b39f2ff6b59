#pragma once

#include <QDate>
#include <QList>

#include "booking/invitations.h"
#include "booking/ui_invitations_window.h"
#include "core/base/form_dialog.h"
#include "core/mail/smtp_settings.h"
#include "core/plugin/commands.h"

namespace karmo {

// Grid columns of the invitation window.
enum InvitationColumn {
    kInvColClient = 1,
    kInvColAnimal = 2,
    kInvColExpiry = 3,
    kInvColVaccine = 4,
    kInvColLater = 5,
    kInvColEmail = 6,
    kInvColMark = 7,
    kInvColVaccinated = 8,
    kInvColId = 9,
    kInvColumns = 10,
};

// The invitation window TfPozvanky ("Pozvánky na vakcínaci"): the due invitations of a period that
// no later vaccination with the same vaccine has made void, to be marked with "x" and printed,
// labelled or sent by e-mail.
class TfPozvanky : public UiFormDialog<Ui::TfPozvanky> {
    Q_OBJECT

  public:
    TfPozvanky(const CommandContext& context, const QDate& from, const QDate& to);

    // Reads the settings and fills the list; false when the list could not be read (reported).
    bool FormShow();

    int markedCount() const;
    // The ids of the marked rows, in grid order.
    QList<int> markedIds() const;

    void DataGridUserChanged(int col, int row);
    void OznacVseClick();
    void OdznacVseClick();
    void TiskBtnClick();
    void EmailBtnClick();
    void MailSetBitBtnClick();
    void BBSetupClick();
    void ExportBtnClick();
    void SeznamBtnClick();
    void PrintMarkedInvitationLabels();

  private:
    void ClearInvitationGrid();
    void showMarked();
    bool noneMarked();

    CommandContext context_;
    Session& session_;
    QDate from_, to_;
    TSMTPrecord smtp_;
    int listed_ = 0;
};

}  // namespace karmo
