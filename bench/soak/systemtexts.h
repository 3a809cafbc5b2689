// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zentrik::soak {

// Whether a text shown in status panel 1 or the message window is one the
// program is meant to show: one of its fixed texts, or one of those that go
// on with a byte, a port number, a line number or the system's reason.
bool isSystemText(const QString &text);

// Whether it tells of a failure: a communication or reply failure, an
// aborted operation, a failed phase or a failed writer detection.
bool isFailureText(const QString &text);

// The three messages of the device check that refuse the chip.
QString protectedChipText();
QString noChipText();
QString wrongChipText();
// The line a size mismatch ends with when the chip's signature names listed
// devices (`inSocket`, their list texts); empty for a chip the list does not offer.
QString deviceInSocketNote(const QString &inSocket);

}
