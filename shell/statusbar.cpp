// SPDX-License-Identifier: MIT
#include "shell/statusbar.h"

#include "shell/elidinglabel.h"
#include "windowbase/twips.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace zentrik {

namespace {

// Widths in twips: panel 1 at least, panels 2 and 3 exactly, 4 and 5 at least.
constexpr double kMessageMinimum = 1440;
constexpr double kWriterWidth = 2000;
constexpr double kSignatureWidth = 1000;
constexpr double kFitMinimum = 1000;

// Often enough that the date turns within a minute of midnight, and also
// after a suspend or a change of the system clock.
constexpr int kDateCheckMs = 30 * 1000;

}

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_today([] { return QDate::currentDate(); })
    , m_dateTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("sbStatusBar"));
    const Twips twips = Twips::of(this);
    for (int i = 0; i < kPanelCount; ++i) {
        // Panels 1–3 have their widths; 4 and 5 grow to fit their texts.
        QLabel *label = i < 3 ? new ElidingLabel(this) : new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        label->installEventFilter(this);
        m_panels[i] = label;
    }
    m_panels[0]->setMinimumWidth(twips.toPixels(kMessageMinimum));
    m_panels[1]->setFixedWidth(twips.toPixels(kWriterWidth));
    m_panels[2]->setFixedWidth(twips.toPixels(kSignatureWidth));
    m_panels[3]->setMinimumWidth(twips.toPixels(kFitMinimum));
    m_panels[4]->setMinimumWidth(twips.toPixels(kFitMinimum));
    // Long messages must not push the other panels away, and only panel 1
    // takes up or gives back width.
    m_panels[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (int i = 1; i < kPanelCount; ++i)
        m_panels[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    addWidget(m_panels[0], 1);
    for (int i = 1; i < kPanelCount; ++i)
        addWidget(m_panels[i]);

    connect(m_dateTimer, &QTimer::timeout, this, &StatusBar::refreshDate);
    m_dateTimer->start(kDateCheckMs);
    refreshDate();
}

void StatusBar::setPanelText(int panel, const QString &text)
{
    QLabel *label = this->panel(panel);
    if (auto *eliding = qobject_cast<ElidingLabel *>(label))
        eliding->setFullText(text);
    else if (label)
        label->setText(text);
}

QString StatusBar::panelText(int panel) const
{
    const QLabel *label = this->panel(panel);
    if (const auto *eliding = qobject_cast<const ElidingLabel *>(label))
        return eliding->fullText();
    return label ? label->text() : QString();
}

QLabel *StatusBar::panel(int panel) const
{
    return panel >= 1 && panel <= kPanelCount ? m_panels[panel - 1] : nullptr;
}

void StatusBar::setToday(std::function<QDate()> today)
{
    m_today = std::move(today);
    refreshDate();
}

void StatusBar::refreshDate()
{
    const QDate today = m_today();
    if (today == m_shownDate)
        return;
    m_shownDate = today;
    setPanelText(kDatePanel, QLocale::system().toString(today, QLocale::ShortFormat));
}

bool StatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < kPanelCount; ++i) {
            if (watched == m_panels[i])
                emit panelClicked(i + 1);
        }
    }
    return QStatusBar::eventFilter(watched, event);
}

}
