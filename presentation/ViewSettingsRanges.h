#pragma once
// The view settings file holds numbers that only the setup dialogs should have
// put there, but a damaged or foreign file may hold anything: ten million
// peaks, a pen a hundred pixels wide, a threshold that is no number. Before
// any view uses them, every number is brought into the range that the dialogs
// allow; a number outside it gets its default. Switches (any byte reads as on
// or off) and bytes without meaning are left as they are.

namespace ombrix {

class ViewSetupStruct;

// The number of values replaced by their defaults.
int BringViewSettingsIntoRange(ViewSetupStruct& settings);

} // namespace ombrix
