/*
 * Adds the --crc and --header options to a parser and turns their values into a FrameFormat.
 */
#include "frameoptions.h"

#include "device/hextext.h"

namespace tavo::cli {

void addFrameOptions(QCommandLineParser& parser) {
    parser.addOption({QStringLiteral("crc"), QStringLiteral("Frames carry a CRC.")});
    parser.addOption({QStringLiteral("header"), QStringLiteral("Header bytes R3 RA."),
                      QStringLiteral("HHLL"), QStringLiteral("A55A")});
}

std::optional<FrameFormat> frameFormat(const QCommandLineParser& parser) {
    // Spaces are removed first, so "A5 5A" is accepted. Exactly four digits are required, so "5A"
    // is refused. "A55A" gives the header bytes 0xA5 and 0x5A.
    const QString text = parser.value(QStringLiteral("header")).remove(u' ');
    const std::optional<unsigned> header = readHexNumber(text, 0xFFFF);
    if (text.size() != 4 || !header)
        return std::nullopt;
    return FrameFormat{std::uint8_t(*header >> 8), std::uint8_t(*header & 0xFF),
                       parser.isSet(QStringLiteral("crc"))};
}

} // namespace tavo::cli
