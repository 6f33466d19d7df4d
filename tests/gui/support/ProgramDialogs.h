#pragma once

#include "app/gui/ValidatorInfoDialog.h"
#include "framework/wx/WxText.h"

#include <wx/testing.h>

#include <string>

namespace corvanel::test {

/// What the information dialog showed, filled in when it was answered.
struct ShownInfo {
    std::string title;
    std::string report;
    int count = 0;
};

/// Closes the next information dialog as its "Close" button would and records it; use inside
/// wxTEST_DIALOG(code, ExpectInfo(...)).
class ExpectInfo : public wxExpectModalBase<ValidatorInfoDialog, ExpectInfo> {
public:
    explicit ExpectInfo(ShownInfo& record) : shown(&record) {}

protected:
    int OnInvoked(ValidatorInfoDialog* dialog) const override {
        shown->title = FromWx(dialog->GetTitle());
        shown->report = dialog->GetReport();
        ++shown->count;
        return wxID_OK;
    }

private:
    ShownInfo* shown;
};

}  // namespace corvanel::test
