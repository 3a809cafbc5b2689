// SPDX-License-Identifier: MIT
#include "core/settingsstore.h"

#include "core/appinfo.h"

#include <QSettings>

#include <cmath>

namespace zentrik {

namespace {

QString settingsKey(SettingsKey key)
{
    return QStringLiteral("Settings/") + key.name();
}

QString portKey(int comNumber)
{
    return QStringLiteral("Ports/COM%1").arg(comNumber);
}

// Out of line, so that ThreadSanitizer's reports from inside QSettings name
// the settings store they come from (tools/sanitizer/tsan.supp).
[[gnu::noinline]] std::unique_ptr<QSettings> openSettings(const QString &organization, const QString &application)
{
    return std::make_unique<QSettings>(organization, application);
}

}

SettingsStore::SettingsStore()
    : m_settings(openSettings(QString::fromLatin1(kProgramTitle), QString::fromLatin1(kProgramTitle)))
{
}

SettingsStore::SettingsStore(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::read(SettingsKey key, const QString &defaultValue) const
{
    return m_settings->value(settingsKey(key), defaultValue).toString();
}

int SettingsStore::readInt(SettingsKey key, int defaultValue) const
{
    bool ok = false;
    const int value = read(key).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

double SettingsStore::readTwips(SettingsKey key, double defaultValue) const
{
    bool ok = false;
    const float value = read(key).trimmed().toFloat(&ok);
    return ok && std::isfinite(value) ? double(value) : defaultValue;
}

bool SettingsStore::contains(SettingsKey key) const
{
    return m_settings->contains(settingsKey(key));
}

void SettingsStore::save(SettingsKey key, const QString &text)
{
    m_settings->setValue(settingsKey(key), text);
}

void SettingsStore::saveInt(SettingsKey key, int value)
{
    save(key, QString::number(value));
}

void SettingsStore::saveTwips(SettingsKey key, double value)
{
    save(key, QString::number(float(value), 'g', 9));
}

QString SettingsStore::portBinding(int comNumber) const
{
    return m_settings->value(portKey(comNumber)).toString();
}

void SettingsStore::setPortBinding(int comNumber, const QString &path)
{
    m_settings->setValue(portKey(comNumber), path);
}

bool SettingsStore::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

}
