#include "casecard/diagnosis_analysis.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

#include "casecard/case_card_reads.h"
#include "casecard/case_documentation.h"
#include "casecard/organ_systems.h"
#include "casecard/windows.h"
#include "core/base/help.h"
#include "core/base/interaction.h"
#include "core/base/program_launch.h"
#include "core/base/session.h"
#include "core/db/database.h"
#include "core/dialogs/period_dialogs.h"
#include "core/dialogs/shared_dialogs.h"
#include "core/output/document_template.h"
#include "core/output/output_files.h"
#include "core/plugin/commands.h"
#include "core/plugin/openers.h"
#include "core/plugin/window_host.h"
#include "core/routines/routines.h"
#include "core/users/rights_check.h"
#include "core/users/user_rights.h"

namespace karmo {

namespace {

// The columns of a case, its owner and its animal that the list reads.
const char* const kCaseColumns =
    "pripady.id, pripady.nazev, pripady.otevreno, pripady.uzavreno, pripady.organy, pripady.ident, "
    "pripady.typ, "
    "pripady.referent, pripady.majitel, pripady.pacient, majitel.prijmeni, majitel.jmeno AS mjmeno, "
    "majitel.titul, "
    "majitel.ulice, majitel.cp, majitel.psc, majitel.obec, majitel.ICO, majitel.DIC, pacient.druh, "
    "pacient.rasa, "
    "pacient.jmeno AS pjmeno, pacient.pohlavi, pacient.dt_nar, pacient.barva, pacient.rfid, "
    "pacient.tetovani, "
    "pacient.LYSS, pacient.anamneza";

// The period and the join of the list; the name or organ clause goes between.
Sql caseQuery(const QString& clause, const QDate& from, const QDate& to) {
    Sql sql(QStringLiteral(
                "SELECT %1 FROM pripady JOIN majitel ON pripady.majitel = majitel.id JOIN pacient ON "
                "pripady.pacient = pacient.id WHERE pripady.otevreno >= :od AND pripady.otevreno <= :do %2 "
                "ORDER BY pripady.id")
                .arg(QString::fromLatin1(kCaseColumns), clause));
    sql.bind("od", QDateTime(from, QTime(0, 0))).bind("do", EndOfDay(to));
    return sql;
}

Sql filteredQuery(const AnalysisFilter& f, const QDate& from, const QDate& to) {
    if (f.kind == AnalysisFilter::Kind::Organs) {
        Sql sql = caseQuery(QStringLiteral("AND BIN_AND(pripady.organy, :mask) = :whole"), from, to);
        sql.bind("mask", f.organMask).bind("whole", f.organMask);
        return sql;
    }
    // An exact name, or the names that begin with the text: a typed "%" or "_" is no wildcard.
    Sql sql = caseQuery(f.exact ? QStringLiteral("AND pripady.nazev = :name")
                                : QStringLiteral("AND pripady.nazev STARTING WITH :name"),
                        from, to);
    sql.bind("name", f.name);
    return sql;
}

AnalysisCase caseOf(Session& s, const Row& r) {
    AnalysisCase c;
    c.id = r.value("id").toInt();
    c.ownerId = r.value("majitel").toInt();
    c.patientId = r.value("pacient").toInt();
    c.name = r.value("nazev").toString();
    c.opened = r.value("otevreno").toDateTime();
    c.closed = r.value("uzavreno").toString().trimmed();
    c.organs = r.value("organy").toInt();
    c.ident = r.value("ident").toString();
    c.kind = r.value("typ").toString();
    c.referent = r.value("referent").toString();
    c.surname = r.value("prijmeni").toString();
    c.firstName = r.value("mjmeno").toString();
    c.title = r.value("titul").toString();
    c.street = r.value("ulice").toString();
    c.houseNo = r.value("cp").toString();
    c.postCode = r.value("psc").toString();
    c.town = r.value("obec").toString();
    c.companyId = r.value("ICO").toString();
    c.vatId = r.value("DIC").toString();
    c.species = r.value("druh").toString();
    c.breed = r.value("rasa").toString();
    c.animalName = r.value("pjmeno").toString();
    c.sex = r.value("pohlavi").toString();
    c.born = r.value("dt_nar").toDate();
    c.colour = r.value("barva").toString();
    c.rfid = r.value("rfid").toString();
    c.tattoo = r.value("tetovani").toString();
    c.rabiesTag = r.value("LYSS").toString();
    c.warning = r.value("anamneza").toString();
    c.treatmentDays = TreatmentDays(c.opened, c.closed, s.clock.today());
    // The counts are a help to the eye: a failure leaves them empty.
    if (const auto n =
            s.db.selectFirst(Sql("SELECT COUNT(id) FROM navsteva WHERE pripad = :p").bind("p", c.id));
        n && n->has_value())
        c.visits = (*n)->value(0).toInt();
    if (const auto last = s.db.selectFirst(Sql(casecard::kNewestAssessmentSql).bind("p", c.id));
        last && last->has_value())
        c.outcome = AnalysisOutcomeText((*last)->value(0).isNull() ? -1 : (*last)->value(0).toInt());
    return c;
}

QString quantityText(double quantity) {
    return DecimalPointToComma(QString::number(quantity, 'g', 12));
}

}  // namespace

QString AnalysisCase::ownerText() const {
    QString t = surname + QLatin1Char(' ') + firstName + QLatin1Char(' ') + title;
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    return t;
}

QString AnalysisCase::patientText() const {
    return QStringList{species, breed, sex, animalName}.join(QStringLiteral(", "));
}

QString AnalysisOutcomeText(int outcome) {
    static const char* const texts[] = {"vyléčeno",  "nedoléčeno", "exitus",        "eutanasie", "uspokojivě",
                                        "infaustní", "dubiózně",   "hospitalizace", "předáno",   "uzavřeno"};
    return outcome >= 0 && outcome < 10 ? QString::fromUtf8(texts[outcome]) : QString();
}

int TreatmentDays(const QDateTime& opened, const QString& closed, const QDate& today) {
    const QDate closedDay = DateFromText(closed);
    const QDateTime end(closedDay.isValid() ? closedDay : today, QTime(0, 0));
    const double days = double(opened.msecsTo(end)) / 86400000.0;
    return int(days) + 1;  // the whole part, towards zero
}

QStringList AnalysisDiagnoses(Session& s, const QDate& from, const QDate& to) {
    QStringList names;
    const auto rows =
        s.db.select(Sql("SELECT DISTINCT nazev FROM pripady WHERE otevreno >= :od AND otevreno <= :do "
                        "ORDER BY nazev")
                        .bind("od", QDateTime(from, QTime(0, 0)))
                        .bind("do", EndOfDay(to)));
    if (rows)
        for (const Row& r : *rows)
            names.append(r.value(0).toString());
    return names;
}

std::optional<QList<AnalysisCase>> ReadAnalysisCases(Session& s, const QDate& from, const QDate& to,
                                                     const AnalysisFilter& filter) {
    const auto rows = s.db.select(filteredQuery(filter, from, to));
    if (!rows)
        return std::nullopt;
    QList<AnalysisCase> list;
    for (const Row& r : *rows)
        list.append(caseOf(s, r));
    return list;
}

std::optional<QByteArray> CaseDocumentationRtf(Session& s, const AnalysisCase& c) {
    DocumentationRtfForm form;
    form.title = QStringLiteral("Lékařská dokumentace k případu: ") + c.name;
    form.titleSize = 20;
    form.textSize = 20;
    form.patient.Id = c.patientId;
    form.patient.Species = c.species;
    form.patient.Breed = c.breed;
    form.patient.Name = c.animalName;
    form.patient.BirthDate = c.born.isValid() ? c.born.toString(QStringLiteral("d.M.yyyy")) : QString();
    form.patient.Sex = c.sex;
    form.patient.Rfid = c.rfid;
    form.patient.Colour = c.colour;
    form.patient.Tattoo = c.tattoo;
    form.patient.RabiesTag = c.rabiesTag;
    form.patient.History = c.warning;
    form.owner.Title = c.title;
    form.owner.FirstName = c.firstName;
    form.owner.Surname = c.surname;
    form.owner.Street = c.street;
    form.owner.HouseNo = c.houseNo;
    form.owner.PostCode = c.postCode;
    form.owner.Town = c.town;
    form.owner.CompanyId = c.companyId;
    form.owner.VatId = c.vatId;
    form.ofPatient = false;
    form.caseId = c.id;
    form.tabAfterPatientLabel = false;
    form.tabAfterOwnerLabel = false;
    form.spacedTagLabel = true;
    form.emptyLinesAfterHead = 2;
    form.outcomes = 10;
    form.widerWeightLabel = true;
    form.boldDrugHeading = true;
    form.labResults = true;
    form.nextVisit = false;
    form.emptyLineAfterVisit = true;
    return DocumentationRtf(s, form);
}

std::optional<QStringList> CaseDrugListLines(Session& s, const AnalysisCase& c) {
    const auto rows = s.db.select(Sql(casecard::kCaseDrugsSql).bind("p", c.id));
    if (!rows)
        return std::nullopt;
    QStringList lines = {
        QStringLiteral("Seznam aplikovaných léčiv k případu: ") + c.name, c.ownerText(), c.patientText(),
        QStringLiteral("datum      léčivo                              počet        dávkovaní"),
        QStringLiteral("----------+-----------------------------------+------------+---------->")};
    for (const Row& r : *rows)
        lines.append(r.value("datum").toDateTime().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                     PadRight(r.value("nazev").toString(), 35, QLatin1Char(' ')) + QLatin1Char(' ') +
                     PadLeft(quantityText(r.value("pocet").toDouble()) + QLatin1Char('x') +
                                 r.value("jednotka").toString(),
                             12, QLatin1Char(' ')) +
                     QLatin1Char(' ') + r.value("davkovani").toString());
    return lines;
}

bool ExportAnalysisCases(Session& s, const QDate& from, const QDate& to, const QString& filterText,
                         bool exact, const QString& fileName) {
    // The export follows the name and the tick, whatever the list shows.
    AnalysisFilter filter;
    filter.name = filterText;
    filter.exact = exact;
    const auto cases = ReadAnalysisCases(s, from, to, filter);
    if (!cases)
        return false;
    SpreadsheetReportFile file(s, fileName);
    SpreadsheetWriter& sheet = file.sheet();
    sheet.setLandscape(true);
    sheet.setMargins(0.2, 0.2, 0.2, 0.4);
    sheet.setColumnFont(0, 20, QStringLiteral("Arial"), 8);
    const struct {
        const char* title;
        double width;
        bool whole;
    } columns[] = {{"hlavní diagnóza", 20, false},
                   {"otevřeno", 8, false},
                   {"uzavřeno", 8, false},
                   {"dny léčení", 6, true},
                   {"návštěv", 6, true},
                   {"zhodnocení", 8, false},
                   {"druh", 8, false},
                   {"plemeno", 20, false},
                   {"pohlaví", 8, false},
                   {"narozen", 8, false},
                   {"barva", 12, false},
                   {"RFID", 8, false},
                   {"ID případu", 8, false},
                   {"jméno klienta", 30, false},
                   {"adresa klienta", 30, false}};
    sheet.writeText(0, 0,
                    QStringLiteral("Seznam případů s diagnózou ") + filterText +
                        QStringLiteral(" za období ") + from.toString(QStringLiteral("dd.MM.yyyy")) +
                        QStringLiteral(" - ") + to.toString(QStringLiteral("dd.MM.yyyy")),
                    {.fontSize = 9, .bold = true});
    for (int k = 0; k < 15; ++k) {
        sheet.setColumnWidth(k, columns[k].width);
        if (columns[k].whole)
            sheet.setColumnNumberFormat(k, QStringLiteral("0"));
        sheet.writeText(1, k, QString::fromUtf8(columns[k].title),
                        {.align = SheetAlign::Center, .bottomBorder = true});
    }
    int row = 2;
    for (const AnalysisCase& c : *cases) {
        const QStringList texts = {
            c.name,
            c.opened.toString(QStringLiteral("dd.MM.yyyy")),
            c.closed,
            {},
            {},
            c.outcome,
            c.species,
            c.breed,
            c.sex,
            c.born.isValid() ? c.born.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
            c.colour,
            c.rfid,
            c.ident,
            c.surname + QLatin1Char(' ') + c.firstName + QLatin1Char(' ') + c.title,
            c.street + QLatin1Char(' ') + c.houseNo + QStringLiteral(", ") + c.postCode + QLatin1Char(' ') +
                c.town};
        for (int k = 0; k < 15; ++k)
            if (k == 3)
                sheet.writeNumber(row, k, c.treatmentDays);
            else if (k == 4)
                sheet.writeNumber(row, k, c.visits);
            else if (!texts[k].isEmpty())
                sheet.writeText(row, k, texts[k]);
        ++row;
    }
    return file.finish(ReportSavedMessage(s.paths, fileName));
}

// ---- The window ---------------------------------------------------------------------------------

TfNavstevyH::TfNavstevyH(CommandContext& context, const QDate& from, const QDate& to, QWidget* parent)
    : UiFormDialog(parent), context_(context), session_(context.session), from_(from), to_(to) {
    setEnterKey(EnterKey::Ignored);
    const QStringList titles = {tr("Hlavní diagnóza"), tr("Otevřeno"),   tr("Uzavřeno"), tr("Dny léčení"),
                                tr("Návštěv"),         tr("Zhodnocení"), tr("Pacient"),  tr("Majitel")};
    ui.DBGrid1->setColumnCount(int(titles.size()));
    ui.DBGrid1->setHorizontalHeaderLabels(titles);
    ui.DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.DBGrid1->verticalHeader()->hide();
    ui.DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ui.ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    connect(ui.ComboBox1, &QComboBox::currentTextChanged, this, &TfNavstevyH::ComboBox1Change);
    connect(ui.OrganyBtn, &QPushButton::clicked, this, &TfNavstevyH::OrganyBtnClick);
    connect(ui.OkBtn, &QPushButton::clicked, this, &TfNavstevyH::DBGrid1DblClick);
    connect(ui.DBGrid1, &QTableWidget::cellDoubleClicked, this, &TfNavstevyH::DBGrid1DblClick);
    connect(ui.TiskBtn, &QPushButton::clicked, this, &TfNavstevyH::TiskBtnClick);
    connect(ui.LekyBtn, &QPushButton::clicked, this, &TfNavstevyH::LekyBtnClick);
    connect(ui.SeznamBtn, &QPushButton::clicked, this, &TfNavstevyH::SeznamBtnClick);
    connect(ui.CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.HelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(session_, 92); });
}

