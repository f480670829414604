#pragma once

#include "device/framecodec.h"
#include "device/framedecoder.h"
#include "device/serialline.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

namespace tavo {

class SimulatedModule;

// What a logged frame was: received and executed, sent by the module, or bytes dropped.
enum class LinkLog { Received, Sent, Invalid };

// The serial side of the simulated module: cuts command frames out of the arriving bytes
// (header bytes and CRC switch from the module's CONFIG registers R3, RA and R2 bit 4),
// executes the five commands on the module, answers the reads and sends the uploads the
// module makes after touches. Every frame is logged; bytes that start no frame and frames with
// a wrong CRC are logged as invalid and dropped, so the link resynchronises on the next header.
// Answers go to the line while it is open and are logged either way.
class SimulatorLink : public QObject {
    Q_OBJECT
public:
    explicit SimulatorLink(SimulatedModule& module, QObject* parent = nullptr);

    // The port the module talks through (not owned); null for none.
    void setLine(SerialLine* line);
    SerialLine* line() const { return m_line; }
    FrameFormat format() const { return m_format; }
    // Takes the frame format of the module's registers and forgets a partly received frame;
    // called when the module was loaded.
    void reset();

    // Bytes as they arrived on the port, in any pieces.
    void receive(QByteArrayView bytes);
    // Sends a frame of the module (the CRC is appended when it is on).
    void send(const Frame& frame);

signals:
    void logged(tavo::LinkLog kind, const QByteArray& bytes);

private:
    void execute(const Frame& frame);
    void transmit(const QByteArray& bytes);
    void transmitEach(const QList<QByteArray>& frames);
    void upload(int address, const QList<std::uint16_t>& words);

    SimulatedModule& m_module;
    QPointer<SerialLine> m_line;
    QMetaObject::Connection m_received;
    FrameFormat m_format;
    FrameDecoder m_decoder;
};

} // namespace tavo
