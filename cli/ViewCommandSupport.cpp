/*
 * Handles the arguments that the view commands share: which file and dataset they read, which line
 * or plane of a grid they work on, and how numbers go into JSON. LoadSelectedData is the path most
 * commands take: it reads FILE into the list, finds the dataset of --mem, builds the selection
 * from --axis or --plane with --at, and loads the view settings, in that order. Argument errors
 * throw UsageError, while a file that does not read returns false.
 */
#include "cli/ViewCommandSupport.h"

#include "core/base/NumberFormat.h"
#include "presentation/ViewSetupStruct.h"

#include <cmath>
#include <iostream>

namespace ombrix::cli {

namespace {

std::vector<int> IndicesOf(const std::string& text, std::size_t count) {
    std::vector<int> indices;
    std::string rest = text;
    while (true) {
        const auto comma = rest.find(',');
        int index = 0;
        // A word that is not a number ends the reading, and the count check below then rejects the
        // text: "3,x" with two wanted yields one index and throws.
        if (!TryParseInt(rest.substr(0, comma), index)) break;
        indices.push_back(index);
        if (comma == std::string::npos) break;
        rest = rest.substr(comma + 1);
    }
    if (indices.size() != count)
        throw UsageError{"--at takes " +
                         std::string(count == 1 ? "one grid index" : "two grid indices A,B") +
                         ": " + text};
    return indices;
}

} // namespace

void LoadStoredViewSettings() {
    ViewSetup().LoadViewSettings();
}

OrvDataset& DatasetOfMemory(OrvDataList& list, const Arguments& args) {
    int memory = 0;
    if (!args.Has("--mem")) throw UsageError{"--mem N names the dataset"};
    if (!TryParseInt(args.Value("--mem"), memory)) throw UsageError{"--mem takes a memory number"};
    for (int i = 0; i < list.GetCount(); ++i)
        if (OrvDataset* dataset = list.GetDataset(i); dataset->GetMemNumber() == memory)
            return *dataset;
    throw UsageError{"no dataset MEM# " + std::to_string(memory)};
}

bool LoadSelectedData(const Arguments& args, const std::string& command, SelectedData& data) {
    if (args.Positional().size() != 1) throw UsageError{command + " needs exactly one FILE"};
    if (!LoadTransferFile(args.Positional()[0], data.list)) {
        std::cerr << "Format Error\n";
        return false;
    }
    data.dataset = &DatasetOfMemory(data.list, args);
    // Whether the dataset is a grid decides if --axis and --plane are allowed at all.
    data.selection = SelectionOf(args, data.dataset->GetDataType() == eMatrix);
    // The view settings are loaded only after the file and arguments have passed.
    LoadStoredViewSettings();
    return true;
}

MatrixSelection SelectionOf(const Arguments& args, bool isGrid) {
    MatrixSelection selection;
    // Starting from nothing selected means no --axis and no --plane leave the whole grid.
    selection.SelectNothing();
    const bool axis = args.Has("--axis");
    const bool plane = args.Has("--plane");
    if (!axis && !plane) {
        if (args.Has("--at")) throw UsageError{"--at goes with --axis or --plane"};
        return selection;
    }
    if (axis && plane) throw UsageError{"choose either --axis or --plane"};
    if (!isGrid) throw UsageError{"--axis and --plane choose within a grid (kind M)"};
    if (!args.Has("--at")) throw UsageError{"--axis and --plane need --at"};

    const std::string at = args.Value("--at");
    if (axis) {
        const std::string name = args.Value("--axis");
        if (name != "X" && name != "Y" && name != "Z") throw UsageError{"--axis takes X, Y or Z"};
        // X, Y and Z become 0, 1 and 2 by their distance from 'X' and are cast to GridAxis.
        const auto running = static_cast<GridAxis>(name[0] - 'X');
        const std::vector<int> fixed = IndicesOf(at, 2);
        std::size_t next = 0;
        // The two indices of --at go to the other axes in X, Y, Z order: --axis Y --at 3,4 sets X
        // to 3 and Z to 4.
        for (const GridAxis other : {GridAxis::X, GridAxis::Y, GridAxis::Z})
            if (other != running) selection.SetAxisText(other, std::to_string(fixed[next++]));
        selection.SelectAxis(running);
        return selection;
    }
    const std::string name = args.Value("--plane");
    // Any name that is not XY or XZ maps to YZ here, but the check below still rejects names other
    // than YZ.
    const GridPlane chosen = name == "XY"   ? GridPlane::XY
                             : name == "XZ" ? GridPlane::XZ
                                            : GridPlane::YZ;
    if (name != "XY" && name != "XZ" && name != "YZ")
        throw UsageError{"--plane takes XY, XZ or YZ"};
    selection.SetPlaneText(chosen, std::to_string(IndicesOf(at, 1)[0]));
    selection.SelectPlane(chosen);
    return selection;
}

nlohmann::json JsonNumber(double value) {
    // NaN and infinities become null, since JSON has no number for them.
    return std::isfinite(value) ? nlohmann::json(value) : nlohmann::json();
}

} // namespace ombrix::cli
