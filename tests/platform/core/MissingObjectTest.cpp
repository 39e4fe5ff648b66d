#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/core/MissingObject.h"
#include "platform/core/Scene.h"

namespace bs::test {

namespace {

// Unit fixtures build only the parts their component needs, so outside the full scenes a miss
// is let pass here (a debug build would otherwise stop). GameWorld, which runs the real game
// scene, holds its tests to every required object, and so do the program's own debug runs.
class PassMissingObjects : public ::testing::Environment {
public:
    void SetUp() override {
        MissingObject::setHandler([](const std::string&) {});
    }
    void TearDown() override { MissingObject::setHandler({}); }
};
[[maybe_unused]] ::testing::Environment* const kPassMissing =
    ::testing::AddGlobalTestEnvironment(new PassMissingObjects);

/// Catches what the required look-ups report while it lives.
struct Reports {
    std::vector<std::string> lines;
    MissingObject::Handler before;
    Reports() : before(MissingObject::setHandler([this](const std::string& what) { lines.push_back(what); })) {}
    ~Reports() { MissingObject::setHandler(std::move(before)); }
};

}  // namespace

TEST_F(TestWorld, MisspeltRequiredLookupIsReportedWithItsNameAndOptionalOneIsNot) {
    GameObject* canvas = scene().create("Canvas");
    GameObject* panel = scene().create("MenuPlay", canvas);
    struct Case {
        const char* name;
        bool required, present;
    };
    const Case cases[] = {
        {"Canvas", true, true},   {"Canvsa", true, false},   {"Canvsa", false, false},
        {"MenuPlay", true, true}, {"MenuPaly", true, false}, {"MenuPaly", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.required ? " required" : " optional"));
        const bool child = std::string(c.name).starts_with("Menu");
        Reports reports;
        const void* found = child ? static_cast<const void*>(c.required ? canvas->transform().findRequired(c.name)
                                                                        : canvas->transform().find(c.name))
                                  : (c.required ? scene().findRequired(c.name) : scene().find(c.name));
        EXPECT_EQ(found, c.present ? (child ? static_cast<const void*>(&panel->transform()) : canvas) : nullptr);
        if (c.required && !c.present) {
            ASSERT_EQ(reports.lines.size(), 1u);
            EXPECT_NE(reports.lines[0].find(std::string("\"") + c.name + "\""), std::string::npos) << reports.lines[0];
            EXPECT_NE(reports.lines[0].find("MissingObjectTest.cpp:"), std::string::npos)
                << "names the look-up's place";
            if (child) {
                EXPECT_NE(reports.lines[0].find("under \"Canvas\""), std::string::npos) << reports.lines[0];
            }
        } else {
            EXPECT_TRUE(reports.lines.empty());
        }
    }
}

#ifndef NDEBUG
// With the build's own handler a debug build stops at the miss, naming the object.
TEST(MissingObjectDeathTest, DebugBuildStopsAtAMissingRequiredObject) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            MissingObject::setHandler({});
            Scene s;
            s.findRequired("Canvsa");
        },
        "required object \"Canvsa\" not found");
}
#endif

}  // namespace bs::test
