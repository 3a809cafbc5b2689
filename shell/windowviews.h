// SPDX-License-Identifier: MIT
#pragma once

#include "core/views.h"
#include "image/savefile.h"
#include "shell/childwindows.h"

#include <functional>

namespace zentrik {

class DeviceSelection;
class MainWindow;
class Reporter;
struct ProgramState;

// The dump windows and the verify report as the core refreshes them: the
// dump file is rewritten from the image in the work directory, then its
// window (opened again when closed) reloads it.
class WindowViews final : public Views
{
public:
    WindowViews(ProgramState &state, const DeviceSelection &selection);

    // The windows and the status panels exist only after the views are made;
    // until then a refresh only writes the file.
    void attach(MainWindow *window, Reporter *reporter);
    // The verify window, when it is plugged in: shown with a report, and
    // refreshed when open.
    using ShowReport = std::function<void(const VerifyDifferences &differences)>;
    using RefreshReport = std::function<void(const std::optional<VerifyDifferences> &differences)>;
    void setVerifyReportHandlers(ShowReport show, RefreshReport refresh);

    void refreshFlashView() override;
    void refreshEepromView() override;
    void showVerifyReport(const VerifyDifferences &differences) override;
    void refreshVerifyReport(const std::optional<VerifyDifferences> &differences) override;

private:
    void show(Child child, const QString &path, const SaveResult &saved, const std::function<QByteArray()> &dump);
    // Both dump windows' tool tips: how much of the device each image uses, and the checksum.
    void showUsage();

    ProgramState &m_state;
    const DeviceSelection &m_selection;
    MainWindow *m_window = nullptr;
    Reporter *m_reporter = nullptr;
    ShowReport m_showVerifyReport;
    RefreshReport m_refreshVerifyReport;
};

}
