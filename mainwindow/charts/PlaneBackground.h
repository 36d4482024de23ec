#pragma once
// The plane view's background picture as the view setup dialog's buttons work
// on it: loading a picture file ("..."), scaling it in its own dialog, and the
// "Visible" tick. The pipeline keeps the picture from the file to what the
// plane chart shows.

#include "presentation/BackgroundPipeline.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace ombrix {

class ChartPlane;

class PlaneBackground {
public:
    explicit PlaneBackground(ChartPlane& chart);
    PlaneBackground(const PlaneBackground&) = delete;
    PlaneBackground& operator=(const PlaneBackground&) = delete;

    // Proposes "Demo_station.pcx" in the program folder and loads the chosen
    // picture, shown unscaled. The file name loaded, or an empty text when the
    // picture could not be imported (the user is told why) or the user
    // cancelled.
    QString Load(QWidget* parent);
    // Loads `path` without asking; same result. With a `parent`, a picture
    // that cannot be loaded is reported in a message box saying why.
    QString LoadFile(const QString& path, QWidget* parent = nullptr);
    // The scaling dialog, created for this showing.
    void Scale(QWidget* parent);
    // The plane chart shows the picture or none at once; the setting itself is
    // stored only with the setup dialog's OK.
    void Show(bool visible);

    BackgroundPipeline& Pipeline() { return m_Pipeline; }

private:
    // Gone with the plane page, should the page be replaced.
    QPointer<ChartPlane> m_pChart;
    BackgroundPipeline m_Pipeline;
};

} // namespace ombrix
