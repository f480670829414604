/*
 * Turns a project's pages into the byte images of its configuration: the touch records end to end,
 * the variable records in one fixed slot per picture number, and the start-up variable memory. It
 * also adds the framing a library copy needs. Each builder walks the pages in list order and the
 * controls of a page by GetAt until it returns null.
 */
#include "configwriters.h"

#include "common/bytes.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "project/demodoc.h"

#include <algorithm>

namespace tavo {

namespace {

constexpr qsizetype kSlotSize = 4096;

// The combined external-key and audio value counts as a touch control too.
bool isTouch(const CDiagramEntity& e) {
    const int kind = e.kind();
    return kind == KindTouch || kind == KindExternalKey || kind == KindAudio ||
           kind == (KindExternalKey | KindAudio);
}

bool recordsLast(const CDiagramEntity& e) {
    return e.kindInfo().recordsLast;
}

} // namespace

RecordContext recordContext(const CDemoDoc& doc) {
    return {doc.screenWidth, doc.screenHeight};
}

QByteArray buildTouchConfig(const CDemoDoc& doc) {
    ByteWriter out;
    const RecordContext context = recordContext(doc);
    for (const auto& page : doc.pages)
        for (int i = 0; CDiagramEntity* e = page->container->GetAt(i); ++i)
            if (isTouch(*e))
                e->WriteConfigRecord(out, context);
    return out.take();
}

QByteArray buildVariableConfig(const CDemoDoc& doc) {
    if (doc.pages.empty())
        return {};
    int largest = 0;
    for (const auto& page : doc.pages)
        largest = std::max(largest, page->pictureNumber);
    // The file holds slots 0 through the largest picture number: a largest of 5 gives 24576 bytes,
    // and numbers no page uses stay zero. With only negative numbers, largest stays 0 and one slot
    // remains.
    QByteArray file((qsizetype(largest) + 1) * kSlotSize, '\0');
    const RecordContext context = recordContext(doc);
    for (const auto& page : doc.pages) {
        if (page->pictureNumber < 0)
            continue;
        ByteWriter slot;
        // Two passes put the records without recordsLast first, then those with it, each in
        // container order.
        for (bool last : {false, true})
            for (int i = 0; CDiagramEntity* e = page->container->GetAt(i); ++i)
                if (e->kind() == KindVariable && recordsLast(*e) == last)
                    e->WriteConfigRecord(slot, context);
        // Records beyond the slot would land in the next page's slot; the checks refuse such
        // pages, and the slot is the hard limit here.
        file.replace(qsizetype(page->pictureNumber) * kSlotSize, std::min(slot.size(), kSlotSize),
                     slot.data().left(kSlotSize));
    }
    return file;
}

QByteArray buildInitialValues(const CDemoDoc& doc) {
    if (doc.pages.empty())
        return {};
    // Every control writes into the same memory, so a later control's value replaces an earlier
    // one at the same bytes.
    InitialMemory memory;
    for (const auto& page : doc.pages)
        for (int i = 0; CDiagramEntity* e = page->container->GetAt(i); ++i)
            e->WriteInitialValues(memory);
    return memory.bytes();
}

QByteArray libraryCopy(const QByteArray& source) {
    QByteArray copy = source;
    // Three bytes become 3 + 1 padding + 2 sum bytes. The sum is taken over the source without the
    // pad, and only its low 16 bits are kept.
    if (copy.size() % 2)
        copy.append('\0');
    const std::uint16_t sum = byteSum(source);
    copy.append(char(sum >> 8));
    copy.append(char(sum & 0xFF));
    return copy;
}

} // namespace tavo
