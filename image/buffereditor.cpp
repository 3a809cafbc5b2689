// SPDX-License-Identifier: MIT
#include "image/buffereditor.h"

#include "core/deviceselection.h"
#include "core/hexdigits.h"
#include "core/programstate.h"
#include "core/reporter.h"
#include "core/views.h"

namespace zentrik {

// Only references are kept, so the state, selection, reporter and views must outlive the editor.
BufferEditor::BufferEditor(ProgramState &state, const DeviceSelection &selection, Reporter &reporter, Views &views,
                           QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_selection(selection)
    , m_reporter(reporter)
    , m_views(views)
{
}

void BufferEditor::setAddressText(const QString &text)
{
    // An unchanged text ends here, so a field that is set again from changed() starts no loop and
    // repeats no error message.
    if (text == m_addressText)
        return;
    m_addressText = text;
    emit changed();
    // The new text is stored and announced before the check; a bad address stays in the field
    // while its message is shown.
    bufferRead(false);
}

void BufferEditor::setDataText(const QString &text)
{
    if (text == m_dataText)
        return;
    // Not checked while typing: only write() parses the data.
    m_dataText = text;
    emit changed();
}

void BufferEditor::setTarget(Target target)
{
    if (target == m_target)
        return;
    // The address is not checked again here; read() and write() test it against the target chosen
    // at that moment.
    m_target = target;
    emit changed();
}

void BufferEditor::read()
{
    bufferRead(true);
}

void BufferEditor::bufferRead(bool showEntry)
{
    // A field emptied while typing is no error.
    if (m_addressText.isEmpty())
        return;
    const std::optional<int> address = parse(m_addressText);
    // `showEntry` is tested last because parse() and inRange() show their messages as they run,
    // and typing needs those too.
    if (!address || !inRange(*address) || !showEntry)
        return;

    if (m_target == Target::Program) {
        // The address counts words and the image holds bytes: word 0x10 lies at indexes 0x20 and
        // 0x21.
        const int index = 2 * *address;
        // High byte first, so the four digits read as the word.
        setDataText(twoDigitHex(m_state.flashByte(index)) + twoDigitHex(m_state.flashByte(index + 1)));
    } else {
        setDataText(twoDigitHex(m_state.eepromByte(*address)));
    }
}

void BufferEditor::write()
{
    const std::optional<int> address = parse(m_addressText);
    if (!address)
        return;
    // Both fields are parsed before the range is tested, so a bad digit is reported first. Any
    // failure returns before the image is touched.
    const std::optional<int> data = parse(m_dataText);
    if (!data || !inRange(*address))
        return;

    // An entry of 12AB splits into high 12 and low AB. Flash stores the high byte at the even
    // index, the order read() shows it in.
    const char low = char(*data % 256);
    const char high = char(*data / 256);
    if (m_target == Target::Program) {
        const int index = 2 * *address;
        m_state.flashImage[index] = high;
        m_state.flashImage[index + 1] = low;
        // The view shows the image's contents from its last refresh, so it is refreshed after the
        // bytes are stored.
        m_views.refreshFlashView();
    } else {
        // A byte holds only the low part of a longer entry.
        m_state.eepromImage[*address] = low;
        m_views.refreshEepromView();
    }
}

std::optional<int> BufferEditor::parse(const QString &text)
{
    // parseHex4() reports a bad digit through this variable; the value it returns is used only
    // while this stays 0.
    std::int16_t badDigit = 0;
    const int value = parseHex4(text, badDigit);
    if (badDigit != 0) {
        m_reporter.showMessage(MessageMode::Message, tr("入力データに誤りがあります．"));
        return std::nullopt;
    }
    return value;
}

bool BufferEditor::inRange(int address)
{
    const MemorySizes sizes = m_selection.sizes();
    if (m_target == Target::Program) {
        // Compares byte indexes: with 512 words the last index is 1023, so address 511 (index
        // 1022) passes and 512 (index 1024) is refused.
        if (2 * address > 2 * sizes.flashWords - 1) {
            m_reporter.showMessage(MessageMode::Message, tr("Flash アドレスが範囲を超えています．"));
            return false;
        }
    } else if (address > sizes.eepromBytes - 1) {
        m_reporter.showMessage(MessageMode::Message, tr("EEPROM アドレスが範囲を超えています．"));
        return false;
    }
    return true;
}

}
