#pragma once

#include "engine/ListLoadOptions.h"

#include <optional>
#include <string>

/// The formats the user chose for lists, one file per list in a folder of the user's data
/// folder, never beside the list. A file is named by the SHA-1 of the list's path (40 hex
/// digits and ".jcf") and holds the path as a comment and the format as a job control text
/// that ReadFormatFile reads back. Nothing here throws: failures come back as values.
class RememberedFormats {
public:
    /// The formats kept in `folder` (a path ending in '/'; created by the first Remember).
    explicit RememberedFormats(std::string folder = DefaultFolder());

    /// "formats/" in the data folder.
    static std::string DefaultFolder();

    /// Keeps `format` as the one chosen for the list at `listPath`, replacing an older one
    /// (written atomically). False when it cannot be written, with the reason in `error`.
    bool Remember(const std::string& listPath, const ListFormat& format, std::string& error) const;
    /// The format chosen for the list at `listPath`; nothing when none was, or its file cannot
    /// be read or belongs to another path.
    std::optional<ListFormat> Recall(const std::string& listPath) const;
    /// Forgets the format chosen for the list at `listPath`. True when there was one and its
    /// file is gone; false when there was none or it cannot be removed (reason in `error`).
    bool Forget(const std::string& listPath, std::string& error) const;

    /// The file that holds the format of the list at `listPath`.
    std::string FileOf(const std::string& listPath) const;
    /// The file's text for `format`: a comment naming the list, then the setting lines of the
    /// parts the format gives (a role given as absent, or not given, is a comment line).
    static std::string FormatText(const std::string& listPath, const ListFormat& format);

private:
    std::string folder;
};
