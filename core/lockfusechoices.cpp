// SPDX-License-Identifier: MIT
#include "core/lockfusechoices.h"

#include <QCoreApplication>

namespace zentrik {

namespace {

struct ListDefinition
{
    const char *label;
    std::initializer_list<const char *> items;
    int defaultIndex;
};

const ListDefinition &definition(LockFuseChoices::Choice choice)
{
    static const ListDefinition kDefinitions[LockFuseChoices::ChoiceCount] = {
        {"FSTRT", {"Enable", "Disable"}, 1},
        {"RCEN", {"Enable", "Disable"}, 0},
        {"BOD LEVEL", {"4.0V", "2.7V"}, 1},
        {"BOD ENABLE", {"Enable", "Disable"}, 1},
        {"Reset Delay",
         {"4ms + 6 CK", "6 CK", "64ms + 16K CK", "4ms + 16K CK", "16K CK", "64ms + 1K CK", "4ms + 1K CK", "1K CK"},
         2},
        {"",
         {QT_TRANSLATE_NOOP("LockFuseChoices", "書込み & ベリファイ 禁止"),
          QT_TRANSLATE_NOOP("LockFuseChoices", "書込み禁止"), QT_TRANSLATE_NOOP("LockFuseChoices", "プロテクトなし")},
         2},
    };
    return kDefinitions[choice];
}

}

LockFuseChoices::LockFuseChoices(QObject *parent)
    : QObject(parent)
{
}

void LockFuseChoices::fill()
{
    for (int c = 0; c < ChoiceCount; ++c) {
        const ListDefinition &def = definition(Choice(c));
        List &list = m_lists[c];
        list.items.clear();
        for (const char *item : def.items)
            list.items << QCoreApplication::translate("LockFuseChoices", item);
        list.defaultIndex = def.defaultIndex;
        list.current = def.defaultIndex;
    }
    emit changed();
}

QString LockFuseChoices::text(Choice choice) const
{
    const List &list = m_lists[choice];
    return list.current >= 0 && list.current < list.items.size() ? list.items.at(list.current) : QString();
}

void LockFuseChoices::setIndex(Choice choice, int index)
{
    List &list = m_lists[choice];
    if (index < -1 || index >= list.items.size() || list.current == index)
        return;
    list.current = index;
    emit changed();
}

void LockFuseChoices::showFuseControls(FuseGroup group)
{
    m_lists[LockBit].shown = true;
    m_readEnabled = group != FuseGroup::None;
    m_writeEnabled = true;

    // A list the group shows gets its selection before it becomes visible.
    const auto apply = [this](Choice choice, bool inGroup, int selection) {
        List &list = m_lists[choice];
        list.labelEnabled = inGroup;
        if (inGroup && selection < list.items.size())
            list.current = selection;
        list.shown = inGroup;
    };
    apply(Fstrt, group == FuseGroup::Fstrt, 1);
    apply(Rcen, group == FuseGroup::Rcen, 0);
    apply(BodEnable, group == FuseGroup::Bod, 1);
    apply(BodLevel, group == FuseGroup::Bod, 1);
    apply(ResetDelay, group == FuseGroup::Bod, 2);
    emit changed();
}

void LockFuseChoices::resetToDefaults()
{
    const bool before = signalsBlocked();
    blockSignals(true);
    setIndex(Fstrt, 1);
    setIndex(Rcen, 0);
    setIndex(BodEnable, 1);
    setIndex(BodLevel, 1);
    setIndex(ResetDelay, 2);
    setIndex(LockBit, 2);
    blockSignals(before);
    emit changed();
}

QString LockFuseChoices::labelText(Choice choice)
{
    return QString::fromLatin1(definition(choice).label);
}

}
