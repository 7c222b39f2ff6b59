/*
 * Runs the backup and restore dialog of the practice's database, showing one of two pages per
 * opening. Both pages share one archiver, whose callbacks report progress, errors and disk changes
 * to the user while an operation runs. A backup checks the source folder, remembers the chosen
 * target folder and closes the dialog. A restore that gets past the check for other clients leaves
 * a flag that RunBackupDialog returns, so that the caller knows the session must start again.
 */
#include "core/service/backup_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTabBar>

#include "core/backup/backup_file.h"
#include "core/base/clock.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/service/database_backup.h"
#include "core/settings/ini_file.h"
#include "core/settings/workstation_registry.h"

namespace karmo {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// An empty folder stays empty, since a slash alone would name the root. "C:\data" becomes
// "C:\data/", while a folder already ending in either kind of slash is unchanged.
QString folderWithSlash(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

// One line of the archived files' list from a file-ID line "path<TAB>age=size".
QString FileListLine(const QString& idLine) {
    // The last tab is the separator, so a tab inside the path stays part of the path. For
    // "karmo.gdb<TAB>0=1024" the rest is "0=1024", with "0" as the age and "1024" as the size.
    const qsizetype tab = idLine.lastIndexOf(QLatin1Char('\t'));
    if (tab < 0)
        return idLine;
    const QString rest = idLine.mid(tab + 1);
    const qsizetype equals = rest.indexOf(QLatin1Char('='));
    // The age is read as 64 bits and cut to 32, so a stamp written as a signed number gives the
    // same date as its unsigned form: -2147483648 and 2147483648 both become 2147483648.
    const QDateTime date = DateTimeFromDos(quint32(rest.left(equals).toLongLong()));
    return idLine.left(tab) + QStringLiteral(" from ") +
           QLocale().toString(date.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
           rest.mid(equals + 1) + QStringLiteral(" bytes");
}

}  // namespace

TfArchivace::TfArchivace(Session& session, WorkstationRegistry& registry, Page page, QWidget* parent)
    : UiFormDialog(parent),
      session_(session),
      registry_(registry),
      page_(page),
      archiver_(std::make_unique<TBackupFile>(session.ui, session.clock)) {
    // The page that was not asked for is removed and the tab bar hidden, so the user cannot switch
    // between backup and restore.
    ui.PageControl1->removeTab(ui.PageControl1->indexOf(page == Page::Backup ? ui.TabSheet2 : ui.TabSheet1));
    ui.PageControl1->tabBar()->hide();
    ui.ProgressBar1->setVisible(false);
    // The callback's last argument is left as it came; cancelling goes through Stop in reject
    // instead.
    archiver_->OnProgress = [this](const QString& fileName, int percent, bool&) {
        Backupfile1Progress(fileName, percent);
    };
    // The archive's own texts are English; the practice is told in Czech what to do.
    archiver_->OnError = [this](int code, const QString&) {
        session_.ui.message(Severity::Error, BackupErrorMessage(code, archiver_->CurrentFile()));
    };
    // Any answer but Ok, closing the question included, sets proceed to false.
    archiver_->OnNeedDisk = [this](int volume, bool& proceed) {
        proceed = session_.ui.ask(InsertDiskQuestion(volume), {Answer::Ok, Answer::Cancel},
                                  Severity::Information) == Answer::Ok;
    };
    connect(ui.ArchivBtn, &QPushButton::clicked, this, &TfArchivace::ArchivBtnClick);
    connect(ui.ObnovaBtn, &QPushButton::clicked, this, &TfArchivace::ObnovaBtnClick);
    connect(ui.OpenBtn, &QPushButton::clicked, this, &TfArchivace::OpenBtnClick);
    connect(ui.OpenBtn1, &QPushButton::clicked, this, &TfArchivace::OpenBtn1Click);
    connect(ui.BtnCancel, &QPushButton::clicked, this, &TfArchivace::BtnCancelClick);
    connect(ui.BtnCancel1, &QPushButton::clicked, this, &TfArchivace::BtnCancelClick);
    setEnterKey(EnterKey::Ignored);
    prepare();
}

TfArchivace::~TfArchivace() = default;

// LabelDB holds a text composed at run time, so it is built again after the base class has
// retranslated the form.
void TfArchivace::retranslate() {
    UiFormDialog::retranslate();
    ui.LabelDB->setText(QStringLiteral("DB: ") + ui.Edit3->text() + QLatin1String(Paths::kDatabaseFileName));
}

void TfArchivace::prepare() {
    ui.Edit1->clear();
    ui.Edit2->clear();
    ui.MeFiles->clear();
    // Edit3 is both the source folder of a backup and the target folder of a restore. It is filled
    // first because the label and the drive test below read it.
    ui.Edit3->setText(BackupDataFolder(session_, registry_));
    ui.LabelDB->setText(QStringLiteral("DB: ") + ui.Edit3->text() + QLatin1String(Paths::kDatabaseFileName));
    const QString folder = ui.Edit3->text();
    // A network workstation whose database folder is on a drive of its own backs up a local copy.
    ui.Label9->setVisible(page_ == Page::Backup && session_.Workstation.NetworkDatabase &&
                          folder.size() > 1 && folder[1] == QLatin1Char(':'));
    ui.Edit3->setEnabled(session_.Workstation.NetworkDatabase);
    ui.OpenBtn1->setEnabled(session_.Workstation.NetworkDatabase);
}

// Reads the folder that ArchivBtnClick saved after the last choice; without an ini file or a saved
// folder the file dialogs start in the user's home.
QString TfArchivace::archiveFolder() const {
    const IniFile ini(session_.paths.iniFile());
    const QString folder =
        ini.exists() ? ini.readString(QStringLiteral("settings"), QStringLiteral("zalohy")) : QString();
    return folder.isEmpty() ? QDir::homePath() : folder;
}

void TfArchivace::ArchivBtnClick() {
    // The archiver handles one operation at a time, so a click during a running one is dropped.
    if (archiver_->IsBusy())
        return;
    const QString source = folderWithSlash(ui.Edit3->text());
    const auto chosen = session_.ui.saveFileName(tr("Archivace databáze"), archiveFolder(),
                                                 session_.clock.today().toString(QStringLiteral("yyMMdd")),
                                                 tr("Soubory záloh (*.bck)"), QStringLiteral("bck"));
    // A missing database leaves the dialog open, whereas a cancelled file choice below closes it.
    if (!QFileInfo(source + QLatin1String(Paths::kDatabaseFileName)).isFile()) {
        session_.ui.message(Severity::Error, tr("Nemohu najít databázi."));
        return;
    }
    if (!chosen) {
        reject();
        return;
    }
    // Saved before the backup starts, so the folder is remembered even when the backup then fails.
    IniFile ini(session_.paths.iniFile());
    ini.writeString(QStringLiteral("settings"), QStringLiteral("zalohy"),
                    folderWithSlash(QFileInfo(*chosen).absolutePath()));
    // A path on drive A: is a floppy: the archive goes in volumes of one disk each.
    if (chosen->startsWith(QLatin1Char('a'), Qt::CaseInsensitive)) {
        session_.ui.message(Severity::Information,
                            tr("Byla zvolena disketová mechanika - vložte prosím novou prázdnou disketu"));
        archiver_->SetMaxSize(1400000);
    } else {
        archiver_->SetMaxSize(0);
    }
    session_.ui.setBusy(true);
    const bool ok = BackupDatabase(session_, *archiver_, source, *chosen);
    session_.ui.setBusy(false);
    if (ok) {
        // Only the success message depends on ReportSuccess; a failure is shown whatever its
        // value. The figure is the complement of the archiver's ratio: a ratio of 30 is shown as
        // 70 %.
        if (ReportSuccess == 1)
            session_.ui.message(Severity::Information,
                                tr("Záloha byla úspěšně vytvořena.") + kLineEnd + tr("Kompresní poměr = ") +
                                    QString::number(100 - archiver_->CompressionRatio()) +
                                    QStringLiteral(" %"));
    } else {
        session_.ui.message(Severity::Error, tr("Záloha nebyla vytvořena"));
    }
    // The dialog closes after a failed backup too; restartNeeded_ stays untouched, as a backup
    // does not call for a new login.
    accept();
}

void TfArchivace::OpenBtnClick() {
    const auto chosen = session_.ui.openFileName(tr("Otevřít archiv"), archiveFolder(), {},
                                                 tr("Soubory záloh (*.bck);;Všechny soubory (*)"));
    if (!chosen)
        return;
    ui.Edit1->setText(*chosen);
    QStringList ids;
    QString title;
    archiver_->GetArchiveInfo(*chosen, &ids, title);
    ui.Edit2->setText(title);
    QStringList lines;
    for (const QString& id : std::as_const(ids))
        lines.append(FileListLine(id));
    // An archive that yields no file lines gets an explanatory text instead of an empty box.
    ui.MeFiles->setPlainText(lines.isEmpty() ? tr("No extended file information in this archive")
                                             : lines.join(QLatin1Char('\n')));
}

void TfArchivace::OpenBtn1Click() {
    if (!session_.Workstation.NetworkDatabase)
        return;
    const auto chosen =
        session_.ui.openFileName(tr("Obnovit do"), ui.Edit3->text(), QLatin1String(Paths::kDatabaseFileName),
                                 tr("Soubor karmo.gdb (karmo.gdb);;Všechny soubory (*)"));
    // Only the folder of the picked file is kept, because the database file name is fixed.
    if (chosen)
        ui.Edit3->setText(folderWithSlash(QFileInfo(*chosen).absolutePath()));
}

void TfArchivace::ObnovaBtnClick() {
    if (archiver_->IsBusy())
        return;
    session_.ui.setBusy(true);
    const RestoreOutcome outcome = RestoreDatabase(session_, *archiver_, ui.Edit1->text(), ui.Edit3->text(),
                                                   WorkstationDatabaseLogin(session_, registry_));
    session_.ui.setBusy(false);
    switch (outcome) {
        case RestoreOutcome::OtherClients:
            session_.ui.message(Severity::Warning,
                                tr("K databázi jsou připojeni jiní klienti. Obnovu nelze provést."));
            // Returns before restartNeeded_ is set: the dialog stays open and the restore can be
            // tried again once the others have disconnected.
            return;
        case RestoreOutcome::Restored:
            session_.ui.message(Severity::Information,
                                tr("Databáze byla obnovena z archivu.") + kLineEnd + QStringLiteral("(") +
                                    QString::number(archiver_->FilesProcessed()) + tr(" souborů z ") +
                                    QString::number(archiver_->ArchiveFileCount()) + tr(" bylo obnoveno)"));
            break;
        case RestoreOutcome::Failed:
            // A failed or cancelled restore goes on to the restart below just like a successful
            // one.
            session_.ui.message(Severity::Error, tr("Obnova nebyla úšpěšná nebo byla stornována"));
            break;
    }
    // The connection was closed: the session starts again with a login.
    restartNeeded_ = true;
    accept();
}

void TfArchivace::BtnCancelClick() {
    reject();
}

// Escape, the window's close button and both Cancel buttons all end up here. During an operation
// the dialog must not close, since it owns the archiver at work; a Yes only asks the archiver to
// stop, and the click handler that started the operation then finishes by itself.
void TfArchivace::reject() {
    if (!archiver_->IsBusy()) {
        UiFormDialog::reject();
        return;
    }
    if (session_.ui.ask(tr("Chcete zrušit archivační operaci?"), {Answer::Yes, Answer::No}) == Answer::Yes)
        archiver_->Stop();
}

void TfArchivace::Backupfile1Progress(const QString& fileName, int percent) {
    // At 100 percent the bar disappears and the file name is cleared; up to 99 both are shown.
    ui.ProgressBar1->setVisible(percent < 100);
    ui.ProgressBar1->setValue(percent);
    ui.Label1->setText(percent < 100 ? fileName : QString());
}

// Returns true only when a restore went past the check for other clients, whether it succeeded or
// not; a backup or a cancelled dialog gives false.
bool RunBackupDialog(Session& session, WorkstationRegistry& registry, TfArchivace::Page page,
                     int reportSuccess, QWidget* parent) {
    TfArchivace dialog(session, registry, page, parent);
    dialog.ReportSuccess = reportSuccess;
    session.ui.runModal(dialog);
    return dialog.restartNeeded();
}

}  // namespace karmo
