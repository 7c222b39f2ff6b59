#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QStringList>

#include "clinical/bite_protocol.h"
#include "core/base/paths.h"
#include "core/help/help_window.h"
#include "core/report/preview_form.h"
#include "core/report/report_model.h"
#include "testing/practice_fixture.h"
#include "testing/scripted_interaction.h"

namespace karmo::testing {

// A protocol as a user fills one in: the injured person, the injury and examination dates.
inline BiteProtocolValues BiteProtocolOf(const QString& injured, const QString& injuryDate,
                                         const QString& examinationDate) {
    BiteProtocolValues v;
    v.pokousany = injured;
    v.poranen = injuryDate;
    v.datum1 = examinationDate;
    return v;
}

// Stores a protocol for the session's owner, animal, case and visit; its id.
inline int AddBiteProtocolRow(Session& session, const BiteProtocolValues& values) {
    return SaveBiteProtocol(session, values, 0).value_or(0);
}

// Leaves an entry as Tab does.
inline void LeaveEntry(QWidget* entry) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(entry, &out);
}

// The practice's stamp, Sablony/razitko.jpg of the home folder.
inline void WriteStampPicture(const Paths& paths) {
    QDir().mkpath(paths.templatesFolder());
    QImage stamp(40, 16, QImage::Format_RGB32);
    stamp.fill(Qt::blue);
    stamp.save(QDir(paths.templatesFolder()).filePath(QStringLiteral("razitko.jpg")), "JPG");
}

// The pictures placed on a page (1-based) or on all pages (0).
inline int PicturesOn(const ReportDocument& document, int page = 0) {
    int pictures = 0;
    for (int p = 0; p < document.pageCount(); ++p) {
        if (page != 0 && p != page - 1)
            continue;
        for (const ReportElement& e : document.pages[p].elements)
            pictures += e.kind == ReportElement::Kind::Picture ? 1 : 0;
    }
    return pictures;
}

// The names of the bands a page holds, in print order.
inline QStringList BandsOn(const ReportDocument& document, int page) {
    QStringList names;
    for (const ReportPlacedBand& band : document.pages[page - 1].bands)
        names << band.name;
    return names;
}

// The text of the first element of that name; "<none>" when there is none.
inline QString NamedText(const ReportDocument& document, const QString& name, int page = 0) {
    const ReportElement* e = document.find(name, page);
    return e ? e->text : QStringLiteral("<none>");
}

// Answers the next preview window: its document goes to `into`.
inline void CatchPreview(ScriptedInteraction& ui, ReportDocument& into) {
    ui.modalRuns.push_back([&into](QDialog& dialog) {
        auto& preview = dynamic_cast<TPrevForm&>(dialog);
        preview.FormShow();  // builds the report as showing it does
        into = preview.document();
        return int(QDialog::Rejected);
    });
}

// The page the help window shows, which F1 opened; empty when it is not open. Closes it.
inline QString ShownHelpPage() {
    HelpWindow* help = HelpWindow::find();
    if (!help)
        return {};
    const QString page = help->currentPage().path().section(u'/', -2);
    delete help;
    return page;
}

}  // namespace karmo::testing
