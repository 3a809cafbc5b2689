// SPDX-License-Identifier: MIT
#pragma once

#include "core/devicecatalogue.h"

#include <QObject>
#include <QStringList>

#include <array>

namespace zentrik {

// The settings window's lock and fuse lists as data: their items, selection,
// visibility and label state, and the READ/WRITE buttons' enabled state. The
// window only mirrors this; the device selection and the lock/fuse operations
// change it.
class LockFuseChoices : public QObject
{
    Q_OBJECT

public:
    // In the order the lists are filled at start-up.
    enum Choice { Fstrt, Rcen, BodLevel, BodEnable, ResetDelay, LockBit, ChoiceCount };

    struct List
    {
        QStringList items;
        int defaultIndex = 0;
        int current = -1;  // -1: nothing selected
        bool shown = true;
        bool labelEnabled = true;
    };

    explicit LockFuseChoices(QObject *parent = nullptr);

    // Clears every list, adds its items and selects its default.
    void fill();

    const List &list(Choice choice) const { return m_lists[choice]; }
    int index(Choice choice) const { return m_lists[choice].current; }
    QString text(Choice choice) const;
    // Ignores an index outside the list's items other than -1.
    void setIndex(Choice choice, int index);

    bool readEnabled() const { return m_readEnabled; }
    bool writeEnabled() const { return m_writeEnabled; }

    // Applies one device group: which lists are shown, which labels enabled,
    // and the selection of every list that the group shows.
    void showFuseControls(FuseGroup group);

    // The positions the window starts with (after Erase and Clear).
    void resetToDefaults();

    // The caption of a choice's label ("FSTRT", "Reset Delay", …); empty for the lock list.
    static QString labelText(Choice choice);

signals:
    void changed();

private:
    std::array<List, ChoiceCount> m_lists;
    bool m_readEnabled = true;
    bool m_writeEnabled = true;
};

}
