// tavo frame: prints one command frame of the module's protocol.
#include "command.h"
#include "frameoptions.h"

#include "device/framecodec.h"
#include "device/hextext.h"

#include <QCommandLineParser>

#include <bit>
#include <optional>

namespace tavo::cli {
namespace {

extern const Command kFrame;

// How a sub-command turns its arguments into a frame; returns a usage error text on failure.
struct Built {
    // A default frame with an error text means building failed; run checks the error before it
    // uses the frame.
    Frame frame;
    QString error;
};

std::optional<unsigned> number(const QString& text, unsigned max) {
    // Reads hexadecimal text and gives nothing when the text is not hexadecimal or is above max.
    return readHexNumber(text, max);
}

Built fail(const QString& error) {
    return {{}, error};
}

// The data arguments joined as hexadecimal bytes, or the usage error that names the first
// argument that is not hexadecimal byte pairs.
struct Data {
    QByteArray bytes;
    QString error;
};

// The arguments are joined without a separator, so "0A 1B2C" and "0A1B2C" both give the bytes 0A
// 1B 2C. When the joined text is not whole byte pairs, the first argument that fails alone is
// named in the error; if none fails alone, all of them are named.
Data dataBytes(const QStringList& args) {
    const HexText data = readHexText(args.join(QString()));
    if (data.complete)
        return {data.bytes, {}};
    QString bad = args.join(u' ');
    for (const QString& arg : args)
        if (!readHexText(arg).complete) {
            bad = arg;
            break;
        }
    return {{}, strings::text(strings::CliDataNotHex).arg(bad)};
}

// maxAddress is 0xFF for registers and 0xFFFF for variables, and variable selects the variable
// frame and its rules.
Built addressAndData(const QStringList& args, unsigned maxAddress, bool variable) {
    if (args.isEmpty())
        return fail(strings::text(strings::CliAddressRequired));
    const auto address = number(args[0], maxAddress);
    if (!address)
        return fail(strings::text(strings::CliAddressRange)
                        .arg(args[0], QString::number(maxAddress, 16).toUpper()));
    const Data data = dataBytes(args.mid(1));
    if (!data.error.isEmpty())
        return fail(data.error);
    // A write of nothing changes nothing on the module: almost surely forgotten data.
    if (data.bytes.isEmpty())
        return fail(variable ? strings::text(strings::CliWordsRequired)
                             : strings::text(strings::CliBytesRequired));
    // Variable data is written in 16-bit words, so 3 bytes are refused and 4 are taken.
    if (variable && data.bytes.size() % 2 != 0)
        return fail(strings::text(strings::CliEvenDataBytes));
    // The address is narrowed only after the range check, so the cast cannot cut off set bits.
    return {variable ? writeVariableFrame(std::uint16_t(*address), data.bytes)
                     : writeRegisterFrame(std::uint8_t(*address), data.bytes),
            {}};
}

Built addressAndCount(const QStringList& args, unsigned maxAddress, bool variable) {
    if (args.size() != 2)
        return fail(strings::text(strings::CliAddressAndCountRequired));
    const auto address = number(args[0], maxAddress);
    if (!address)
        return fail(strings::text(strings::CliAddressRange)
                        .arg(args[0], QString::number(maxAddress, 16).toUpper()));
    // The count is a single byte, so at most 0xFF.
    const auto count = number(args[1], 0xFF);
    if (!count)
        return fail(strings::text(strings::CliCountRange).arg(args[1]));
    return {variable ? readVariableFrame(std::uint16_t(*address), std::uint8_t(*count))
                     : readRegisterFrame(std::uint8_t(*address), std::uint8_t(*count)),
            {}};
}

Built curve(const QStringList& args) {
    if (args.isEmpty())
        return fail(strings::text(strings::CliMaskRequired));
    // Each set bit of the mask selects one channel.
    const auto mask = number(args[0], 0xFF);
    if (!mask)
        return fail(strings::text(strings::CliMaskRange).arg(args[0]));
    const Data samples = dataBytes(args.mid(1));
    if (!samples.error.isEmpty())
        return fail(samples.error);
    // Each sample holds two bytes per selected channel. Mask 05 has two bits set, so the data must
    // be a multiple of 4 bytes and 6 bytes are refused. Mask 00 takes no data at all.
    const int sampleSize = 2 * std::popcount(*mask);
    if (sampleSize == 0 ? !samples.bytes.isEmpty() : samples.bytes.size() % sampleSize != 0)
        return fail(strings::text(strings::CliSamplesPerChannel));
    return {writeCurveFrame(std::uint8_t(*mask), samples.bytes), {}};
}

// Instruction names are compared exactly and are case-sensitive; any other name gives a usage
// error.
Built build(const QString& instruction, const QStringList& args) {
    if (instruction == QLatin1String("write-reg"))
        return addressAndData(args, 0xFF, false);
    if (instruction == QLatin1String("read-reg"))
        return addressAndCount(args, 0xFF, false);
    if (instruction == QLatin1String("write-vp"))
        return addressAndData(args, 0xFFFF, true);
    if (instruction == QLatin1String("read-vp"))
        return addressAndCount(args, 0xFFFF, true);
    if (instruction == QLatin1String("write-curve"))
        return curve(args);
    return fail(strings::text(strings::CliUnknownInstruction).arg(instruction));
}

int run(const QStringList& args) {
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    addFrameOptions(parser);
    if (!parser.parse(QStringList{kFrame.name} + args))
        return usageError(kFrame, parser.errorText());
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(kFrame, strings::text(strings::CliInstructionRequired));
    const QString instruction = positional.takeFirst();
    // An invalid header option in the frame options gives no format and the header-digits usage
    // error.
    const std::optional<FrameFormat> format = frameFormat(parser);
    if (!format)
        return usageError(kFrame, strings::text(strings::CliHeaderDigits));
    const Built built = build(instruction, positional);
    if (!built.error.isEmpty())
        return usageError(kFrame, built.error);
    // encodeFrame reports what it cannot encode by throwing FrameError, and that text becomes the
    // usage error.
    try {
        out(toHexPairs(encodeFrame(*format, built.frame)));
    } catch (const FrameError& e) {
        return usageError(kFrame, QString::fromStdString(e.what()));
    }
    return Ok;
}

// The usage shown joins the command's own usage text with the shared frame options.
const Command kFrame{QStringLiteral("frame"), strings::CliSummaryFrame,
                     ShownText(strings::CliUsageFrame, strings::CliFrameOptions), run};

const CommandRegistration registration(kFrame);

} // namespace
} // namespace tavo::cli
