#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

// "Parameter Configuration" ("HardwareSet"): a touch area that sends a hardware parameter
// command to the module itself: a mode number and, for the modes 3 and 5, a packet of up to 14
// bytes given as hexadecimal digits.
class CDiagramEntityHardwareSet : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    static constexpr int kPacketBytes = 14;

    CDiagramEntityHardwareSet();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    // Saving and loading keep the record's copy of the packet up to date.
    QByteArray ToText() const override;
    bool ParseFields(QByteArrayView rest) override;
    QString recordProblem(const RecordContext& context) const override;
    void refreshRecordFields() const override;
    // The packet comes back as the hexadecimal digits of its bytes, trailing zero bytes left out.
    bool ReadTouchRecordTail(const QByteArray& tail) override;
    // Like a Button without key value: the release plays the audio and switches the page.
    void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) override;

    // The packet's bytes: its digits two at a time, a single digit left at the end ignored, at
    // most 14 bytes.
    QByteArray PacketBytes() const;
    // Whether the mode sends a packet.
    bool hasPacket() const { return hardwareMode == 3 || hardwareMode == 5; }

    int hardwareMode = 0;
    QByteArray packet;
    mutable QByteArray packetBytes; // the record's copy of PacketBytes(), not saved

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
