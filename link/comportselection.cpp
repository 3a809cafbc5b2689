// SPDX-License-Identifier: MIT
#include "link/comportselection.h"

#include "core/deviceselection.h"
#include "core/reporter.h"
#include "core/settingsstore.h"
#include "link/port.h"
#include "link/programmerlink.h"
#include "link/writerdetection.h"

namespace zentrik {

namespace {

// AT90S2333 and AT90S4433 need this writer firmware.
const QString kFullFirmware = QStringLiteral("3.9");

}

// The four objects are held by reference and must outlive the selection. No port counts as chosen
// until openChosenPort() succeeds.
ComPortSelection::ComPortSelection(ProgrammerLink &link, SettingsStore &settings, Reporter &reporter,
                                   const DeviceSelection &devices)
    : m_link(link)
    , m_settings(settings)
    , m_reporter(reporter)
    , m_devices(devices)
{
}

QStringList ComPortSelection::entries()
{
    QStringList list{QStringLiteral("????")};
    for (int k = 1; k <= kPortCount; ++k)
        list << QStringLiteral("COM%1").arg(k);
    return list;
}

PortChoice ComPortSelection::savedPort(const SettingsStore &settings)
{
    const int number = settings.readInt(SettingsKeys::kComNox, 0);
    // A stored 0, a negative number or 21 and above gives no port instead of an invalid COM name.
    return number > 0 && number <= kPortCount ? PortChoice::com(number) : PortChoice();
}

int ComPortSelection::load()
{
    int index = m_settings.readInt(SettingsKeys::kComNox, 0);
    if (index < 0 || index > kPortCount)
        index = 0;
    m_portThread([this, index] {
        Port &port = m_link.port();
        // The port stays closed while the user chooses.
        if (port.isOpen())
            port.close();
        // With index 0 the port is only closed; its previous configuration stays.
        if (index != 0)
            m_link.configurePort(PortChoice::com(index));
    });
    m_reporter.setStatusText(StatusPanel::Messages, QString());
    return index;
}

std::optional<ComPortSelection::OpenFailure> ComPortSelection::openChosenPort(int index)
{
    // Index 0, the -1 of a list without selection and anything above 20 all mean no port.
    const PortChoice choice = index > 0 && index <= kPortCount ? PortChoice::com(index) : PortChoice();
    const auto failure = [&] {
        const QString name = choice.isNone() ? QStringLiteral("COM?") : choice.displayText();
        return OpenFailure{tr("ポートオープン失敗"), name + tr(" のオープンに失敗しました。") + QChar(13)
                                                         + tr("ポート番号を再設定してください。")};
    };
    bool opened = false;
    // Capturing locals by reference relies on the port thread's promise to wait until the work is
    // done. A port left open is closed first, even when no port was chosen.
    m_portThread([this, &choice, &opened] {
        Port &port = m_link.port();
        if (port.isOpen())
            port.close();
        if (choice.isNone())
            return;
        m_link.configurePort(choice);
        opened = port.open();
    });
    if (choice.isNone())
        return failure();
    // Set even if opening failed, so the panel shows the number that was tried; without a choice
    // it keeps its old text.
    m_reporter.setStatusText(StatusPanel::Port, QStringLiteral("COM:%1").arg(index));
    if (!opened)
        return failure();
    // Saved only now that the port has opened: a failed attempt keeps both the stored number and
    // the earlier chosen port. The port stays open.
    m_settings.saveInt(SettingsKeys::kComNox, index);
    m_chosen = choice;
    return std::nullopt;
}

// Works on the port openChosenPort() recorded, so that call must have succeeded first.
bool ComPortSelection::detectWriterOnPort()
{
    WriterDetection detection(m_link, m_reporter, m_devices.deviceCode(), m_chosen);
    const bool detected = detection.run();
    // Only a version this detection read says anything about the firmware;
    // after a failure the detection's own text stays in the panel.
    if (detected && detection.softwareVersion() != kFullFirmware)
        m_reporter.setStatusText(StatusPanel::Messages,
                                 tr("このファームウエアバージョンでは、AT90S2333/4433をサポートしません。"));
    return detected;
}

void ComPortSelection::cancel()
{
    // Only reports; the stored number and the chosen port stay as they are.
    m_reporter.setStatusText(StatusPanel::Messages, tr("ライター接続確認が終了していません。"));
}

}
