#pragma once

#include <QChar>
#include <optional>

#include "certificates/places.h"
#include "core/dialogs/list_window.h"

class QLabel;
class QPushButton;

namespace karmo {

struct CommandContext;

// The addresses of one kind of place ("Seznam adres míst určení", "… míst původu nebo odeslání",
// "… příjemců"): captions and columns follow the kind. A click on a column title sorts by it (then
// by name) and shows its title in `trida`; typed letters search that column. "N" and "O" open the
// address dialog, "X" deletes. Opened for picking (PickMode), "Vybrat", a double click or Enter
// gives the row packed in 166 characters (PackPlace).
class TfCisUmisteni : public ListWindow {
    Q_OBJECT

  public:
    // `context` opens the postcode and cadastral lists from the address dialog.
    TfCisUmisteni(Session& session, QChar kind, CommandContext* context, QWidget* parent = nullptr);

    QChar placeKind() const { return kind_; }
    void FormShow();
    // The packed pick; nothing until a row was picked.
    std::optional<QString> pickedText() const;
    void HelpBtnClick();
    // The labels the sort field's title and the caption follow.
    QString sortText() const;

  protected:
    void retranslate() override;

  private:
    void setTexts();
    void hideColumns();
    bool mayChange();
    std::optional<QVariant> edit(const std::optional<Place>& place);

    QChar kind_;
    CommandContext* context_;
    QLabel* sortLabel_;
    QPushButton* help_;
};

// Shows the list of `kind` for picking: the packed pick, nothing when closed without one.
std::optional<QString> PickPlace(Session& session, QChar kind, CommandContext* context, QWidget* parent);

}  // namespace karmo