void TfNavstevyH::FormShow() {
    ui.OkBtn->setEnabled(false);
    ui.TiskBtn->setEnabled(false);
    ui.LekyBtn->setEnabled(false);
    ui.OrganyBtn->setVisible(session_.Settings.InstitutionMode != 0);
    session_.ui.setBusy(true);
    {
        const QSignalBlocker blocker(ui.ComboBox1);
        ui.ComboBox1->clear();
        ui.ComboBox1->addItems(AnalysisDiagnoses(session_, from_, to_));
        ui.ComboBox1->setCurrentIndex(-1);
        ui.ComboBox1->setEditText(QString());
    }
    session_.ui.setBusy(false);
    ui.DBGrid1->setFocus();
}

bool TfNavstevyH::open(const AnalysisFilter& filter, int locateId) {
    session_.ui.setBusy(true);
    const auto list = ReadAnalysisCases(session_, from_, to_, filter);
    session_.ui.setBusy(false);
    if (!list)
        return false;
    filter_ = filter;
    cases_ = *list;
    QTableWidget* g = ui.DBGrid1;
    g->setRowCount(0);
    g->setRowCount(int(cases_.size()));
    int select = cases_.isEmpty() ? -1 : 0;
    for (int r = 0; r < cases_.size(); ++r) {
        const AnalysisCase& c = cases_[r];
        const QStringList cells = {c.name,
                                   c.opened.toString(QStringLiteral("dd.MM.yyyy")),
                                   c.closed,
                                   QString::number(c.treatmentDays),
                                   QString::number(c.visits),
                                   c.outcome,
                                   c.patientText(),
                                   c.ownerText()};
        for (int k = 0; k < cells.size(); ++k) {
            auto* item = new QTableWidgetItem(cells[k]);
            if (k >= 1 && k <= 5)
                item->setTextAlignment(Qt::AlignCenter);
            g->setItem(r, k, item);
        }
        if (c.id == locateId)
            select = r;
    }
    if (select >= 0)
        g->selectRow(select);
    ui.StatusBar1->setText(tr(" Počet záznamů: ") + QString::number(cases_.size()));
    const bool any = !cases_.isEmpty();
    ui.OkBtn->setEnabled(any);
    ui.TiskBtn->setEnabled(any);
    ui.LekyBtn->setEnabled(any);
    return true;
}

