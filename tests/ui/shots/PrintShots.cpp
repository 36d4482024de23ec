// Pictures of the print options dialog and of the preview of the one-page
// report, for a look at them as a user sees them.

#include "ShotFixture.h"

#include "print/Preview.h"

#include <QApplication>
#include <QDialog>

using namespace ombrix;
using uitest::AnswerNextModal;

namespace {

class PrintShots : public uitest::ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
        StartDatalog();
        Select(Main().CurrentDataList()->GetDataset(0));
    }
};

TEST_F(PrintShots, OptionsAndPreview) {
    AnswerNextModal([this](QWidget* options) {
        Save(options, "print-options");
        static_cast<QDialog*>(options)->accept();
    });
    Trigger("DatabasePreview");
    auto* preview = Form().findChild<TPreviewForm*>();
    ASSERT_NE(preview, nullptr);
    preview->resize(1100, 800);
    Save(preview, "preview");
    preview->close();
}

} // namespace
