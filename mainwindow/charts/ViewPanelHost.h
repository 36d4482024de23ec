#pragma once
// What the grid pages and the selection groups below the view pages ask of the
// window that shows them: the zoom its charts share, which view sheet is in
// front, and a new showing of the current dataset after the chosen grid line
// or plane changed.

namespace ombrix {

class ZoomState;

class ViewPanelHost {
public:
    virtual ~ViewPanelHost() = default;

    virtual ZoomState& Zoom() = 0;
    // The view sheet in front (eSheet...).
    virtual int ViewSheet() const = 0;
    // Shows the current dataset on the view pages anew.
    virtual void RefreshView() = 0;
};

} // namespace ombrix
