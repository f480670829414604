/*
 * Defines the "HardwareSet" kind: a mode, plus a packet that only some modes use. The packet is
 * edited and kept in the text form as hex digits in packet. packetBytes holds its binary form for
 * the record and is left out of the text form. refreshRecordFields rebuilds the binary form
 * through PacketBytes before ToText, after ParseFields, and after a record's tail is read; the
 * tail read first rebuilds the hex digits from the record's bytes. In the preview, a release plays
 * the audio and switches the page.
 */
#include "hardwareset.h"

#include "common/translations.h"
#include "model/kindregistry.h"
#include "model/previewstate.h"
#include "touchitems.h"

namespace tavo {

namespace {

using K = CDiagramEntityHardwareSet;

enum Text {
    Mode = 229,
    Packet = 425,
};

// Two hex digits make one packet byte.
constexpr int kPacketDigits = 2 * K::kPacketBytes;

QStringList modeLabels() {
    // Each label is the mode number itself, because a commit parses the chosen label with toInt;
    // no label exists for modes 2 or 4.
    return {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")};
}

// Why a typed packet cannot be taken; empty when it can.
QString packetRefusal(const QByteArray& digits) {
    // Length is checked before the digits, so an overlong packet reports only its length. An empty
    // packet passes.
    if (digits.size() > kPacketDigits)
        return strings::text(strings::ReasonPacketLength).arg(kPacketDigits).arg(K::kPacketBytes);
    for (char c : digits)
        if (!std::isxdigit(uchar(c)))
            return strings::text(strings::ReasonPacketDigits);
    return {};
}

// The record's packet bytes: a field that the text form does not hold.
Field packetField() {
    // The packet bytes occupy a record field while the text form keeps only the hex digits in
    // packet.
    Field f = text<&K::packetBytes>("packetBytes", K::kPacketBytes, 18);
    f.text = TextForm::None;
    return f;
}

} // namespace

constinit const KindInfo CDiagramEntityHardwareSet::descriptor = {
    .keyword = "HardwareSet",
    .className = "CDiagramEntityHardwareSet",
    .group = KindGroup::Touch,
    .menuText = "Parameter Configuration",
    .command = 32826,
    .nameId = 228,
    .typeCode = 0xFE07,
    .recordBytes = 32,
    .factory = &createEntity<CDiagramEntityHardwareSet>,
    .fields = &CDiagramEntityHardwareSet::fields,
    .properties = &CDiagramEntityHardwareSet::properties,
};

CDiagramEntityHardwareSet::CDiagramEntityHardwareSet() : CDiagramEntity(descriptor) {}

const FieldList& CDiagramEntityHardwareSet::fields() {
    static const FieldList list({
        constantByte(16, 0xFE),
        number<&K::hardwareMode>("hardwareMode", byteAt(17), 2),
        text<&K::packet>("packet"),
        packetField(),
    });
    return list;
}

const PropertyBindings& CDiagramEntityHardwareSet::properties() {
    static const PropertyBindings rows = [] {
        BindingList<K> rows;
        touchItems(rows, true, {strings::ButtonEffect, strings::PageSwitch, strings::AudioFile})
            .category(strings::VariableAttributes)
            .custom(
                Mode,
                [](const K& e, PropertySheet& sheet, const EditContext&) {
                    sheet.addList(Mode, QString::number(e.hardwareMode), modeLabels(), false);
                },
                [](K& e, int code, const PropertyItem& item, EditContext&) {
                    // Only one of the listed labels is accepted; any other text leaves the mode
                    // unchanged.
                    if (code != ValueCommitted || !modeLabels().contains(item.text()))
                        return NotifyResult{};
                    e.hardwareMode = item.text().toInt();
                    return NotifyResult{true, false, true, true};
                })
            // Shown only for the modes that send a packet; the packet is kept in the others.
            // Every digit of the mask is optional ("h"): a packet may be shorter than 14 bytes.
            .custom(
                Packet,
                [](const K& e, PropertySheet& sheet, const EditContext&) {
                    if (e.hasPacket())
                        sheet.addText(Packet, QString::fromLatin1(e.packet),
                                      QString(kPacketDigits, u'h'));
                },
                [](K& e, int code, const PropertyItem& item, EditContext& context) {
                    if (code != ValueCommitted)
                        return NotifyResult{};
                    // Surrounding blanks are dropped before checking. A refused edit leaves the
                    // stored packet as it was.
                    const QByteArray digits = item.text().trimmed().toLatin1();
                    if (const QString why = packetRefusal(digits); !why.isEmpty())
                        return refuseEdit(context, why);
                    e.packet = digits;
                    return NotifyResult{true, false, false, true};
                });
        return rows.take();
    }();
    return rows;
}

QByteArray CDiagramEntityHardwareSet::PacketBytes() const {
    QByteArray bytes;
    // Digits are taken in pairs, so an odd last digit is ignored and "A1F" yields the single byte
    // 0xA1. At most kPacketBytes bytes are produced.
    for (qsizetype i = 0; i + 1 < packet.size() && bytes.size() < kPacketBytes; i += 2) {
        bool ok = false;
        const int value = packet.mid(i, 2).toInt(&ok, 16);
        // A pair that fails to parse as hex becomes a zero byte, keeping the positions of the
        // later bytes.
        bytes += char(ok ? value : 0);
    }
    return bytes;
}

QByteArray CDiagramEntityHardwareSet::ToText() const {
    refreshRecordFields();
    return CDiagramEntity::ToText();
}

bool CDiagramEntityHardwareSet::ParseFields(QByteArrayView rest) {
    if (!CDiagramEntity::ParseFields(rest))
        return false;
    // The binary form then follows the digits just read from the text.
    refreshRecordFields();
    return true;
}

void CDiagramEntityHardwareSet::refreshRecordFields() const {
    packetBytes = PacketBytes();
}

QString CDiagramEntityHardwareSet::recordProblem(const RecordContext& context) const {
    // The same refusal used when editing is wrapped with the stored digits.
    if (const QString why = packetRefusal(packet); !why.isEmpty())
        return strings::text(strings::ReasonPacketDoesNotFit).arg(QString::fromLatin1(packet), why);
    return CDiagramEntity::recordProblem(context);
}

bool CDiagramEntityHardwareSet::ReadTouchRecordTail(const QByteArray& tail) {
    if (!CDiagramEntity::ReadTouchRecordTail(tail))
        return false;
    // The packet starts two bytes into the tail. Trailing zero bytes are dropped, so bytes 01 2A
    // 00 00 come back as "012A".
    QByteArray bytes = tail.mid(2, kPacketBytes);
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    packet = bytes.toHex().toUpper();
    refreshRecordFields();
    return true;
}

void CDiagramEntityHardwareSet::OnPreviewPress(PreviewPress press, QPoint, PreviewState& state) {
    // Press, move and hold do nothing; only the release acts.
    if (press != PreviewPress::Release)
        return;
    playAudioAndSwitchPage(*this, state);
}

void CDiagramEntityHardwareSet::Paint(QPainter& painter, const QRect& rect,
                                      const PaintSettings& settings) const {
    PaintBox(painter, rect, settings);
    // The kind's sign is labelled with the mode number.
    paintKindSign(painter, rect, *this, QString::number(hardwareMode));
    PaintCanvasName(painter, rect, settings);
}

} // namespace tavo
