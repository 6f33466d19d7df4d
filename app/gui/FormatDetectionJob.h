#pragma once

#include "engine/ListPreview.h"
#include "framework/os/FWThread.h"

#include <cstdint>
#include <memory>
#include <string>

/// One detection of a list's format on a worker thread, so that a dialog stays responsive
/// while a large list is read again with the parts the user chose. It holds the list's bytes
/// by a shared pointer, so an owner that no longer wants the result can Detach it and go.
/// The findings are taken on the owner's thread once the thread has finished.
class FormatDetectionJob final : public FWThread {
public:
    /// A detection of the list `bytes` with the parts `given` holds; `generation` tells the
    /// owner which of its requests this one answers.
    FormatDetectionJob(std::shared_ptr<const std::string> bytes, ListFormat given, std::uint64_t generation);

    std::uint64_t GetGeneration() const { return generation; }
    /// The findings once the thread has finished (call Wait first).
    ListFormatFindings TakeFindings() { return std::move(findings); }

protected:
    int Run() override;

private:
    std::shared_ptr<const std::string> bytes;
    ListFormat given;
    std::uint64_t generation;
    // Written by the worker, read by the owner after Wait.
    ListFormatFindings findings;
};
