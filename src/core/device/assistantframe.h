#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace tavo {

// Entries of the debugging assistant's instruction selector, in their order.
enum class AssistantInstruction {
    WriteRegister,
    ReadRegister,
    WriteVariable,
    ReadVariable,
    WriteCurve,
    OwnFrame, // a whole frame typed by hand
};

inline constexpr int kCurveChannels = 8;

// What the user typed into the debugging assistant, as texts.
struct AssistantFields {
    QString headerHigh = QStringLiteral("A5");
    QString headerLow = QStringLiteral("5A");
    bool crc = false;
    AssistantInstruction instruction = AssistantInstruction::WriteRegister;
    QString startRegister = QStringLiteral("00");
    QString dataLength = QStringLiteral("00");
    QString variableAddress = QStringLiteral("0000");
    QString data;      // hexadecimal pairs, or characters when hexSend is off
    QString frameText; // the own frame
    bool hexSend = true;
    std::array<bool, kCurveChannels> channelEnabled{};
    std::array<QString, kCurveChannels> channelData; // hexadecimal words per channel
};

// A frame ready to send, or the reason why nothing is sent.
struct AssistantFrame {
    QByteArray bytes;     // empty when nothing is sent
    QString logText;      // how the send log shows it
    QStringList warnings; // shown to the user; the frame is still sent
    QString error;        // shown to the user; nothing is sent
};

// Builds the frame that "Send" sends. Numeric fields (header bytes, start register, data
// length, variable address) are read as hexadecimal numbers in their range and refused
// otherwise, and so is data that is not whole hexadecimal pairs. A curve frame whose enabled
// channels hold an odd or unequal number of bytes is warned about and carries as many whole samples
// as every enabled channel holds. A frame whose LEN would exceed 255 is refused.
AssistantFrame buildAssistantFrame(const AssistantFields& fields);

// The frame that sets the module's clock (register 0x1F: 0x5A, then year, month, day, day of
// the week with Sunday = 1, hour, minute and second as BCD) for the given local time.
AssistantFrame buildClockFrame(const AssistantFields& fields, const QDateTime& now);

} // namespace tavo