const AnalysisCase* TfNavstevyH::current() const {
    const int row = ui.DBGrid1->currentRow();
    return row >= 0 && row < cases_.size() ? &cases_[row] : nullptr;
}

void TfNavstevyH::ComboBox1Change() {
    AnalysisFilter f;
    f.name = ui.ComboBox1->currentText();
    f.exact = ui.CheckBox1->isChecked();
    open(f, 0);
}

void TfNavstevyH::OrganyBtnClick() {
    ui.DBGrid1->setFocus();
    TfOrgany dialog(session_, this);
    dialog.OrganMode = 1;
    const AnalysisCase* c = current();
    dialog.OrganMask = c ? c->organs : 0;
    dialog.FormShow();
    session_.ui.runModal(dialog);
    if (dialog.saved) {
        AnalysisFilter f;
        f.kind = AnalysisFilter::Kind::Organs;
        f.organMask = dialog.OrganMask;
        open(f, 0);
    }
}

void TfNavstevyH::DBGrid1DblClick() {
    const AnalysisCase* found = current();
    if (!found || !HasRight(session_, RightTreat))
        return;
    const AnalysisCase c = *found;
    // The card index moves to the case and the card opens on it; where the card index cannot
    // show the owner, the case is made current as the card index would select it.
    Session& s = session_;
    if (!context_.main.moveCardIndexTo(c.ownerId, c.patientId, c.id)) {
        s.CurrentOwner = {};
        s.CurrentOwner.Id = c.ownerId;
        s.CurrentOwner.Surname = c.surname;
        s.CurrentOwner.FirstName = c.firstName;
        s.CurrentOwner.Title = c.title;
        s.CurrentOwner.Street = c.street;
        s.CurrentOwner.HouseNo = c.houseNo;
        s.CurrentOwner.PostCode = c.postCode;
        s.CurrentOwner.Town = c.town;
        s.CurrentOwner.CompanyId = c.companyId;
        s.CurrentOwner.VatId = c.vatId;
        s.CurrentPatient = {};
        s.CurrentPatient.OwnerId = c.ownerId;
        s.CurrentPatient.Id = c.patientId;
        s.CurrentPatient.Species = c.species;
        s.CurrentPatient.Breed = c.breed;
        s.CurrentPatient.Name = c.animalName;
        s.CurrentPatient.Sex = c.sex;
        s.CurrentPatient.BirthDate =
            c.born.isValid() ? c.born.toString(QStringLiteral("d.M.yyyy")) : QString();
        s.CurrentPatient.Colour = c.colour;
        s.CurrentPatient.Rfid = c.rfid;
        s.CurrentPatient.Tattoo = c.tattoo;
        s.CurrentPatient.RabiesTag = c.rabiesTag;
        s.CurrentPatient.History = c.warning;
        s.CurrentCase = {};
        s.CurrentCase.Id = c.id;
        s.CurrentCase.Name = c.name;
        s.CurrentCase.Opened = c.opened.toString(QStringLiteral("dd.MM.yyyy"));
        s.CurrentCase.Closed = c.closed;
        s.CurrentCase.Kind = c.kind;
        s.CurrentCase.Referent = c.referent;
        s.CurrentCase.Organs = c.organs;
        s.CurrentCase.Ident = c.ident;
    }
    s.CurrentVisitId = 0;
    CommandContext own{s, this, context_.main};
    own.windows.open(casecard::CaseCard, own);
    context_.main.refreshCardIndex();
    open(filter_, c.id);
}

