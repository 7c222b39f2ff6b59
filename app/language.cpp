#include "app/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace karmo {

namespace {

// The program's English texts while English is on.
std::unique_ptr<QTranslator>& englishTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// Qt's own Czech texts (the standard buttons, the file and print dialogs) while Czech is on: Qt
// speaks English by itself, so under Czech its dialogs would say "Cancel".
std::unique_ptr<QTranslator>& qtCzechTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

bool SwitchLanguage(Language language) {
    std::unique_ptr<QTranslator>& english = englishTranslator();
    std::unique_ptr<QTranslator>& qtCzech = qtCzechTranslator();
    bool changed = false;
    if (language == Language::English) {
        if (!english) {
            auto translator = std::make_unique<QTranslator>();
            if (!translator->load(QStringLiteral(":/i18n/karmo_en.qm")))
                return false;
            QCoreApplication::installTranslator(translator.get());
            english = std::move(translator);
            changed = true;
        }
        if (qtCzech) {
            QCoreApplication::removeTranslator(qtCzech.get());
            qtCzech.reset();
            changed = true;
        }
    } else {
        if (english) {
            QCoreApplication::removeTranslator(english.get());
            english.reset();
            changed = true;
        }
        if (!qtCzech) {
            // Without Qt's translations installed, Qt's own texts simply stay English.
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(QStringLiteral("qt_cs"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                QCoreApplication::installTranslator(translator.get());
                qtCzech = std::move(translator);
                changed = true;
            }
        }
    }
    // Installing or removing a translator posts the change to every window; deliver it now so
    // that the switch is complete when this returns.
    if (changed)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

Language CurrentLanguage() {
    return englishTranslator() ? Language::English : Language::Czech;
}

}  // namespace karmo
