#pragma once

// Helpers of the touch control tests: records, property edits through the grid's model, and a
// project context whose pickers answer from a script.

#include "common/bytes.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "support/fakeui.h"
#include "support/kindtesting.h"

#include <QStringList>

#include <memory>

namespace tavo::test {

// A new control of the kind, with the defaults of its menu command on page 1, at the edges.
template <class K>
std::unique_ptr<K> placed(const char* keyword, double left, double top, double right,
                          double bottom) {
    std::unique_ptr<CDiagramEntity> created =
        KindRegistry::create(*KindRegistry::byKeyword(keyword), 1);
    std::unique_ptr<K> e(dynamic_cast<K*>(created.release()));
    e->SetBounds(left, top, right, bottom);
    return e;
}

// The key values of a text's characters (low byte only).
inline QList<int> keysOf(const char* text) {
    QList<int> keys;
    for (const char* c = text; *c; ++c)
        keys << uchar(*c);
    return keys;
}

// Types the keys into the active input control as the keyboard's Buttons hand them over.
inline void typeKeys(CDiagramEntity& e, PreviewState& preview, const QList<int>& keys) {
    for (int key : keys)
        e.OnPreviewKey(key, preview);
}

// The bytes of a record after its 16-byte header, as hex.
inline QByteArray tailHex(const CDiagramEntity& e) {
    return record(e).mid(16).toHex();
}

// A 480 x 272 project with the pages 0, 1 and 5 (pictures "0.jpg", "1_main.bmp", "5_keys.bmp").
struct TouchContext {
    FakeUi ui;
    QStringList fonts;
    EditContext context;

    TouchContext() {
        context.screenWidth = 480;
        context.screenHeight = 272;
        context.projectFolder = QStringLiteral("/project");
        context.pageNumbers = {0, 1, 5};
        context.pictureFiles = {QStringLiteral("0.jpg"), QStringLiteral("1_main.bmp"),
                                QStringLiteral("5_keys.bmp")};
        context.fontFiles = &fonts;
        context.ui = &ui;
    }

    // The item as the grid shows it (sub-items included); null when the page does not show it.
    PropertyItem item(const CDiagramEntity& e, int id) {
        PropertySheet sheet;
        e.FillPropertyGrid(sheet, context, true);
        for (const PropertyCategory& category : sheet.categories())
            for (const PropertyItem& item : category.items) {
                if (item.id == id)
                    return item;
                for (const PropertyItem& sub : item.subItems)
                    if (sub.id == id)
                        return sub;
            }
        return {};
    }

    // The ids of the categories and items of the page, in order: categories as negative ids.
    QList<int> layout(const CDiagramEntity& e) {
        PropertySheet sheet;
        e.FillPropertyGrid(sheet, context, true);
        QList<int> ids;
        for (const PropertyCategory& category : sheet.categories()) {
            ids << -category.id;
            for (const PropertyItem& item : category.items)
                ids << item.id;
        }
        return ids;
    }

    // Commits a value into the item (text, or check state for check boxes) as the grid does.
    NotifyResult set(CDiagramEntity& e, int id, const QVariant& value) {
        PropertyItem shown = item(e, id);
        EXPECT_EQ(shown.id, id) << "item " << id << " is not shown";
        shown.value = value;
        return e.OnPropertyNotify(ValueCommitted, shown, context);
    }

    NotifyResult browse(CDiagramEntity& e, int id) {
        PropertyItem shown = item(e, id);
        EXPECT_EQ(shown.id, id) << "item " << id << " is not shown";
        return e.OnPropertyNotify(BrowsePressed, shown, context);
    }
};

} // namespace tavo::test
