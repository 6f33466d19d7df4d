/*
 * Moves a parser's text to and from a file at the set path, or keeps it in memory when the path is
 * empty. Each Load reads the text and then parses it; each Save formats the text and then writes
 * it. Wrapped turns any FWException or std::exception from these steps into FWEOperationFailed
 * naming "load" or "save".
 */
#include "framework/core/FWParsedContext.h"

#include "framework/base/FWException.h"
#include "framework/core/FWLogStream.h"
#include "framework/os/FWFile.h"
#include "framework/os/FWFileSystem.h"

#include <exception>

void FWParsedContext::SetPath(std::string_view filePath, bool fileMustExist) {
    path = filePath;
    mustExist = fileMustExist;
    // Clearing the text stops a later in-memory load from parsing text left over from the earlier
    // binding.
    text.clear();
}

// Runs one load or save step and raises any failure again as that operation's failure.
template <typename Step>
void FWParsedContext::Wrapped(std::string_view operation, Step step) {
    try {
        step();
    } catch (const FWException& error) {
        FW_THROW(FWEOperationFailed, operation, error.GetText());
    } catch (const std::exception& error) {
        FW_THROW(FWEOperationFailed, operation, error.what());
    }
}

void FWParsedContext::ReadText() {
    // With no path the text is left as it is, so Load parses whatever SetText or the last save put
    // there.
    if (path.empty()) return;
    FWFile file(path, FWFile::kModeRead);
    text = file.ReadAll(mustExist);
}

void FWParsedContext::WriteText() {
    if (path.empty()) return;
    FWNotification error;
    if (!WriteFileAtomically(path, text, error)) FW_RAISE(error);
    // The write succeeded, but a warning in the notification is logged instead of raised.
    if (error.GetLevel() == kLevelWarning) FWLogStream::Instance().Log(error);
}

void FWParsedContext::Load(FWObjectList& objects) {
    Wrapped("load", [&] {
        ReadText();
        // Without a parser the objects are left untouched; only the text is refreshed.
        if (parser) parser->Read(objects, text);
    });
}

void FWParsedContext::Load(FWObject& object) {
    Wrapped("load", [&] {
        ReadText();
        if (parser) parser->ReadObject(object, text);
    });
}

void FWParsedContext::Save(const FWObjectList& objects) {
    Wrapped("save", [&] {
        if (parser) text = parser->Write(objects);
        WriteText();
    });
}

void FWParsedContext::Save(const FWObject& object) {
    Wrapped("save", [&] {
        if (parser) text = parser->WriteObject(object);
        WriteText();
    });
}
