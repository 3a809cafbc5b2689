// SPDX-License-Identifier: MIT
#include "shell/windowviews.h"

#include "core/deviceselection.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "image/dumpwriter.h"
#include "image/gui/dumpview.h"
#include "image/imagechecksum.h"
#include "image/imageusage.h"
#include "shell/mainwindow.h"

namespace zentrik {

// Brings the dump windows in line with the images in the program state. A refresh writes the dump
// file first, then show() either has the window reload that file or, if saving failed, fills it
// from memory, and showUsage() renews the tool tips. The window, reporter and verify handlers are
// set later, so each use checks for them first.
WindowViews::WindowViews(ProgramState &state, const DeviceSelection &selection)
    : m_state(state)
    , m_selection(selection)
{
}

void WindowViews::attach(MainWindow *window, Reporter *reporter)
{
    m_window = window;
    m_reporter = reporter;
}

void WindowViews::setVerifyReportHandlers(ShowReport show, RefreshReport refresh)
{
    m_showVerifyReport = std::move(show);
    m_refreshVerifyReport = std::move(refresh);
}

void WindowViews::refreshFlashView()
{
    const SaveResult saved = writeFlashDump(m_state, m_selection.sizes());
    // The text is built by a callback because show() needs it only when the file could not be
    // written.
    show(Child::Program, m_state.flashDumpPath(), saved,
         [this] { return flashDumpText(m_state.flashImage, m_selection.sizes().flashWords); });
    showUsage();
}

void WindowViews::refreshEepromView()
{
    const SaveResult saved = writeEepromDump(m_state, m_selection.sizes());
    show(Child::Eeprom, m_state.eepromDumpPath(), saved,
         [this] { return eepromDumpText(m_state.eepromImage, m_selection.sizes().eepromBytes); });
    showUsage();
}

void WindowViews::showUsage()
{
    if (!m_window)
        return;
    // The checksum covers both memories, so either change renews both tips.
    const ImageUsage usage = imageUsage(m_state, m_selection.sizes());
    const QString checksum = checksumLine(checksumText(imageChecksum(m_state, m_selection.sizes())));
    m_window->setDumpToolTip(Child::Program, usage.flashText() + QLatin1Char('\n') + checksum);
    m_window->setDumpToolTip(Child::Eeprom, usage.eepromText() + QLatin1Char('\n') + checksum);
}

// A successful save without a window ends here with just the file. After a failed one, the message
// and the window are handled independently, as either may not be attached yet.
void WindowViews::show(Child child, const QString &path, const SaveResult &saved, const std::function<QByteArray()> &dump)
{
    if (saved.ok()) {
        if (m_window)
            m_window->reloadDump(child, path);
        return;
    }
    // Said in panel 1 and shown from memory, so the window never passes an
    // older file off as the current image.
    if (m_reporter)
        m_reporter->setStatusText(StatusPanel::Messages, dumpSaveMessage(path, saved));
    if (m_window) {
        // Opened first, so that there is a dump view to fill even if the child was closed.
        m_window->openChild(child);
        m_window->dumpView(child)->showDump(dump());
    }
}

void WindowViews::showVerifyReport(const VerifyDifferences &differences)
{
    if (m_showVerifyReport)
        m_showVerifyReport(differences);
}

// An empty optional is handed on as it is; what it means is left to the handler.
void WindowViews::refreshVerifyReport(const std::optional<VerifyDifferences> &differences)
{
    if (m_refreshVerifyReport)
        m_refreshVerifyReport(differences);
}

}
