#pragma once
// What the storing page asks of the window it is shown in: the storing actions,
// whose faces its "Single" button and threshold check box are, and the update
// pass of the actions' rules after the page changed the storing state.

class QAction;

namespace ombrix {

class StoringPageHost {
public:
    virtual ~StoringPageHost() = default;

    // The window's action of that object name.
    virtual QAction* Action(const char* name) const = 0;
    virtual void UpdateActions() = 0;
};

} // namespace ombrix
