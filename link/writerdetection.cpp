// SPDX-License-Identifier: MIT
#include "link/writerdetection.h"

#include "core/programstate.h"
#include "core/reporter.h"
#include "core/settingsstore.h"
#include "link/port.h"
#include "link/programmerlink.h"

namespace zentrik {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

enum Step { SavedPort = 1, SoftwareId, SoftwareVersion, HardwareVersion, DeviceType };

}

WriterDetection::WriterDetection(ProgrammerLink &link, SettingsStore &settings, Reporter &reporter,
                                 ProgramState &state, const QString &portPath)
    : m_link(link)
    , m_settings(settings)
    , m_reporter(reporter)
    , m_state(state)
    , m_portPath(portPath)
{
}

bool WriterDetection::run()
{
    m_reporter.showMessage(MessageMode::Working, tr("ライタと通信中！"));
    m_portUnavailable = false;
    Port &port = m_link.port();
    if (port.isOpen())
        port.close();
    // COM1 is shown and configured even when nothing was ever saved.
    const int portNumber = m_settings.readInt(SettingsKeys::kComNox, 1);
    // A bench with several writers tells their logs apart by the device.
    m_link.setStatusText(StatusPanel::Port, m_portPath.isEmpty() ? tr("COM:%1").arg(portNumber) : m_portPath);
    m_link.configurePort(portNumber);

    if (m_settings.readInt(SettingsKeys::kComNox, 0) == 0)
        return fail(SavedPort);

    if (!port.isOpen() && !port.open()) {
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
    if (m_link.selectDevice(m_state.deviceCode) != Outcome::Good)
        return fail(DeviceType);

    m_link.setStatusText(StatusPanel::Writer, tr("%1 SW:%2 HW:%3").arg(id, m_softwareVersion, hardwareVersion));
    const QString portName = m_portPath.isEmpty() ? QStringLiteral("COM%1").arg(portNumber) : m_portPath;
    m_link.setStatusText(StatusPanel::Messages, tr("ライタを検出しました。 %1").arg(portName));
    m_reporter.closeMessage();
    return true;
}

// The reason, when the system gave one, goes below the usual three lines.
bool WriterDetection::fail(int step, const QString &reason)
{
    m_link.port().close();
    const QString windowAdvice =
        tr("PCとライタの接続を確認後、メニューバーの") + kLineEnd + tr("[通信チェック] [COMポート選択]を実行して下さい。");
    QString text = tr("ライタと通信ができませんでした。") + kLineEnd
        + m_reporter.advice(Advice::CheckConnection, windowAdvice) + kLineEnd;
    if (!reason.isEmpty())
        text += reason + kLineEnd;
    m_reporter.showMessage(MessageMode::Message, text);

    static const char *const kStepTexts[] = {
        QT_TR_NOOP("ライタと通信ができませんでした。(レジストリリード)"),
        QT_TR_NOOP("ライタと通信ができませんでした。(Command_S)"),
        QT_TR_NOOP("ライタと通信ができませんでした。(Command_V)"),
        QT_TR_NOOP("ライタと通信ができませんでした。(Command_v)"),
        QT_TR_NOOP("ライタと通信ができませんでした。(Command_T)"),
    };
    m_link.setStatusText(StatusPanel::Messages, tr(kStepTexts[step - 1]));
    return false;
}

bool detectWriter(ProgrammerLink &link, SettingsStore &settings, Reporter &reporter, ProgramState &state,
                  const QString &portPath)
{
    return WriterDetection(link, settings, reporter, state, portPath).run();
}

}
