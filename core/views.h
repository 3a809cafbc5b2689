// SPDX-License-Identifier: MIT
#pragma once

#include "core/verifydifferences.h"

#include <optional>

namespace zentrik {

// The windows that show the images and the verify report. Refreshing a view
// means rewriting its work file from the image and reloading the window.
class Views
{
public:
    virtual ~Views() = default;
    virtual void refreshFlashView() = 0;
    virtual void refreshEepromView() = 0;
    // Shows the report of these differences in the verify window.
    virtual void showVerifyReport(const VerifyDifferences &differences) = 0;
    // A verify has ended: a verify window that is open shows its report, or
    // nothing when the verify has none (it was stopped).
    virtual void refreshVerifyReport(const std::optional<VerifyDifferences> &differences) = 0;
};

}
