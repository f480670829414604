#pragma once

#include "common/bytes.h"
#include "model/diagramentity.h"
#include "model/propertysheet.h"

#include <QByteArray>
#include <QList>

namespace tavo::test {

// The configuration record a control writes for a 480 x 272 screen.
inline QByteArray record(const CDiagramEntity& e) {
    ByteWriter out;
    e.WriteConfigRecord(out, {480, 272});
    return out.take();
}

// The item numbers of one category of a property page, in their order (category 1 holds a
// control's own items).
inline QList<int> itemIds(const PropertySheet& sheet, size_t category = 1) {
    QList<int> ids;
    for (const PropertyItem& item : sheet.categories().at(category).items)
        ids << item.id;
    return ids;
}

} // namespace tavo::test
