#pragma once

#include <QList>
#include <QWidget>

class QMenu;

namespace karmo {

class IniFile;

// The places of the main window where a subsystem may add a command of its own: the card index's
// popups of owners (PopupMenu4), patients (PopupMenu3) and cases (PopupMenu1), and the top bar.
enum class ExtensionPlace { OwnerPopup, PatientPopup, CasePopup, TopBar };

// A part of the main window that a subsystem provides: the appointment book (booking/) on the
// left, the card index of owners, patients and cases (clients/) on the right. The main window
// embeds it in its place and calls its hooks at the start-up, refresh and closing steps; while a
// place has no panel, the main window shows its own empty grids there.
class MainPanel : public QWidget {
    Q_OBJECT

  public:
    enum class Place { AppointmentBook, CardIndex };

    using QWidget::QWidget;

    // At the first show, before the login: applies the practice's display options.
    virtual void applyDisplayOptions() {}
    // At the first show and after a restart: reads its data (the appointment book the day it shows,
    // the card index its owner list). False stops the start (the card index's failed query).
    virtual bool open() { return true; }
    // Reads its data again keeping the selected rows (the refresh commands, the automatic refresh).
    virtual void refresh() {}
    // At closing, when the workstation has its Karmo.ini: stores its own layout there (the card
    // index, when option bit 8 allows changing the column order: the patient grid's columns in the
    // form that does not depend on the admission option as [Global] PacSortCol, its descending
    // order as PacSortDesc, the case grid's columns as CaseSortCol).
    virtual void storeLayout(IniFile&) {}
    // The sizes of its inner parts that the window layout text keeps (the card index: the heights
    // of its owner and patient parts), and setting them from that text.
    virtual QList<int> partSizes() const { return {}; }
    virtual void setPartSizes(const QList<int>&) {}
    // A part it shows in the main window's top bar (the appointment book's day navigation).
    virtual QWidget* topBarPart() { return nullptr; }
    // The popup of a place where subsystems add their commands (ExtensionPlace); none here.
    virtual QMenu* extensionMenu(ExtensionPlace) { return nullptr; }
    // Moves to the owner, his patient and the patient's case (0: the first, or none); false when the
    // owner is not in the panel's list.
    virtual bool moveTo(int ownerId, int patientId, int caseId) {
        (void)ownerId;
        (void)patientId;
        (void)caseId;
        return false;
    }

  Q_SIGNALS:
    // The text of the status bar's selection panel (the card index: owner, animal and case).
    void selectionTextChanged(const QString& text);
};

}  // namespace karmo
