/*
 * Shows the due invitations of a period in a grid, lets the user mark rows, and prints or mails
 * the marked ones. The constructor prepares grid and buttons without data; FormShow then reads the
 * rows and returns false when that fails. From then on the grid holds the working state: marks and
 * ids stand in its cells, printing reads the marked ids again from the database, and e-mails are
 * built from the cells as shown. The printed list ignores the marks and selects the period anew.
 */
#include "booking/invitations_window.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "booking/invitation_format_dialog.h"
#include "booking/invitation_reports.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/dialogs/count_dialog.h"
#include "core/mail/mail_settings_dialog.h"
#include "core/mail/send_mail.h"
#include "core/output/shipped_templates.h"
#include "core/report/preview_form.h"

namespace karmo {

namespace {

constexpr int kInvitationsHelp = 102;
const QString kInvWinDate = QStringLiteral("dd.MM.yyyy");

}  // namespace

TfPozvanky::TfPozvanky(const CommandContext& context, const QDate& from, const QDate& to)
    : UiFormDialog(context.parent), context_(context), session_(context.session), from_(from), to_(to) {
    setEnterKey(EnterKey::Ignored);
    TFDataGrid& g = *ui.DataGrid;
    g.setClock(&session_.clock);
    g.setColCount(kInvColumns);
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing | goTabs);
    // One entry for each column, in the order of the grid. Both arrays need kInvColumns entries,
    // because the loop below reads that many. The titles are marked for translation here and
    // translated in the loop.
    const int widths[] = {14, 225, 216, 59, 115, 184, 100, 39, 78, 2};
    const char* const titles[] = {"",        QT_TR_NOOP("Klient"), QT_TR_NOOP("Zvíře"),    QT_TR_NOOP("Expirace"),
                                  QT_TR_NOOP("Vakcína"), QT_TR_NOOP("Přeočkování"), QT_TR_NOOP("E-mail"),
                                  QT_TR_NOOP("Pozvat"),  QT_TR_NOOP("Očkováno"),    ""};
    for (int col = 0; col < kInvColumns; ++col) {
        g.setColWidth(col, widths[col]);
        g.setCell(col, 0, *titles[col] ? tr(titles[col]) : QString());
        if (TColumn* column = g.columns()[col])
            column->setReadOnly(col != kInvColMark);
    }
    if (TColumn* mark = g.columns()[kInvColMark]) {
        mark->setMaxLength(20);
        mark->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    // Only the marks can be reached.
    g.OnSelectCell = [](int col, int) { return col == kInvColMark; };
    g.OnUserChanged = [this](int col, int row) { DataGridUserChanged(col, row); };

    connect(ui.OznacVse, &QPushButton::clicked, this, &TfPozvanky::OznacVseClick);
    connect(ui.OdznacVse, &QPushButton::clicked, this, &TfPozvanky::OdznacVseClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfPozvanky::TiskBtnClick);
    connect(ui.EmailBtn, &QPushButton::clicked, this, &TfPozvanky::EmailBtnClick);
    connect(ui.MailSetBitBtn, &QPushButton::clicked, this, &TfPozvanky::MailSetBitBtnClick);
    connect(ui.BBSetup, &QPushButton::clicked, this, &TfPozvanky::BBSetupClick);
    connect(ui.ExportBtn, &QPushButton::clicked, this, &TfPozvanky::ExportBtnClick);
    connect(ui.SeznamBtn, &QPushButton::clicked, this, &TfPozvanky::SeznamBtnClick);
    connect(ui.CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, kInvitationsHelp); });
}

// Two rows are the header and one placeholder row, which stays when nothing is listed. Emptying
// its id cell matters: an empty text converts to 0, and markedIds and EmailBtnClick take only ids
// above 0.
void TfPozvanky::ClearInvitationGrid() {
    TFDataGrid& g = *ui.DataGrid;
    g.setRowCount(2);
    for (int col = 0; col < kInvColumns; ++col)
        g.setCell(col, 1, QString());
    g.setCell(kInvColExpiry, 1, QStringLiteral("1.1.1900"));
    listed_ = 0;
    ui.StatusBar->setText(tr(" Počet záznamů: 0"));
    ui.Vybrano->setText(QStringLiteral("0"));
}

