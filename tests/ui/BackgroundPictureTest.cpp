// The plane view's background picture: loading with the size reduction, the
// stretch and rotation pipeline, the scaling dialog, and the wiring into the
// main window.

#include "MainWindowFixture.h"

#include "core/base/SafeFile.h"
#include "mainwindow/charts/ChartPlane.h"
#include "mainwindow/charts/PlaneBackground.h"
#include "presentation/BackgroundImage.h"
#include "presentation/BackgroundPipeline.h"
#include "presentation/TDlgCurrentImport.h"
#include "presentation/TDlgScaleBG.h"
#include "presentation/ViewSetupStruct.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using namespace ombrix;

namespace {

// A picture of w x h: left half red, right half blue, a green top-left pixel.
QImage Halves(int w, int h) {
    // The blue half starts at w / 2, so with w = 200 columns 0..99 are red and 100..199 blue.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    image.setPixel(0, 0, qRgb(0, 255, 0));
    return image;
}

// Compares per channel within a tolerance, because scaled and rotated pictures blend neighbouring
// pixels.
bool Near(QRgb pixel, QRgb expected, int tolerance = 40) {
    return std::abs(qRed(pixel) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
}

class BackgroundPicture : public ::testing::Test {
protected:
    // Loading a picture also hands it to the shared view settings, so every test clears it there
    // to keep the next test independent.
    void TearDown() override { ViewSetup().SetBackgroundPicture(nullptr); }

    // The picture format follows the file name's extension.
    QString Saved(const QImage& image, const char* name) {
        const QString file = m_Folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(file));
        return file;
    }

    QTemporaryDir m_Folder;
    BackgroundPipeline m_Pipeline;
};

TEST_F(BackgroundPicture, LargePicturesAreReducedOnLoading) {
    struct Case {
        QSize imported, base;
    };
    // A 2048-pixel side quarters both sides (2048 × 1000 becomes 512 × 250), while a 1024-pixel
    // side is kept as it is.
    for (const Case& c : {Case{{2048, 1000}, {512, 250}}, Case{{1000, 1024}, {1000, 1024}},
                          Case{{1000, 2048}, {250, 512}}}) {
        ASSERT_TRUE(
            m_Pipeline.Load(Saved(Halves(c.imported.width(), c.imported.height()), "p.png")));
        EXPECT_EQ(m_Pipeline.Base().size(), c.base);
        // After loading, the shown picture is the reduced base, with no stretch applied.
        EXPECT_EQ(m_Pipeline.Shown().size(), c.base) << "shown unscaled";
        // The same reduced picture reaches the shared view settings.
        EXPECT_EQ(BackgroundImageOf(ViewSetup()).size(), c.base);
    }
}

TEST_F(BackgroundPicture, PcxAndUnreadableFiles) {
    ASSERT_TRUE(m_Pipeline.Load(QStringLiteral(OMBRIX_DATA_DIR "/Demo_station.pcx")));
    EXPECT_EQ(m_Pipeline.Base().size(), QSize(640, 480));

    QFile junk(m_Folder.filePath(QStringLiteral("junk.pcx")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("\x0A\x05\x01\x08 not a picture");
    junk.close();
    // A file that fails to decode is rejected, and no picture is kept afterwards.
    EXPECT_FALSE(m_Pipeline.Load(junk.fileName()));
    EXPECT_FALSE(m_Pipeline.HasPicture());
    EXPECT_FALSE(m_Pipeline.Load(m_Folder.filePath(QStringLiteral("missing.png"))));
}

TEST_F(BackgroundPicture, StretchShowsARegionOfTheBase) {
    ASSERT_TRUE(m_Pipeline.Load(Saved(Halves(200, 100), "p.png")));
    // The values are horizontal offset, horizontal stretch, vertical offset and vertical stretch;
    // 200 % horizontally shows source columns 0..99 across all 200, so column 150 comes from
    // source column 75, red.
    m_Pipeline.Stretch({0, 200, 0, 100});
    const QImage& stretched = m_Pipeline.Stretched();
    ASSERT_EQ(stretched.size(), QSize(200, 100));
    // The left (red) half fills the width.
    EXPECT_TRUE(Near(stretched.pixel(150, 50), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(stretched.pixel(190, 90), qRgb(255, 0, 0)));

    // A positive offset moves the shown region right: past the base it is blank.
    m_Pipeline.Stretch({150, 100, 0, 100});
    EXPECT_TRUE(Near(m_Pipeline.Stretched().pixel(20, 50), qRgb(0, 0, 255)));
    EXPECT_TRUE(Near(m_Pipeline.Stretched().pixel(120, 50), qRgb(255, 255, 255)));
}

TEST_F(BackgroundPicture, RotationTurnsTheStretchedPictureWithWhiteCorners) {
    ASSERT_TRUE(m_Pipeline.Load(Saved(Halves(200, 100), "p.png")));
    // 90° turns the 200 × 100 picture into 100 × 200.
    m_Pipeline.Rotate(90);
    const QImage& turned = m_Pipeline.Shown();
    ASSERT_EQ(turned.size(), QSize(100, 200));
    // Turned clockwise: the left (red) half is now on top, the green corner top right.
    EXPECT_TRUE(Near(turned.pixel(50, 40), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(turned.pixel(50, 160), qRgb(0, 0, 255)));
    EXPECT_TRUE(Near(turned.pixel(99, 0), qRgb(0, 255, 0), 90));
    EXPECT_EQ(BackgroundImageOf(ViewSetup()).size(), QSize(100, 200));

    // At 45° the bounding box is about 200 cos 45° + 100 sin 45° ≈ 212 wide, and the corners
    // outside the picture are filled white.
    m_Pipeline.Rotate(45);
    const QImage& tilted = m_Pipeline.Shown();
    EXPECT_GT(tilted.width(), 200);
    EXPECT_EQ(tilted.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(tilted.pixel(tilted.width() - 1, tilted.height() - 1), qRgb(255, 255, 255));
    EXPECT_TRUE(Near(tilted.pixel(tilted.width() / 2, tilted.height() / 2), qRgb(255, 0, 0), 255))
        << "the picture itself in the middle";

    m_Pipeline.Rotate(0);
    // At zero rotation the shown picture is the stretched one.
    EXPECT_EQ(m_Pipeline.Shown(), m_Pipeline.Stretched());
}

// The scaling dialog on the program's view settings; every test puts back
// the values it changed.
class ScaleDialog : public BackgroundPicture {
protected:
    void SetUp() override {
        // Saves the shared background settings in the order offset, stretch, offset, stretch, the
        // same order the pipeline's Stretch takes.
        m_Saved = {ViewSetup().GetBGOffset(0), static_cast<int>(ViewSetup().GetBGStretch(0)),
                   ViewSetup().GetBGOffset(1), static_cast<int>(ViewSetup().GetBGStretch(1))};
        m_nSavedRotation = ViewSetup().GetBGRotation();
    }
    void TearDown() override {
        ViewSetup().SetBGOffset(0, m_Saved.hOffset);
        ViewSetup().SetBGStretch(0, m_Saved.hStretch);
        ViewSetup().SetBGOffset(1, m_Saved.vOffset);
        ViewSetup().SetBGStretch(1, m_Saved.vStretch);
        ViewSetup().SetBGRotation(m_nSavedRotation);
        BackgroundPicture::TearDown();
    }
    void Open() {
        // The dialog works on this test's pipeline and the shared view settings.
        m_pDialog = std::make_unique<TDlgScaleBG>(m_Pipeline, ViewSetup());
        m_pDialog->show();
        // Waits until the dialog is on screen, so its fields and buttons react to input.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pDialog.get()));
    }
    QLineEdit* Edit(const char* name) const {
        return m_pDialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Types into a field and leaves it, as the user does.
    void Enter(const char* name, const char* text) const {
        Edit(name)->setText(QString::fromLatin1(text));
        // The dialog applies a field when editing finishes, so the signal is emitted by hand after
        // setText.
        emit Edit(name)->editingFinished();
    }

    ScaleValues m_Saved;
    int m_nSavedRotation = 0;
    std::unique_ptr<TDlgScaleBG> m_pDialog;
};

TEST_F(ScaleDialog, ShowsTheStoredValuesAndStoresOnOk) {
    ViewSetup().SetBGStretch(0, 150);
    ViewSetup().SetBGOffset(1, -20);
    ViewSetup().SetBGRotation(30);
    Open();
    EXPECT_EQ(m_pDialog->windowTitle(), QStringLiteral("Scale backgroung image"));
    EXPECT_EQ(m_pDialog->HelpContext(), 33);
    EXPECT_EQ(Edit("EditHStretch")->text(), QStringLiteral("150"));
    EXPECT_EQ(Edit("EditVOffset")->text(), QStringLiteral("-20"));
    EXPECT_EQ(Edit("EditRotate")->text(), QStringLiteral("30"));
    // Set without leaving the fields, so only OK takes these values.
    Edit("EditVStretch")->setText(QStringLiteral("0"));
    Edit("EditHOffset")->setText(QStringLiteral("abc"));
    m_pDialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(ViewSetup().GetBGStretch(1), 0.0) << "stored as entered";
    // Text that is not a number is stored as 0.
    EXPECT_EQ(ViewSetup().GetBGOffset(0), 0);
    EXPECT_EQ(ViewSetup().GetBGRotation(), 30);
}

TEST_F(ScaleDialog, AppliesChangedValuesOnlyAndCancelKeepsThePicture) {
    ASSERT_TRUE(m_Pipeline.Load(Saved(Halves(200, 100), "p.png")));
    ViewSetup().SetBGStretch(0, 100);
    // A vertical stretch of 0 counts as 100.
    ViewSetup().SetBGStretch(1, 0); // counts as 100
    Open();
    // Whatever was applied before, the values of this showing once count as new.
    Enter("EditHStretch", "100");
    // cacheKey changes only when a new image is made, so equal keys show nothing was redrawn.
    const qint64 applied = m_Pipeline.Stretched().cacheKey();
    Enter("EditHStretch", "100");
    EXPECT_EQ(m_Pipeline.Stretched().cacheKey(), applied) << "the same value redraws nothing";

    // A new load is shown unscaled; entering the values applied before does not rescale it.
    Enter("EditHStretch", "200");
    // The 300 × 100 picture is shown unscaled even though 200 was applied before the load.
    ASSERT_TRUE(m_Pipeline.Load(Saved(Halves(300, 100), "q.png")));
    const qint64 fresh = m_Pipeline.Stretched().cacheKey();
    Enter("EditHStretch", "200");
    EXPECT_EQ(m_Pipeline.Stretched().cacheKey(), fresh);
    // Unscaled, column 250 lies in the blue half (150..299).
    EXPECT_TRUE(Near(m_Pipeline.Stretched().pixel(250, 50), qRgb(0, 0, 255)));

    // Another value is applied at once, also to the view settings' picture.
    Enter("EditHStretch", "300");
    // At 300 %, column 250 comes from source column about 83, in the red half.
    EXPECT_NE(m_Pipeline.Stretched().cacheKey(), fresh);
    EXPECT_TRUE(Near(BackgroundImageOf(ViewSetup()).pixel(250, 50), qRgb(255, 0, 0)));

    // The up-down's arrow acts like leaving the field.
    m_pDialog->findChild<QWidget*>(QStringLiteral("UpDownRotate"))
        ->findChild<QToolButton*>(QStringLiteral("Up"))
        ->click();
    EXPECT_EQ(Edit("EditRotate")->text(), QStringLiteral("1"));
    // The up arrow raises rotation to 1 and applies it at once, so the turned picture's size
    // differs from the stretched one.
    EXPECT_NE(m_Pipeline.Shown().size(), m_Pipeline.Stretched().size());

    m_pDialog->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    // Cancel leaves the stored settings as they were before the dialog opened.
    EXPECT_EQ(ViewSetup().GetBGStretch(0), 100.0) << "Cancel stores nothing";
    EXPECT_EQ(ViewSetup().GetBGRotation(), m_nSavedRotation);
    EXPECT_TRUE(Near(m_Pipeline.Stretched().pixel(250, 50), qRgb(255, 0, 0)))
        << "the picture stays as last applied";
}

// The main window furnished with the import and the background picture.
class ImportAndBackgroundWindow : public uitest::MainWindowFixture {
protected:
    void TearDown() override {
        // Clears the shared picture before the window fixture's own teardown, so no picture
        // outlives the window.
        ViewSetup().SetBackgroundPicture(nullptr);
        MainWindowFixture::TearDown();
    }
};

TEST_F(ImportAndBackgroundWindow, TheViewSetupButtonsReachTheWindowsPicturesAndCurrents) {
    StartDatalog();
    TDlgCurrentImport& import = Form().CurrentImportDialog();
    EXPECT_EQ(import.parentWidget(), &Form());
    PlaneBackground& background = Form().Background();

    const bool visible = ViewSetup().GetBGVisible();
    // LoadFile returns the file's name on success and an empty string on failure.
    EXPECT_EQ(background.LoadFile(QStringLiteral(OMBRIX_DATA_DIR "/Demo_station.pcx")),
              QStringLiteral("Demo_station.pcx"));
    EXPECT_EQ(BackgroundImageOf(ViewSetup()).size(), QSize(640, 480));
    auto* plane = dynamic_cast<ChartPlanePage*>(Form().InstalledViewPage(eSheetPlane));
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->Chart()->BackgroundPicture().size(), QSize(640, 480));
    EXPECT_FALSE(plane->Chart()->axisRect()->background().isNull()) << "shown once loaded";
    // Show only toggles the plane's axis background; it does not store the visible flag.
    background.Show(false);
    EXPECT_TRUE(plane->Chart()->axisRect()->background().isNull());
    background.Show(true);
    EXPECT_FALSE(plane->Chart()->axisRect()->background().isNull());
    EXPECT_EQ(ViewSetup().GetBGVisible(), visible) << "stored only by the setup dialog's OK";
    EXPECT_TRUE(background.LoadFile(QStringLiteral("/nonexistent.pcx")).isEmpty());

    // Fewer than six lines are no current table.
    auto seen = std::make_shared<uitest::SeenMessage>();
    // The message box is answered with Ok, and its text is kept in seen for the check below.
    uitest::AnswerNextMessageBox(QMessageBox::Ok, seen);
    EXPECT_FALSE(import.ImportLines({"a", "b", "c", "d", "e"}, &Form()));
    EXPECT_EQ(seen->text, QStringLiteral("Format Error"));

    const auto text = ReadWholeFile(OMBRIX_DATA_DIR "/Demo_strom.txt");
    ASSERT_TRUE(text);
    // The import dialog is answered with OK, so the lines are taken in.
    uitest::AnswerNextModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("DlgCurrentImport"));
        dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(import.ImportLines(SplitLines(*text), &Form()));
    EXPECT_EQ(PhaseCurrents().Points(ePhaseL1).size(), 13u);
    // The phase currents are shared, so they are cleared for the next test.
    PhaseCurrents().Clear();
}

// The scale button of the view setup opens the scale dialog over the window's
// own picture: a changed stretch shows on the plane at once.
TEST_F(ImportAndBackgroundWindow, ScalingReachesThePictureOnThePlane) {
    StartDatalog();
    ASSERT_FALSE(Form()
                     .Background()
                     .LoadFile(QStringLiteral(OMBRIX_DATA_DIR "/Demo_station.pcx"))
                     .isEmpty());
    auto* plane = dynamic_cast<ChartPlanePage*>(Form().InstalledViewPage(eSheetPlane));
    ASSERT_TRUE(plane);
    const qint64 before = plane->Chart()->BackgroundPicture().cacheKey();
    bool opened = false;
    // Fills in a stretch and leaves the field, then cancels; the stretch has already been applied
    // when editing finished, so the plane's picture changes despite the cancel.
    uitest::AnswerNextModal([&](QWidget* dialog) {
        opened = qobject_cast<TDlgScaleBG*>(dialog) != nullptr;
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("EditHStretch"))) {
            edit->setText(QStringLiteral("150"));
            emit edit->editingFinished();
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    // Opens the scale dialog modally; the answer above runs while it is open.
    Form().Background().Scale(&Form());
    EXPECT_TRUE(opened);
    EXPECT_NE(plane->Chart()->BackgroundPicture().cacheKey(), before);
}

} // namespace
