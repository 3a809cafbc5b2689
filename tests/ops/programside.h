// SPDX-License-Identifier: MIT
#pragma once

#include "core/deviceselection.h"
#include "core/lockfusechoices.h"
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "ops/commandoutcome.h"
#include "tests/support/recordingreporter.h"

#include <QTemporaryDir>

namespace zentrik::test {

// The program's side of a test, without the writer: state and images,
// settings (COM1 saved), the lock/fuse lists and the device list with
// `device` selected, and recorders for the panels, the dialog and the views.
struct ProgramSide
{
    explicit ProgramSide(const QString &device);

    // Fills the images from HEX files (cleared first).
    void loadImages(const QString &codeFile, const QString &dataFile);
    // Flash word k of the image, high byte first.
    quint16 imageWord(int word) const;
    void setImageWord(int word, quint16 value);
    QString reportText() const;

    QTemporaryDir dir;
    SettingsStore settings;
    ProgramState state;
    LockFuseChoices choices;
    RecordingReporter reporter;
    RecordingViews views;
    DeviceSelection selection;
};

QString fixturePath(const QString &name);
// Whether the dialog was given this text in this mode at some point.
bool wasShown(const RecordingReporter &reporter, MessageMode mode, const QString &text);

}

namespace zentrik {

// Readable QCOMPARE failures.
char *toString(CommandResult result);
char *toString(const CommandOutcome &outcome);

}
