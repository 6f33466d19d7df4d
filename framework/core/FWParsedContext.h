#pragma once

#include "framework/core/FWContext.h"

#include <memory>
#include <string>
#include <string_view>

/// Objects stored as the text of a parser, in a file or, with an empty path, in the context's
/// own text. Every failure of a load or save is raised as FWEOperationFailed with the operation
/// "load" or "save" and the inner failure's text as the reason.
///
/// A save replaces the file atomically: a crash, a full disk or a failed write leaves the
/// previous file intact.
class FWParsedContext : public FWContext {
public:
    /// Takes ownership of the parser (null: the text is read and written unparsed).
    explicit FWParsedContext(std::unique_ptr<FWParser> textParser) : parser(std::move(textParser)) {}

    /// Binds the context to a file and forgets the text. With `fileMustExist`, a file that
    /// cannot be read fails the load; otherwise it reads as empty.
    void SetPath(std::string_view filePath, bool fileMustExist);
    const std::string& GetPath() const { return path; }

    /// The text last read or written.
    const std::string& GetText() const { return text; }
    void SetText(std::string_view newText) { text = newText; }

    bool IsReadOnly() const override { return readOnly; }
    void SetReadOnly(bool value) { readOnly = value; }

    void Load(FWObjectList& objects) override;
    void Save(const FWObjectList& objects) override;
    void Load(FWObject& object) override;
    void Save(const FWObject& object) override;

private:
    template <typename Step>
    void Wrapped(std::string_view operation, Step step);
    void ReadText();
    void WriteText();

    std::string text;
    std::string path;
    bool mustExist = false;
    std::unique_ptr<FWParser> parser;
    bool readOnly = false;
};
