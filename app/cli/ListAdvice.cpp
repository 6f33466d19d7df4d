#include "app/cli/ListAdvice.h"

#include "engine/ListEncoding.h"
#include "engine/ValidatorAddressList.h"
#include "engine/ViewExportCheck.h"
#include "framework/os/FWFileSystem.h"

namespace {

bool IsBinary(const JobControl& job) { return job.fileType == OctetStreamType(); }

bool NotUnicode(const JobControl& job) { return job.byteCount != 0 && job.charCount == 0; }

/// The option that reads a list that is not valid UTF-8: the encoding extended detection would
/// take for its bytes, or --format auto when the bytes cannot be read again.
std::string EncodingAdvice(const ValidatorAddressList& list) {
    std::string bytes = list.GetPath() == "/dev/stdin" ? std::string() : JobControl::ReadFileBytes(list.GetPath());
    if (bytes.empty()) return "--format auto may read it";
    std::string why;
    return "--encoding " + DecodeGuessedCharset(bytes, why) + " or --format auto may read it";
}

}  // namespace

std::string MissingExportReason(const ValidatorAddressList& list, const std::string& name) {
    const ViewExportBlock block = FindViewExportBlock(list);
    const std::string reason = DescribeViewExportBlock(block, list, name);
    switch (block) {
        case ViewExportBlock::NotInEncoding:
            return reason + "; " +
                   (list.GetJobControl().format.encoding ? std::string("--format auto without --encoding may read it")
                                                         : EncodingAdvice(list));
        case ViewExportBlock::LinesDoNotPair: return reason + " (did the file change during the run?)";
        default: return reason;
    }
}

std::string ReadingHint(const ValidatorAddressList& list, const std::string& name) {
    const JobControl& job = list.GetJobControl();
    if (job.byteCount == 0 || IsBinary(job)) return {};
    // Bytes that decode to nothing: a byte-order mark alone, which no encoding reads better.
    if (list.HasNoText()) return "no addresses were read: " + name + " is empty";
    if (NotUnicode(job)) return "no addresses were read: " + name + " is not valid UTF-8; " + EncodingAdvice(list);
    if (job.separator == 0)
        return "no separator was found, so every line is one field; --format auto or --separator C may read " + name;
    if (list.GetAddresses().empty()) return "no addresses were read; --format auto may read " + name;
    return {};
}
