// SPDX-License-Identifier: MIT
#pragma once

#include "core/views.h"

namespace zentrik {

// There are no dump windows on a terminal; the verify report's differences
// are kept so that they can be shown when the command has ended.
class CliViews final : public Views
{
public:
    void refreshFlashView() override {}
    void refreshEepromView() override {}
    void showVerifyReport(const VerifyDifferences &differences) override { m_differences = differences; }
    void refreshVerifyReport(const std::optional<VerifyDifferences> &) override {}

    // Empty unless a verify found differences.
    const VerifyDifferences &differences() const { return m_differences; }

private:
    VerifyDifferences m_differences;
};

}
