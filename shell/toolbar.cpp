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

// Each caption spelled out in QT_TRANSLATE_NOOP: lupdate does not expand macros.
const ToolbarEntry kToolbar[] = {
    {nullptr},
    {"Open", QT_TRANSLATE_NOOP("Toolbar", "開く"), QT_TRANSLATE_NOOP("Toolbar", "コード/データファイルを開く"), 1},
    {"Save", QT_TRANSLATE_NOOP("Toolbar", "保存"), QT_TRANSLATE_NOOP("Toolbar", "コード/データファイルを名前をつけて保存"), 2},
    {nullptr},
    {"ReLoad", QT_TRANSLATE_NOOP("Toolbar", "ReLoad"), QT_TRANSLATE_NOOP("Toolbar", "HEXファイルの再ロード"), 3},
    {nullptr},
    {"Program", QT_TRANSLATE_NOOP("Toolbar", "Program"), QT_TRANSLATE_NOOP("Toolbar", "プログラム/EEPROMデータメモリのプログラム"), 4},
    {"Read", QT_TRANSLATE_NOOP("Toolbar", "Read"), QT_TRANSLATE_NOOP("Toolbar", "プログラム/EEPROMデータメモリのリード"), 5},
    {"Verify", QT_TRANSLATE_NOOP("Toolbar", "Verify"), QT_TRANSLATE_NOOP("Toolbar", "プログラム/EEPROMデータメモリのベリファイ"), 6},
    {"Erase", QT_TRANSLATE_NOOP("Toolbar", "Erase"), QT_TRANSLATE_NOOP("Toolbar", "プログラム/EEPROMデータメモリ Lock/Fuseビット消去"), 7},
    {nullptr},
    {nullptr},
    {nullptr},
    {"Clear", QT_TRANSLATE_NOOP("Toolbar", "ﾊﾞｯﾌｧｸﾘｱ"), QT_TRANSLATE_NOOP("Toolbar", "PCバッファクリア"), 8},
    {nullptr},
    {nullptr},
    {nullptr},
    {"ComSelect", QT_TRANSLATE_NOOP("Toolbar", "COM選択"), nullptr, 10},
};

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
