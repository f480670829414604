#pragma once

#include "common/bytes.h"
#include "model/diagramentity.h"
#include "model/kindregistry.h"
#include "model/propertysheet.h"
#include "support/fakeui.h"
#include "support/kindtesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavo::test {

inline QByteArray recordHex(const CDiagramEntity& e) {
    return record(e).toHex();
}

// A new control of the kind (default names, page 0) on the rectangle (10, 20)-(110, 60).
template <class K> std::unique_ptr<K> createKind(const char* keyword) {
    std::unique_ptr<CDiagramEntity> created =
        KindRegistry::create(*KindRegistry::byKeyword(keyword), 0);
    std::unique_ptr<K> control(dynamic_cast<K*>(created.get()));
    EXPECT_TRUE(control) << keyword;
    if (control)
        created.release();
    else
        control = std::make_unique<K>();
    control->SetBounds(10, 20, 110, 60);
    return control;
}

// A fixture that shows a control's property page as the grid would and edits its items.
template <class K> class KindEdit : public ::testing::Test {
protected:
    explicit KindEdit(std::unique_ptr<K> entity) : v(std::move(entity)) {
        context.screenWidth = 480;
        context.screenHeight = 272;
        context.ui = &ui;
        context.fontFiles = &fonts;
        v->FillPropertyGrid(sheet, context, true);
    }

    // Sends one notification for an item of the current sheet and rebuilds the sheet when the
    // control asks for it.
    NotifyResult edit(int id, const QVariant& value, int code = ValueCommitted) {
        const PropertyItem* found = sheet.find(id);
        EXPECT_TRUE(found) << "no item " << id;
        if (!found)
            return {};
        PropertyItem item = *found;
        item.value = value;
        const NotifyResult result = v->OnPropertyNotify(code, item, context);
        if (result.refill)
            v->FillPropertyGrid(sheet, context, true);
        return result;
    }

    // The item ids of a category, in their order.
    QList<int> itemIds(size_t category) const {
        QList<int> ids;
        for (const PropertyItem& item : sheet.categories().at(category).items)
            ids << item.id;
        return ids;
    }

    std::unique_ptr<K> v;
    FakeUi ui;
    QStringList fonts{QStringLiteral("5_big.DZK")};
    EditContext context;
    PropertySheet sheet;
};

} // namespace tavo::test
