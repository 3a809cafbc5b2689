// SPDX-License-Identifier: MIT
#include "shell/languagechoice.h"

#include "core/appinfo.h"
#include "core/settingsstore.h"

#include <QAction>
#include <QMessageBox>

namespace zentrik {

// Links the tick of a menu item to the stored language. The tick is set before the signal is
// connected, so starting up stores nothing and shows no notice; each later toggle goes through
// choose(). m_shown stays fixed for the run and decides whether a notice is due.
LanguageChoice::LanguageChoice(QAction *english, SettingsStore &settings, QWidget *noticeOwner)
    : QObject(english)
    , m_settings(settings)
    , m_noticeOwner(noticeOwner)
    , m_shown(storedLanguage(settings))
{
    english->setCheckable(true);
    english->setChecked(m_shown == Language::English);
    connect(english, &QAction::toggled, this,
            [this](bool ticked) { choose(ticked ? Language::English : Language::Japanese); });
}

QString LanguageChoice::notice(Language language)
{
    return textIn(language, "zentrik::LanguageChoice", QT_TR_NOOP("言語の切り替えは次回の起動から有効になります。"));
}

void LanguageChoice::choose(Language language)
{
    // Stored before the check below, so going back also undoes an earlier choice: with Japanese
    // shown, ticking stores English and gives the notice, unticking stores Japanese silently.
    storeLanguage(m_settings, language);
    // Back to the language shown: nothing is to change at the next start.
    if (language == m_shown)
        return;
    QMessageBox box(QMessageBox::Information, QString::fromLatin1(kProgramTitle), notice(language), QMessageBox::Ok,
                    m_noticeOwner);
    box.exec();
}

}
