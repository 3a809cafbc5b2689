// SPDX-License-Identifier: MIT
#include "image/imagepair.h"

#include "core/programstate.h"
#include "image/elfreader.h"
#include "image/hexreader.h"
#include "image/imagefilenames.h"
#include "image/regularfile.h"

namespace zentrik {

namespace {

// Reads a code file and its data file into two fresh images and returns both, or the reason for
// the failure. read() picks the reader by the memory wanted, by whether the contents are already
// in memory and by whether the file is ELF. openCodeImage and openDataImage wrap it for one memory
// each. openImagePair reads the code image first, then settles on a data file, and fills in the
// images only after both reads succeeded, so a failed pair carries neither.
enum class Memory { Flash, Eeprom };

QString read(QByteArray &image, const ImageFile &file, Memory memory)
{
    const bool flash = memory == Memory::Flash;
    // The fill also gives the image its full size, so the readers start from a complete, erased
    // image whatever was passed in.
    image.fill(char(kErasedByte), flash ? kFlashImageBytes : kEepromImageBytes);
    if (file.contents) {
        // What stands for a stream is held to the same size limit as a file.
        if (file.contents->size() > kMaxReadBytes) {
            RegularFileRead tooLarge;
            tooLarge.status = RegularFileRead::Status::TooLarge;
            return ImagePair::tr("%1 : %2").arg(file.path, readFailureText(tooLarge));
        }
        if (file.elf)
            return (flash ? readFlashElfBytes(image, *file.contents, file.path)
                          : readEepromElfBytes(image, *file.contents, file.path))
                .message;
        return (flash ? readFlashHexText(image, *file.contents, file.path) : readEepromHexText(image, *file.contents)).message;
    }
    if (file.elf)
        return (flash ? readFlashElf(image, file.path) : readEepromElf(image, file.path)).message;
    return (flash ? readFlashHex(image, file.path) : readEepromHex(image, file.path)).message;
}

}

ImageFile ImageFile::named(const QString &path)
{
    return {path, std::nullopt, isElfFileName(path)};
}

OpenedImage openCodeImage(const ImageFile &file)
{
    OpenedImage opened;
    opened.failure = read(opened.image, file, Memory::Flash);
    opened.found = opened.ok();
    return opened;
}

OpenedImage openDataImage(const ImageFile &file, bool mayBeMissing)
{
    OpenedImage opened;
    // Only a data file that is not there may be missing; one that is there
    // and cannot be read fails like a damaged one.
    if (file.path.isEmpty() || (mayBeMissing && !file.contents && !nameExists(file.path))) {
        // An empty path or a missing optional file counts as success: failure stays empty and the
        // image is blank. Only found, left false, tells this from a file that was read.
        opened.image.fill(char(kErasedByte), kEepromImageBytes);
        return opened;
    }
    opened.failure = read(opened.image, file, Memory::Eeprom);
    opened.found = opened.ok();
    return opened;
}

ImagePair openImagePair(const ImageFile &code, const std::optional<ImageFile> &data, bool dataMayBeMissing)
{
    ImagePair pair;
    const OpenedImage flash = openCodeImage(code);
    if (!flash.ok()) {
        pair.failure = flash.failure;
        return pair;
    }
    // The data file is the one given, else the ELF code file itself, else the file beside a code
    // file on disk. Intel HEX contents from memory have no file beside them, so dataFile keeps its
    // empty path and the EEPROM image comes out blank.
    ImageFile dataFile;
    if (data)
        dataFile = *data;
    else if (code.elf)
        dataFile = code;
    else if (!code.contents)
        dataFile = ImageFile::named(findDataFile(code.path));
    const OpenedImage eeprom = openDataImage(dataFile, dataMayBeMissing);
    if (!eeprom.ok()) {
        pair.failure = eeprom.failure;
        return pair;
    }
    pair.flashImage = flash.image;
    pair.eepromImage = eeprom.image;
    pair.dataPath = dataFile.path;
    pair.dataFound = eeprom.found;
    return pair;
}

ImagePair openImagePair(const QString &codePath, const QString &dataPath)
{
    if (dataPath.isEmpty())
        return openImagePair(ImageFile::named(codePath));
    // Passing false makes a missing data file a failure here, since it was named explicitly; the
    // call above tolerates a missing one.
    return openImagePair(ImageFile::named(codePath), ImageFile::named(dataPath), false);
}

}
