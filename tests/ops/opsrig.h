#pragma once

#include "core/clock.h"
#include "core/deviceselection.h"
#include "core/lockfusechoices.h"
#include "core/programstate.h"
#include "core/settingsstore.h"
#include "link/programmerlink.h"
#include "ops/devicecommands.h"
#include "ops/operationcontext.h"
#include "sim/simport.h"
#include "sim/virtualwriter.h"
#include "tests/ops/recordingport.h"
#include "tests/support/recordingreporter.h"

#include <QTemporaryDir>

namespace zentrik::test {

// One program against one virtual writer, in-process, on a manual clock:
// every wait and time-out passes at once. The writer's chip is `chip`; the
// settings window selects `device` (the chip's own name when empty), and the
// saved port is COM1.
struct OpsRig
{
    explicit OpsRig(const QString &chip = QStringLiteral("AT90S2313"), const QString &device = QString(),
                    SimOptions options = {});

    static SimOptions withChip(SimOptions options, const QString &chip);

    // Fills the images from HEX files (the fixtures by default).
    void loadImages(const QString &codeFile, const QString &dataFile);
    // Flash word k of the image, high byte first.
    quint16 imageWord(int word) const;
    void setImageWord(int word, quint16 value);
    // From the `occurrence`-th command with this letter on, the writer
    // neither acts nor answers (the letter 0 means the next command).
    void silenceFrom(char letter, int occurrence = 1);
    // The `occurrence`-th command with this letter is answered with `byte`
    // in place of its first reply byte; it still takes effect.
    void wrongReplyTo(char letter, int occurrence, std::uint8_t byte);
    // Everything the writer and the user were told so far is forgotten.
    void clearTraces();
    QString reportText() const;

    QTemporaryDir dir;
    SettingsStore settings;
    ProgramState state;
    LockFuseChoices choices;
    RecordingReporter reporter;
    RecordingViews views;
    DeviceSelection selection;
    ManualClock clock;
    VirtualWriter writer;
    SimPort simPort;
    RecordingPort port;
    ProgrammerLink link;
    OperationContext context;
    DeviceCommands commands;
};

QString fixturePath(const QString &name);
// Whether the dialog was given this text in this mode at some point.
bool wasShown(const RecordingReporter &reporter, int mode, const QString &text);

}

namespace zentrik {

// Readable QCOMPARE failures.
char *toString(CommandResult result);

}
