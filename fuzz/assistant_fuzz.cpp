// What the serial debugging assistant reads from its fields: hexadecimal texts and numbers,
// and the frame built from them. A frame that is built (other than one typed whole by hand)
// decodes as exactly that one frame; hexadecimal pairs written out read back unchanged.
//
// Input: byte 0 chooses the instruction, the CRC and the hexadecimal mode; the rest is UTF-8
// text whose lines fill the fields in order (header bytes, start register, data length,
// variable address, data, own frame, then the curve channels).

#include "device/assistantframe.h"
#include "device/framedecoder.h"
#include "device/hextext.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    if (size < 1)
        return 0;
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1))
            .split(u'\n');
    auto line = [&lines](int i) { return lines.value(i); };

    AssistantFields fields;
    fields.instruction = AssistantInstruction(data[0] % 6);
    fields.crc = data[0] & 0x08;
    fields.hexSend = !(data[0] & 0x10);
    fields.headerHigh = line(0);
    fields.headerLow = line(1);
    fields.startRegister = line(2);
    fields.dataLength = line(3);
    fields.variableAddress = line(4);
    fields.data = line(5);
    fields.frameText = line(6);
    for (int c = 0; c < kCurveChannels; ++c) {
        fields.channelEnabled[size_t(c)] = data[0] & 0x20 ? c % 2 == 0 : c == 0;
        fields.channelData[size_t(c)] = line(7 + c);
    }
    const AssistantFrame frame = buildAssistantFrame(fields);
    if (!frame.error.isEmpty() && !frame.bytes.isEmpty())
        fuzz::violated();
    if (!frame.bytes.isEmpty() && fields.instruction != AssistantInstruction::OwnFrame) {
        FrameFormat format;
        format.high = std::uint8_t(readHexNumber(fields.headerHigh, 0xFF).value_or(0));
        format.low = std::uint8_t(readHexNumber(fields.headerLow, 0xFF).value_or(0));
        format.crc = fields.crc;
        const QList<DecodedItem> items = FrameDecoder(format).feed(frame.bytes);
        if (items.size() != 1 || items[0].kind != DecodedItem::Kind::Frame)
            fuzz::violated();
    }

    const HexText hex = readHexText(line(5));
    const HexText again = readHexText(toHexPairs(hex.bytes));
    if (again.bytes != hex.bytes || !again.complete)
        fuzz::violated();
    readHexNumber(line(4), 0xFFFF);
    return 0;
}
