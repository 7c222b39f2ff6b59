#pragma once

#include <memory>

#include "core/base/form_dialog.h"
#include "core/service/ui_backup_dialog.h"

namespace karmo {

class IniFile;
class Session;
class TBackupFile;
class WorkstationRegistry;

// TfArchivace, "Archív databáze": backs the practice database up into an archive and restores it
// from one. Its opener shows one of its two pages.
class TfArchivace : public UiFormDialog<Ui::TfArchivace> {
    Q_OBJECT

  public:
    enum class Page { Backup, Restore };

    TfArchivace(Session& session, WorkstationRegistry& registry, Page page, QWidget* parent = nullptr);
    ~TfArchivace() override;

    // 1: a successful backup is reported (the menus); 0: it is not (the closing prompt).
    int ReportSuccess = 1;

    // True after "Obnovit" was pressed: the connection was closed, the session must start again.
    bool restartNeeded() const { return restartNeeded_; }
    TBackupFile& archiver() { return *archiver_; }

    void ArchivBtnClick();
    void ObnovaBtnClick();
    void OpenBtnClick();
    void OpenBtn1Click();
    void BtnCancelClick();

  protected:
    void retranslate() override;
    void reject() override;

  private:
    // What the dialog shows when it opens: the data folder and what it allows.
    void prepare();
    void Backupfile1Progress(const QString& fileName, int percent);
    // The folder of the last archive (Karmo.ini [settings] zalohy, when the file exists).
    QString archiveFolder() const;

    Session& session_;
    WorkstationRegistry& registry_;
    Page page_;
    std::unique_ptr<TBackupFile> archiver_;
    bool restartNeeded_ = false;
};

// Runs the dialog modally on `page`; after a restore the session is to be restarted (true).
bool RunBackupDialog(Session& session, WorkstationRegistry& registry, TfArchivace::Page page,
                     int reportSuccess, QWidget* parent);

}  // namespace karmo
