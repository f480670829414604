// The reasons the controls give, why a control cannot be written into the module's files and
// why an edit of the property grid is refused, come in the interface language.
#include "common/strings.h"
#include "model/rawlineentity.h"
#include "model/touch/touchtesting.h"
#include "model/touch/valueinput.h"
#include "model/variables/dispvariateanimation.h"
#include "model/variables/dispvariatebiticon.h"
#include "model/variables/dispvariateicon.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tavo;

namespace {

// Counts a text as Chinese if any character lies in the CJK Unified Ideographs block; an English
// reason must contain none.
bool hasChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// The message with which the control refuses a value committed into one of its items.
QString refusal(const char* keyword, int id, const QString& value) {
    // The message is whatever the fake UI was shown, joined by new lines, so a refusal that shows
    // nothing yields an empty reason and fails below.
    auto e = test::placed<CDiagramEntity>(keyword, 10, 10, 110, 40);
    test::TouchContext t;
    t.set(*e, id, value);
    return t.ui.texts().join(u'\n');
}

} // namespace

TEST(Reasons, ComeInTheInterfaceLanguage) {
    const struct {
        const char* what;
        std::function<QString()> reason;
    } cases[] = {
        {"a touch header value",
         [] {
             CDiagramEntity e;
             e.SetBounds(0, 0, 10, 10);
             // 0x12345 needs more than the 16 bits of a word.
             e.keyCode = 0x12345;
             return e.recordProblem({480, 272});
         }},
        {"a kind's own check",
         [] {
             CDiagramEntityValueInput e;
             e.variableType = 9;
             return e.recordProblem({480, 272});
         }},
        {"a field that its record place cannot hold",
         [] {
             CDispVariateIcon e;
             // 70000 is above 65535, the most a word holds.
             e.iconMin = 70000;
             return e.recordProblem({480, 272});
         }},
        {"a line this version cannot read",
         [] {
             return CRawLineEntity("Dial").recordProblem({480, 272});
         }},
        {"a reversed animation",
         [] {
             CDispVariateAnimation e;
             e.startIcon = 5;
             return e.RangeProblem();
         }},
        {"a reversed bit icon animation",
         [] {
             CDispVariateBitIcon e;
             e.displayMode = 2;
             e.icon1Start = 5;
             return e.RangeProblem();
         }},
        {"a value its property grid refuses",
         [] {
             CDiagramEntity e;
             // The right edge at 2000 lies far past the 480-dot screen set below.
             e.SetBounds(0, 0, 2000, 10);
             EditContext context;
             context.screenWidth = 480;
             context.screenHeight = 272;
             return e.propertyProblem(context);
         }},
        {"a number outside its item's range",
         [] { return refusal("TextAsc", 204, QStringLiteral("0")); }},
        {"an area written wrongly",
         [] { return refusal("valueInput", 152, QStringLiteral("(1,2)")); }},
        {"a page that does not exist",
         [] { return refusal("valueInput", 150, QStringLiteral("77")); }},
        {"a page switch that does not exist",
         [] { return refusal("basic", strings::PageSwitch, QStringLiteral("77")); }},
    };
    // Every case runs in both languages and must give a non-empty reason that contains Chinese
    // exactly when Chinese is set.
    for (const strings::Language language :
         {strings::Language::English, strings::Language::Chinese}) {
        strings::setLanguage(language);
        for (const auto& c : cases) {
            const QString reason = c.reason();
            EXPECT_FALSE(reason.isEmpty()) << c.what;
            EXPECT_EQ(hasChinese(reason), language == strings::Language::Chinese)
                << c.what << ": " << reason.toStdString();
        }
    }
    // Resets the language so the setting does not carry into tests run after this one.
    strings::setLanguage(strings::Language::English);
}
