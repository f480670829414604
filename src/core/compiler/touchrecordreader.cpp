/*
 * Turns a module's touch-record bytes into controls on the project's pages. The bytes are walked
 * in 16-byte units. For each unit that starts a record, the registry matches a kind and the header
 * is read. The key and audio marks packed into the high bits of the coordinate words are then
 * taken apart. The kind's factory builds an entity that reads its own tail and, when given, the
 * initial memory. Records whose kind, page or tail fails are skipped without stopping the walk.
 */
#include "touchrecordreader.h"

#include "common/bytes.h"
#include "common/gbk.h"
#include "common/strings.h"
#include "common/translations.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/uiservices.h"
#include "project/demodoc.h"

namespace tavo {

namespace {

constexpr int kUnit = 16;

struct Header {
    unsigned page, a, b, c, d;
    int switchPage, effectPage;
    unsigned keyCode;
};

Header readHeader(const QByteArray& bytes, qsizetype offset) {
    ByteReader in(bytes, offset);
    Header h{};
    h.page = in.u16();
    h.a = in.u16();
    h.b = in.u16();
    h.c = in.u16();
    h.d = in.u16();
    const unsigned switchWord = in.u16(), effectWord = in.u16();
    // A high byte of 0xFF means no page and becomes -1.
    h.switchPage = (switchWord >> 8) == 0xFF ? -1 : int(switchWord);
    h.effectPage = (effectWord >> 8) == 0xFF ? -1 : int(effectWord);
    h.keyCode = in.u16();
    return h;
}

// Where keys of an external keyboard without a touch area are placed, row by row.
struct KeyGrid {
    // Boxes are 50 by 19 pixels and step 51 across and 20 down. A row ends when left reaches the
    // screen width.
    int left = 0;
    int top = 0;
};

struct Decoded {
    int kind = KindTouch;
    unsigned externalKey = 0;
    unsigned audio = 0;
    unsigned x1, y1, x2, y2;
};

Decoded decodeMarks(const Header& h) {
    Decoded d{KindTouch, 0, 0, h.a, h.b, h.c, h.d};
    // Key and audio numbers ride in the high bits of the four coordinate words. For example, a =
    // 0xCC00 | x and b = 0x1400 | y set bits 15 and 14; the key is (3 << 6) | 5 = 197, and x and y
    // keep their low ten bits.
    const bool bit15 = h.a & 0x8000, bit14 = h.a & 0x4000;
    auto key = [&h] { return (((h.a >> 10) & 0x3) << 6) | ((h.b >> 10) & 0x3F); };
    auto audio = [&h] { return (((h.c >> 10) & 0x3F) << 6) | ((h.d >> 10) & 0x3F); };
    auto low = [&d](unsigned mask) {
        d.x1 &= mask;
        d.y1 &= mask;
        d.x2 &= mask;
        d.y2 &= mask;
    };
    // Checked before the single bits, since 0x5 in the top nibble also sets bit 14. Here the audio
    // number comes from the top nibbles of c and d (0xA… and 0x3… give 0xA3), and the coordinates
    // keep twelve bits.
    if ((h.a >> 12) == 0x5) {
        d.kind = KindAudio;
        d.audio = ((h.c >> 12) << 4) | (h.d >> 12);
        low(0x0FFF);
    } else if (bit15 && bit14) {
        d.kind = KindExternalKey | KindAudio;
        d.externalKey = key();
        d.audio = audio();
        low(0x03FF);
    } else if (bit15) {
        d.kind = KindExternalKey;
        d.externalKey = key();
        low(0x03FF);
    } else if (bit14) {
        d.kind = KindAudio;
        d.audio = audio();
        low(0x03FF);
    }
    return d;
}

} // namespace

bool readTouchRecords(const QByteArray& bytes, CDemoDoc& doc, UiServices* ui, QString* error,
                      const QByteArray* initialMemory) {
    KeyGrid grid;
    // The step is one unit, not a record's length. Later units of a record are passed over only by
    // their 0xFE mark, and a tail shorter than 16 bytes is ignored.
    for (qsizetype offset = 0; offset + kUnit <= bytes.size(); offset += kUnit) {
        if (uchar(bytes[offset]) == 0xFE)
            continue; // continuation of the previous record
        const Header h = readHeader(bytes, offset);
        // An unknown kind warns and skips only this unit.
        const KindInfo* kind = KindRegistry::byTouchRecord(QByteArrayView(bytes).sliced(offset));
        if (!kind) {
            if (ui)
                ui->message(strings::text(449), MessageIcon::Warning, QString());
            continue;
        }
        // A record running past the data ends the whole read with false. Controls added before it
        // stay on their pages.
        if (offset + kind->recordBytes > bytes.size()) {
            if (error)
                *error = strings::text(strings::TouchRecordCut).arg(offset);
            return false;
        }
        CObPicName* page = doc.pageByNumber(int(h.page));
        if (!page)
            continue;

        Decoded d = decodeMarks(h);
        // 0xFFFF marks a key with no touch area. Its key code is the high byte of b, and it takes
        // the next grid box; once the grid passes the screen's bottom, the read fails.
        if (h.a == 0xFFFF) {
            d = {KindExternalKey, h.b >> 8, 0, 0, 0, 0, 0};
            d.x1 = unsigned(grid.left);
            d.y1 = unsigned(grid.top);
            d.x2 = d.x1 + 50;
            d.y2 = d.y1 + 19;
            grid.left += 51;
            if (grid.left >= doc.screenWidth) {
                grid.left = 0;
                grid.top += 20;
            }
            if (grid.top >= doc.screenHeight) {
                const QString tooMany = strings::text(559);
                if (ui)
                    ui->message(tooMany, MessageIcon::Warning);
                if (error)
                    *error = tooMany;
                return false;
            }
        } else if (kind->typeCode == 0 && d.x2 == 0 && d.y2 == 0) {
            continue; // zero padding
        }

        std::unique_ptr<CDiagramEntity> entity = kind->factory();
        entity->SetDisplayName(toGbk(kind->recordName()));
        entity->SetCanvasName(toGbk(kind->recordName()));
        entity->groupId = 0;
        entity->pageNumber = int(h.page);
        entity->SetBounds(d.x1, d.y1, d.x2, d.y2);
        entity->switchPage = h.switchPage;
        entity->effectPage = h.effectPage;
        entity->keyCode = int(h.keyCode);
        // The kind is ORed into the low bits, the key's low eight bits go at bit 8 and the audio's
        // twelve bits at bit 16.
        entity->flags = quint32(d.kind) | ((d.externalKey & 0xFF) << 8) | ((d.audio & 0xFFF) << 16);
        // The tail is the record after its first unit; a rejected tail drops the entity.
        if (!entity->ReadTouchRecordTail(bytes.mid(offset + kUnit, kind->recordBytes - kUnit)))
            continue;
        if (initialMemory)
            entity->ReadInitialValues(*initialMemory);
        page->container->Add(std::move(entity));
    }
    // True even when records were skipped.
    return true;
}

} // namespace tavo
