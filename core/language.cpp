// SPDX-License-Identifier: MIT
#include "core/language.h"

#include "core/settingskeys.h"
#include "core/settingsstore.h"

#include <QCoreApplication>

namespace zentrik {

namespace {

// Built into the program from translations/zentrik_en.ts.
const QString kEnglishTexts = QStringLiteral(":/i18n/zentrik_en.qm");

}

QString languageCode(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ja");
}

std::optional<Language> languageFromCode(const QString &code)
{
    for (const Language language : {Language::Japanese, Language::English}) {
        if (code == languageCode(language))
            return language;
    }
    return std::nullopt;
}

Language storedLanguage(const SettingsStore &settings)
{
    return languageFromCode(settings.read(SettingsKeys::kLanguage).trimmed()).value_or(Language::Japanese);
}

void storeLanguage(SettingsStore &settings, Language language)
{
    settings.save(SettingsKeys::kLanguage, languageCode(language));
}

ProgramTexts::ProgramTexts(Language language)
{
    if (language == Language::English && m_translator.load(kEnglishTexts))
        m_installed = QCoreApplication::installTranslator(&m_translator);
}

ProgramTexts::~ProgramTexts()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

QString textIn(Language language, const char *context, const char *source)
{
    if (language == Language::English) {
        QTranslator english;
        if (english.load(kEnglishTexts)) {
            const QString text = english.translate(context, source);
            if (!text.isEmpty())
                return text;
        }
    }
    return QString::fromUtf8(source);
}

}
