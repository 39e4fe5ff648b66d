// The editor with a folder of its own (the browser's store): a save goes there and is read
// before the shipped level of that number, and files handed in from the device replace the
// level as one undo step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/EditorSession.h"
#include "platform/core/TextResources.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* const kLevel = "MODE 0\nSIZE 11/70\nLIMIT 0/25\nCOLOR LIMIT 3\nSTARS 100/200/300\n1 1 1 1 1 1 1 1 1 1 1\n";

}  // namespace

TEST(EditorOwnFolder, SavesThereReadsItFirstAndTakesFilesFromTheDevice) {
    using bs::EditorSession;
    const fs::path dir = fs::temp_directory_path() / ("bloomshot-own-folder-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "shipped");
    write(dir / "shipped" / "1.txt", kLevel);
    bs::TextResources::setLevelFolder((dir / "shipped").string());
    EditorSession::ownFolder = (dir / "own").string();  // made by the first save
    int saves = 0;
    EditorSession::afterSave = [&] { ++saves; };

    EditorSession::open(1);
    ASSERT_EQ(EditorSession::doc.grid.size(), 1u);
    EditorSession::doc.setCell(1, 0, 3);
    std::string message;
    ASSERT_TRUE(EditorSession::save(message)) << message;
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(slurp(dir / "shipped" / "1.txt"), kLevel) << "the shipped level is never written";
    EXPECT_TRUE(fs::exists(dir / "own" / "1.txt"));
    EXPECT_FALSE(fs::exists(dir / "own" / "1.specials"));

    EditorSession::open(1);
    EXPECT_EQ(EditorSession::doc.grid.size(), 2u) << "the designer's own level comes before the shipped one";
    EXPECT_EQ(EditorSession::doc.cell(1, 0), 3);
    EditorSession::open(2);
    std::ignore = EditorSession::save(message);
    EXPECT_EQ(EditorSession::firstFreeLevel(), 3) << "a level of either folder takes its number";

    // Files from the device: a level text with specials, then specials alone onto that text.
    EditorSession::open(1);
    EditorSession::undoSteps.clear();
    EXPECT_FALSE(EditorSession::takeOutsideChange());
    EditorSession::openTexts(5, std::string(kLevel), std::string("light 0 2\n"));
    EXPECT_TRUE(EditorSession::takeOutsideChange());
    EXPECT_FALSE(EditorSession::takeOutsideChange());
    EXPECT_EQ(EditorSession::level, 5);
    EXPECT_EQ(EditorSession::doc.grid.size(), 1u);
    EXPECT_EQ(EditorSession::doc.specials.size(), 1u);
    EditorSession::openTexts(0, std::nullopt, std::string("cloud 0 4\nlight 0 6\n"));
    EXPECT_EQ(EditorSession::level, 5) << "no number in the file names keeps the level's";
    EXPECT_EQ(EditorSession::doc.grid.size(), 1u) << "specials alone keep the level text";
    EXPECT_EQ(EditorSession::doc.specials.size(), 2u);
    ASSERT_TRUE(EditorSession::undo());
    ASSERT_TRUE(EditorSession::undo());
    EXPECT_EQ(EditorSession::level, 5) << "the level number is no undo step";
    EXPECT_EQ(EditorSession::doc.grid.size(), 2u) << "the level before the files came";

    // The two files as they would be saved, the specials only when the level has them.
    std::vector<std::string> names;
    EditorSession::download = [&](const std::string& name, const std::string&) { names.push_back(name); };
    EditorSession::downloadFiles();
    EXPECT_EQ(names, (std::vector<std::string>{"5.txt"}));
    ASSERT_TRUE(EditorSession::redo());
    names.clear();
    EditorSession::downloadFiles();
    EXPECT_EQ(names, (std::vector<std::string>{"5.txt", "5.specials"}));

    EditorSession::ownFolder.clear();
    EditorSession::afterSave = nullptr;
    EditorSession::download = nullptr;
    fs::remove_all(dir);
}
