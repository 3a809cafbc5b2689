// SPDX-License-Identifier: MIT
#include "link/writerdetection.h"

#include "core/reporter.h"
#include "link/port.h"
#include "link/programmerlink.h"

namespace zentrik {

namespace {

// Holds one fixed conversation with the writer: the port is closed, configured and opened, then
// the identity and both versions are read and the device is selected, stopping at the first step
// that does not succeed. Every stop goes through fail(), which closes the port and picks the
// status text by step number. The results stay in the object for its accessors; detectWriter()
// serves callers that need only the verdict.
const QString kLineEnd = QStringLiteral("\r\n");

// Counts from 1 in the order of kStepTexts in fail(); a step added here needs its text at the same
// place there.
enum Step { SavedPort = 1, SoftwareId, SoftwareVersion, HardwareVersion, DeviceType };

}

WriterDetection::WriterDetection(ProgrammerLink &link, Reporter &reporter, std::uint8_t deviceCode, const PortChoice &port)
    : m_link(link)
    , m_reporter(reporter)
    , m_deviceCode(deviceCode)
    , m_port(port)
{
}

bool WriterDetection::run()
{
    m_reporter.showMessage(MessageMode::Working, tr("ライタと通信中！"));
    m_portUnavailable = false;
    m_writerText.clear();
    Port &port = m_link.port();
    // An open port would keep its old line: SerialPort::open() returns at once when already open,
    // whatever was configured since.
    if (port.isOpen())
        port.close();
    // COM1 is shown and configured even when nothing was ever chosen.
    const PortChoice line = m_port.isNone() ? PortChoice::com(1) : m_port;
    // A bench with several writers tells their logs apart by the device.
    m_link.setStatusText(StatusPanel::Port, line.isComNumber() ? tr("COM:%1").arg(line.comNumber) : line.displayText());
    m_link.configurePort(line);

    // Tests m_port because line already has COM1 filled in. The panel shows COM1, but the port is
    // not opened.
    if (m_port.isNone())
        return fail(SavedPort);

    if (!port.isOpen() && !port.open()) {
        // The status text is the same as for a silent writer, so this flag is what tells callers
        // the two apart.
        m_portUnavailable = true;
        return fail(SoftwareId, port.errorString());
    }
    QString id;
    if (m_link.readSoftwareId(id) != Outcome::Good)
        return fail(SoftwareId);
    if (m_link.readSoftwareVersion(m_softwareVersion) != Outcome::Good)
        return fail(SoftwareVersion);
    QString hardwareVersion;
    if (m_link.readHardwareVersion(hardwareVersion) != Outcome::Good)
        return fail(HardwareVersion);
    if (m_link.selectDevice(m_deviceCode) != Outcome::Good)
        return fail(DeviceType);

    m_writerText = tr("%1 SW:%2 HW:%3").arg(id, m_softwareVersion, hardwareVersion);
    m_link.setStatusText(StatusPanel::Writer, m_writerText);
    m_link.setStatusText(StatusPanel::Messages, tr("ライタを検出しました。 %1").arg(line.displayText()));
    m_reporter.closeMessage();
    return true;
}

// The reason, when the system gave one, goes below the usual three lines.
bool WriterDetection::fail(int step, const QString &reason)
{
    m_link.port().close();
    const QString windowAdvice = tr("PCとライタの接続を確認後、メニューバーの") + kLineEnd
                                 + tr("[通信チェック] [COMポート選択]を実行して下さい。");
    QString text = tr("ライタと通信ができませんでした。") + kLineEnd
                   + m_reporter.advice(Advice::CheckConnection, windowAdvice) + kLineEnd;
    if (!reason.isEmpty())
        text += reason + kLineEnd;
    m_reporter.showMessage(MessageMode::Message, text);

    // QT_TR_NOOP only marks the texts for translation; the tr() call below translates the chosen
    // one.
    static const char *const kStepTexts[] = {
        QT_TR_NOOP("ライタと通信ができませんでした。(レジストリリード)"),
        QT_TR_NOOP("ライタと通信ができませんでした。(Command_S)"),
        QT_TR_NOOP("ライタと通信ができませんでした。(Command_V)"),
        QT_TR_NOOP("ライタと通信ができませんでした。(Command_v)"),
        QT_TR_NOOP("ライタと通信ができませんでした。(Command_T)"),
    };
    // HardwareVersion is 4, for example, and so takes entry 3, the Command_v text.
    m_link.setStatusText(StatusPanel::Messages, tr(kStepTexts[step - 1]));
    return false;
}

bool detectWriter(ProgrammerLink &link, Reporter &reporter, std::uint8_t deviceCode, const PortChoice &port)
{
    return WriterDetection(link, reporter, deviceCode, port).run();
}

}
