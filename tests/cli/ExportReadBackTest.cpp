// What `export` writes must read back: date and time pictures whose dates come
// back as other dates (or not at all) are a usage error before anything is
// written, a name that the file's columns would split is refused, and a disk
// that fills up leaves no file behind and says so.

#include "CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>

using ombrix::test::CliRunner;

namespace {

namespace fs = std::filesystem;

const std::string kDemo = std::string(OMBRIX_DATA_DIR) + "/DemoDat.dat";

bool HasFiles(const fs::path& folder, const std::string& except = "") {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != except) return true;
    return false;
}

struct PictureCase {
    const char* out;
    const char* option;
    const char* picture;
    const char* says;
};

TEST(CliExportPictures, PicturesWhoseDatesDoNotReadBackAreAUsageError) {
    const PictureCase cases[] = {
        {"out.csv", "--date", "yy/mm/dd", "reads back as 2006-10-26"},
        {"out.txt", "--date", "dd mm yy", "does not read back"},
        {"out.csv", "--date", "yyyymmdd", "does not read back"},
        {"out.csv", "--time", "hh nn ss", "read"},
        {"out.txt", "--time", "hhnnss", "read"},
        {"out.csv", "--time", "hh:nn", "reads back as 2026-10-06 10:04:00"},
    };
    for (const PictureCase& c : cases) {
        CliRunner cli;
        cli.SetLocale("de_DE.UTF-8");
        const auto r = cli.Run({"export", kDemo, "-o", c.out, c.option, c.picture});
        EXPECT_EQ(r.exitCode, 2) << c.picture << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.picture), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(cli.File(c.out))) << c.picture;
    }
    // Pictures that read back are taken.
    CliRunner cli;
    const auto r =
        cli.Run({"export", kDemo, "-o", "good.txt", "--date", "yyyy-mm-dd", "--time", "hh:nn:ss"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(cli.File("good.txt")));
}

// A standard's name with a blank goes into a CSV file, never into a text file
// whose columns the blank would split.
TEST(CliExportPictures, NameThatTheColumnsWouldSplitIsRefused) {
    CliRunner cli;
    cli.Write(
        "source.csv",
        "Device:;    LF-Analyser\r\nSN:;        T-1\r\nCAL-DATE:;  26-01-15\r\n"
        "HW-Version:;2\r\nSW-Version:;1.23\r\nSW-Date:;   26-02-01\r\nSW-Time:;   10:20:30\r\n"
        "MEM#;D;PROBE;CHN;MODE;STANDARD;DATE;TIME;MAX;VALUE[%];VALID\r\n"
        "7;N;INT_PRB;ALL;STD;ICNIRP 98;26-02-01;10:21:00;LIVE;1.2410E+00;OK\r\n");
    const auto text = cli.Run({"export", "source.csv", "-o", "out.txt"});
    EXPECT_EQ(text.exitCode, 2);
    EXPECT_NE(text.err.find("Dataset #7: the standard name \"ICNIRP 98\" holds a blank"),
              std::string::npos)
        << text.err;
    EXPECT_NE(text.err.find("Nothing was written."), std::string::npos);
    EXPECT_FALSE(fs::exists(cli.File("out.txt")));

    const auto csv = cli.Run({"export", "source.csv", "-o", "out.csv", "--list-sep", ";"});
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_NE(cli.Read("out.csv").find("ICNIRP 98"), std::string::npos);
}

// A small file system, full: the export fails with the system's reason, and
// neither the file nor its temporary stays behind.
TEST(CliExportPictures, FullDiskLeavesNoFile) {
    CliRunner cli;
    const fs::path disk = cli.File("disk");
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        GTEST_SKIP() << "no file system can be mounted here; the program's own test puts the "
                        "full disk into its writes instead";
    struct Unmount {
        fs::path path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{disk};
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        filler << std::string(56 * 1024, 'x');
    }
    const auto r = cli.Run({"export", kDemo, "-o", (disk / "memory.csv").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_FALSE(HasFiles(disk, "filler"));
}

} // namespace
