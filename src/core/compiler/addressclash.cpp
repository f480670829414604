/*
 * Measures which words of variable memory each display variable's initial value writes, and finds
 * controls on one page whose measured words overlap. A SpanProbe writes a control's initial values
 * into two memories filled with different bytes, compares the window from the control's address
 * on, then puts the fills back in that window so one probe serves control after control.
 * addressSpans keeps only the spans. findAddressClashes also keeps each control's initial bytes,
 * and compares every pair on a page.
 */
#include "addressclash.h"

#include "common/initialmemory.h"
#include "model/variables/dispvariate.h"
#include "project/demodoc.h"

namespace tavo {

namespace {

// The longest initial value looked for, in bytes from the control's address on.
constexpr qsizetype kWindow = 4096;

// Finds the words a control's initial value writes: a written byte differs from at least one
// of two different fills. The two memories are reused and restored after each control.
class SpanProbe {
public:
    // Only m_ones is filled here; the comparison in span treats m_zeros as all zero bytes and
    // m_ones as all FF bytes.
    SpanProbe() { m_ones.setBytesAt(0, QByteArray(InitialMemory::kSize, '\xFF')); }

    std::optional<AddressSpan> span(const CDiagramEntity& entity) {
        const auto* variable = dynamic_cast<const CDispVariate*>(&entity);
        if (!variable)
            return std::nullopt;
        // VP is a word address, masked to 16 bits; doubling it gives the byte offset, so VP 0x0010
        // starts at byte 32.
        const int vp = variable->VP & 0xFFFF;
        const qsizetype start = qsizetype(vp) * 2;
        const qsizetype length = std::min(kWindow, InitialMemory::kSize - start);
        // Writing into both memories shows every written byte, even one equal to a fill: a written
        // 00 still differs from the FF memory.
        entity.WriteInitialValues(m_zeros);
        entity.WriteInitialValues(m_ones);
        const QByteArray zeros = m_zeros.bytes().mid(start, length);
        const QByteArray ones = m_ones.bytes().mid(start, length);
        // Only the window is restored, so the next control is measured against clean fills there.
        m_zeros.setBytesAt(start, QByteArray(length, '\0'));
        m_ones.setBytesAt(start, QByteArray(length, '\xFF'));
        // last starts at vp, so the span covers at least the address word when nothing is written.
        // Byte i lies in word vp + i/2: with vp 100 and bytes 0 to 5 changed, last is 102 and
        // count 3.
        int last = vp;
        for (qsizetype i = 0; i < length; ++i)
            if (zeros[i] != '\0' || ones[i] != '\xFF')
                last = vp + int(i / 2);
        // These are the span's bytes from the zero-filled memory, kept so that findAddressClashes
        // can tell the same variable shown twice from a clash.
        m_lastValue = zeros.left((last - vp + 1) * 2);
        return AddressSpan{vp, last - vp + 1};
    }
    // The initial bytes of the control last measured.
    const QByteArray& lastValue() const { return m_lastValue; }

private:
    InitialMemory m_zeros;
    InitialMemory m_ones;
    QByteArray m_lastValue;
};

} // namespace

std::optional<AddressSpan> addressSpan(const CDiagramEntity& entity) {
    return SpanProbe().span(entity);
}

QHash<const CDiagramEntity*, AddressSpan> addressSpans(const CDemoDoc& doc) {
    QHash<const CDiagramEntity*, AddressSpan> spans;
    // One probe serves the whole project, so its two memories are set up once.
    SpanProbe probe;
    for (const auto& page : doc.pages)
        for (int i = 0; const CDiagramEntity* entity = page->container->GetAt(i); ++i)
            if (const std::optional<AddressSpan> span = probe.span(*entity))
                spans.insert(entity, *span);
    return spans;
}

QList<AddressClash> findAddressClashes(const CDemoDoc& doc) {
    QList<AddressClash> clashes;
    SpanProbe probe;
    // Spans are compared only within a page; equal addresses on different pages are not a clash.
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        struct Spanned {
            const CDiagramEntity* entity;
            AddressSpan span;
            QByteArray value;
        };
        QList<Spanned> spanned;
        for (int i = 0; const CDiagramEntity* entity = doc.pages[p]->container->GetAt(i); ++i)
            if (const std::optional<AddressSpan> span = probe.span(*entity))
                spanned.append({entity, *span, probe.lastValue()});
        for (qsizetype a = 0; a < spanned.size(); ++a) {
            for (qsizetype b = a + 1; b < spanned.size(); ++b) {
                const Spanned& x = spanned[a];
                const Spanned& y = spanned[b];
                // Disjoint word ranges are skipped: spans 10 to 12 and 13 to 14 give 12 < 13.
                if (x.span.last() < y.span.first || y.span.last() < x.span.first)
                    continue;
                // Equal start, count and initial bytes count as one variable shown twice; any
                // other overlap is reported once per pair, in list order.
                const bool sameVariable = x.span.first == y.span.first &&
                                          x.span.count == y.span.count && x.value == y.value;
                if (!sameVariable)
                    clashes.append({int(p), x.entity, y.entity, x.span, y.span});
            }
        }
    }
    return clashes;
}

} // namespace tavo
