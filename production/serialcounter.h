// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>

namespace zentrik {

// The file that holds the next serial number of a job, as decimal text.
// Every reservation takes the file's lock (across processes and threads:
// each one opens the file anew), reads the number, and replaces the file
// with the number after it — written, synced and renamed into place, the
// folder synced too — before it returns. So a number once handed out is
// never handed out again, whatever stops the program afterwards, and a
// crash leaves either the old file or the new one, never a torn one. A
// chip that fails keeps its number out of use: gaps are allowed, repeats
// are not. A missing or empty file means no number was handed out yet.
class SerialCounter
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::SerialCounter)

public:
    struct Reservation
    {
        std::optional<std::uint64_t> number;
        QString error;  // why there is none: the file, or a number past `largest`
    };

    SerialCounter(const QString &path, std::uint64_t start, std::uint64_t step, std::uint64_t largest);

    // The number the next reservation would get, without taking it.
    Reservation peek() const;
    Reservation reserve();

    QString path() const { return m_path; }

private:
    Reservation access(bool take) const;

    QString m_path;
    std::uint64_t m_start;
    std::uint64_t m_step;
    std::uint64_t m_largest;
};

}
