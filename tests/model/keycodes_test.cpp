#include "model/keycodes.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <functional>

using namespace tavo;

// The key list rewrites its file after each change: every line it read comes back byte for
// byte, wherever the change moved it; only an added entry is written in the tool's own form.
TEST(UserKeyList, LinesTheToolDoesNotEditKeepTheirBytes) {
    struct Case {
        const char* name;
        QByteArray file;
        std::function<void(UserKeyList&)> edit;
        QByteArray expected;
    };
    const auto add = [](UserKeyList& list) { list.add("1B", "new"); };
    const Case cases[] = {
        {"a description with colons and a line without one",
         "Keycode Description\n00A1:Start:motor\nno colon here\n", add,
         "Keycode Description\n00A1:Start:motor\nno colon here\n1B:new\n"},
        {"CR LF endings and blank lines", "Keycode Description\r\n\r\n00A1:a\r\n\r\n", add,
         "Keycode Description\r\n\r\n00A1:a\r\n1B:new\n\r\n"},
        {"no line feed at the end", "Keycode Description\n00A1:x", add,
         "Keycode Description\n00A1:x\n1B:new\n"},
        {"moved lines", "Keycode Description\n00A1:Start:motor\nno colon\n",
         [](UserKeyList& list) { list.moveDown({0}); },
         "Keycode Description\nno colon\n00A1:Start:motor\n"},
        {"a removed line", "Keycode Description\n1:a:b\n2:c\n3\n",
         [](UserKeyList& list) { list.remove({1}); }, "Keycode Description\n1:a:b\n3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = UserKeyList::pathIn(dir.path());
        test::writeFile(path, c.file);
        UserKeyList list;
        ASSERT_TRUE(list.load(path));
        c.edit(list);
        ASSERT_TRUE(list.save());
        EXPECT_EQ(test::readFile(path), c.expected);
    }

    // What is shown: the key before the first colon, the description after the last.
    QTemporaryDir dir;
    const QString path = UserKeyList::pathIn(dir.path());
    test::writeFile(path, "Keycode Description\n00A1:Start:motor\n");
    UserKeyList list;
    ASSERT_TRUE(list.load(path));
    ASSERT_EQ(list.entries().size(), 1);
    EXPECT_EQ(list.entries()[0].key, "00A1");
    EXPECT_EQ(list.entries()[0].description, "motor");
}
