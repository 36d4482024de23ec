// survey: the survey report of chosen datasets as a PDF, with their main
// views drawn by the program's own windows (off screen), as "Print survey
// report..." of the window prints it.

#include "cli/Commands.h"
#include "cli/OffscreenProgram.h"
#include "core/OrvMainObject.h"
#include "core/base/DateTime.h"
#include "core/base/NumberFormat.h"
#include "datasets/OrvDataList.h"
#include "mainwindow/SurveyViews.h"
#include "mainwindow/TOrvMainForm.h"
#include "presentation/Exposure.h"
#include "presentation/ViewSetupStruct.h"
#include "print/SurveyReport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace ombrix::cli {

namespace {

std::string Lower(std::string text) {
    // Each byte goes through unsigned char, as std::tolower needs a value an unsigned char can
    // hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The datasets of --select MEM#,... in that order (each once), or all of the
// list in its order.
std::vector<OrvDataset*> ChosenDatasets(OrvDataList& list, const Arguments& args) {
    std::vector<OrvDataset*> chosen;
    // Without --select every dataset of the list is taken, in list order.
    if (!args.Has("--select")) {
        for (int i = 0; i < list.GetCount(); ++i)
            chosen.push_back(list.GetDataset(i));
        return chosen;
    }
    std::string rest = args.Value("--select");
    while (true) {
        const auto comma = rest.find(',');
        const std::string word = rest.substr(0, comma);
        int memory = 0;
        if (!TryParseInt(word, memory))
            throw UsageError{"--select takes memory numbers MEM#[,MEM#...]: " +
                             args.Value("--select")};
        OrvDataset* found = nullptr;
        for (int i = 0; i < list.GetCount() && !found; ++i)
            if (list.GetDataset(i)->GetMemNumber() == memory) found = list.GetDataset(i);
        if (!found) throw UsageError{"no dataset MEM# " + std::to_string(memory)};
        // A repeated number is skipped, so "5,2,5" gives the datasets of 5 and 2, in that order.
        if (std::find(chosen.begin(), chosen.end(), found) == chosen.end()) chosen.push_back(found);
        if (comma == std::string::npos) break;
        rest = rest.substr(comma + 1);
    }
    return chosen;
}

// The standard of --standard NAME|INDEX; the view settings' standard without
// the option.
const OrvStandard* ChosenStandardOf(const Arguments& args) {
    const ViewSetupStruct& setup = ViewSetup();
    if (!args.Has("--standard")) return ChosenStandard(setup);
    const std::string wanted = args.Value("--standard");
    // FindStandard receives the word as given, so a name or an index can choose the standard.
    if (const OrvStandard* standard = FindStandard(setup.GetStandards(), wanted)) return standard;
    std::string names;
    for (int i = 0; i < setup.GetStandardCount(); ++i)
        names += (names.empty() ? "" : ", ") + std::to_string(i) + " " +
                 Utf8(setup.GetStandard(i)->GetName());
    throw UsageError{"no standard " + wanted + "; the standards are: " + names};
}

} // namespace

int SurveyCommand(const std::vector<std::string>& words) {
    const Arguments args(words, {"--select", "--standard", "-o"}, {});
    if (args.Positional().size() != 1) throw UsageError{"survey needs exactly one FILE"};
    if (!args.Has("-o")) throw UsageError{"survey needs -o OUT.pdf"};
    const std::string output = args.Value("-o");
    // The extension is lowercased first, so "OUT.PDF" passes as well as "out.pdf".
    if (Lower(std::filesystem::path(output).extension().string()) != ".pdf")
        throw UsageError{"-o must end in .pdf: " + output};

    // The application object is built before the program and its windows, and outlives them.
    OffscreenApplication application;
    OffscreenProgram program(false);
    // Start reads the file; when it fails, the format-error exit code is returned and no PDF is
    // written.
    if (!program.Start(args.Positional()[0])) return kExitFormatError;
    TOrvMainForm& form = program.Form();
    // The datasets are looked up in the list the started program has loaded.
    OrvDataList& list = *MainObject()->CurrentDataList();
    const std::vector<OrvDataset*> datasets = ChosenDatasets(list, args);
    const OrvStandard* standard = ChosenStandardOf(args);
    // The report's content is built once with the current time, before any view is drawn.
    const SurveyReportContent content = MakeSurveyContent(list, datasets, standard, Now());
    QString error;
    bool written = false;
    {
        SurveyViewDrawer drawer(form, datasets, standard);
        written = WriteSurveyPdf(QString::fromLocal8Bit(output), content, drawer.Painter(), error);
    }
    if (!written) throw UsageError{"cannot write " + output + ": " + error.toStdString()};
    return kExitOk;
}

} // namespace ombrix::cli
