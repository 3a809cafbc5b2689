#include "ops/verifyreport.h"

#include "image/hexdigits.h"

namespace zentrik {

QString VerifyReport::flashHeading()
{
    return QStringLiteral("Flash Program memory address verify");
}

QString VerifyReport::eepromHeading()
{
    return QStringLiteral("EEPROM data memory address verify");
}

QString VerifyReport::flashLine(int wordAddress, std::uint16_t original, std::uint16_t read)
{
    return QStringLiteral("Flash  Address(word) = ") + fourDigitHex(wordAddress) + QStringLiteral("  Original Data = ")
           + fourDigitHex(original) + QStringLiteral("   NG Data = ") + fourDigitHex(read);
}

QString VerifyReport::eepromLine(int address, std::uint8_t original, std::uint8_t read)
{
    return QStringLiteral("EEPROM Address(byte) = ") + fourDigitHex(address) + QStringLiteral("  Original Data = ")
           + twoDigitHex(original) + QStringLiteral("   NG Data = ") + twoDigitHex(read);
}

bool VerifyReport::open(const QString &path)
{
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void VerifyReport::writeLine(const QString &line)
{
    if (m_file.isOpen())
        m_file.write(line.toLatin1() + "\r\n");
}

void VerifyReport::close()
{
    m_file.close();
}

}