void TfNavstevyH::TiskBtnClick() {
    const AnalysisCase* c = current();
    if (!c)
        return;
    const auto rtf = CaseDocumentationRtf(session_, *c);
    if (!rtf || !SaveDocumentationRtf(session_, *rtf))
        return;
    ui.DBGrid1->setFocus();
    OpenSavedDocumentation(session_);
}

void TfNavstevyH::LekyBtnClick() {
    const AnalysisCase* c = current();
    if (!c)
        return;
    session_.ui.setBusy(true);
    const auto lines = CaseDrugListLines(session_, *c);
    session_.ui.setBusy(false);
    if (!lines)
        return;
    TextReportFile file(session_);
    file.addLines(*lines);
    if (!file.save())
        return;
    ui.DBGrid1->setFocus();
    ShellOpen(session_, file.path());
}

void TfNavstevyH::SeznamBtnClick() {
    ui.DBGrid1->setFocus();
    ExportAnalysisCases(session_, from_, to_, ui.ComboBox1->currentText(), ui.CheckBox1->isChecked());
}

void TfNavstevyH::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        DBGrid1DblClick();
        return;
    }
    UiFormDialog::keyPressEvent(event);
}

namespace {

// The period of the analysis, asked before the window opens.
struct AnalysisPeriod {
    QDate from, to;
};

AnalysisPeriod& analysisPeriod() {
    static AnalysisPeriod period;
    return period;
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::CaseCard,
                       {{"AnalyzaDiagnoz",
                         "TfNavstevyH",
                         Opener::Life::PerUse,
                         [](CommandContext& c) {
                             TfObdobi& period = c.host.dialogs(c.session).fObdobi();
                             if (!period.run())
                                 return false;
                             analysisPeriod() = {DateFromText(period.edit1()), DateFromText(period.edit2())};
                             return true;
                         },
                         [](CommandContext& c) {
                             TfNavstevyH window(c, analysisPeriod().from, analysisPeriod().to, c.parent);
                             window.FormShow();
                             return ShowCentredModal(c, window) == QDialog::Accepted;
                         },
                         {}}});

}  // namespace karmo
