// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace zentrik {

class SettingsStore;

// The About window frmAbout, "バージョン情報": the program's icon, title,
// version and description, the support page line and the button that opens
// the support page in the system's browser.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(const QString &supportUrl, QWidget *parent = nullptr);

    // The support page address: the setting "SupportUrl", or the project's
    // own page when it is not set.
    static QString supportUrl(const SettingsStore &settings);
    // "ｻﾎﾟｰﾄﾍﾟｰｼﾞ : " and the address.
    static QString supportLine(const QString &supportUrl);

private:
    QString m_supportUrl;
};

}
