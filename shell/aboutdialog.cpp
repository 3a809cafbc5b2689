// SPDX-License-Identifier: MIT
#include "shell/aboutdialog.h"

#include "core/appinfo.h"
#include "core/settingsstore.h"
#include "windowbase/fonts.h"
#include "windowbase/icons.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace zentrik {

namespace {

// example.org is reserved for documentation, so the default can never lead
// anyone to a stranger's site; a distribution sets its own address.
const QString kDefaultSupportUrl = QStringLiteral("https://zentrik.example.org/support/");

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *widget = new QLabel(text, parent);
    widget->setObjectName(name);
    widget->setFont(interfaceFont(9));
    widget->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return widget;
}

// Styles make a button just wide enough for its caption, which a long one
// then touches at both ends.
void padded(QPushButton *button)
{
    const QFontMetrics metrics = button->fontMetrics();
    button->setMinimumWidth(metrics.horizontalAdvance(button->text()) + 2 * metrics.height());
}

}

AboutDialog::AboutDialog(const QString &supportUrl, QWidget *parent)
    : QDialog(parent)
    , m_supportUrl(supportUrl)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("バージョン情報"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(programIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    QLabel *title = label(QStringLiteral("lblTitle"), QString::fromLatin1(kProgramTitle), this);
    QFont titleFont = interfaceFont(14);
    titleFont.setBold(true);
    title->setFont(titleFont);
    QLabel *version = label(QStringLiteral("lblVersion"), versionText(), this);
    QLabel *description = label(QStringLiteral("lblDescription"), programDescription(), this);
    QLabel *disclaimer = label(QStringLiteral("lblDisclaimer"), supportLine(m_supportUrl), this);

    auto *jump = new QPushButton(tr("サポートホームページへジャンプ"), this);
    jump->setObjectName(QStringLiteral("Command1"));
    padded(jump);
    auto *close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(QStringLiteral("cmdOK"));
    close->setDefault(true);
    padded(close);
    // Enter closes the box; the web page opens only when asked for.
    close->setFocus();

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setHorizontalSpacing(16);
    layout->addWidget(icon, 0, 0, 3, 1);
    layout->addWidget(title, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(description, 2, 1);
    layout->setRowMinimumHeight(3, 12);
    layout->addWidget(disclaimer, 4, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(jump);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons, 5, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The page opens in the browser; the window stays, and a failure of the
    // browser is not reported.
    connect(jump, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(QUrl(m_supportUrl)); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

QString AboutDialog::supportUrl(const SettingsStore &settings)
{
    const QString url = settings.read(SettingsKeys::kSupportUrl).trimmed();
    return url.isEmpty() ? kDefaultSupportUrl : url;
}

QString AboutDialog::supportLine(const QString &supportUrl)
{
    return tr("ｻﾎﾟｰﾄﾍﾟｰｼﾞ : ") + supportUrl;
}

}
