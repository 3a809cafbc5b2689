// SPDX-License-Identifier: MIT
#include "image/elfreader.h"

#include "core/programstate.h"
#include "image/memoryimage.h"
#include "image/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>

#include <gelf.h>

#include <memory>
#include <optional>

namespace zentrik {

namespace {

// Where avr-gcc's linker puts what is not program memory: the data space
// from 0x800000 (so .data has its load address in flash and its run address
// here), the EEPROM from 0x810000.
constexpr quint64 kDataSpaceStart = 0x800000;
constexpr quint64 kEepromStart = 0x810000;
constexpr quint64 kFlashEnd = 0x10000;  // one past the last byte address of the image
constexpr const char *kEepromSection = ".eeprom";

enum class ImageKind { Flash, Eeprom };

using Status = ElfReadResult::Status;

struct ElfReader
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::ElfReader)
};

QString faultText(Status status)
{
    switch (status) {
    case Status::NotElf:
        return ElfReader::tr("ELF ファイルではありません");
    case Status::SixtyFourBit:
        return ElfReader::tr("64 ビットの ELF ファイルです（AVR は 32 ビット）");
    case Status::OtherMachine:
        return ElfReader::tr("AVR 用の ELF ファイルではありません");
    case Status::NotExecutable:
        return ElfReader::tr("リンク済みのプログラムではありません");
    case Status::Truncated:
        return ElfReader::tr("ファイルが途中で切れています");
    case Status::Damaged:
        return ElfReader::tr("ELF ファイルが壊れています");
    case Status::NothingToLoad:
        return ElfReader::tr("メモリに書き込むセクションがありません");
    case Status::OpenFailed:  // the file's own reason, from the read
    case Status::OutsideImage:
    case Status::Loaded:
        break;
    }
    return {};
}

ElfReadResult failure(Status status, const QString &path, const QString &fault)
{
    return {status, ElfReader::tr("ELF ファイルのオープンエラー : %1 : %2").arg(QDir::toNativeSeparators(path), fault)};
}

ElfReadResult failure(Status status, const QString &path)
{
    return failure(status, path, faultText(status));
}

struct ElfCloser
{
    void operator()(Elf *elf) const { elf_end(elf); }
};

// One section's bytes and the address they load at.
struct LoadedSection
{
    QString name;
    quint64 loadAddress = 0;
    Elf_Data *data = nullptr;
};

// The program headers that load bytes from the file, or nothing when one
// cannot be read.
std::optional<QList<GElf_Phdr>> loadSegments(Elf *elf)
{
    size_t count = 0;
    if (elf_getphdrnum(elf, &count) != 0)
        return std::nullopt;
    QList<GElf_Phdr> segments;
    for (size_t i = 0; i < count; ++i) {
        GElf_Phdr segment;
        if (!gelf_getphdr(elf, int(i), &segment))
            return std::nullopt;
        if (segment.p_type == PT_LOAD)
            segments.append(segment);
    }
    return segments;
}

// A section's load address: its place in the program header that holds it
// (.data runs in RAM but is stored in flash after the code), else its own address.
quint64 loadAddressOf(const QList<GElf_Phdr> &segments, const GElf_Shdr &section)
{
    for (const GElf_Phdr &segment : segments) {
        if (section.sh_offset >= segment.p_offset
            && section.sh_offset + section.sh_size <= segment.p_offset + segment.p_filesz)
            return segment.p_paddr + (section.sh_offset - segment.p_offset);
    }
    return section.sh_addr;
}

