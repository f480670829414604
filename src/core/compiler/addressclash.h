#pragma once

#include <QHash>
#include <QList>

#include <optional>

namespace tavo {

class CDemoDoc;
class CDiagramEntity;

// The words of variable memory a control's initial value occupies, from its address on.
struct AddressSpan {
    int first = 0;
    int count = 0;
    int last() const { return first + count - 1; }
};

// The span of a display variable: the words its initial value writes, at least the word at its
// address. Controls without a variable address have none.
std::optional<AddressSpan> addressSpan(const CDiagramEntity& entity);
// The spans of every display variable of a project (one pass; cheaper than one call each).
QHash<const CDiagramEntity*, AddressSpan> addressSpans(const CDemoDoc& doc);

// Two display variables of one page whose spans overlap, unless both occupy the same words with
// the same initial value (the same variable shown twice).
struct AddressClash {
    int pageIndex = 0;
    const CDiagramEntity* first = nullptr;
    const CDiagramEntity* second = nullptr;
    AddressSpan firstSpan;
    AddressSpan secondSpan;
};

QList<AddressClash> findAddressClashes(const CDemoDoc& doc);

} // namespace tavo
