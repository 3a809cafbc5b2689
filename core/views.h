#pragma once

#include <QString>

namespace zentrik {

// The windows that show the images and the verify report. Refreshing a view
// means rewriting its work file from the image and reloading the window.
class Views
{
public:
    virtual ~Views() = default;
    virtual void refreshFlashView() = 0;
    virtual void refreshEepromView() = 0;
    // Shows the verify report file in the verify window.
    virtual void showVerifyReport(const QString &reportPath) = 0;
    // The report file was rewritten: a verify window that is open shows it.
    virtual void refreshVerifyReport(const QString &reportPath) = 0;
};

}
