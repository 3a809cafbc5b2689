// SPDX-License-Identifier: MIT
#include "link/serialport.h"

#include "link/directwrite.h"
#include "link/lowlatency.h"

#include <QFileInfo>

namespace zentrik {

SerialPort::SerialPort(PortResolver resolver)
    : m_resolver(std::move(resolver))
{
}

SerialPort::SerialPort(const QString &devicePath)
    : m_devicePath(devicePath)
{
}

SerialPort::~SerialPort() = default;

void SerialPort::configure(const PortChoice &choice)
{
    m_choice = choice;
    if (!m_resolver)
        return;
    m_devicePath = choice.isComNumber()          ? m_resolver->devicePath(choice.comNumber)
                   : choice.devicePath.isEmpty() ? QString()
                                                 : choice.openPath();
}

bool SerialPort::open()
{
    m_error.clear();
    if (isOpen())
        return true;
    if (m_devicePath.isEmpty()) {
        m_error = tr("COM%1 にあたるシリアルポートが見つかりません。").arg(m_choice.comNumber);
        return false;
    }
    m_serial = std::make_unique<QSerialPort>();
    m_serial->setPortName(m_devicePath);
    m_serial->setBaudRate(QSerialPort::Baud19200);
    m_serial->setDataBits(QSerialPort::Data8);
    m_serial->setParity(QSerialPort::NoParity);
    m_serial->setStopBits(QSerialPort::OneStop);
    m_serial->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_serial->open(QIODevice::ReadWrite)) {
        m_error = openFailureReason();
        m_serial.reset();
        return false;
    }
    // A pseudo-terminal has no RTS line; the virtual writer needs none.
    if (!m_serial->setRequestToSend(true))
        m_serial->clearError();
    requestLowLatency(*m_serial);
    m_serial->clear(QSerialPort::Input);
    return true;
}

void SerialPort::close()
{
    m_serial.reset();
}

bool SerialPort::isOpen() const
{
    return m_serial && m_serial->isOpen();
}

void SerialPort::discardInput()
{
    if (isOpen())
        m_serial->clear(QSerialPort::Input);
}

bool SerialPort::write(const QByteArray &bytes)
{
    if (!isOpen()) {
        if (m_error.isEmpty())
            m_error = tr("シリアルポートが開いていません。");
        return false;
    }
    // Out at once, so that a pause between two writes is a pause on the
    // wire. The driver takes a few bytes without blocking. When it takes
    // only part (its buffer is full) or fails, QSerialPort tries the rest
    // and raises the error, which closes the line. While QSerialPort still
    // holds bytes of an earlier write, these go behind them, in order.
    const qint64 sent = writeDirectly(*m_serial, bytes);
    if (sent == bytes.size())
        return true;
    m_serial->write(bytes.mid(sent));
    m_serial->flush();
    takeLineError();
    return !hasError();
}

qint64 SerialPort::bytesAvailable()
{
    return isOpen() ? m_serial->bytesAvailable() : 0;
}

QByteArray SerialPort::takeAll()
{
    return isOpen() ? m_serial->readAll() : QByteArray();
}

bool SerialPort::waitForData(int milliseconds)
{
    if (!isOpen())
        return false;
    if (m_serial->waitForReadyRead(milliseconds))
        return true;
    takeLineError();
    return false;
}

// On Linux a user outside the dialout group may not open serial devices;
// that is the usual reason, so it gets a hint of its own, as does a port in use.
QString SerialPort::openFailureReason() const
{
    const QFileInfo device(m_devicePath);
    if (m_serial->error() == QSerialPort::PermissionError && device.exists()) {
        if (!(device.isReadable() && device.isWritable()))
            return tr("%1 を開く権限がありません。ユーザーを dialout グループに加えてから、ログインし直してください。")
                .arg(m_devicePath);
        // Refused although we may read and write it: another program holds
        // its lock or opened it exclusively.
        return tr("%1 は他のプログラムが使用中です。").arg(m_devicePath);
    }
    return QStringLiteral("%1: %2").arg(m_devicePath, m_serial->errorString());
}

// A time-out of one wait is no fault of the line. Anything else is: a hang-up
// arrives as a read error with the port still open, so close it.
void SerialPort::takeLineError()
{
    const QSerialPort::SerialPortError error = m_serial->error();
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    m_error = QStringLiteral("%1: %2").arg(m_devicePath, m_serial->errorString());
    m_serial.reset();
}

}
