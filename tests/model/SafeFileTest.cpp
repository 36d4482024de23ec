// Writing a whole file safely: the new bytes replace the old only when all of
// them are on disk; a write that fails at any step leaves the old file whole,
// leaves no temporary file behind and says why.

#include "FileTestSupport.h"

#include "core/base/SafeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ombrix {
namespace {

namespace fs = std::filesystem;

std::size_t EntriesIn(const fs::path& folder) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++entries;
    return entries;
}

TEST(SafeFile, WriteReplacesTheOldBytesAndKeepsTheFilesPermissions) {
    test::TempFolder folder;
    const fs::path file = folder / "OrvView.dat";
    test::WriteBytes(file, "old bytes, longer than the new ones");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string error;
    ASSERT_TRUE(WriteFileSafely(file, std::string("new\0bytes", 9), &error)) << error;
    EXPECT_EQ(test::ReadBytes(file), std::string("new\0bytes", 9));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(SafeFile, FailedWriteLeavesTheOldFileWholeAndSaysWhy) {
    struct Case {
        SafeWriteFault fault;
        const char* says;
    };
    const Case cases[] = {
        {SafeWriteFault::eCreate, "cannot create a file in "},
        {SafeWriteFault::eWrite, "cannot write "},
        {SafeWriteFault::eReplace, "cannot replace "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        test::TempFolder folder;
        const fs::path file = folder / "OrvConf.dat";
        test::WriteBytes(file, "the last good file");
        std::string error;
        {
            const test::FailingSafeWrites failing(c.fault);
            EXPECT_FALSE(WriteFileSafely(file, "half of a new file", &error));
        }
        EXPECT_EQ(test::ReadBytes(file), "the last good file");
        EXPECT_EQ(EntriesIn(folder.path()), 1u) << "a temporary file was left";
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
        EXPECT_NE(error.find(": "), std::string::npos) << "no reason given: " << error;

        // The fault gone, the same write goes through.
        EXPECT_TRUE(WriteFileSafely(file, "the new file", &error)) << error;
        EXPECT_EQ(test::ReadBytes(file), "the new file");
    }
}

TEST(SafeFile, FailedFirstWriteLeavesNoFile) {
    test::TempFolder folder;
    const fs::path file = folder / "new.csv";
    const test::FailingSafeWrites failing(SafeWriteFault::eWrite);
    EXPECT_FALSE(WriteFileSafely(file, "lines"));
    EXPECT_EQ(EntriesIn(folder.path()), 0u);
}

} // namespace
} // namespace ombrix
