#pragma once

#include <QImage>
#include <optional>

#include "clinical/image_records.h"
#include "clinical/ui_image_record_dialog.h"
#include "clinical/windows.h"
#include "core/base/form_dialog.h"

class QLabel;

namespace karmo {

class Session;

// The record of one attached picture ("Obrazový výsledek"): its date, time, kind, description and
// file, the picture with its zoom, the file opened in its program, and the workstation's image
// server folder. A new record ("novy") belongs to the session's visit; editing ("oprava") changes
// the row `DialogId` only.
class TfObrazek : public UiFormDialog<Ui::TfObrazek> {
    Q_OBJECT

  public:
    TfObrazek(Session& session, QWidget* parent = nullptr);

    // The record form run modally: a new record for an id 0, else the row given. The stored row's
    // id after a save; nothing when it was closed without saving.
    static std::optional<int> run(Session& session, QWidget* parent,
                                  const clinical::ImageRecordRequest& request);

    QString EditMode = QStringLiteral("novy");
    int DialogId = 0;

    // Fills the form with a stored row and makes it edit that row.
    void setRecord(const clinical::ImageRecordRequest& request);
    void FormShow();
    std::optional<int> saved() const { return saved_; }
    const QImage& picture() const { return picture_; }
    QLabel* pictureLabel() const { return Obrazek; }

    void OpenBtnClick();
    void UlozitBtnClick();
    void SpeedButton1Click();
    void ServerBtnClick();
    void MagnifyBtnClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void HelpBtnClick();

  private:
    // Shows the file's picture and size; `missingMessage` tells the user when it is not there.
    void showPicture(const QString& path, bool missingMessage);
    void clearPicture();
    void setZoom(int percent);
    QSize boxSize() const;

    Session& session_;
    QLabel* Obrazek;
    QImage picture_;
    std::optional<int> saved_;
};

}  // namespace karmo
