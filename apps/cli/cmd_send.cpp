// tavo send: sends command frames over a serial port and prints the frames that come back.
#include "command.h"
#include "frameoptions.h"

#include "device/framedecoder.h"
#include "device/hextext.h"
#include "device/serialline.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace tavo::cli {
namespace {

// Declared ahead so run and its usage errors can refer to the command defined at the end of the
// file.
extern const Command kSend;

// Prints what one arrival completes: frames on stdout, dropped bytes on stderr. Returns the
// number of frames.
int report(const QList<DecodedItem>& items) {
    // Only complete frames are counted; invalid bytes and frames with a bad CRC are printed but do
    // not count as answers.
    int frames = 0;
    for (const DecodedItem& item : items) {
        switch (item.kind) {
        case DecodedItem::Kind::Frame:
            out(toHexPairs(item.raw));
            ++frames;
            break;
        case DecodedItem::Kind::Invalid:
            err(strings::text(strings::CliDroppedBytes).arg(toHexPairs(item.raw)));
            break;
        case DecodedItem::Kind::BadCrc:
            err(strings::text(strings::CliDroppedCrc).arg(toHexPairs(item.raw)));
            break;
        }
    }
    // stdout may be fully buffered when piped, so it is flushed after each arrival to show frames
    // as they come.
    std::fflush(stdout);
    return frames;
}

// Whether a frame asks the module for an answer (register or variable read).
bool asksForAnswer(const QByteArray& frame, const FrameFormat& format) {
    // A frame shorter than four bytes, or one whose first two bytes are not the header, is never a
    // read. Otherwise byte 3 decides: with a matching header, a fourth byte of 0x83 counts as one
    // expected answer.
    if (frame.size() < 4 || std::uint8_t(frame[0]) != format.high ||
        std::uint8_t(frame[1]) != format.low)
        return false;
    const auto instruction = std::uint8_t(frame[3]);
    return instruction == 0x81 || instruction == 0x83;
}

int run(const QStringList& args) {
    QCommandLineParser parser;
    // Options may follow the frames, as in "send FRAME --port DEVICE".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    addFrameOptions(parser);
    parser.addOption(
        {QStringLiteral("port"), QStringLiteral("Serial device."), QStringLiteral("DEVICE")});
    parser.addOption({QStringLiteral("baud"), QStringLiteral("Baud rate."), QStringLiteral("N"),
                      QStringLiteral("115200")});
    parser.addOption({QStringLiteral("timeout"), QStringLiteral("Wait for answers."),
                      QStringLiteral("MS"), QStringLiteral("1000")});
    parser.addOption({QStringLiteral("expect"), QStringLiteral("Answer frames to wait for."),
                      QStringLiteral("N")});
    // The command name fills the program-name slot that parse skips.
    if (!parser.parse(QStringList{kSend.name} + args))
        return usageError(kSend, parser.errorText());
    const QString port = parser.value(QStringLiteral("port"));
    if (port.isEmpty())
        return usageError(kSend, strings::text(strings::CliPortRequired));
    const auto baud = wholeNumber(parser.value(QStringLiteral("baud")), 1);
    if (!baud)
        return usageError(
            kSend, strings::text(strings::CliBaudNumber).arg(parser.value(QStringLiteral("baud"))));
    const auto timeout = wholeNumber(parser.value(QStringLiteral("timeout")), 0);
    if (!timeout)
        return usageError(
            kSend,
            strings::text(strings::CliTimeoutNumber).arg(parser.value(QStringLiteral("timeout"))));
    const std::optional<FrameFormat> format = frameFormat(parser);
    if (!format)
        return usageError(kSend, strings::text(strings::CliHeaderDigits));
    QList<QByteArray> frames;
    // Counted from the frames unless --expect overrides it: two read frames and a write give 2,
    // and --expect 0 means no wait at all.
    qint64 expected = 0;
    for (const QString& text : parser.positionalArguments()) {
        const HexText frame = readHexText(text);
        // Every frame is parsed before the port is opened, so one bad argument sends nothing.
        if (!frame.complete || frame.bytes.isEmpty())
            return usageError(kSend, strings::text(strings::CliNotHexFrame).arg(text));
        frames.append(frame.bytes);
        if (asksForAnswer(frame.bytes, *format))
            ++expected;
    }
    if (parser.isSet(QStringLiteral("expect"))) {
        const auto count = wholeNumber(parser.value(QStringLiteral("expect")), 0);
        if (!count)
            return usageError(kSend, strings::text(strings::CliExpectNumber)
                                         .arg(parser.value(QStringLiteral("expect"))));
        expected = *count;
    }

    QtSerialLine line;
    if (const auto message = openChecked(line, port, *baud)) {
        err(QStringLiteral("tavo send: %1").arg(message->text));
        return Failed;
    }
    FrameDecoder decoder(*format);
    QEventLoop loop;
    int status = Ok;
    int answers = 0;
    qsizetype receivedBytes = 0;
    // A chunk may complete several frames or none, and the decoder keeps partial bytes between
    // chunks. The loop ends once the answers reach the expected count.
    QObject::connect(&line, &SerialLine::received, &loop, [&](const QByteArray& bytes) {
        receivedBytes += bytes.size();
        answers += report(decoder.feed(bytes));
        if (answers >= expected)
            loop.quit();
    });
    QObject::connect(&line, &SerialLine::failed, &loop, [&](const QString& message) {
        err(QStringLiteral("tavo send: %1").arg(message));
        // A line failure makes the run fail even if every answer has already come.
        status = Failed;
        loop.quit();
    });
    for (const QByteArray& frame : frames) {
        // A failed send stops at once: later frames are not sent and no answer is awaited.
        if (!line.send(frame)) {
            err(strings::text(strings::CliFrameNotSent).arg(port));
            return Failed;
        }
    }
    // Nothing to wait for once every expected answer is in; --timeout only bounds the wait.
    if (expected > 0) {
        // The timer and the answer handler quit the same loop, whichever comes first.
        QTimer::singleShot(*timeout, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Leftover bytes of a partial frame are reported but leave the exit status alone.
    if (decoder.pending() > 0)
        err(strings::text(strings::CliIncompleteFrame).arg(toHexPairs(decoder.takePending())));
    if (status == Ok && answers < expected) {
        // Three messages: too few answers, with both counts given; no byte at all; or bytes with
        // no valid frame. For example, expected 2 with 1 answer picks the first.
        if (answers > 0)
            err(strings::text(strings::CliFewerAnswers)
                    .arg(answers)
                    .arg(expected)
                    .arg(port)
                    .arg(*timeout));
        else
            err(receivedBytes == 0
                    ? strings::text(strings::CliNoAnswer).arg(port).arg(*timeout)
                    : strings::text(strings::CliNoValidAnswer).arg(port).arg(*timeout));
        return Failed;
    }
    return status;
}

const Command kSend{QStringLiteral("send"), strings::CliSummarySend,
                    ShownText(strings::CliUsageSend, strings::CliFrameOptions), run};

const CommandRegistration registration(kSend);

} // namespace
} // namespace tavo::cli
