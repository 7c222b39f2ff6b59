#include "app/language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace karmo {

namespace {

// The English translation while it is installed.
std::unique_ptr<QTranslator>& englishTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

bool SwitchLanguage(Language language) {
    std::unique_ptr<QTranslator>& installed = englishTranslator();
    if (language == Language::English && !installed) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QStringLiteral(":/i18n/karmo_en.qm")))
            return false;
        QCoreApplication::installTranslator(translator.get());
        installed = std::move(translator);
    } else if (language == Language::Czech && installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    } else {
        return true;  // already in that language
    }
    // Installing or removing a translator posts the change to every window; deliver it now so
    // that the switch is complete when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

Language CurrentLanguage() {
    return englishTranslator() ? Language::English : Language::Czech;
}

}  // namespace karmo
