#pragma once

#include "app/gui/FileChooser.h"
#include "tests/gui/support/MessageBoxExpectation.h"
#include "tests/gui/support/ProgramDialogs.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MainWindow;

namespace corvanel::test {

/// Answers the program's file dialogs in order from a queue and records what was asked.
/// An empty queue answers "cancelled".
class ScriptedFileChooser final : public FileChooser {
public:
    struct Script {
        std::deque<std::optional<std::string>> answers;
        std::vector<FileRequest> requests;
        /// Runs while the dialog "shows", before it answers (the user taking their time).
        std::function<void()> whileShown;
        /// How a dialog's check box stood when it showed (nothing: it had none), one per request.
        std::vector<std::optional<bool>> checkBoxShown;
        /// The state the user gives the next dialog's check box; unchanged when empty.
        std::deque<bool> checkBoxAnswers;
    };

    explicit ScriptedFileChooser(std::shared_ptr<Script> script) : shared(std::move(script)) {}

    std::optional<std::string> Choose(const FileRequest& request) override;

private:
    std::shared_ptr<Script> shared;
};

/// The sample list shipped with the program (resources/samples/<name>).
std::string SampleList(const std::string& name = "customers.csv");

/// A fresh user for each test: HOME, XDG_CONFIG_HOME and the desktop folder inside a temporary
/// folder, no proxy in the environment, a new preferences store, file dialogs answered by the
/// test, and the data folder as the current directory as at a real start.
class ProgramTest : public testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    /// A new main window, as the start-up builds it (the previous one must be gone).
    MainWindow& OpenWindow();
    /// Closes the window through its close handler and lets wxWidgets destroy it.
    void CloseWindow();
    /// Ends the run: the next OpenWindow reads the preferences file again.
    void Restart();

    /// Queues the answer to the next file dialog (nullopt: cancelled).
    void AnswerFileDialog(std::optional<std::string> path) { script->answers.push_back(std::move(path)); }
    const std::vector<FileRequest>& FileRequests() const { return script->requests; }
    /// Runs `work` inside each following file dialog, before it answers.
    void WhileFileDialogShows(std::function<void()> work) { script->whileShown = std::move(work); }
    /// Sets the check box of the next file dialog that has one to `checked`.
    void AnswerFileDialogCheckBox(bool checked) { script->checkBoxAnswers.push_back(checked); }
    /// How each file dialog's check box stood when it showed.
    const std::vector<std::optional<bool>>& FileDialogCheckBoxes() const { return script->checkBoxShown; }
    /// Sends a menu command as the menu or the toolbar would.
    void Command(int id);
    /// Sends the command of a check item as the menu does when it becomes `checked`.
    void CheckCommand(int id, bool checked);
    /// "Check List..." with `path` chosen in the file dialog, waiting for the load to end;
    /// returns what the information dialog showed.
    ShownInfo CheckList(const std::string& path);
    /// CheckList for a list that the standard rules alone read no address from: after the
    /// information dialog the program offers to choose its format, answered `answer`.
    ShownInfo CheckUnreadList(const std::string& path, ShownMessage& offer, int answer = wxID_NO);
    /// Processes events until the window's load has ended; false after `timeout`.
    bool WaitForLoad(std::chrono::milliseconds timeout = std::chrono::seconds(60));

    std::string ConfigFolder() const { return home.File("config"); }
    std::string DesktopFolder() const { return home.File("home/Desktop") + "/"; }
    std::string PreferencesFile() const { return ConfigFolder() + "/Corvanel/Corvanel.ini"; }

    TempDir home;
    MainWindow* window = nullptr;

private:
    std::filesystem::path startFolder;
    std::shared_ptr<ScriptedFileChooser::Script> script;
    ScopedEnvironment homeVariable;
    ScopedEnvironment configVariable;
    std::vector<std::unique_ptr<ScopedEnvironment>> noProxy;
};

}  // namespace corvanel::test
