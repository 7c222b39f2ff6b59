#include "casecard/case_images.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "casecard/card_extensions.h"
#include "casecard/case_card_reads.h"
#include "casecard/case_card_window.h"
#include "casecard/ecg_handoff.h"
#include "clinical/windows.h"
#include "core/base/interaction.h"
#include "core/base/paths.h"
#include "core/base/session.h"
#include "core/base/texts.h"
#include "core/db/database.h"
#include "core/plugin/commands.h"
#include "lab/windows.h"

namespace karmo {

namespace {

// "&Kresby": the drawings of the case.
void openDrawings(CommandContext& c, CaseCardView&) {
    c.windows.open(clinical::Drawings, c);
}

// "&RTG": a new X-ray record of the case; its summary goes into the visit's record.
void newXrayRecord(CommandContext& c, CaseCardView& card) {
    const auto summary = c.windows.open(clinical::XrayRecord, c);
    if (!summary)
        return;
    const QString text = XraySummaryText(summary->summary);
    if (text.isEmpty())
        return;
    auto* memo = card.widget()->findChild<QPlainTextEdit*>(QStringLiteral("MemoZaznam"));
    if (!memo || !memo->isEnabled())
        return;
    memo->setPlainText(InsertXrayText(memo->toPlainText(), text));
    card.saveRecord();
}

// "&Hodnoty": the measured-value table of the template its tool tip names.
void openValueTable(CommandContext& c, CaseCardView& card) {
    Session& s = c.session;
    auto* button = card.widget()->findChild<QPushButton*>(QStringLiteral("HodnotyBtn"));
    const QString path = ValueTemplatePath(s, button ? button->toolTip() : QString());
    if (!QFileInfo(path).isFile()) {
        s.ui.message(Severity::Warning, karmo::tr("Šablona ") + path + karmo::tr(" neexistuje."));
        return;
    }
    c.windows.open(clinical::MeasuredValues, c, {.templatePath = path});
}

}  // namespace

QString ImageTypeText(int type) {
    static const char* const names[] = {"RTG", "FOTO", "UZV", "EKG", "VIDEO"};
    return type >= 0 && type < 5 ? QString::fromLatin1(names[type]) : QString();
}

std::optional<QList<CaseImage>> ReadCaseImages(Session& s, int caseId) {
    const auto rows = s.db.select(Sql(casecard::kCaseImagesSql).bind("p", caseId));
    if (!rows)
        return std::nullopt;
    QList<CaseImage> list;
    for (const Row& r : *rows)
        list.append({r.value("id").toInt(), r.value("datum").toDateTime(),
                     r.value("typ").isNull() ? -1 : r.value("typ").toInt(), r.value("nazev").toString(),
                     r.value("soubor").toString(), r.value("dicom").toString().trimmed()});
    return list;
}

bool DeleteCaseImage(Session& s, int imageId) {
    return s.db.execute(Sql("DELETE FROM obrazky WHERE id = :id").bind("id", imageId)).has_value();
}

QString XraySummaryText(const QString& summary) {
    const auto flag = [&](int position) { return summary.mid(position - 1, 1) == QLatin1String("1"); };
    const auto field = [&](int from, int length) {
        QString f = summary.mid(from - 1, length);
        while (f.endsWith(QLatin1Char(' ')))
            f.chop(1);
        return f;
    };
    const QString start = QStringLiteral("RTG snímek: ");
    QString text = start;
    if (flag(1)) {
        text += QStringLiteral("č. ") + field(2, 10);
        const QString exam = field(12, 10);
        if (exam != QLatin1String("0"))
            text += QStringLiteral(", č.vyš. ") + exam;
    }
    if (flag(22))
        text += QStringLiteral("  ") + field(23, 30);
    if (flag(53))
        text += QStringLiteral("\nNález: ") + summary.mid(53);
    return text == start ? QString() : text;
}

QString InsertXrayText(const QString& record, const QString& text) {
    QStringList lines = record.isEmpty() ? QStringList() : record.split(QLatin1Char('\n'));
    int exam = -1, diagnosis = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(QStringLiteral("DIAGNÓZA:"))) {
            diagnosis = i;
            break;
        }
        if (lines[i].contains(QStringLiteral("KLINICKÉ VYŠETŘENÍ")))
            exam = i;
    }
    if (exam >= 0 && diagnosis >= 0) {
        if (diagnosis - 1 >= 0 && lines[diagnosis - 1].trimmed().isEmpty()) {
            lines.insert(diagnosis - 1, text);
        } else {
            lines.insert(diagnosis, QString());
            lines.insert(diagnosis, text);
        }
    } else if (exam >= 0) {
        lines.insert(exam + 1, text);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QStringLiteral(" "));
        lines.append(text);
    }
    return lines.join(QLatin1Char('\n'));
}

QString ValueTemplatePath(const Session& s, const QString& name) {
    return QDir(s.paths.templatesFolder()).filePath(name + QStringLiteral(".xls"));
}

void OrderJivexStudy(CommandContext& c, CaseCardView& card) {
    // The order carries the case identifier the card shows.
    lab::ImagingOrderRequest request;
    if (auto* ident = card.widget()->findChild<QWidget*>(QStringLiteral("Lid")))
        request.caseIdent = ident->property("text").toString();
    if (!c.windows.open(lab::ImagingOrder, c, request))
        return;
    // The requests tab and the image list follow the card's visit selection.
    card.reloadVisits();
}

