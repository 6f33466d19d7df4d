/*
 * Keeps the program's one preferences object in an INI file behind a list cursor, and lets the
 * program start when that file or its folder is unusable. Instance creates the store lazily. The
 * constructor binds the cursor to the preferences class, opens the file, and writes defaults when
 * the cursor holds no object. A file that fails to open is renamed aside by SetAside, or detached
 * from its path when renaming fails. WriteDefaults keeps the preferences in memory when the folder
 * or file cannot be made. Each fallback leaves a message in recoveryNotice, which
 * TakeRecoveryNotice hands out once.
 */
#include "app/gui/PreferencesStore.h"

#include "framework/base/FWException.h"
#include "framework/core/FWClassRegistry.h"
#include "framework/core/FWIniParser.h"
#include "framework/core/FWListCursor.h"
#include "framework/core/FWParsedContext.h"
#include "framework/core/FWVersion.h"
#include "framework/os/FWFileSystem.h"

namespace {

constexpr std::string_view kFormatVersion = "3.0";

// A function-local static, so the store is made on the first Instance call and Discard can reset
// it; the next Instance then builds a new store and reads the file again.
std::unique_ptr<PreferencesStore>& StoreInstance() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

// FWVersion::Get returns a pair; its second member is taken as the product name, which names both
// the data folder and the INI file.
std::string ProductName() { return FWVersion::Instance().Get("ProductName").second; }

// Only Stat's result counts; its notification is dropped, so any failure to stat the path is
// treated as "no file".
bool Exists(const std::string& path) {
    FWFileStat stat;
    FWNotification ignored;
    return Stat(path, stat, kTimeKindNone, ignored);
}

}  // namespace

std::string GetDataFolder() { return GetFolderPath(FWFolderId::UserConfiguration) + ProductName() + "/"; }

std::string GetPreferencesPath() { return GetDataFolder() + ProductName() + ".ini"; }

PreferencesStore& PreferencesStore::Instance() {
    auto& store = StoreInstance();
    // Built once; later calls return the same object until Discard.
    if (!store) store.reset(new PreferencesStore());
    return *store;
}

void PreferencesStore::Discard() { StoreInstance().reset(); }

// SetClass must come before Open so the cursor knows which class to read. After Open, AtEnd means
// no preferences were read (no file, an empty file, or one just set aside), and WriteDefaults adds
// them.
PreferencesStore::PreferencesStore() : cursor(std::make_unique<FWListCursor>()) {
    cursor->SetClass(FWClassRegistry::Instance().Find(ValidatorPreferences::kClassName));
    Open();
    if (cursor->AtEnd()) WriteDefaults();
}

PreferencesStore::~PreferencesStore() = default;

void PreferencesStore::Open() {
    const std::string path = GetPreferencesPath();
    // The second SetPath argument tells the context whether the file is already there.
    auto context = std::make_unique<FWParsedContext>(std::make_unique<FWIniParser>(kFormatVersion));
    // A file that is there but cannot be read must fail the load: read as empty, it would be
    // replaced by defaults at the first save.
    context->SetPath(path, Exists(path));
    cursor->SetContext(std::move(context));
    // Only FWException is turned into a set-aside; any other exception from Open leaves the
    // constructor.
    try {
        cursor->Open();
    } catch (const FWException& failure) {
        SetAside(failure.GetText());
    }
}

void PreferencesStore::SetAside(const std::string& reason) {
    const std::string path = GetPreferencesPath();
    const std::string asidePath = path + ".bad";
    FWNotification error;
    auto& context = static_cast<FWParsedContext&>(*cursor->GetContext());
    // After a rename the context keeps the same path but marks it absent, so the reopen reads
    // nothing and a later Post writes a new file there.
    if (Rename(path, asidePath, error)) {
        context.SetPath(path, false);
        recoveryNotice = "The preferences file " + path + " could not be read (" + reason + ").\n\nIt was renamed to " +
                         asidePath + ", and " + ProductName() + " starts with default settings.";
    } else {
        // Kept in memory only: the file that could not be moved is never overwritten.
        context.SetPath("", false);
        recoveryNotice = "The preferences file " + path + " could not be read (" + reason + "), nor renamed to " +
                         asidePath + " (" + error.GetText() + ").\n\n" + ProductName() +
                         " starts with default settings and will not save them.";
    }
    // Reopening with the changed path gives an empty cursor, so the constructor's AtEnd check then
    // writes defaults.
    cursor->Open();
}

void PreferencesStore::WriteDefaults() {
    cursor->Edit();
    const std::string folder = GetDataFolder();
    FWNotification error;
    std::string failure;
    if (!MakeDirectory(folder, true, error)) {
        failure = "The preferences folder " + folder + " could not be created (" + error.GetText() + ")";
    } else if (const std::string reason = TryPost(); !reason.empty()) {
        failure = "The preferences file " + GetPreferencesPath() + " could not be written (" + reason + ")";
    } else {
        return;
    }
    // The program still starts: a read-only or broken folder must not lock the user out.
    KeepInMemory();
    // KeepInMemory has already cleared the path, so this Post still ends the edit and keeps the
    // defaults as the current object, with no file behind them.
    cursor->Post();
    // Appended, not assigned, so a notice already left by SetAside stays as the first paragraph.
    AddNotice(failure + ".\n\n" + ProductName() + " starts with default settings and will not save them.");
}

std::string PreferencesStore::TryPost() {
    try {
        cursor->Post();
        return {};
    } catch (const FWEOperationFailed& failure) {
        return failure.GetText();
    }
}

void PreferencesStore::KeepInMemory() { static_cast<FWParsedContext&>(*cursor->GetContext()).SetPath("", false); }

void PreferencesStore::AddNotice(const std::string& text) {
    // For example, "A" followed by AddNotice("B") gives "A\n\nB"; the first notice gets no leading
    // blank line.
    recoveryNotice += (recoveryNotice.empty() ? "" : "\n\n") + text;
}

ValidatorPreferences& PreferencesStore::Current() { return cursor->GetCurrentObject<ValidatorPreferences>(); }

void PreferencesStore::BeginEdit() { cursor->BeginEdit(); }

void PreferencesStore::Post() { cursor->Post(); }

std::string PreferencesStore::PostAtExit() {
    // An empty result means the write succeeded, so the caller has nothing to show.
    const std::string reason = TryPost();
    if (reason.empty()) return {};
    return "The preferences file " + GetPreferencesPath() + " could not be written (" + reason + ").\n\n" +
           "The window size and the last list of this session are not kept.";
}

// std::exchange returns the notice and leaves the member empty, so a second call returns "".
std::string PreferencesStore::TakeRecoveryNotice() { return std::exchange(recoveryNotice, {}); }
