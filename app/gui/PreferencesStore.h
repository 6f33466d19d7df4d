#pragma once

#include "app/gui/ValidatorPreferences.h"

#include <memory>
#include <string>

class FWListCursor;

/// The per-user data folder: the system's configuration folder, then the product name and
/// a '/' ("$XDG_CONFIG_HOME/Corvanel/", else "~/.config/Corvanel/").
std::string GetDataFolder();
/// The preferences file in the data folder: "Corvanel.ini".
std::string GetPreferencesPath();

/// The program's one preferences object and the INI file behind it: a list cursor over the
/// class "ValidatorPreferences" on a parsed INI context. Created on first use, on the main
/// thread, after RegisterPreferencesClass; used on the main thread only.
///
/// A file that cannot be read or parsed never locks the user out and is never overwritten: it
/// is renamed aside to "<file>.bad" (replacing an older one) and the program runs with
/// defaults; `TakeRecoveryNotice` then holds the text that tells the user so, once.
///
/// Nor does a folder that cannot be written (a read-only home, a file in the folder's place):
/// when the data folder cannot be created or the first file cannot be written, the store
/// keeps the preferences in memory only and `TakeRecoveryNotice` says so.
class PreferencesStore {
public:
    /// The store, created on first use: reads the file, or writes a file with the defaults
    /// when it holds no preferences (creating the data folder first).
    static PreferencesStore& Instance();
    /// Forgets the store without writing, so that the next use reads the file again as a new
    /// run of the program would.
    static void Discard();

    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;
    ~PreferencesStore();

    /// The current preferences; change them between BeginEdit and Post.
    ValidatorPreferences& Current();
    /// Starts an edit of the current preferences (nothing when one is open).
    void BeginEdit();
    /// Ends the edit and writes the whole file atomically; throws FWEOperationFailed ("save")
    /// when it cannot be written.
    void Post();
    /// Post for the end of the run, which a failure must not stop: returns the message that
    /// tells the user the preferences could not be saved, or an empty text when they were
    /// (or are kept in memory only, as the user was told at start).
    std::string PostAtExit();

    /// The message about a preferences file set aside, or preferences that cannot be saved,
    /// at start, once; empty afterwards and when nothing happened.
    std::string TakeRecoveryNotice();

    /// Set when the store is created; the first idle moment of the main window clears it and
    /// starts the automatic update check.
    bool updateCheckPending = true;

private:
    PreferencesStore();
    void Open();
    /// Moves an unusable file out of the way and makes the store start empty.
    void SetAside(const std::string& reason);
    /// Adds the defaults and writes them, or keeps them in memory when that fails.
    void WriteDefaults();
    /// Post that returns the failure's text instead of raising it (empty when written).
    std::string TryPost();
    /// From now on the store neither reads nor writes the file.
    void KeepInMemory();
    /// Appends `text` to the notice for the user, as a paragraph of its own.
    void AddNotice(const std::string& text);

    std::unique_ptr<FWListCursor> cursor;
    std::string recoveryNotice;
};