void OrderAgfaStudy(CommandContext& c) {
    c.windows.open(lab::AgfaWorklist, c);
}

void ShowPatientXrays(CommandContext& c, CaseCardView& card) {
    const auto result =
        c.windows.open(clinical::XRayList, c,
                       {.patientId = c.session.CurrentPatient.Id, .caseId = c.session.CurrentCase.Id});
    if (!result || !result->copied)
        return;
    card.reloadVisits();
    if (auto* pages = card.widget()->findChild<QTabWidget*>(QStringLiteral("PageControl"))) {
        pages->setCurrentIndex(0);
        if (pages->focusPolicy() != Qt::NoFocus)
            pages->setFocus();
    }
}

CaseImagesPanel::CaseImagesPanel(CommandContext& context, QWidget* parent)
    : QWidget(parent), context_(context), session_(context.session) {
    ui.setupUi(this);

    // The record dialog belongs to the clinical records; without it only deleting is possible.
    ui.NObrazkyBtn->setEnabled(context_.windows.has(clinical::ImageRecord));
    connect(ui.NObrazkyBtn, &QPushButton::clicked, this, &CaseImagesPanel::NObrazkyBtnClick);
    connect(ui.OObrazkyBtn, &QPushButton::clicked, this, &CaseImagesPanel::OObrazkyBtnClick);
    connect(ui.XObrazkyBtn, &QPushButton::clicked, this, &CaseImagesPanel::XObrazkyBtnClick);
    connect(ui.DBGrid4, &QTableWidget::cellDoubleClicked, this, &CaseImagesPanel::OObrazkyBtnClick);
    ui.OObrazkyBtn->setEnabled(false);
    ui.XObrazkyBtn->setEnabled(false);
}

void CaseImagesPanel::reload(int selectId) {
    const auto list = ReadCaseImages(session_, session_.CurrentCase.Id);
    images_ = list.value_or(QList<CaseImage>());
    ui.DBGrid4->setRowCount(0);
    ui.DBGrid4->setRowCount(int(images_.size()));
    int select = images_.isEmpty() ? -1 : int(images_.size()) - 1;
    for (int r = 0; r < images_.size(); ++r) {
        const CaseImage& i = images_[r];
        const QStringList cells = {i.at.toString(QStringLiteral("dd.MM.yyyy hh:mm")), ImageTypeText(i.type),
                                   i.description, i.file};
        for (int c = 0; c < cells.size(); ++c)
            ui.DBGrid4->setItem(r, c, new QTableWidgetItem(cells[c]));
        if (i.id == selectId)
            select = r;
    }
    if (select >= 0)
        ui.DBGrid4->selectRow(select);
    ui.OObrazkyBtn->setEnabled(!images_.isEmpty());
    ui.XObrazkyBtn->setEnabled(!images_.isEmpty());
}

const CaseImage* CaseImagesPanel::current() const {
    const int row = ui.DBGrid4->currentRow();
    return row >= 0 && row < images_.size() ? &images_[row] : nullptr;
}

void CaseImagesPanel::NObrazkyBtnClick() {
    if (const auto stored = context_.windows.open(clinical::ImageRecord, context_, {}))
        reload(*stored);
}

void CaseImagesPanel::OObrazkyBtnClick() {
    const CaseImage* image = current();
    if (!image)
        return;
    if (!image->dicom.isEmpty()) {
        OpenDicomStudy(session_, image->dicom);
        return;
    }
    const int id = image->id;
    if (context_.windows.open(clinical::ImageRecord, context_, {.imageId = id}))
        reload(id);
}

void CaseImagesPanel::XObrazkyBtnClick() {
    const CaseImage* image = current();
    if (!image)
        return;
    const int id = image->id;
    if (session_.ui.ask(tr("Chcete opravdu smazat záznam?"), {Answer::Yes, Answer::No}) != Answer::Yes)
        return;
    if (DeleteCaseImage(session_, id))
        reload(id);
}

namespace {

void fillImagesPanel(CommandContext& c, CaseCardView& card, QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new CaseImagesPanel(c, page);
    layout->addWidget(panel);
    card.whenVisitSelected(panel, [panel](int) { panel->reload(); });
    // The buttons of the visit panel whose windows another subsystem provides stay disabled
    // until that subsystem registered them.
    const WindowRegistry& w = c.windows;
    const std::pair<const char*, bool> tools[] = {{"KresbyBtn", w.has(clinical::Drawings)},
                                                  {"RtgBtn", w.has(clinical::XrayRecord)},
                                                  {"HodnotyBtn", w.has(clinical::MeasuredValues)}};
    for (const auto& [button, there] : tools)
        if (auto* b = card.widget()->findChild<QPushButton*>(QString::fromLatin1(button)))
            if (!there)
                b->setEnabled(false);
}

}  // namespace

KARMO_REGISTER_CASE_CARD_EXTENSIONS([](CaseCardExtensions& r) {
    r.setTabPage(QStringLiteral("ImagesPanel"), fillImagesPanel);
    r.setButtonAction(QStringLiteral("KresbyBtn"), openDrawings);
    r.setButtonAction(QStringLiteral("RtgBtn"), newXrayRecord);
    r.setButtonAction(QStringLiteral("HodnotyBtn"), openValueTable);
    r.setButtonAction(QStringLiteral("EkgBtn"),
                      [](CommandContext& c, CaseCardView&) { StartEcgProgram(c.session); });
});

}  // namespace karmo
