#pragma once

namespace karmo {

// The language of the program's texts. Czech is the source; English comes from the translation
// compiled into the program. Every start begins in Czech.
enum class Language { Czech, English };

// Switches every open window to the language at once. Each window follows the switch itself, in
// this pattern (the main window, Tfmain, does the same):
//
//     TfDruhy::TfDruhy(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
//         ui_.setupUi(this);      // or build the widgets in code, without their texts
//         retranslate();          // every text is set in one place
//     }
//     void TfDruhy::changeEvent(QEvent* event) {
//         if (event->type() == QEvent::LanguageChange)
//             retranslate();
//         QDialog::changeEvent(event);
//     }
//     void TfDruhy::retranslate() {
//         ui_.retranslateUi(this);                           // the texts of a .ui form
//         setWindowTitle(tr("Číselník druhů "));              // texts set in code
//         updateRecordCount();                                // texts that show a state
//     }
//
// Messages and questions need nothing of this: tr() is called when they are shown. A text kept
// for later is kept as its Czech source (QT_TR_NOOP / QT_TRANSLATE_NOOP) and translated when it is
// shown. Texts stored in the database stay Czech whatever the language.
// Returns false when the English translation cannot be loaded (the language then stays Czech).
bool SwitchLanguage(Language language);

Language CurrentLanguage();

}  // namespace karmo
