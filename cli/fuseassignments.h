// SPDX-License-Identifier: MIT
#pragma once

#include "core/lockfusechoices.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentrik {

// The settings window's lock and fuse lists by name on the command line. A
// list is named by its control's name (LockBit, CKSEL, BODEN, BODLEVEL,
// FSTRT, RCEN) or by its label ("Reset Delay", "BOD ENABLE", "Lock"); a
// choice by its entry text or its list index. Letter case and blanks do not
// count.
namespace FuseAssignments {

struct Entry
{
    LockFuseChoices::Choice choice;
    QString name;   // the control's name
    QString value;  // the entry text; empty when nothing is selected
};

// The lists the selected device shows, in the settings window's order.
QList<LockFuseChoices::Choice> deviceChoices(const LockFuseChoices &choices);
QString nameOf(LockFuseChoices::Choice choice);
std::optional<LockFuseChoices::Choice> choiceNamed(const QString &name);

// One line per list: its name and its numbered entries, for --help.
QString choicesHelp();

// The device's lists and what they hold now.
QList<Entry> current(const LockFuseChoices &choices);

// Selects NAME=CHOICE in the device's lists. Every list of the device must
// be named exactly once: a list left out would be written from a default
// the user never chose. Returns the reason when the assignments are not
// sound; the lists are then unchanged.
QString apply(LockFuseChoices &choices, const QStringList &assignments);

}

}
