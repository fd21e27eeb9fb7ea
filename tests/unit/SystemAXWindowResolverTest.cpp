/*
 * Feeds a table of window lists to candidateWindows and compares the returned ids, order included.
 * The static call needs no live desktop. An unusable focus is dropped, and windows of other roles
 * never appear in the result.
 */
#include "Services/WindowControl/SystemAXWindowResolver.h"

#include <gtest/gtest.h>

using namespace lumaro;

TEST(SystemAXWindowResolverTest, OrdersFocusedThenMainThenTheOthersOnceEach)
{
    using Windows = std::vector<WindowSystem::Window>;
    const ProcessWindow dialog {1, WindowRole::dialog};
    const ProcessWindow normal {2, WindowRole::normal};
    const ProcessWindow utility {3, WindowRole::other};
    const ProcessWindow backNormal {4, WindowRole::normal};
    const struct {
        const char* name;
        ProcessWindows windows;
        // With focus on 2, that window is both focused and topmost normal, so it leads once, then
        // dialog 1 and back window 4 follow in list order: 2, 1, 4.
        Windows expected;
    } cases[] = {
        {"focused dialog first, then the topmost normal window", {1, {dialog, normal, backNormal}},
            {1, 2, 4}},
        {"focused main window not repeated", {2, {dialog, normal, backNormal}}, {2, 1, 4}},
        {"without focus the main window leads", {std::nullopt, {dialog, normal, backNormal}}, {2, 1, 4}},
        {"a focused utility window is passed over", {3, {utility, dialog, normal}}, {2, 1}},
        {"a focused window not in the list is passed over", {9, {normal}}, {2}},
        {"dialogs only", {std::nullopt, {utility, dialog}}, {1}},
        {"no windows", {std::nullopt, {}}, {}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(SystemAXWindowResolver::candidateWindows(item.windows), item.expected);
    }
}
