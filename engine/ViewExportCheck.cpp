#include "engine/ViewExportCheck.h"

#include "engine/ValidatorAddressList.h"
#include "framework/os/FWFileSystem.h"

ViewExportBlock FindViewExportBlock(const ValidatorAddressList& list, bool recheckFile) {
    if (list.GetPath().empty()) return ViewExportBlock::NoList;
    const JobControl& job = list.GetJobControl();
    // A file of nothing but a byte-order mark counts no characters, like one that is not
    // valid in its encoding, but it is only an empty list.
    if (job.byteCount != 0 && job.charCount == 0 && !list.HasNoText())
        return job.fileType == OctetStreamType() ? ViewExportBlock::NotText : ViewExportBlock::NotInEncoding;
    if (list.ExportsFromLoadedText()) {
        if (recheckFile && !list.FileStillMatches()) return ViewExportBlock::FileChanged;
        if (list.HasExportText()) return ViewExportBlock::None;
        // Lines that pair with the records and no row to write: an empty export, as it should be.
        const bool pairs = job.lineCount == list.GetAddresses().size() + (job.header ? 1 : 0);
        return pairs ? ViewExportBlock::None : ViewExportBlock::LinesDoNotPair;
    }
    // The file had changed at the view change; its export was read from the file then.
    return list.HasExportText() ? ViewExportBlock::None : ViewExportBlock::FileChanged;
}

std::string DescribeViewExportBlock(ViewExportBlock block, const ValidatorAddressList& list, const std::string& name) {
    const ListFormat& format = list.GetJobControl().format;
    switch (block) {
        case ViewExportBlock::None: return {};
        case ViewExportBlock::NoList: return "no address list is loaded";
        case ViewExportBlock::NotText: return name + " is not a text file (it holds zero bytes and is not valid Unicode)";
        case ViewExportBlock::NotInEncoding:
            return name + " is not valid " + (format.encoding ? *format.encoding + " in the encoding given"
                                                              : std::string("UTF-8 under the rules in use")) +
                   " (file contains non-Unicode characters)";
        case ViewExportBlock::FileChanged: return name + " has changed since it was loaded";
        case ViewExportBlock::LinesDoNotPair: return "the lines of " + name + " could not be paired with its records";
    }
    return {};
}