bool TfPozvanky::FormShow() {
    smtp_ = ReadSmtpSettings(session_.paths).value_or(TSMTPrecord{});
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        if (width() > available.width())
            resize(744, height());
        if (height() > available.height())
            resize(width(), 495);
    }
    ClearInvitationGrid();
    // A row followed by the same vaccine is left out; later vaccinations are read too, to be shown
    // beside the rows that remain.
    InvitationSelection selection{from_, to_, InvitationOrder::ByExpiry, LaterVaccinationTest::SameVaccine, true};
    session_.ui.setBusy(true);
    const auto rows = ReadInvitations(session_, selection);
    // Busy ends before the result is tested, so a failed read does not leave it on.
    session_.ui.setBusy(false);
    if (!rows)
        return false;
    TFDataGrid& g = *ui.DataGrid;
    // One more than the rows, for the header: 12 invitations give 13 grid rows. An empty list
    // keeps the two rows set by ClearInvitationGrid.
    if (!rows->isEmpty())
        g.setRowCount(int(rows->size()) + 1);
    int line = 1;
    for (const InvitationRow& row : *rows) {
        QStringList cells(kInvColumns);
        cells[kInvColClient] = InvitationOwnerText(row) + QStringLiteral(", tel.: ") + row.phone1 +
                               QStringLiteral(", ") + row.phone2;
        // Differs from InvitationAnimalText: the birth date stands in place of the sex. The e-mail
        // shows this cell as the animal.
        cells[kInvColAnimal] = row.species + QStringLiteral(", ") + row.breed + QStringLiteral(", ") + row.name +
                               tr(", nar.:") + row.birthDate.toString(kInvWinDate);
        cells[kInvColExpiry] = row.exp.date().toString(kInvWinDate);
        cells[kInvColVaccine] = row.vaccine;
        cells[kInvColLater] = LaterVaccinationTexts(row.later).join(QStringLiteral(", "));
        cells[kInvColEmail] = row.email;
        cells[kInvColVaccinated] = row.datum.date().toString(kInvWinDate);
        // The link back to the database: markedIds reads this text to fetch the rows for printing.
        cells[kInvColId] = QString::number(row.id);
        g.setRowCells(line++, cells);
    }
    listed_ = int(rows->size());
    ui.StatusBar->setText(tr(" Počet záznamů: ") + QString::number(listed_));
    g.setCurrentCell(kInvColMark, 1);
    g.setFocus();
    return true;
}

int TfPozvanky::markedCount() const {
    int count = 0;
    for (int row = 1; row < ui.DataGrid->rowCount(); ++row)
        if (IsInvitationMarked(ui.DataGrid->cell(kInvColMark, row)))
            ++count;
    return count;
}

QList<int> TfPozvanky::markedIds() const {
    QList<int> ids;
    for (int row = 1; row < ui.DataGrid->rowCount(); ++row) {
        // The placeholder row of an empty list has no id and is never taken.
        const int id = ui.DataGrid->cell(kInvColId, row).toInt();
        if (id > 0 && IsInvitationMarked(ui.DataGrid->cell(kInvColMark, row)))
            ids.append(id);
    }
    return ids;
}

void TfPozvanky::showMarked() {
    ui.Vybrano->setText(QString::number(markedCount()));
    ui.DataGrid->viewport()->update();
}

void TfPozvanky::DataGridUserChanged(int col, int row) {
    if (col != kInvColMark)
        return;
    TFDataGrid& g = *ui.DataGrid;
    const std::optional<QString> mark = CheckInvitationMark(g.cell(col, row));
    // Writes the cleaned mark back: " x" becomes "x", "a" becomes empty. The cell is corrected
    // before the message, so the refused text is already gone from it when the user is told.
    g.setCell(col, row, mark.value_or(QString()));
    if (!mark)
        session_.ui.message(Severity::Information, tr("Povoleno pouze:") + QStringLiteral("\r\n") +
                                                       tr("  x - zařadit do výběru"));
    showMarked();
}

void TfPozvanky::OznacVseClick() {
    // Runs to listed_ and not to rowCount(), so the placeholder row of an empty list, where
    // listed_ is 0, gets no mark. OdznacVseClick goes over all rows and clears that one as well.
    for (int row = 1; row <= listed_; ++row)
        ui.DataGrid->setCell(kInvColMark, row, QStringLiteral("x"));
    showMarked();
}

void TfPozvanky::OdznacVseClick() {
    for (int row = 1; row < ui.DataGrid->rowCount(); ++row)
        ui.DataGrid->setCell(kInvColMark, row, QString());
    showMarked();
}

bool TfPozvanky::noneMarked() {
    if (markedCount() > 0)
        return false;
    session_.ui.message(Severity::Information, tr("Vyberte (označte) nejdříve klienty k obeslání!"));
    return true;
}

