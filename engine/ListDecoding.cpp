#include "engine/ListDecoding.h"

#include "engine/ParallelWork.h"
#include "framework/base/FWTextDecoding.h"
#include "framework/os/FWFileSystem.h"

namespace {

constexpr std::string_view kLineFeed = "\n";

std::string EncodingName(const std::string& fileType) {
    const std::size_t at = fileType.find("charset=");
    return at == std::string::npos ? std::string("unknown (not valid UTF-8)") : fileType.substr(at + 8);
}

}  // namespace

DecodedList DecodeList(std::string& bytes, const ListDecodingRequest& request) {
    DecodedList decoded;
    decoded.byteCount = bytes.size();
    const std::optional<ListEncoding> named =
        request.encoding ? ListEncodingNamed(*request.encoding, bytes) : std::nullopt;
    if (named) {
        decoded.encoding = *named;
    } else if (!request.codePage.empty()) {
        decoded.encoding.charset = request.codePage;
    } else {
        decoded.encoding.shape = DetectEncoding(bytes);
    }
    DecodeListBytes(bytes, decoded.encoding);
    // The break is judged on the decoded text: in UTF-16 or UTF-32 bytes a CR is followed by
    // a zero byte, and a code unit may hold the byte 0x0A or 0x0D.
    decoded.lineBreak = request.lineBreak.empty() ? DetectLineBreak(bytes, kLineFeed) : request.lineBreak;
    if (decoded.lineBreak != kLineFeed) NormalizeLineBreaksInPlace(bytes);
    const unsigned parts = WorkParts(request.threads, bytes.size(), kParallelMinimumBytes);
    decoded.survey = SurveyListText(bytes, parts);

    FormatFinding& finding = decoded.finding;
    finding.item = "encoding";
    finding.why = named ? "given" : "the standard rules";
    finding.source = named ? FindingSource::Given : FindingSource::Detected;
    if (!named && request.guessCharset && decoded.encoding.shape.width == 1 && decoded.survey.charCount == 0 &&
        !bytes.empty() && bytes.find('\0') == std::string::npos) {
        decoded.encoding.charset = DecodeGuessedCharset(bytes, finding.why);
        finding.source = FindingSource::Guessed;
        decoded.survey = SurveyListText(bytes, parts);
    }
    if (request.encoding && !named)
        finding.why = "the given encoding \"" + *request.encoding + "\" is unknown; " + finding.why;
    if (decoded.survey.charCount == 0 && decoded.byteCount != 0 && bytes.find('\0') != std::string::npos) {
        decoded.binary = true;
        decoded.fileType = OctetStreamType();
        finding.value = "binary";
        finding.why = "the text holds zero bytes and is not valid Unicode";
        return decoded;
    }
    decoded.fileType = ListFileType(decoded.encoding, bytes, decoded.survey.charCount);
    finding.value = EncodingName(decoded.fileType);
    return decoded;
}
