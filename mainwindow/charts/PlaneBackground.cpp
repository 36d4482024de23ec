#include "mainwindow/charts/PlaneBackground.h"

#include "core/base/ProgramFolder.h"
#include "core/windows/MessageBoxes.h"
#include "mainwindow/charts/ChartPlane.h"
#include "presentation/TDlgScaleBG.h"
#include "presentation/ViewSetupStruct.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace ombrix {

namespace {

constexpr const char* kSamplePictureFile = "Demo_station.pcx";

QString ProgramFileName(const char* name) {
    return QFile::decodeName(ProgramFile(name).native().c_str());
}

} // namespace

PlaneBackground::PlaneBackground(ChartPlane& chart) : m_pChart(&chart) {
    m_Pipeline.onShown = [this](const QImage& shown) {
        if (m_pChart) m_pChart->SetBackgroundPicture(shown);
    };
}

QString PlaneBackground::LoadFile(const QString& path, QWidget* parent) {
    if (!m_Pipeline.Load(path)) {
        if (parent)
            ShowPlainError(parent, ("The picture \"" + QFileInfo(path).fileName() +
                                    "\" cannot be loaded:\n" + m_Pipeline.LoadError())
                                       .toLatin1()
                                       .toStdString());
        return {};
    }
    // A loaded picture is shown at once, as the setup dialog ticks "Visible".
    Show(true);
    return QFileInfo(path).fileName();
}

QString PlaneBackground::Load(QWidget* parent) {
    const QString file = QFileDialog::getOpenFileName(
        parent, QString(), ProgramFileName(kSamplePictureFile),
        QStringLiteral("Pictures (*.pcx *.png *.bmp *.jpg *.jpeg *.gif *.tif *.tiff);;"
                       "All files (*)"));
    // No file chosen is no picture: the old base picture goes, as after a
    // failed import. A file that does not load says why.
    return LoadFile(file, file.isEmpty() ? nullptr : parent);
}

void PlaneBackground::Scale(QWidget* parent) {
    TDlgScaleBG dialog(m_Pipeline, ViewSetup(), parent);
    dialog.exec();
}

void PlaneBackground::Show(bool visible) {
    if (!m_pChart) return;
    m_pChart->ShowBackground(visible);
    m_pChart->replot();
}

} // namespace ombrix
