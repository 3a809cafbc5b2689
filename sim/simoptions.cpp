// SPDX-License-Identifier: MIT
#include "sim/simoptions.h"

namespace zentrik {

QByteArray versionBytes(const QString &text)
{
    QString digits = text;
    if (digits.size() == 3 && digits.at(1) == QLatin1Char('.'))
        digits.remove(1, 1);
    if (digits.size() != 2 || digits.at(0).unicode() > 0x7F || digits.at(1).unicode() > 0x7F)
        return {};
    return digits.toLatin1();
}

}
