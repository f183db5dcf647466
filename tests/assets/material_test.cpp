/*
 * Checks that materialByName returns the address of one of six materials only when the name
 * matches exactly, case and spacing included, and returns DefaultGrey for anything else, including
 * an empty string and a null pointer.
 */
#include "assets/material.h"

#include <gtest/gtest.h>

namespace {

TEST(MaterialByName, FindsOnlyTheSixNamedMaterials) {
    struct Case {
        const char* name;
        const Material* expected;
    };
    const Case cases[] = {
        {"GreenShiny", &GreenShiny},
        {"RedFlat", &RedFlat},
        {"Brown", &Brown},
        {"BlueShiny", &BlueShiny},
        {"Obsidian", &Obsidian},
        {"GreenPlastic", &GreenPlastic},
        // The stage world handles "White" itself; the lookup does not know it.
        {"White", &DefaultGrey},
        {"MeshDefault", &DefaultGrey},
        {"Outline", &DefaultGrey},
        {"DefaultGrey", &DefaultGrey},
        {"obsidian", &DefaultGrey},
        {"Obsidian ", &DefaultGrey},
        {"Brow", &DefaultGrey},
        {"", &DefaultGrey},
        {nullptr, &DefaultGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        // Addresses are compared, so a lookup that returned an equal copy of a material would
        // fail.
        EXPECT_EQ(materialByName(c.name), c.expected);
    }
}

} // namespace
