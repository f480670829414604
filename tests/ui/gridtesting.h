#pragma once

// Driving the property grid's real in-place editors in widget tests.

#include "propertygrid/propertygrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tavo::test {

// The in-place editor of an item, after the grid has laid out (and refilled) its editors.
template <class W> W* gridEditor(const CPropertyGrid* grid, int id) {
    QCoreApplication::processEvents();
    W* w = qobject_cast<W*>(grid->editor(id));
    EXPECT_NE(w, nullptr) << "no editor for item " << id;
    return w;
}

// Replaces the text of a line edit by typing, then leaves it with Enter.
inline void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    edit->home(false);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents(); // pending grid refills
}

} // namespace tavo::test
