// SPDX-License-Identifier: MIT
#include "station/gui/writertileview.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrik {

namespace {

// The state's colours: background and text.
struct Colours
{
    // Both point to string literals, so they need no owner and can be wrapped in QLatin1String
    // without a copy.
    const char *background;
    const char *text;
};

Colours coloursOf(WriterTile::State state)
{
    switch (state) {
    case WriterTile::State::Idle:
        return {"#d9d9d9", "#202020"};
    case WriterTile::State::SetChip:
        return {"#ffe27a", "#202020"};
    case WriterTile::State::Writing:
        return {"#9cc3f0", "#102040"};
    case WriterTile::State::Good:
        return {"#1e8c34", "#ffffff"};
    case WriterTile::State::Failed:
        return {"#c81e1e", "#ffffff"};
    }
    // Reached only by a value outside the enumeration, which looks like Idle. A new state needs
    // its own case above to be told apart.
    return {"#d9d9d9", "#202020"};
}

QFont scaled(QFont font, double factor, bool bold)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

}

// Fonts are set before the sizes of the state and reason are measured, because those sizes come
// from the labels' font metrics.
WriterTileView::WriterTileView(QWidget *parent)
    : QFrame(parent)
    , m_port(new QLabel(this))
    , m_state(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_reason(new QLabel(this))
    , m_tally(new QLabel(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_port->setObjectName(QStringLiteral("tilePort"));
    m_state->setObjectName(QStringLiteral("tileState"));
    m_progress->setObjectName(QStringLiteral("tileProgress"));
    m_reason->setObjectName(QStringLiteral("tileReason"));
    m_tally->setObjectName(QStringLiteral("tileTally"));

    m_port->setFont(scaled(font(), 1.3, true));
    m_state->setFont(scaled(font(), 2.6, true));
    m_state->setAlignment(Qt::AlignCenter);
    // One and a half times the line height: a font 40 pixels high gives at least 60.
    m_state->setMinimumHeight(m_state->fontMetrics().height() * 3 / 2);
    m_state->setAutoFillBackground(true);
    m_progress->setRange(0, 100);
    // A thin bar under the state, which says the percentage itself.
    m_progress->setTextVisible(false);
    // A third of the text height, but never under 6 pixels: 24 gives 8, while 15 would give 5 and
    // is raised to 6.
    m_progress->setFixedHeight(std::max(6, m_tally->fontMetrics().height() / 3));
    // The tile keeps its size while no chip is in work.
    QSizePolicy keep = m_progress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keep);
    m_reason->setWordWrap(true);
    // Ignoring the horizontal size hint keeps a long reason from widening its tile.
    m_reason->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Two lines, whatever the reason: the tiles keep one height. The whole
    // reason is in the tool tip and the accessible name.
    m_reason->setFixedHeight(m_reason->fontMetrics().lineSpacing() * 2);
    m_reason->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_tally->setFont(scaled(font(), 1.2, false));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_port);
    layout->addWidget(m_state, 1);
    layout->addWidget(m_progress);
    layout->addWidget(m_reason);
    layout->addWidget(m_tally);
    // Measured in the enlarged state font, so this text fits on one line with 24 pixels to spare.
    setMinimumWidth(m_state->fontMetrics().horizontalAdvance(QStringLiteral("チップをセット")) + 24);
}

// Fills the labels from the tile and leaves the widget's own visibility alone. Nothing is
// remembered between calls, so each call must set every part that depends on the state.
void WriterTileView::show(const WriterTile &tile)
{
    m_port->setText(tile.port);
    m_state->setText(tile.stateText());
    const Colours colours = coloursOf(tile.state);
    m_state->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border-radius: 4px; }")
                               .arg(QLatin1String(colours.background), QLatin1String(colours.text)));
    // The bar holds its space while hidden, so the labels below do not move when writing starts or
    // ends.
    m_progress->setVisible(tile.state == WriterTile::State::Writing);
    m_progress->setValue(tile.percent());
    QStringList lines;
    // An idle tile may still carry a serial number; it is left out there.
    if (tile.serial && tile.state != WriterTile::State::Idle)
        lines << tr("シリアル番号 %1").arg(*tile.serial);
    // Takes the first line only, so that serial number and reason make two entries for the label's
    // two lines: "a\nb" shows as "a".
    if (!tile.reason.isEmpty())
        lines << tile.reason.section(QLatin1Char('\n'), 0, 0);
    m_reason->setText(lines.join(QLatin1Char('\n')));
    m_tally->setText(tile.tallyText());
    m_state->setAccessibleName(tile.stateText());
    setAccessibleName(tile.description());
    setToolTip(tile.description());
}

}
