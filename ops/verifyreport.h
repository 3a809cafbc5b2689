#pragma once

#include <QFile>
#include <QString>

#include <cstdint>

namespace zentrik {

// The verify report "avrvfy.txt": one item per line, CR LF line ends,
// rewritten from scratch on every verify.
class VerifyReport
{
public:
    static QString flashHeading();
    static QString eepromHeading();
    // Words high byte first, as the image holds them.
    static QString flashLine(int wordAddress, std::uint16_t original, std::uint16_t read);
    static QString eepromLine(int address, std::uint8_t original, std::uint8_t read);

    // Replaces any old report. False when the file cannot be written; the
    // lines are then dropped and the verify still reaches its verdict.
    bool open(const QString &path);
    void writeLine(const QString &line = QString());
    void close();

private:
    QFile m_file;
};

}
