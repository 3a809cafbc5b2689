// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTranslator>

#include <optional>

namespace zentrik {

class SettingsStore;

// The language of the program's texts. The sources are Japanese, so Japanese
// needs no translation; it stays the default whatever the system's locale.
enum class Language { Japanese, English };

// The word the settings key "Language" and zentrik-cli --language take.
QString languageCode(Language language);
// Nothing for a word other than "ja" and "en".
std::optional<Language> languageFromCode(const QString &code);
// The stored choice; Japanese when none or an unknown one is stored.
Language storedLanguage(const SettingsStore &settings);
void storeLanguage(SettingsStore &settings, Language language);

// The program's texts in one language, installed in the application for as
// long as this object lives. Create it before the first text is made:
// texts already shown keep their language.
class ProgramTexts
{
public:
    explicit ProgramTexts(Language language);
    ~ProgramTexts();

    ProgramTexts(const ProgramTexts &) = delete;
    ProgramTexts &operator=(const ProgramTexts &) = delete;

private:
    QTranslator m_translator;
    bool m_installed = false;
};

// One text in the given language, whatever language is installed: a notice
// about the language chosen reads best in that language.
QString textIn(Language language, const char *context, const char *source);

}
