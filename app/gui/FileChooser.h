#pragma once

#include <memory>
#include <optional>
#include <string>

/// What the program asks of a file dialog. Texts are UTF-8.
struct FileRequest {
    std::string message;
    /// The folder the dialog starts in.
    std::string defaultDirectory;
    /// wxWidgets wildcard, for example "Text file|*.txt|CSV file|*.csv".
    std::string wildcard;
    /// wxFD_* style bits: open or save, must exist, ask before overwriting.
    long style = 0;
    /// The file name the dialog suggests; empty: none.
    std::string defaultFileName;
    /// A check box shown in the dialog, with this label, when `checkBoxValue` is set: it starts
    /// as *checkBoxValue and, when the user confirms, its state is written back there.
    std::string checkBoxLabel;
    bool* checkBoxValue = nullptr;
};

/// Lets the user choose a file. The program asks through the installed chooser, so that tests
/// can answer in place of a modal dialog (wxFileDialog's result cannot be set from outside on
/// GTK before it is shown).
class FileChooser {
public:
    virtual ~FileChooser() = default;

    /// The chosen path as the file system's own bytes (not necessarily UTF-8), or nothing when
    /// the user cancelled.
    virtual std::optional<std::string> Choose(const FileRequest& request) = 0;

    /// The installed chooser; the toolkit's file dialog unless another one was installed.
    static FileChooser& Installed();
    /// Installs `chooser` for the rest of the process (null: the toolkit's file dialog again).
    static void Install(std::unique_ptr<FileChooser> chooser);
};
