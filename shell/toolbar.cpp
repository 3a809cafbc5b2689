#include "shell/toolbar.h"

#include "windowbase/icons.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QToolBar>
#include <QWidget>

namespace zentrik {

namespace {

struct ToolbarEntry
{
    const char *key;  // nullptr: a gap
    const char *caption = nullptr;
    const char *toolTip = nullptr;  // nullptr: the button shows none
    int image = 0;
};

#define TOOL_TEXT(text) QT_TRANSLATE_NOOP("Toolbar", text)

const ToolbarEntry kToolbar[] = {
    {nullptr},
    {"Open", TOOL_TEXT("開く"), TOOL_TEXT("コード/データファイルを開く"), 1},
    {"Save", TOOL_TEXT("保存"), TOOL_TEXT("コード/データファイルを名前をつけて保存"), 2},
    {nullptr},
    {"ReLoad", TOOL_TEXT("ReLoad"), TOOL_TEXT("HEXファイルの再ロード"), 3},
    {nullptr},
    {"Program", TOOL_TEXT("Program"), TOOL_TEXT("プログラム/EEPROMデータメモリのプログラム"), 4},
    {"Read", TOOL_TEXT("Read"), TOOL_TEXT("プログラム/EEPROMデータメモリのリード"), 5},
    {"Verify", TOOL_TEXT("Verify"), TOOL_TEXT("プログラム/EEPROMデータメモリのベリファイ"), 6},
    {"Erase", TOOL_TEXT("Erase"), TOOL_TEXT("プログラム/EEPROMデータメモリ Lock/Fuseビット消去"), 7},
    {nullptr},
    {nullptr},
    {nullptr},
    {"Clear", TOOL_TEXT("ﾊﾞｯﾌｧｸﾘｱ"), TOOL_TEXT("PCバッファクリア"), 8},
    {nullptr},
    {nullptr},
    {nullptr},
    {"ComSelect", TOOL_TEXT("COM選択"), nullptr, 10},
};

#undef TOOL_TEXT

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
        return event->type() == QEvent::ToolTip || QObject::eventFilter(watched, event);
    }
};

QString translated(const char *text)
{
    return QCoreApplication::translate("Toolbar", text);
}

}

void buildToolbar(QToolBar *toolBar)
{
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(kToolbarIconSize, kToolbarIconSize));
    for (const ToolbarEntry &entry : kToolbar) {
        if (!entry.key) {
            auto *gap = new QWidget(toolBar);
            gap->setFixedWidth(kGapWidth);
            toolBar->addWidget(gap)->setObjectName(QStringLiteral("gap"));
            continue;
        }
        QAction *action = toolBar->addAction(toolbarIcon(entry.image), translated(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.key));
        if (entry.toolTip)
            action->setToolTip(translated(entry.toolTip));
        else if (QWidget *button = toolBar->widgetForAction(action))
            button->installEventFilter(new NoToolTip(button));
    }
}

}
