// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <optional>

namespace zentrik {

// One file to read an image from.
struct ImageFile
{
    QString path;                        // the file, or the name a stream's contents go by
    std::optional<QByteArray> contents;  // contents already in memory (a stream); read from `path` without
    bool elf = false;                    // read as an ELF file, else as Intel HEX

    // The file at `path`, read as its name says.
    static ImageFile named(const QString &path);
};

// One image as read from its file, over a blank (0xFF) image.
struct OpenedImage
{
    QByteArray image;
    bool found = false;  // the file was there and read; a data file may be missing
    QString failure;     // empty on success, else the reader's message naming the file

    bool ok() const { return failure.isEmpty(); }
};

// A code file and its data file read together: both images, or the reason
// neither is to be used.
struct ImagePair
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ImagePair)

public:
    QByteArray flashImage;
    QByteArray eepromImage;
    QString dataPath;        // the data file read or looked for; empty for none
    bool dataFound = false;  // without it the EEPROM image is blank
    QString failure;         // empty on success, else why, naming the file that failed

    bool ok() const { return failure.isEmpty(); }
};

OpenedImage openCodeImage(const ImageFile &file);
// A data file that is not there gives a blank image when it may be missing,
// and fails the open when it was asked for by name. One that is there and
// cannot be read fails either way.
OpenedImage openDataImage(const ImageFile &file, bool mayBeMissing);

// The code file and its data file, both read before either is used. An ELF
// code file holds its own EEPROM image. Without `data` the data file is the
// one beside the code file (BLINK.EEP for BLINK.HEX too) and may be missing.
ImagePair openImagePair(const ImageFile &code, const std::optional<ImageFile> &data = std::nullopt,
                        bool dataMayBeMissing = true);
// Paths in: the data file named, or, when `dataPath` is empty, the one beside
// the code file as the File menu pairs them.
ImagePair openImagePair(const QString &codePath, const QString &dataPath = QString());

}
