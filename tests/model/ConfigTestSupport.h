#pragma once
// Fakes of the configuration tests: an analyser link that records what it was
// sent, a main window that records its message boxes, and both installed with
// a program folder of their own for one test.

#include "FileTestSupport.h"
#include "TestSupport.h"

#include "core/base/HostWindow.h"
#include "link/OrvCommunication.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ombrix::test {

// What the analyser received: one item (value) or one frequency list entry.
struct Sent {
    int command;
    int subFunction;
    double value;
    bool operator==(const Sent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << "{" << s.command << ", " << s.subFunction << ", " << s.value << "}";
}

// Keeps every item and frequency written; the analyser refuses them all while
// `accept` is false.
class RecordingConnection : public OrvCommunication {
public:
    bool WriteConfigItem(int command, int subFunction, int value) override {
        sent.push_back({command, subFunction, static_cast<double>(value)});
        return accept;
    }
    bool WriteConfigFrequency(int command, int listIndex, float frequency) override {
        sent.push_back({command, listIndex, static_cast<double>(frequency)});
        return accept;
    }
    std::vector<Sent> sent;
    bool accept = true;
};

struct ShownMessage {
    std::string caption;
    std::string text;
    MessageButtons buttons;
};

class RecordingHost : public SilentHostWindow {
public:
    MessageAnswer ShowMessage(const std::string& caption, const std::string& text,
                              MessageButtons buttons, MessageKind kind) override {
        messages.push_back({caption, text, buttons});
        return SilentHostWindow::ShowMessage(caption, text, buttons, kind);
    }
    std::vector<ShownMessage> messages;
};

// The recording host installed, and a program folder of its own holding
// copies of the named shipped files.
class ConfigFixture : public ModelTest {
protected:
    explicit ConfigFixture(std::vector<std::string> shipped = {}) : m_shipped(std::move(shipped)) {}
    void SetUp() override {
        ModelTest::SetUp();
        InstallHost(&m_host);
        m_folder = std::make_unique<TempProgramFolder>(m_shipped);
    }
    void TearDown() override {
        m_folder.reset();
        InstallHost(nullptr);
        ModelTest::TearDown();
    }
    const std::filesystem::path& Folder() const { return m_folder->path(); }

    RecordingHost m_host;
    RecordingConnection m_link;

private:
    std::vector<std::string> m_shipped;
    std::unique_ptr<TempProgramFolder> m_folder;
};

} // namespace ombrix::test
