/*
 * Fills the about box from three small text builders, which take no window and can be called on
 * their own. FormShow puts their results and the icon into the form; it runs before the box is
 * shown and again after each retranslation. The box is registered as an opener under "Oprogramu"
 * and lives only as long as its modal run.
 */
#include "core/dialogs/about_dialog.h"

#include <QStringList>
#include <QSysInfo>

#include "core/base/interaction.h"
#include "core/base/program_icon.h"
#include "core/base/session.h"
#include "core/plugin/openers.h"

namespace karmo {

QString AboutBuildText(const QString& version) {
    QStringList numbers = version.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (numbers.size() < 4)
        numbers << QStringLiteral("0");
    return TfOprogramu::tr("Verze 5.0, sestavení: ") + numbers.mid(0, 4).join(QLatin1Char('.'));
}

QString AboutDatabaseText() {
    return QStringLiteral("FIREBIRD/SQL");
}

// Looks only for "64" in the name: "x86_64" and "arm64" count as 64-bit, "i386" as 32-bit.
QString AboutSystemText(const QString& productName, const QString& cpuArchitecture) {
    const bool wide = cpuArchitecture.contains(QLatin1String("64"));
    return productName + (wide ? QStringLiteral(" (64-bit)") : QStringLiteral(" (32-bit)"));
}

TfOprogramu::TfOprogramu(QWidget* parent) : UiFormDialog(parent) {
    connect(ui.OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// The computed texts are filled in after the base has retranslated, so they are the last ones set.
void TfOprogramu::retranslate() {
    UiFormDialog::retranslate();
    FormShow();
}

void TfOprogramu::FormShow() {
    ui.Label3->setText(AboutBuildText(QStringLiteral(KARMO_VERSION)));
    ui.Label13->setText(AboutDatabaseText());
    ui.ImageGIF->setPixmap(ProgramIcon().pixmap(96, 96));
    ui.L_OS->setText(AboutSystemText(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture()));
}

void OpenAboutBox(Session& session, QWidget* owner) {
    TfOprogramu box(owner);
    box.FormShow();
    session.ui.runModal(box);
}

KARMO_REGISTER_OPENERS(Subsystem::Core, {{"Oprogramu",
                                          "TfOprogramu",
                                          Opener::Life::PerUse,
                                          {},
                                          [](CommandContext& c) {
                                              OpenAboutBox(c.session, c.parent);
                                              return false;
                                          },
                                          {}}});

}  // namespace karmo
