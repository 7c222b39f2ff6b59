#pragma once

#include <QString>

#include "core/base/form_dialog.h"
#include "core/dialogs/ui_about_dialog.h"

namespace karmo {

class Session;

// "Verze 5.0, sestavení: " followed by the build's four version numbers (major, minor, release,
// build; missing ones are 0).
QString AboutBuildText(const QString& version);
// The database engine the program runs on.
QString AboutDatabaseText();
// The operating system's name and the bitness of its processor architecture, " (64-bit)" or
// " (32-bit)".
QString AboutSystemText(const QString& productName, const QString& cpuArchitecture);

// The about box "O programu": the program's build, its database engine, the program's icon and the
// operating system.
class TfOprogramu : public UiFormDialog<Ui::TfOprogramu> {
    Q_OBJECT

  public:
    explicit TfOprogramu(QWidget* parent = nullptr);

    // Fills the texts and the picture: the build, the database, the icon, the operating system.
    void FormShow();

  protected:
    void retranslate() override;
};

// The main menu's "O programu ...".
void OpenAboutBox(Session& session, QWidget* owner);

}  // namespace karmo
