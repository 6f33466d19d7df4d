/*
 * Gives each program test a fresh environment and lets it drive the main window. A shared Script
 * feeds queued answers to file dialogs, menu commands are sent straight to the window as events,
 * and loads are waited for by pumping events. The constructor installs the scripted chooser and
 * discards the preferences store; the destructor closes any open window, discards the store again,
 * removes the chooser and restores the working folder. OpenWindow must run before Command,
 * CheckCommand, CheckList or WaitForLoad, since they dereference window.
 */
#include "tests/gui/support/ProgramFixture.h"

#include "app/gui/MainWindow.h"
#include "app/gui/PreferencesStore.h"
#include "app/gui/StartUp.h"
#include "app/gui/ValidatorPreferences.h"
#include "framework/core/FWClassRegistry.h"
#include "app/gui/ProgramCommands.h"
#include "tests/gui/support/GuiTestApplication.h"

#include <wx/app.h>

namespace corvanel::test {

std::optional<std::string> ScriptedFileChooser::Choose(const FileRequest& request) {
    // Every dialog is recorded, even one that is then cancelled because the queue is empty.
    shared->requests.push_back(request);
    bool* checkBox = request.checkBoxValue;
    // The check box is read before any scripted answer changes it.
    shared->checkBoxShown.push_back(checkBox != nullptr ? std::optional<bool>(*checkBox) : std::nullopt);
    // The recorded request must not point into the caller's frame once the dialog is over.
    shared->requests.back().checkBoxValue = nullptr;
    // whileShown runs before any queue is read.
    if (shared->whileShown) shared->whileShown();
    // An empty answer queue cancels the dialog and leaves checkBoxAnswers untouched.
    if (shared->answers.empty()) return std::nullopt;
    // Only dialogs that have a check box take a check box answer, so answers wait for the next
    // such dialog.
    if (checkBox != nullptr && !shared->checkBoxAnswers.empty()) {
        *checkBox = shared->checkBoxAnswers.front();
        shared->checkBoxAnswers.pop_front();
    }
    std::optional<std::string> answer = std::move(shared->answers.front());
    shared->answers.pop_front();
    return answer;
}

std::string SampleList(const std::string& name) {
    // Goes two folders up from the test data folder; lexically_normal folds the ".." parts without
    // touching the disk, e.g. a/b/data/../../resources/samples/x becomes a/resources/samples/x.
    return (TestDataDir() / ".." / ".." / "resources" / "samples" / name).lexically_normal().string();
}

ProgramTest::ProgramTest()
    : startFolder(std::filesystem::current_path()),
      script(std::make_shared<ScriptedFileChooser::Script>()),
      homeVariable("HOME", home.File("home")),
      configVariable("XDG_CONFIG_HOME", home.File("config")) {
    // Each proxy variable gets a ScopedEnvironment with no value, held in noProxy until the
    // fixture ends.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        noProxy.push_back(std::make_unique<ScopedEnvironment>(name, std::nullopt));
    std::filesystem::create_directories(DesktopFolder());
    // The registry is process-wide, so the preferences class is registered only by the first test.
    if (FWClassRegistry::Instance().Find(ValidatorPreferences::kClassName) == nullptr) RegisterPreferencesClass();
    PreferencesStore::Discard();
    FileChooser::Install(std::make_unique<ScriptedFileChooser>(script));
    PrepareProcess();
}

ProgramTest::~ProgramTest() {
    // A window left open is closed first, while the scripted chooser is still installed.
    if (window != nullptr) CloseWindow();
    PreferencesStore::Discard();
    FileChooser::Install(nullptr);
    std::filesystem::current_path(startFolder);
}

MainWindow& ProgramTest::OpenWindow() {
    window = new MainWindow();
    // The test application is told about the window, and 50 ms of events let its queued start-up
    // work run.
    TestApp().mainWindow = window;
    PumpEvents(std::chrono::milliseconds(50));
    return *window;
}

void ProgramTest::CloseWindow() {
    window->Close(true);
    window = nullptr;
    TestApp().mainWindow = nullptr;
    // Destroying a top-level window is delayed until the application is idle.
    wxTheApp->ProcessIdle();
    // A further 20 ms of events finish what the close queued.
    PumpEvents(std::chrono::milliseconds(20));
}

void ProgramTest::Restart() {
    if (window != nullptr) CloseWindow();
    // Unlike the destructor, this keeps the scripted chooser, the environment and the working
    // folder for the next run.
    PreferencesStore::Discard();
}

void ProgramTest::Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    // ProcessWindowEvent runs the handlers at once, so the command has been handled when this
    // returns.
    window->ProcessWindowEvent(event);
}

void ProgramTest::CheckCommand(int id, bool checked) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    // The new check state goes in the event's int, 1 for checked and 0 for unchecked.
    event.SetInt(checked ? 1 : 0);
    window->ProcessWindowEvent(event);
}

}  // namespace corvanel::test

namespace corvanel::test {

ShownInfo ProgramTest::CheckList(const std::string& path) {
    AnswerFileDialog(path);
    ShownInfo shown;
    // wxTEST_DIALOG runs the block with ExpectInfo answering the information dialog, and reports a
    // failure if that dialog never appears.
    wxTEST_DIALOG({
        Command(kCommandLoadList);
        EXPECT_TRUE(WaitForLoad());
    }, ExpectInfo(shown));
    return shown;
}

ShownInfo ProgramTest::CheckUnreadList(const std::string& path, ShownMessage& offer, int answer) {
    AnswerFileDialog(path);
    ShownInfo shown;
    wxTEST_DIALOG({
        Command(kCommandLoadList);
        EXPECT_TRUE(WaitForLoad());
    }, ExpectInfo(shown), ExpectMessage(offer, answer));
    return shown;
}

bool ProgramTest::WaitForLoad(std::chrono::milliseconds timeout) {
    // The load ends when its result has been taken, information dialog included.
    return PumpEvents([this] { return window->GetLoading() == nullptr; }, timeout);
}

}  // namespace corvanel::test