void TfPozvanky::TiskBtnClick() {
    if (noneMarked())
        return;
    // Read at each click, so a layout saved while the window is open takes effect at once. Labels
    // branch off before the query because PrintMarkedInvitationLabels reads the marked rows
    // itself.
    const int layout = ReadInvitationLayout(session_.paths);
    if (layout == kLayoutLabels) {
        PrintMarkedInvitationLabels();
        return;
    }
    const auto rows = ReadInvitationsById(session_, markedIds());
    if (!rows)
        return;
    // The marked rows are printed as they are: the list already left out the ones followed by the
    // same vaccine.
    if (layout == kLayoutLetter) {
        TfrepPozvanky report(session_, *rows);
        PreviewReport(session_, report);
    } else {
        TfrepPozvankyM report(session_, *rows, layout);
        PreviewReport(session_, report);
    }
}

void TfPozvanky::PrintMarkedInvitationLabels() {
    const auto rows = ReadInvitationsById(session_, markedIds());
    if (!rows)
        return;
    // In the order of the grid.
    QList<InvitationRow> ordered;
    // ReadInvitationsById sorts by expiry, so the rows are put back in the sequence of the ids,
    // which follows the grid. An id whose vaccination has been deleted meanwhile matches nothing
    // and gets no label.
    for (const int id : markedIds())
        for (const InvitationRow& row : *rows)
            if (row.id == id)
                ordered.append(row);
    PrintInvitationLabels(session_, ordered);
}

void TfPozvanky::EmailBtnClick() {
    if (noneMarked())
        return;
    if (smtp_.Host.trimmed().isEmpty()) {
        session_.ui.message(Severity::Information, tr("E-mailová komunikace není nastavena!"));
        ui.MailSetBitBtn->setFocus();
        return;
    }
    const QString appendix = ReadInvitationText(session_.paths, QLatin1String(kInvitationMailAppendix));
    QList<InvitationMailRow> rows;
    const TFDataGrid& g = *ui.DataGrid;
    // Taken from the cells and not from the database, so the e-mail states what the window shows.
    // Marked rows without an address go along too, because SendInvitationMails counts them.
    for (int row = 1; row < g.rowCount(); ++row)
        if (g.cell(kInvColId, row).toInt() > 0 && IsInvitationMarked(g.cell(kInvColMark, row)))
            rows.append({g.cell(kInvColEmail, row), g.cell(kInvColExpiry, row), g.cell(kInvColAnimal, row),
                         g.cell(kInvColVaccine, row)});
    session_.ui.setBusy(true);
    const InvitationMailRun run =
        SendInvitationMails(session_, smtp_, rows, appendix, [this](const QString& recipient, const QByteArray& message) {
            return TransmitMail(smtp_, recipient, message);
        });
    session_.ui.setBusy(false);
    session_.ui.message(run.failure.isEmpty() ? Severity::Information : Severity::Error, InvitationMailSummary(run));
}

void TfPozvanky::MailSetBitBtnClick() {
    // The window holds its own copy of the settings, so they are read again once the dialog
    // returns true; otherwise EmailBtnClick would go on with the old ones.
    if (RunMailSettings(session_, this))
        smtp_ = ReadSmtpSettings(session_.paths).value_or(TSMTPrecord{});
}

void TfPozvanky::BBSetupClick() {
    if (!MayChangeInvitationFormat(session_))
        return;
    TfFormPozv format(session_, this);
    if (format.FormShow())
        session_.ui.runModal(format);
}

void TfPozvanky::ExportBtnClick() {
    const QString path = session_.paths.templatesFolder() + QLatin1String(kInvitationMailAppendix);
    ProvideShippedTemplate(session_.paths.templatesFolder(), path);
    // When no shipped template filled the gap, an empty file is made so that there is something to
    // open. mkpath comes first because opening for writing creates the file but not its folder.
    if (!QFile::exists(path)) {
        QDir().mkpath(session_.paths.templatesFolder());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            session_.ui.message(Severity::Error, tr("Soubor nelze vytvořit: ") + QDir::toNativeSeparators(path));
            return;
        }
    }
    // A QFile opened above has left its block and closed by now, so another program can take the
    // file.
    ShellOpen(session_, path);
}

void TfPozvanky::SeznamBtnClick() {
    const auto order = ReadInvitationOrder(session_);
    if (!order)
        return;
    // Reads the period again in the practice's own order, which may be by surname, while the grid
    // is by expiry. The marks play no part.
    const auto rows =
        ReadInvitations(session_, {from_, to_, *order, LaterVaccinationTest::SameVaccine, true});
    if (!rows)
        return;
    const QString e1 = from_.toString(kInvWinDate), e2 = to_.toString(kInvWinDate);
    if (rows->isEmpty()) {
        session_.ui.message(Severity::Information, tr("Na období ") + e1 + tr(" až ") + e2 + QLatin1Char('\n') +
                                                       tr("nejsou k tisku žádné pozvánky na přeočkování."));
        return;
    }
    TfrepPozvSezn report(session_, *rows, e1, e2);
    PreviewReport(session_, report);
}

}  // namespace karmo