// Checks the whole file and fills `scratch` from the sections of one image;
// the failure when the file is not a sound AVR program.
std::optional<ElfReadResult> load(QByteArray bytes, const QString &path, ImageKind kind, QByteArray &scratch)
{
    if (!bytes.startsWith(ELFMAG))
        return failure(Status::NotElf, path);
    elf_version(EV_CURRENT);
    const std::unique_ptr<Elf, ElfCloser> elf(elf_memory(bytes.data(), size_t(bytes.size())));
    if (!elf || elf_kind(elf.get()) != ELF_K_ELF)
        // The library refuses a file shorter than the header it announces.
        return failure(bytes.size() < qsizetype(sizeof(Elf64_Ehdr)) ? Status::Truncated : Status::Damaged, path);
    if (gelf_getclass(elf.get()) == ELFCLASS64)
        return failure(Status::SixtyFourBit, path);
    GElf_Ehdr header;
    if (gelf_getclass(elf.get()) != ELFCLASS32 || !gelf_getehdr(elf.get(), &header))
        return failure(Status::Damaged, path);
    if (header.e_machine != EM_AVR)
        return failure(Status::OtherMachine, path);
    if (header.e_type != ET_EXEC)
        return failure(Status::NotExecutable, path);

    // The library quietly drops header tables that run past the end of the
    // file; the ELF header still says how long they are.
    const quint64 fileSize = quint64(bytes.size());
    if (header.e_shoff + quint64(header.e_shnum) * header.e_shentsize > fileSize
        || header.e_phoff + quint64(header.e_phnum) * header.e_phentsize > fileSize)
        return failure(Status::Truncated, path);
    size_t sectionNameTable = 0;
    const auto segments = loadSegments(elf.get());
    if (elf_getshdrstrndx(elf.get(), &sectionNameTable) != 0 || !segments)
        return failure(Status::Damaged, path);

    QList<LoadedSection> sections;
    for (Elf_Scn *scn = elf_nextscn(elf.get(), nullptr); scn; scn = elf_nextscn(elf.get(), scn)) {
        GElf_Shdr section;
        if (!gelf_getshdr(scn, &section))
            return failure(Status::Damaged, path);
        if (!(section.sh_flags & SHF_ALLOC) || section.sh_type == SHT_NOBITS || section.sh_size == 0)
            continue;
        if (section.sh_offset + section.sh_size > fileSize)
            return failure(Status::Truncated, path);
        const char *name = elf_strptr(elf.get(), sectionNameTable, section.sh_name);
        Elf_Data *data = elf_getdata(scn, nullptr);
        if (!name || !data || data->d_size != section.sh_size)
            return failure(Status::Damaged, path);
        sections.append({QString::fromUtf8(name), loadAddressOf(*segments, section), data});
    }

    bool anyMemory = false;
    for (const LoadedSection &section : std::as_const(sections)) {
        const bool eeprom = section.name == QLatin1String(kEepromSection);
        const quint64 start = eeprom ? kEepromStart : 0;
        const quint64 end = eeprom ? kEepromStart + kEepromImageBytes : kFlashEnd;
        if (!eeprom && section.loadAddress >= kDataSpaceStart)
            continue;
        anyMemory = true;
        if (section.loadAddress < start || section.loadAddress + section.data->d_size > end) {
            const QString where = QString::number(section.loadAddress, 16).toUpper();
            return failure(Status::OutsideImage, path,
                           ElfReader::tr("セクション %1（アドレス %2）がメモリの範囲外です").arg(section.name, where));
        }
        if (eeprom != (kind == ImageKind::Eeprom))
            continue;
        const auto *from = static_cast<const char *>(section.data->d_buf);
        for (size_t j = 0; j < section.data->d_size; ++j) {
            const int address = int(section.loadAddress - start + j);
            scratch[kind == ImageKind::Flash ? flashIndexOfByteAddress(address) : address] = from[j];
        }
    }
    if (!anyMemory)
        return failure(Status::NothingToLoad, path);
    return std::nullopt;
}

ElfReadResult readBytes(QByteArray &image, const QByteArray &bytes, const QString &path, ImageKind kind)
{
    QByteArray scratch = image;
    if (const auto failed = load(bytes, path, kind, scratch))
        return *failed;
    image = scratch;
    return {};
}

ElfReadResult readFile(QByteArray &image, const QString &path, ImageKind kind)
{
    const RegularFileRead read = readRegularFile(path);
    if (!read.ok())
        return failure(Status::OpenFailed, path, readFailureText(read));
    return readBytes(image, read.contents, path, kind);
}

}

ElfReadResult readFlashElf(QByteArray &flashImage, const QString &path)
{
    return readFile(flashImage, path, ImageKind::Flash);
}

ElfReadResult readEepromElf(QByteArray &eepromImage, const QString &path)
{
    return readFile(eepromImage, path, ImageKind::Eeprom);
}

ElfReadResult readFlashElfBytes(QByteArray &flashImage, const QByteArray &bytes, const QString &path)
{
    return readBytes(flashImage, bytes, path, ImageKind::Flash);
}

ElfReadResult readEepromElfBytes(QByteArray &eepromImage, const QByteArray &bytes, const QString &path)
{
    return readBytes(eepromImage, bytes, path, ImageKind::Eeprom);
}

}
