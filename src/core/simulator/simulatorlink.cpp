/*
 * Joins the simulated module to a serial line. Arriving bytes go through a frame decoder built
 * from the module's header bytes and CRC switch; each decoded frame is logged, then executed on
 * the module as a register, variable or curve command. Read answers and the module's own uploads
 * and sends leave through transmit. The format and decoder are rebuilt on construction and after
 * every module load, which also drops any partly received frame.
 */
#include "simulatorlink.h"

#include "device/serialline.h"
#include "simulatedmodule.h"

namespace tavo {

SimulatorLink::SimulatorLink(SimulatedModule& module, QObject* parent)
    : QObject(parent), m_module(module) {
    // A load can change the header and CRC registers, so the format must be taken again each time.
    connect(&module, &SimulatedModule::loaded, this, &SimulatorLink::reset);
    connect(&module, &SimulatedModule::variablesUploaded, this, &SimulatorLink::upload);
    connect(&module, &SimulatedModule::sentToHost, this, &SimulatorLink::transmit);
    reset();
}

void SimulatorLink::reset() {
    const ScreenConfig& config = m_module.config();
    m_format = {std::uint8_t(config.headerHigh()), std::uint8_t(config.headerLow()),
                config.crcEnabled()};
    m_decoder = FrameDecoder(m_format);
}

void SimulatorLink::setLine(SerialLine* line) {
    // Drops the old port's connection first, so bytes from a replaced port no longer reach the
    // decoder.
    disconnect(m_received);
    m_line = line;
    if (line)
        m_received = connect(line, &SerialLine::received, this,
                             [this](const QByteArray& bytes) { receive(bytes); });
}

void SimulatorLink::receive(QByteArrayView bytes) {
    // The decoder keeps unfinished frames between calls, so a frame split over several receive
    // calls still comes out whole here.
    for (const DecodedItem& item : m_decoder.feed(bytes)) {
        if (item.kind != DecodedItem::Kind::Frame) {
            emit logged(LinkLog::Invalid, item.raw);
            continue;
        }
        emit logged(LinkLog::Received, item.raw);
        execute(item.frame);
    }
}

void SimulatorLink::execute(const Frame& frame) {
    const QByteArray& body = frame.body;
    // Reads big-endian word pairs from offset to the end; an odd trailing byte is ignored. For
    // example, body 10 00 12 34 56 from offset 2 gives {0x1234}.
    auto wordsFrom = [&body](qsizetype offset) {
        QList<std::uint16_t> words;
        words.reserve((body.size() - offset) / 2);
        for (qsizetype i = offset; i + 1 < body.size(); i += 2)
            words << std::uint16_t((std::uint8_t(body[i]) << 8) | std::uint8_t(body[i + 1]));
        return words;
    };
    // Frames with any other instruction value match no case and do nothing.
    switch (Instruction(frame.instruction)) {
    case Instruction::WriteRegister:
        // The first byte is the starting register and the rest are the values; an empty body
        // writes nothing.
        if (!body.isEmpty())
            m_module.writeRegisters(std::uint8_t(body[0]), body.mid(1));
        break;
    case Instruction::ReadRegister:
        // The answer frames are built from the request, and each register is read through the
        // callback.
        transmitEach(answerRegisterRead(m_format, frame, [this](std::uint8_t address) {
            return m_module.registerAt(address);
        }));
        break;
    case Instruction::WriteVariable:
        // The first two bytes are a big-endian address. For example, 10 00 00 05 writes 0x0005 at
        // 0x1000.
        if (body.size() >= 2)
            m_module.writeMemory((std::uint8_t(body[0]) << 8) | std::uint8_t(body[1]),
                                 wordsFrom(2));
        break;
    case Instruction::ReadVariable:
        transmitEach(answerVariableRead(
            m_format, frame, [this](std::uint16_t address) { return m_module.word(address); }));
        break;
    case Instruction::WriteCurve: {
        // The channel mask, then whole words: any other length is no curve frame.
        if (body.size() % 2 != 1)
            break;
        // Bit n of the mask selects channel n, and only the eight low bits are used.
        const unsigned mask = std::uint8_t(body[0]);
        QList<int> channels;
        for (int channel = 0; channel < SimulatedModule::kChannels; ++channel)
            if (mask & (1u << channel))
                channels << channel;
        if (channels.isEmpty())
            break;
        const QList<std::uint16_t> samples = wordsFrom(1);
        QList<QList<std::uint16_t>> perChannel(channels.size());
        // Samples are dealt round-robin over the selected channels in ascending order. With mask
        // 0x05 and samples a b c, channel 0 gets a and c, and channel 2 gets b.
        for (qsizetype i = 0; i < samples.size(); ++i)
            perChannel[i % channels.size()] << samples[i];
        for (qsizetype c = 0; c < channels.size(); ++c)
            m_module.appendSamples(channels[c], perChannel[c]);
        break;
    }
    }
}

void SimulatorLink::send(const Frame& frame) {
    transmit(encodeFrame(m_format, frame));
}

void SimulatorLink::transmit(const QByteArray& bytes) {
    // An empty answer is neither logged nor written.
    if (bytes.isEmpty())
        return;
    emit logged(LinkLog::Sent, bytes);
    // Logging happens before the line check, so frames are still logged while no port is open.
    if (m_line && m_line->isOpen())
        m_line->send(bytes);
}

void SimulatorLink::transmitEach(const QList<QByteArray>& frames) {
    for (const QByteArray& frame : frames)
        transmit(frame);
}

void SimulatorLink::upload(int address, const QList<std::uint16_t>& words) {
    // The block is sent as the variable frames built for it in the current format.
    transmitEach(variableFrames(m_format, std::uint16_t(address), words));
}

} // namespace tavo
