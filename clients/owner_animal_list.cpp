#include "clients/owner_animal_list.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <functional>

#include "clients/card_index.h"
#include "clients/card_index_panel.h"
#include "clients/owner_reports.h"
#include "clients/rfid_button.h"
#include "core/base/help.h"
#include "core/base/session.h"
#include "core/dialogs/list_window.h"
#include "core/output/output_files.h"
#include "core/output/spreadsheet_writer.h"
#include "core/plugin/openers.h"
#include "core/report/preview_form.h"
#include "core/routines/routines.h"

namespace karmo {

namespace {

QString animalListValue(const QSqlRecord& row, const char* field) {
    return row.value(QString::fromLatin1(field)).toString();
}

// An unknown birth date reads as the zero date of the program's date arithmetic.
QString animalListBirthDate(const QSqlRecord& row) {
    const QDate date = row.value(QStringLiteral("DT_NAR")).toDate();
    return (date.isValid() ? date : QDate(1899, 12, 30)).toString(QStringLiteral("dd.MM.yyyy"));
}

ListColumn animalListColumn(const char* field, const QString& title, int width,
                            const char* expression = nullptr) {
    const QString name = QString::fromLatin1(field);
    const QString column = expression ? QString::fromLatin1(expression) : name;
    return ListColumn{name, title, width, Qt::AlignLeft, column, column, {}};
}

}  // namespace

QString OwnerAnimalCondition(bool aliveOnly) {
    QString condition = QStringLiteral("majitel.id = pacient.majitel");
    if (aliveOnly)
        condition += QStringLiteral(" AND pacient.dead = 0");
    return condition;
}

ListDefinition OwnerAnimalListDefinition() {
    ListDefinition d;
    d.objectName = QStringLiteral("fSeznam");
    d.caption = TfSeznam::tr("Seznam majitelů a jejich pacientů");
    d.select = QStringLiteral(
        "SELECT majitel.prijmeni, majitel.sprijmeni, majitel.jmeno, majitel.sjmeno, majitel.ulice, "
        "majitel.cp, majitel.obec, majitel.tel1, majitel.tel2, majitel.email, majitel.id, pacient.druh, "
        "pacient.rasa, pacient.jmeno AS jmeno_1, pacient.dt_nar, pacient.pohlavi, pacient.sjmeno AS "
        "sjmeno_1, "
        "pacient.rfid, pacient.barva AS pbarva, pacient.dead, pacient.prodano, pacient.id AS pacient_id "
        "FROM majitel, pacient");
    d.where = OwnerAnimalCondition(false);
    d.initialOrder = {QStringLiteral("majitel.sprijmeni"), QStringLiteral("majitel.sjmeno"),
                      QStringLiteral("majitel.ulice")};
    d.columns = {
        animalListColumn("PRIJMENI", TfSeznam::tr("Příjmení"), 75, "majitel.prijmeni"),
        animalListColumn("JMENO", TfSeznam::tr("Jméno"), 60, "majitel.jmeno"),
        animalListColumn("ULICE", TfSeznam::tr("Ulice "), 97, "majitel.ulice"),
        animalListColumn("CP", TfSeznam::tr("č.p."), 19, "majitel.cp"),
        animalListColumn("OBEC", TfSeznam::tr("Obec"), 143, "majitel.obec"),
        animalListColumn("DRUH", TfSeznam::tr("Druh"), 57, "pacient.druh"),
        animalListColumn("RASA", TfSeznam::tr("Plemeno"), 115, "pacient.rasa"),
        animalListColumn("PBARVA", TfSeznam::tr("Barva"), 78, "pacient.barva"),
        animalListColumn("JMENO_1", TfSeznam::tr("Jméno pacienta"), 112, "pacient.jmeno"),
        animalListColumn("RFID", TfSeznam::tr("RFID"), 95, "pacient.rfid"),
        animalListColumn("DT_NAR", TfSeznam::tr("datum nar."), 74, "pacient.dt_nar"),
        animalListColumn("POHLAVI", TfSeznam::tr("Pohlaví"), 0, "pacient.pohlavi"),
        animalListColumn("TEL1", TfSeznam::tr("Telefon"), 76, "majitel.tel1"),
        animalListColumn("TEL2", TfSeznam::tr("Mobil"), 75, "majitel.tel2"),
        animalListColumn("EMAIL", TfSeznam::tr("Email"), 133, "majitel.email"),
    };
    d.sort = ListSort::ColumnToFront;
    d.idField = QStringLiteral("pacient_id");
    d.rowLook = OwnerAnimalRowLook;
    d.mailTo = OwnerAnimalMailAddressee;
    return d;
}

void OwnerAnimalRowLook(const QSqlRecord& row, bool highlighted, ListRowLook& look) {
    if (row.value(QStringLiteral("DEAD")).toInt() == 1)
        look.text = Qt::gray;
    else
        look.text = highlighted ? Qt::white : Qt::black;
    look.font.setStrikeOut(row.value(QStringLiteral("PRODANO")).toInt() == 1);
}

MailAddressee OwnerAnimalMailAddressee(const std::optional<QSqlRecord>& row) {
    MailAddressee to;
    if (!row)
        return to;
    const QSqlRecord& r = *row;
    auto v = [&r](const char* field) { return animalListValue(r, field); };
    to.address = v("EMAIL");
    to.clientText = v("PRIJMENI") + u' ' + v("JMENO") + QStringLiteral(", ") + v("ULICE") + u' ' + v("CP") +
                    QStringLiteral(", ") + v("OBEC");
    if (!v("TEL1").isEmpty())
        to.clientText += TfSeznam::tr(", tel: ") + v("TEL1");
    if (!v("TEL2").isEmpty())
        to.clientText += TfSeznam::tr(", mobil: ") + v("TEL2");
    to.animalText = v("JMENO_1") + QStringLiteral(" - ") + v("DRUH") + u' ' + v("RASA") + u' ' + v("PBARVA") +
                    u' ' + v("POHLAVI") + TfSeznam::tr(", nar.:") + animalListBirthDate(r);
    return to;
}

int OwnerAnimalChipRow(const QList<QSqlRecord>& rows, const QString& chip) {
    if (chip.isEmpty())
        return -1;
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].value(QStringLiteral("RFID")).toString().startsWith(chip, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

QString OwnerAnimalReportLine(const QSqlRecord& row) {
    QString line = QStringList{animalListValue(row, "DRUH"), animalListValue(row, "RASA"),
                               animalListValue(row, "PBARVA"), animalListValue(row, "POHLAVI"),
                               animalListValue(row, "JMENO_1")}
                       .join(QStringLiteral(", ")) +
                   TfSeznam::tr(", nar.:") + ListFieldText(row.value(QStringLiteral("DT_NAR")));
    while (line.startsWith(u' '))
        line.remove(0, 1);
    return line;
}

ReportDocument OwnerAnimalListReport(Session& session, const QList<QSqlRecord>& rows) {
    Report report;
    const double width = report.contentWidth();
    ReportFont bold;
    bold.bold = true;
    bold.size = 12;
    ReportBand title(ReportBandKind::Title, 10);
    title.addText({0, 0, width, 7}, TfSeznam::tr("Filtrovaný seznam z kartotéky"), bold, Qt::AlignHCenter);
    report.addTitle(title);

    // Column positions in millimetres from the left margin.
    const double number = 0, surname = 10, firstName = 45, street = 75, house = 115, town = 127, phone = 160;
    ReportFont small;
    small.size = 9;
    ReportBand header(ReportBandKind::ColumnHeader, 7);
    header.addText({number, 0, 10, 5}, TfSeznam::tr("č."), small);
    header.addText({surname, 0, 35, 5}, TfSeznam::tr("příjmení"), small);
    header.addText({firstName, 0, 30, 5}, TfSeznam::tr("jméno"), small);
    header.addText({street, 0, 40, 5}, TfSeznam::tr("ulice"), small);
    header.addText({house, 0, 12, 5}, TfSeznam::tr("č.p."), small);
    header.addText({town, 0, 33, 5}, TfSeznam::tr("obec"), small);
    header.addLine({0, 6}, {width, 6});
    report.setColumnHeader(header);

    for (int i = 0; i < rows.size(); ++i) {
        const QSqlRecord& row = rows[i];
        ReportBand detail(ReportBandKind::Detail, 10);
        detail.addText({number, 0, 10, 5}, QString::number(i + 1), small);
        detail.addText({surname, 0, 35, 5}, animalListValue(row, "PRIJMENI"), small);
        detail.addText({firstName, 0, 30, 5}, animalListValue(row, "JMENO"), small);
        detail.addText({street, 0, 40, 5}, animalListValue(row, "ULICE"), small);
        detail.addText({house, 0, 12, 5}, animalListValue(row, "CP"), small);
        detail.addText({town, 0, 33, 5}, animalListValue(row, "OBEC"), small);
        detail.addText({phone, 0, width - phone, 5},
                       TfSeznam::tr("tel:") + u' ' + animalListValue(row, "TEL1"), small);
        detail.addText({surname, 5, 15, 5}, TfSeznam::tr("zvíře:"), small);
        detail.addText({surname + 15, 5, width - surname - 15, 5}, OwnerAnimalReportLine(row), small).name =
            QStringLiteral("animal");
        report.addBand(detail);
    }

    ReportBand summary(ReportBandKind::Summary, 8);
    summary.addText({0, 2, 80, 5},
                    TfSeznam::tr("Celkem nalezeno záznamů:") + u' ' + QString::number(rows.size()), small);
    report.addBand(summary);

    ReportFont footerFont;
    footerFont.size = 8;
    ReportBand footer(ReportBandKind::PageFooter, 7);
    footer.addLine({0, 0}, {width, 0});
    footer.addText(
        {0, 1, 60, 5},
        TfSeznam::tr("Sestaveno:") + u' ' + session.clock.now().toString(QStringLiteral("d.M.yyyy hh:mm:ss")),
        footerFont);
    footer.addText({60, 1, width - 100, 5}, session.ReportImprint, footerFont, Qt::AlignHCenter);
    footer.addPageNumber({width - 40, 1, 40, 5}, TfSeznam::tr("Strana:") + QStringLiteral(" %1"), footerFont,
                         Qt::AlignRight);
    report.setPageFooter(footer);
    return report.layout();
}

std::optional<QStringList> OwnerAnimalTextLines(Session& session, const Sql& query) {
    const auto rows = session.db.select(query);
    if (!rows)
        return std::nullopt;
    QStringList lines = {
        TfSeznam::tr("F I L T R O V A N Ý  S E Z N A M  Z  K A R T O T É K Y"), QString(),
        TfSeznam::tr("druh            plemeno              jmeno           pohlaví    narozen    barva"),
        QStringLiteral(
            "---------------+--------------------+---------------+----------+----------+---------------+")};
    for (const QSqlRecord& row : *rows) {
        auto v = [&row](const char* field) { return animalListValue(row, field); };
        lines.append(PadRight(v("DRUH"), 15, u' ') + u' ' + PadRight(v("RASA"), 20, u' ') + u' ' +
                     PadRight(v("JMENO_1"), 15, u' ') + u' ' + PadRight(v("POHLAVI"), 10, u' ') + u' ' +
                     animalListBirthDate(row) + u' ' + PadRight(v("PBARVA"), 15, u' '));
        QString owner = v("PRIJMENI") + u' ' + v("JMENO") + u' ' + v("ULICE") + u' ' + v("CP") +
                        QStringLiteral(", ") + v("OBEC");
        while (owner.startsWith(u' '))
            owner.remove(0, 1);
        owner = TfSeznam::tr(" majitel: ") + owner;
        if (!v("TEL1").isEmpty())
            owner += TfSeznam::tr(", tel: ") + v("TEL1");
        if (!v("TEL2").isEmpty())
            owner += TfSeznam::tr(", mobil: ") + v("TEL2");
        if (!v("EMAIL").isEmpty())
            owner += TfSeznam::tr(", mail: ") + v("EMAIL");
        lines.append(owner);
        lines.append(QStringLiteral(" "));
    }
    return lines;
}

bool WriteOwnerAnimalTextExport(Session& session, const Sql& query) {
    const auto lines = OwnerAnimalTextLines(session, query);
    if (!lines)
        return false;
    TextReportFile file(session, QStringLiteral("sestava.txt"), TextReportFile::Encoding::Cp1250);
    file.addLines(*lines);
    return file.finish(TfSeznam::tr("Seznam byl uložen do souboru ") +
                       ShownTempPath(QStringLiteral("sestava.txt")));
}

bool WriteOwnerAnimalSpreadsheet(Session& session, const Sql& query) {
    struct SheetColumn {
        QString title;
        int width;
        std::function<QString(const QSqlRecord&)> value;
    };
    auto plain = [](const char* field) {
        return [field](const QSqlRecord& row) { return animalListValue(row, field); };
    };
    const QList<SheetColumn> columns = {
        {TfSeznam::tr("příjmení"), 15, plain("PRIJMENI")},
        {TfSeznam::tr("jméno"), 15, plain("JMENO")},
        {TfSeznam::tr("ulice,č.p"), 20,
         [](const QSqlRecord& row) {
             return animalListValue(row, "ULICE") + u' ' + animalListValue(row, "CP");
         }},
        {TfSeznam::tr("obec"), 15, plain("OBEC")},
        {TfSeznam::tr("telefon"), 12, plain("TEL1")},
        {TfSeznam::tr("mobil"), 12, plain("TEL2")},
        {TfSeznam::tr("druh"), 10, plain("DRUH")},
        {TfSeznam::tr("email"), 20, plain("EMAIL")},
        {TfSeznam::tr("plemeno"), 15, plain("RASA")},
        {TfSeznam::tr("jméno"), 15, plain("JMENO_1")},
        {TfSeznam::tr("narozeno"), 8,
         [](const QSqlRecord& row) { return ListFieldText(row.value(QStringLiteral("DT_NAR"))); }},
        {TfSeznam::tr("pohlaví"), 10, plain("POHLAVI")},
        {TfSeznam::tr("RFID"), 13, plain("RFID")},
        {TfSeznam::tr("barva"), 10, plain("PBARVA")},
        {TfSeznam::tr("exitus"), 5,
         [](const QSqlRecord& row) { return FormatFlagAN(row.value(QStringLiteral("DEAD"))); }},
        {TfSeznam::tr("prodáno"), 5,
         [](const QSqlRecord& row) { return FormatFlagAN(row.value(QStringLiteral("PRODANO"))); }},
    };
    const auto rows = session.db.select(query);
    if (!rows)
        return false;
    SpreadsheetReportFile file(session);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setLandscape(true);
    sheet.setMargins(0.2, 0.2, 0.2, 0.4);
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    SheetCellStyle heading;
    heading.fontSize = 9;
    heading.bold = true;
    sheet.writeText(0, 0, TfSeznam::tr("Seznam majitelů a jejich pacientů"), heading);
    SheetCellStyle title;
    title.bottomBorder = true;
    for (int c = 0; c < columns.size(); ++c) {
        sheet.setColumnNumberFormat(c, QStringLiteral("General"));
        sheet.setColumnWidth(c, columns[c].width);
        sheet.writeText(1, c, columns[c].title, title);
    }
    // The flags stand centred under their titles.
    SheetCellStyle flag;
    flag.align = SheetAlign::Center;
    for (int r = 0; r < rows->size(); ++r) {
        for (int c = 0; c < columns.size(); ++c)
            sheet.writeText(r + 2, c, columns[c].value((*rows)[r]), c >= 14 ? flag : SheetCellStyle());
    }
    return file.finish();
}

TfSeznam::TfSeznam(Session& session, QWidget* parent)
    : ListWindow(session, OwnerAnimalListDefinition(), parent) {
    closeButton()->setToolTip(tr("zavře okno"));
    // The list only shows the register: new, edit and delete belong to the cards.
    newButton()->hide();
    editButton()->hide();
    deleteButton()->hide();

    QHBoxLayout* buttons = buttonLayout();
    int at = buttons->indexOf(deleteButton()) + 1;
    auto* filtr = AddListButton(buttons, at++, QStringLiteral("FiltrBtn"), tr("Filtr"),
                                tr("zobrazí okno pro zadání kritéria výběru záznamů"));
    auto* nul = AddListButton(buttons, at++, QStringLiteral("NulBtn"), tr("Nulovat filtr"),
                              tr("vynuluje podmínky a zobrazí celý seznam"));
    alived_ = new QCheckBox(tr("jen živé"));
    alived_->setObjectName(QStringLiteral("Alived"));
    buttons->insertWidget(at++, alived_);
    rfid_ = new RfidButton;
    rfid_->setObjectName(QStringLiteral("RFIDBtn"));
    buttons->insertWidget(at++, rfid_);
    connect(rfid_, &RfidButton::chipRead, this, &TfSeznam::locateChip);
    auto* print = AddListButton(buttons, at++, QStringLiteral("PrintBtn"), tr("Tisk"), tr("tisk seznamu"));
    connect(print, &QPushButton::clicked, this, &TfSeznam::PrintBtnClick);
    auto* exportText = AddListButton(buttons, at++, QStringLiteral("ExportBtn"), tr("Export"),
                                     tr("export seznamu do textového souboru"));
    auto* exportSheet = AddListButton(buttons, at++, QStringLiteral("XLSExportBtn"), tr("Export XLS"),
                                      tr("export seznamu do XLS souboru"));
    auto* card = AddListButton(buttons, at++, QStringLiteral("VizitkaBtn"), tr("Vizitka"),
                               tr("export vizitky do textového souboru pro tisk"));
    auto* help = AddListButton(buttons, at++, QStringLiteral("HelpBtn"), QStringLiteral("?"), tr("nápověda"));
    connect(filtr, &QPushButton::clicked, this, &TfSeznam::FiltrBtnClick);
    connect(nul, &QPushButton::clicked, this, &TfSeznam::NulBtnClick);
    connect(alived_, &QCheckBox::clicked, this, &TfSeznam::AlivedClick);
    connect(exportText, &QPushButton::clicked, this, &TfSeznam::ExportBtnClick);
    connect(exportSheet, &QPushButton::clicked, this, &TfSeznam::XLSExportBtnClick);
    connect(card, &QPushButton::clicked, this, &TfSeznam::VizitkaBtnClick);
    connect(help, &QPushButton::clicked, this, &TfSeznam::HelpBtnClick);

    findOwner_ = new QAction(tr("Najít majitele v kartotéce"), this);
    findOwner_->setObjectName(QStringLiteral("miNajitmajitele"));
    findOwner_->setEnabled(false);
    connect(findOwner_, &QAction::triggered, this, &TfSeznam::miNajitmajiteleClick);
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
    grid()->addAction(findOwner_);

    // The hint belongs to the title row, where a click sorts.
    grid()->horizontalHeader()->setToolTip(
        tr("parametr pro třídění a vyhledávání nastavíte kliknutím na záhlaví  požadovaného sloupce"));
}

void TfSeznam::setCardIndex(CardIndex* index) {
    cardIndex_ = index;
    findOwner_->setEnabled(index != nullptr);
}

void TfSeznam::setRfidPort(const RfidButtonPort& port) {
    rfid_->setReader(session(), port);
}

void TfSeznam::locateChip(const QString& chip) {
    const int row = OwnerAnimalChipRow(rows(), chip);
    if (row >= 0)
        setCurrentRow(row);
    grid()->setFocus();
}

void TfSeznam::miNajitmajiteleClick() {
    const auto row = currentRecord();
    if (cardIndex_ && row)
        cardIndex_->locateOwner(row->value(QStringLiteral("ID")).toInt());
}

void TfSeznam::FormShow() {
    shown_ = true;
    alived_->setChecked(false);
    if (definition().where != OwnerAnimalCondition(false))
        setWhere(OwnerAnimalCondition(false));
    ListWindow::FormShow();
}

void TfSeznam::firstShow() {
    // A caller that prepared the list itself is not overruled.
    if (!shown_)
        FormShow();
}

void TfSeznam::FiltrBtnClick() {
    openFilter();
    session().DialogOk = false;
    session().DialogText.clear();
}

void TfSeznam::NulBtnClick() {
    resetFilter();
}

void TfSeznam::AlivedClick() {
    setWhere(OwnerAnimalCondition(alived_->isChecked()));
}

void TfSeznam::PrintBtnClick() {
    const auto rows = session().db.select(query());
    TPrevForm preview(session(), this);
    preview.setDocument(OwnerAnimalListReport(session(), rows.value_or(Rows())));
    session().ui.runModal(preview);
    grid()->setFocus();
}

void TfSeznam::ExportBtnClick() {
    WriteOwnerAnimalTextExport(session(), query());
    grid()->setFocus();
}

void TfSeznam::XLSExportBtnClick() {
    WriteOwnerAnimalSpreadsheet(session(), query());
    grid()->setFocus();
}

void TfSeznam::VizitkaBtnClick() {
    if (const auto row = currentRecord()) {
        const auto owner = session().db.select(
            Sql("SELECT * FROM majitel WHERE id = :id").bind("id", row->value(QStringLiteral("ID"))));
        if (owner && !owner->isEmpty())
            WriteOwnerBusinessCard(session(), owner->first());
    }
    grid()->setFocus();
}

void TfSeznam::HelpBtnClick() {
    ShowHelp(session(), 20);
}

KARMO_REGISTER_OPENERS(Subsystem::Clients, {{"SeznamMaP",
                                             "TfSeznam",
                                             Opener::Life::PerUse,
                                             {},
                                             [](CommandContext& c) {
                                                 ShowPerUse<TfSeznam>(c);
                                                 return false;
                                             },
                                             {}}});

}  // namespace karmo
