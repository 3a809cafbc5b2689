// SPDX-License-Identifier: MIT
#pragma once

#include "cli/clioptions.h"
#include "image/imagepair.h"

#include <QCoreApplication>
#include <QString>

class QIODevice;

namespace zentrik {

class DeviceSelection;
class Reporter;
struct ProgramState;
struct SaveResult;

// The code file and the data file of the command line: read into the images
// for program and verify, written from them after a read. The data file is
// the one --data names, else the one beside the code file as the desktop
// program's open command pairs them (BLINK.EEP for BLINK.HEX too); an ELF
// code file is its own data file, and the code file "-" has none but --data.
// Saving replaces an existing pair: naming FILE on the command line is the
// answer to the overwrite question.
class ImageFiles final
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ImageFiles)

public:
    ImageFiles(ProgramState &state, const DeviceSelection &selection, Reporter &reporter, const CliOptions &options);

    // As the result names them: "-" for the stream, empty for no data file.
    QString codePath() const { return m_codePath; }
    QString dataPath() const { return m_dataPath; }
    // Whether the data file was there to be read; without it the EEPROM image is blank.
    bool dataFound() const { return m_dataFound; }

    // Empty on success, else why not, naming the file that failed (status
    // panel 1 has said it too).
    QString open();
    // Empty when read may save to the names given, checked before the chip
    // is read: what read saves, program can open, and both files can be
    // written now.
    QString checkSaveTargets() const;
    // Both files or neither: the old pair stays whole when either cannot be
    // written. The code file "-" goes to `out`, after the data file is saved.
    QString save(QIODevice &out);

private:
    // The files as the pure open reads them: the stream's contents stand for "-".
    ImageFile codeFile() const;
    ImageFile dataFile() const;
    // The reason a code file is refused for its name alone; empty when it is not.
    QString nameReason() const;
    QString saveFailure(const SaveResult &result) const;

    ProgramState &m_state;
    const DeviceSelection &m_selection;
    Reporter &m_reporter;
    const CliOptions &m_options;
    QString m_codePath;
    QString m_dataPath;
    bool m_elf = false;  // the code file is read as an ELF file
    bool m_dataFound = false;
};

}
