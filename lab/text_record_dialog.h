#pragma once

#include <optional>

#include "core/base/form_dialog.h"
#include "lab/text_records.h"
#include "lab/ui_text_record_dialog.h"
#include "lab/windows.h"

namespace karmo {

class Session;

// One form for the two written documents of a visit: the medical report "Lékařská zpráva" (a
// purpose from the list or typed, fixed after the first save) and the free-text request "Žádanka
// o vyšetření" (a purpose, a laboratory and a number of the request series). Both have their text,
// a date with its spin buttons, text templates inserted at the caret, and a print of what the form
// shows. A save gives the saved row's id (SavedId) and closes the form; a refused or failed save
// keeps it open with what was typed.
class TfTextZpravy : public UiFormDialog<Ui::TfTextZpravy> {
    Q_OBJECT

  public:
    enum class Mode { Novy, Oprava };

    explicit TfTextZpravy(Session& session, QWidget* parent = nullptr);

    // Set by the caller before FormShow.
    lab::TextKind TextKind = lab::TextKind::Report;
    Mode EditMode = Mode::Novy;
    int RecordId = 0;  // the row edited
    std::optional<int> SavedId;

    // Prepares the form for the document; false when it cannot be shown (the presets could not be
    // read, or the edited row is gone: said).
    bool FormShow();
    // FormShow, then the form modally: the saved row's id, nothing when nothing was saved.
    std::optional<int> run();

    void UlozitBtnClick();
    void TiskBtnClick();
    void BitBtn1Click();
    void VysledekBtnClick();
    void HelpBtnClick();

    bool isRequest() const { return TextKind == lab::TextKind::Request; }

  protected:
    void retranslate() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setCaptions();
    bool prepareRequest();
    bool prepareReport();
    bool saveRequest();
    bool saveReport();
    // The date typed; an invalid one is said and takes the focus.
    std::optional<QDate> typedDate();

    Session& session_;
};

}  // namespace karmo
