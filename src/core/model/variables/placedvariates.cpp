/*
 * Implements the two placement bases. EdgedVariate copies all four edges to and from its record
 * fields; CornerVariate copies only the top-left corner and gives an imported control a fixed 70
 * by 30 size. Both run CDispVariate's read first, so the record fields are filled before SetBounds
 * uses them.
 */
#include "placedvariates.h"

namespace tavo {

void EdgedVariate::refreshRecordFields() const {
    recordLeft = int(left());
    recordTop = int(top());
    recordRight = int(right());
    recordBottom = int(bottom());
}

void EdgedVariate::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                    const QByteArray* initialMemory) {
    CDispVariate::ReadConfigRecord(file, offset, initialMemory);
    SetBounds(recordLeft, recordTop, recordRight, recordBottom);
}

void CornerVariate::refreshRecordFields() const {
    recordX = int(left());
    recordY = int(top());
}

void CornerVariate::ReadConfigRecord(const QByteArray& file, qsizetype offset,
                                     const QByteArray* initialMemory) {
    CDispVariate::ReadConfigRecord(file, offset, initialMemory);
    SetBounds(recordX, recordY, recordX + 70, recordY + 30);
}

} // namespace tavo
