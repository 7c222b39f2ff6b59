#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace karmo {
namespace {

// One message of a Qt Linguist file: the Czech source and its English translation (with plural
// forms, one text per form).
struct TsMessage {
    QString context;
    QString source;
    QStringList translations;
    QString type;  // "unfinished", "vanished", "obsolete" or empty when finished
    QString location;
};

QString EnglishTsPath() {
    return QStringLiteral(KARMO_SOURCE_DIR "/translations/karmo_en.ts");
}

// The text of the element just started, up to its end; lupdate writes a control character, such
// as the carriage return of a "\r\n", as <byte value="xd"/>.
QString ReadTsText(QXmlStreamReader& xml) {
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement() && xml.name() == u"byte") {
            const QStringView value = xml.attributes().value("value");
            bool ok = false;
            const uint code = value.startsWith(u'x') ? value.mid(1).toUInt(&ok, 16) : value.toUInt(&ok);
            if (ok)
                text += QChar(char16_t(code));
        } else if (xml.isEndElement() && xml.name() != u"byte") {
            break;
        }
    }
    return text;
}

std::vector<TsMessage> ReadTsFile(const QString& path, QString* error) {
    std::vector<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"message") {
            messages.push_back(message);
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            message = TsMessage();
            message.context = context;
            numerus = attributes.value("numerus") == u"yes";
        } else if (xml.name() == u"source") {
            message.source = ReadTsText(xml);
        } else if (xml.name() == u"location" && message.location.isEmpty()) {
            message.location =
                attributes.value("filename").toString() + ':' + attributes.value("line").toString();
        } else if (xml.name() == u"translation") {
            message.type = attributes.value("type").toString();
            if (!numerus)
                message.translations << ReadTsText(xml);
        } else if (xml.name() == u"numerusform") {
            message.translations << ReadTsText(xml);
        }
    }
    if (xml.hasError())
        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return messages;
}

bool IsRetired(const TsMessage& m) {
    return m.type == u"vanished" || m.type == u"obsolete";
}

TEST(Translations, EveryEnglishTextIsFinished) {
    QString error;
    const std::vector<TsMessage> messages = ReadTsFile(EnglishTsPath(), &error);
    ASSERT_TRUE(error.isEmpty()) << EnglishTsPath().toStdString() << ": " << error.toStdString();
    ASSERT_FALSE(messages.empty()) << EnglishTsPath().toStdString();

    QStringList unfinished;
    for (const TsMessage& m : messages) {
        if (IsRetired(m))
            continue;
        const bool empty =
            m.translations.isEmpty() || std::any_of(m.translations.begin(), m.translations.end(),
                                                    [](const QString& text) { return text.isEmpty(); });
        if (m.type == u"unfinished" || empty)
            unfinished << QStringLiteral("%1 \"%2\" (%3)").arg(m.context, m.source, m.location);
    }
    EXPECT_TRUE(unfinished.isEmpty()) << "English texts unfinished or empty:\n"
                                      << unfinished.join('\n').toStdString();
}

// tr() looks a text up under its class's name; a text lupdate could not place in a class (a call
// through a type alias, say) lands in a nameless context and stays Czech in the English program.
TEST(Translations, EveryEnglishTextSitsUnderTheClassThatLooksItUp) {
    QString error;
    const std::vector<TsMessage> messages = ReadTsFile(EnglishTsPath(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    QStringList nameless;
    for (const TsMessage& m : messages)
        if (!IsRetired(m) && m.context.isEmpty())
            nameless << QStringLiteral("\"%1\" (%2)").arg(m.source, m.location);
    EXPECT_TRUE(nameless.isEmpty()) << "English texts no tr() call finds:\n"
                                    << nameless.join('\n').toStdString();
}

// lupdate keeps a text the sources no longer hold as "vanished" (or "obsolete"): dead weight that
// buries the texts in use and grows with every change. The update_translations target runs lupdate
// with -no-obsolete, which drops them.
TEST(Translations, EnglishFileHoldsNoVanishedTexts) {
    QString error;
    const std::vector<TsMessage> messages = ReadTsFile(EnglishTsPath(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    QStringList retired;
    for (const TsMessage& m : messages)
        if (IsRetired(m))
            retired << QStringLiteral("%1 %2 \"%3\"").arg(m.type, m.context, m.source);
    constexpr int kShown = 5;
    EXPECT_TRUE(retired.isEmpty()) << retired.size()
                                   << " vanished or obsolete texts in karmo_en.ts (lupdate -no-obsolete "
                                      "drops them), the first:\n"
                                   << retired.mid(0, kShown).join('\n').toStdString();
}

// A text filled by QString::arg loses its value when the translation drops a placeholder, and
// fills the wrong one when it invents another.
TEST(Translations, EnglishTextsKeepThePlaceholdersOfTheirSource) {
    QString error;
    const std::vector<TsMessage> messages = ReadTsFile(EnglishTsPath(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    static const QRegularExpression placeholder(QStringLiteral("%L?\\d+"));
    const auto placeholders = [](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
            found << match.captured();
        found.sort();
        return found;
    };
    QStringList mismatched;
    for (const TsMessage& m : messages) {
        if (IsRetired(m))
            continue;
        for (const QString& text : m.translations)
            if (!text.isEmpty() && placeholders(text) != placeholders(m.source))
                mismatched << QStringLiteral("%1 \"%2\" -> \"%3\"").arg(m.context, m.source, text);
    }
    EXPECT_TRUE(mismatched.isEmpty()) << "English texts whose placeholders differ from the Czech:\n"
                                      << mismatched.join('\n').toStdString();
}

}  // namespace
}  // namespace karmo
