// SPDX-License-Identifier: MIT
#include "core/programstate.h"
#include "image/memoryimage.h"

#include <QTest>

using namespace zentrik;

// Checks that clearing leaves both images of a ProgramState erased at every index, whatever they
// held before.
class MemoryImageTest : public QObject
{
    Q_OBJECT

private slots:
    void clearingFillsEveryIndex()
    {
        ProgramState state;
        state.flashImage.fill('\0');
        state.eepromImage.fill('\0');
        // Ten bytes short, so clearing must bring back the full length and not just overwrite what
        // is there.
        state.flashImage.chop(10);
        clearFlashImage(state);
        clearEepromImage(state);
        QCOMPARE(state.flashImage, QByteArray(65537, char(0xFF)));
        QCOMPARE(state.eepromImage, QByteArray(2049, char(0xFF)));
    }
};

QTEST_GUILESS_MAIN(MemoryImageTest)
#include "tst_memoryimage.moc"
