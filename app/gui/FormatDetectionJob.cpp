/*
 * Runs DetectListFormat on the shared bytes with the given parts inside the worker thread; the
 * owner takes the findings after Wait.
 */
#include "app/gui/FormatDetectionJob.h"

FormatDetectionJob::FormatDetectionJob(std::shared_ptr<const std::string> listBytes, ListFormat givenParts,
                                       std::uint64_t requestGeneration)
    : bytes(std::move(listBytes)), given(std::move(givenParts)), generation(requestGeneration) {}

int FormatDetectionJob::Run() {
    findings = DetectListFormat(*bytes, given);
    return 0;
}
