#pragma once

#include <QSqlRecord>

#include "core/dialogs/list_window.h"
#include "items/price_lists.h"

class QAction;
class QMenu;
class QPushButton;

namespace karmo {

class Session;
class WindowHost;

// The price list window in both roles: maintaining the list, and picking for another form (a
// single pick, or every pick straight into the next free line of a booking form).
class PriceListWindow : public ListWindow {
    Q_OBJECT

  public:
    PriceListWindow(Session& session, PriceListKind kind, QWidget* parent = nullptr);

    // Set by the caller: every pick goes into the booking form's next free line.
    bool BulkPick = false;
    PriceListBookingForm* BulkTarget = nullptr;
    // Every service, whatever the case's kind; reset by every closing.
    bool ShowAllServices = false;
    // Result: a single pick was made.
    bool Picked = false;
    // The host that keeps this list and the practice's period dialogs (which keep their dates
    // between uses); none for a list made for one pick.
    WindowHost* Host = nullptr;
    // "Zaokrouhlovat na koruny": lasts while the window lives.
    bool RoundToCrowns = false;

    const PriceListTraits& traits() const { return traits_; }

    // Shows the list afresh for the mode the caller set.
    void FormShow();
    // Whether the menu's commands may run now.
    bool menuAllowed();
    QMenu* contextMenu() const { return menu_; }

    // Commands.
    void PrecenitVseClick();
    void PrecenovatJednotliveClick();
    void ZmenaDPHClick();
    void CenikBtnClick();
    void XLSExportBtnClick();
    void PohybyUkonuClick();
    void InicializacePohybuClick();
    void HelpBtnClick();

  protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    static ListDefinition definitionFor(PriceListKind kind);
    bool bulkPick(const QSqlRecord& record);
    std::optional<QVariant> editRow(const std::optional<QSqlRecord>& record);
    void reopenOn(const QVariant& id);
    void applyVatColumns();
    void popupMenu(const QPoint& at);

    const PriceListTraits& traits_;
    QMenu* menu_;
    QAction* zaokrouhlovat_;
    QAction* zmenaDph_;
    QPushButton* cenikBtn_ = nullptr;
    QPushButton* xlsBtn_;
};

class TfCisVykonu : public PriceListWindow {
    Q_OBJECT

  public:
    explicit TfCisVykonu(Session& session, QWidget* parent = nullptr);
};

class TfCisPZT : public PriceListWindow {
    Q_OBJECT

  public:
    explicit TfCisPZT(Session& session, QWidget* parent = nullptr);
};

// The list's one window of the program, kept by `host` and shown again and again.
PriceListWindow& LongLivedPriceList(WindowHost& host, Session& session, PriceListKind kind);

}  // namespace karmo
