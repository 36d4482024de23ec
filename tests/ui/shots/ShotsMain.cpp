// Pictures of the program as a user sees it: every dialog on its own, and the
// running program in each mode with its pages, dialogs, preview and help.
// They are pictures to look at, no tests:
//   ui_shots <output folder> [--gtest_filter=<pictures>]   (tools/screenshots.sh)

#include "ShotFixture.h"
#include "UiTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace uitest {

QDir& ShotsFolder() {
    static QDir folder;
    return folder;
}

void SaveShot(QWidget* widget, const QString& name) {
    QTest::qWait(150);
    const QString file = ShotsFolder().filePath(name + QStringLiteral(".png"));
    const bool saved = widget->window()->grab().save(file);
    EXPECT_TRUE(saved) << file.toStdString();
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", file.toLocal8Bit().constData());
}

} // namespace uitest

int main(int argc, char** argv) {
    if (argc < 2 || std::strncmp(argv[1], "--", 2) == 0) {
        std::fprintf(stderr, "usage: %s <output folder> [GoogleTest options]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: cannot make the folder %s\n", argv[0], argv[1]);
        return 2;
    }
    uitest::ShotsFolder() = QDir(folder);
    // The folder is no option of GoogleTest.
    for (int i = 1; i < argc; ++i)
        argv[i] = argv[i + 1];
    return uitest::RunWithTestEnvironment(argc - 1, argv);
}
