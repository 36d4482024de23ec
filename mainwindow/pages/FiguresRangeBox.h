#pragma once
// The choice above the statistic and the histogram of a timed series: the
// whole series, the range the time graph shows, or the samples between the
// cursors. Both pages show one and share the choice made in either; it is
// shown only while there is something to choose.

#include "mainwindow/rules/FiguresRange.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;

namespace ombrix {

class OrvDataset;

class FiguresRangeBox : public QWidget {
    Q_OBJECT
public:
    // The time span the graph shows while it draws `dataset` (none while it
    // draws another).
    using GraphTimes = std::function<std::optional<AxisRange>(const OrvDataset&)>;
    // The choice the pages share.
    struct Shared {
        FiguresRange chosen = FiguresRange::WholeSeries;
        GraphTimes graphTimes;
        std::function<void()> refreshView;
    };

    FiguresRangeBox(Shared& shared, const char* comboName, QWidget* parent = nullptr);

    // Lists the choices that apply to `dataset` (hidden for anything but a
    // series, or with nothing to choose) and tells what the page covers.
    CoveredSamples Show(OrvDataset& dataset);
    QComboBox* ComboBox() const { return m_pCombo; }

private:
    void Chosen(int index);

    Shared& m_Shared;
    QComboBox* m_pCombo;
    bool m_bFilling = false;
};

} // namespace ombrix
