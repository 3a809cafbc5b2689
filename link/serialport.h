// SPDX-License-Identifier: MIT
#pragma once

#include "link/port.h"
#include "link/portresolver.h"

#include <QCoreApplication>
#include <QSerialPort>

#include <memory>
#include <optional>

namespace zentrik {

// The writer's line on a real serial port or a pseudo-terminal, opened at
// 19200 bit/s, 8N1, no flow control. A line that raises an error (the
// adapter was pulled, the other end hung up) is closed and reports the error
// until it is opened again.
class SerialPort final : public Port
{
    Q_DECLARE_TR_FUNCTIONS(zentrik::SerialPort)

public:
    // COM numbers are turned into devices by `resolver` when configured.
    explicit SerialPort(PortResolver resolver);
    // Always opens `devicePath`, whatever is configured.
    explicit SerialPort(const QString &devicePath);
    ~SerialPort() override;

    // The device that open() opens; empty when the COM number has none.
    QString devicePath() const { return m_devicePath; }

    void configure(const PortChoice &choice) override;
    PortChoice choice() const override { return m_choice; }
    bool open() override;
    void close() override;
    bool isOpen() const override;
    void discardInput() override;
    bool write(const QByteArray &bytes) override;
    qint64 bytesAvailable() override;
    QByteArray takeAll() override;
    bool waitForData(int milliseconds) override;
    QString errorString() const override { return m_error; }
    bool hasError() const override { return !m_error.isEmpty(); }

private:
    QString openFailureReason() const;
    void takeLineError();

    std::optional<PortResolver> m_resolver;
    QString m_devicePath;
    PortChoice m_choice;
    // Made in open() and gone in close(), on the thread that uses the line:
    // its notifiers belong to that thread's event loop.
    std::unique_ptr<QSerialPort> m_serial;
    QString m_error;
};

}
