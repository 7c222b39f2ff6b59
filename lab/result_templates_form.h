#pragma once

#include <QList>
#include <QString>

#include "core/base/form_dialog.h"
#include "lab/result_templates.h"
#include "lab/ui_result_templates_form.h"

class QStandardItemModel;

namespace karmo {

class Session;

// The code list of result templates "Šablony laboratorních výsledků": the examination names on
// the left, the selected template's text beside them, saved when the text is left. "N" adds a
// name, "X" deletes the selected template. Its texts are fixed Czech texts.
class TfLabSablony : public UiFormDialog<Ui::TfLabSablony> {
    Q_OBJECT

  public:
    explicit TfLabSablony(Session& session, QWidget* parent = nullptr);

    // Reads the templates and puts the focus on the list.
    void FormShow();

    void NbtnClick();
    void ZbtnClick();
    void HelpBtnClick();

    const QList<ResultTemplate>& templates() const { return templates_; }
    // The name of the selected template; empty in an empty list.
    QString currentTyp() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    // Reads the templates again and selects `typ` (else the first row).
    void reopen(const QString& typ);
    void rowChanged();
    // SablonaExit: writes a changed text to the template it shows.
    void savePendingText();
    int currentRow() const;
    bool mayChange();

    Session& session_;
    QStandardItemModel* model_;
    QList<ResultTemplate> templates_;
    QString shownTyp_;  // the template whose text the memo shows
    bool shown_ = false;
};

}  // namespace karmo
