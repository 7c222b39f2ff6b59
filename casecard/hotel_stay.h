#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>

#include "casecard/ui_hotel_stay_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace karmo {

class Session;
class TFnpNumericEdit;
class CaseCardView;
struct CommandContext;

// The boarding stay of a case (table hotel) as the "Hotel" tab shows and edits it.
struct HotelStay {
    QDate from, to;  // requested stay
    double dayPrice = 0, listPrice = 0, deposit = 0;
    // Medication, vaccination and deworming, clipping and bathing, feeding habits, special
    // instructions, cage and toys.
    std::array<QString, 6> notes;
    QString kennel;
    QDateTime returned;  // the end of the stay; invalid while the animal is boarded

    bool operator==(const HotelStay&) const = default;
};

// The stay row of the case: an empty inner optional when the case has none; nullopt when the
// statement failed (reported).
std::optional<std::optional<HotelStay>> ReadHotelStay(Session& session, int caseId);
// The kennel numbers, in order; nullopt on failure (reported).
std::optional<QStringList> ReadKennels(Session& session);

// Makes the case a boarding stay: earlier stay rows go, a fresh one from and to the day the case
// was opened (no prices, no texts, no end) is written and the case gets type "A". One unit of
// work; false when it failed (reported, nothing changed).
bool StartHotelStay(Session& session, int caseId, int ownerId, int patientId, const QDate& opened);
// Removes the case's stay and its type "A", together.
bool EndHotelStay(Session& session, int caseId);

// Saves the tab: a case without a stay row gets one with the shown values; an existing row gets
// the fields changed since `asRead` (what the tab loaded). true when a row was written, false
// when there was nothing to write; nullopt on failure (reported).
std::optional<bool> SaveHotelStay(Session& session, int caseId, int ownerId, int patientId,
                                  const std::optional<HotelStay>& asRead, const HotelStay& edit);

// The twelve free texts of the admission form, each ended by "|", in the order of its
// placeholders <free0> .. <freeB>.
QString AdmissionFormText(const QStringList& shownValues);

// The "Hotel" tab of the case card.
class HotelStayPanel : public QWidget {
    Q_OBJECT

  public:
    // The kennel list and the booking calendar open through `context`.
    HotelStayPanel(CommandContext& context, QWidget* parent);

    // Fills the tab for the current case (a step of the card's opening).
    void load();

    void ChkUbytovaniClick(bool checked);
    void UlozHotelBtnClick();
    void CisKotcuBtnClick();
    void ReservaceBtnClick();
    void PrijemBtnClick();

  private:
    // The steps, the calendar and the change mark of a date edit.
    void wireDate(QLineEdit* edit, QToolButton* up, QToolButton* down, QToolButton* calendar);
    void setStayEnabled(bool on);
    void fillKennels();
    void showPending();
    HotelStay shown(bool* valid);

    Ui::HotelStayPanel ui;
    CommandContext& context_;
    Session& session_;
    QCheckBox* tick_;
    QPushButton* admission_;
    QWidget* stayPanel_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* end_;
    QLineEdit* endTime_;
    TFnpNumericEdit* dayPrice_;
    TFnpNumericEdit* listPrice_;
    TFnpNumericEdit* deposit_;
    std::array<QLineEdit*, 6> notes_{};
    QComboBox* kennel_;
    QPushButton* kennelList_;
    QPushButton* save_;
    QPushButton* booking_;
    QLabel* pending_;
    std::optional<HotelStay> asRead_;
    bool loading_ = false;
};

}  // namespace karmo
