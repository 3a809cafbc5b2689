#pragma once

#include "core/views.h"

#include <QString>

namespace zentrik {

// There are no dump windows on a terminal; the verify report is kept so
// that its differences can be shown when the command has ended.
class CliViews final : public Views
{
public:
    void refreshFlashView() override {}
    void refreshEepromView() override {}
    void showVerifyReport(const QString &reportPath) override { m_reportPath = reportPath; }
    void refreshVerifyReport(const QString &) override {}

    // Empty unless a verify found differences.
    QString reportPath() const { return m_reportPath; }

private:
    QString m_reportPath;
};

}
