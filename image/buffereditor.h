// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace zentrik {

class DeviceSelection;
class Reporter;
class Views;
struct ProgramState;

// The settings window's buffer editor as data: one program word of the flash
// image or one byte of the EEPROM image, read and patched by hand. It changes
// only the images and their dump views, never the chip. The frame mirrors the
// two fields and the choice of image, and calls the three actions.
class BufferEditor : public QObject
{
    Q_OBJECT

public:
    enum class Target { Program, Eeprom };

    BufferEditor(ProgramState &state, const DeviceSelection &selection, Reporter &reporter, Views &views,
                 QObject *parent = nullptr);

    QString addressText() const { return m_addressText; }
    QString dataText() const { return m_dataText; }
    Target target() const { return m_target; }

    // Every change of the address is checked at once, so a bad digit or an
    // address out of range is reported while the user types.
    void setAddressText(const QString &text);
    void setDataText(const QString &text);
    void setTarget(Target target);

    // "Buffer READ": shows the addressed entry in the data field.
    void read();
    // "Buffer WRITE": stores the data field into the addressed entry.
    void write();

signals:
    void changed();

private:
    // Checks the address; `showEntry` (the READ button, not typing) also
    // puts the addressed entry into the data field.
    void bufferRead(bool showEntry);
    // The parsed field, or nothing after the bad-input message was shown.
    std::optional<int> parse(const QString &text);
    // True when the address lies in the selected device's part of the image;
    // otherwise shows the out-of-range message.
    bool inRange(int address);

    ProgramState &m_state;
    const DeviceSelection &m_selection;
    Reporter &m_reporter;
    Views &m_views;
    QString m_addressText = QStringLiteral("0");
    QString m_dataText = QStringLiteral("FF");
    Target m_target = Target::Eeprom;
};

}
