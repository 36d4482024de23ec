#pragma once
// What the datasets take from the view settings, handed to them by the caller:
// the threshold of a quantity (which live values are stored, whether the newest
// sample of a series raises the alarm), whether the marker is shown, the grid's
// index offsets and distances (positions in metres), and how many peaks are
// listed. The view settings record implements it.

#include "datasets/ValueClass.h"

namespace ombrix {

class DatasetViewSettings {
public:
    virtual double GetThreshold(ValueClass valueClass) const = 0;
    virtual bool GetMarkerVisible() const = 0;
    virtual double GetIndexOffset(int axis) const = 0;
    virtual double GetIndexDistance(int axis) const = 0;
    virtual int GetPeakCount() const = 0;

protected:
    ~DatasetViewSettings() = default;
};

} // namespace ombrix
