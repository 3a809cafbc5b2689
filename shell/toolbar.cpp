// SPDX-License-Identifier: MIT
#include "shell/toolbar.h"

#include "shell/commands.h"
#include "windowbase/icons.h"

#include <QAction>
#include <QEvent>
#include <QToolBar>
#include <QWidget>

#include <optional>

namespace zentrik {

namespace {

// The places from left to right; nullopt: a gap.
const std::optional<Command> kToolbar[] = {
    std::nullopt,           Command::OpenButton,   Command::SaveButton,
    std::nullopt,           Command::ReLoadButton, std::nullopt,
    Command::ProgramButton, Command::ReadButton,   Command::VerifyButton,
    Command::EraseButton,   std::nullopt,          std::nullopt,
    std::nullopt,           Command::ClearButton,  std::nullopt,
    std::nullopt,           std::nullopt,          Command::ComSelectButton,
};

// In pixels for one gap; neighbouring gaps add up, so the three in a row after the erase button
// take 36 besides the toolbar's own spacing.
constexpr int kGapWidth = 12;

// A tool button takes its action's text as tooltip when the action has none;
// this keeps a button without a tooltip silent.
class NoToolTip : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true ends the event here, before the button can show its action's text; every
        // other event goes on as usual.
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

}

// The table's order is the order on screen, because each place is appended as the loop reaches it.
// A button's caption, icon and name all come from its command's entry.
void buildToolbar(QToolBar *toolBar, CommandActions &actions)
{
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
    for (const std::optional<Command> &place : kToolbar) {
        if (!place) {
            auto *gap = new QWidget(toolBar);
            gap->setFixedWidth(kGapWidth);
            // addWidget() returns the action that wraps the gap, so the name goes to that action
            // and not to the widget.
            toolBar->addWidget(gap)->setObjectName(QStringLiteral("gap"));
            continue;
        }
        const CommandEntry &entry = commandEntry(*place);
        QAction *action = toolBar->addAction(toolbarIcon(entry.icon), commandCaption(*place));
        action->setObjectName(QString::fromLatin1(entry.objectName));
        actions.set(*place, action);
        // The filter goes on the button the toolbar made for the action, which exists only after
        // addAction(). The button is the filter's parent and deletes it.
        if (entry.toolTip)
            action->setToolTip(commandToolTip(*place));
        else if (QWidget *button = toolBar->widgetForAction(action))
            button->installEventFilter(new NoToolTip(button));
    }
}

}
