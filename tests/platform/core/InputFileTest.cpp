/*
 * Checks which paths InputFile::read accepts, by creating file system entries of different kinds
 * in a fresh temporary folder and comparing the problem, its wording and the text returned. A
 * table drives the first test, where each entry builds its own path just before it is read. The
 * second test covers a file without permissions.
 */
#include "platform/core/InputFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace bs {
namespace {

namespace fs = std::filesystem;
using Problem = InputFile::Problem;

class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so it needs a writable buffer, and dir is taken
        // from that buffer afterwards.
        std::string pattern = (fs::temp_directory_path() / "bs-input-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // Symbolic links are removed themselves and not followed, so /dev/zero is left alone.
        fs::remove_all(dir, ec);
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path dir;
};

// Each of these hung, aborted or grew without bound in one reader or another.
TEST_F(InputFileTest, TakesOnlyRegularFilesUpTo1MB) {
    struct Case {
        std::string name;
        std::function<std::string(const std::string&)> make;  // makes the file, returns what to read
        Problem problem;
        std::string why;
        bool noFollow = false;
    };
    // Returns a maker that runs later, so t is captured by value; a reference would dangle by
    // then.
    auto text = [this](const std::string& t) { return [this, t](const std::string& n) { return write(n, t); }; };
    // A fifo without a writer blocks an ordinary open for reading, and /dev/zero never ends, so
    // both must be told by kind and not by their content. The loop is a link to itself. The size
    // limit is inclusive: kMaxBytes passes and one byte more fails.
    const Case cases[] = {
        {"plain", text("MODE 0\n"), Problem::None, ""},
        {"empty", text(""), Problem::None, ""},
        {"exactly 1 MB", text(std::string(InputFile::kMaxBytes, 'x')), Problem::None, ""},
        {"one byte more", text(std::string(InputFile::kMaxBytes + 1, 'x')), Problem::TooLarge, "is larger than 1 MB"},
        {"missing", [this](const std::string& n) { return (dir / n).string(); }, Problem::Missing, "does not exist"},
        {"below a file", [this](const std::string& n) { return write(n, "x") + "/inside"; }, Problem::Missing,
         "does not exist"},
        {"folder", [this](const std::string& n) { fs::create_directory(dir / n); return (dir / n).string(); },
         Problem::Folder, "is a folder, not a file"},
        {"fifo", [this](const std::string& n) { ::mkfifo((dir / n).c_str(), 0600); return (dir / n).string(); },
         Problem::NotRegular, "is not a regular file"},
        {"zero", [this](const std::string& n) { fs::create_symlink("/dev/zero", dir / n); return (dir / n).string(); },
         Problem::NotRegular, "is not a regular file"},
        {"loop", [this](const std::string& n) { fs::create_symlink(dir / n, dir / n); return (dir / n).string(); },
         Problem::Unreadable, "cannot be read (Too many levels of symbolic links)"},
        {"link to a file", [this](const std::string& n) { fs::create_symlink(write("target", "x"), dir / n); return (dir / n).string(); },
         Problem::None, ""},
        {"link refused", [this](const std::string& n) { fs::create_symlink(write("target2", "x"), dir / n); return (dir / n).string(); },
         Problem::NotRegular, "is a symbolic link, not a file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All entries share one folder, hence the separate link targets, target and target2.
        const std::string path = c.make(c.name);
        const InputFile::Result r = InputFile::read(path, c.noFollow);
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_EQ(r.why, c.why);
        if (r.ok()) {
            std::ifstream in(path, std::ios::binary);
            EXPECT_EQ(r.text, std::string(std::istreambuf_iterator<char>(in), {}));
        } else {
            // No partial text may remain, even for the file that is only one byte too long.
            EXPECT_TRUE(r.text.empty());
        }
    }
}

TEST_F(InputFileTest, AFileWithoutReadPermissionCannotBeRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const std::string path = write("secret", "x");
    // Deleting a file depends on the rights of its folder, so TearDown can still remove this one.
    fs::permissions(path, fs::perms::none);
    const InputFile::Result r = InputFile::read(path);
    EXPECT_EQ(r.problem, Problem::Unreadable);
    EXPECT_EQ(r.why, "cannot be read (Permission denied)");
}

}  // namespace
}  // namespace bs
