#pragma once

namespace karmo {

// The language of the program's texts. Czech is the source; English comes from the translation
// compiled into the program. Every start begins in Czech. Qt's own texts (standard buttons, file
// and print dialogs) follow: Czech from Qt's translations, English as Qt has them.
enum class Language { Czech, English };

// Switches every open window to the language at once. Each window follows the switch itself: a
// form on UiFormDialog (core/base/form_dialog.h) gets the generated retranslateUi called for
// it, and one that also shows texts set at run time adds them in its retranslate():
//
//     void TfDruhy::retranslate() {
//         UiFormDialog::retranslate();  // the texts of the .ui form
//         updateRecordCount();          // texts that show a state
//     }
//
// The main window (Tfmain) does the same from its changeEvent.
//
// Messages and questions need nothing of this: tr() is called when they are shown. A text kept
// for later is kept as its Czech source (QT_TR_NOOP / QT_TRANSLATE_NOOP) and translated when it is
// shown. Texts stored in the database stay Czech whatever the language.
// Returns false when the English translation cannot be loaded (the language then stays Czech).
bool SwitchLanguage(Language language);

Language CurrentLanguage();

}  // namespace karmo
