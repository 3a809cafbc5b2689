// SPDX-License-Identifier: MIT
#pragma once

#include "core/language.h"

#include <QObject>

class QAction;
class QWidget;

namespace zentrik {

class SettingsStore;

// The Help menu's checkable "English", ticked while English is the stored
// choice. A change is stored at once; the windows keep their texts until the
// next start, and a notice in the language chosen says so.
class LanguageChoice : public QObject
{
    Q_OBJECT

public:
    // The texts now shown are in the stored language: it was installed
    // before the first window was made.
    LanguageChoice(QAction *english, SettingsStore &settings, QWidget *noticeOwner);

    static QString notice(Language language);

private:
    void choose(Language language);

    SettingsStore &m_settings;
    QWidget *m_noticeOwner;
    const Language m_shown;
};

}
