#pragma once

#include "app/gui/ListFormatDialog.h"
#include "framework/wx/WxText.h"
#include "tests/gui/support/GuiTestApplication.h"

#include <wx/testing.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvanel::test {

/// What the format dialog showed when it was answered.
struct ShownFormatDialog {
    std::string title;
    std::optional<ListFormat> format;
    std::vector<std::string> labels;
    /// The preview's rows, each with its seven cells.
    std::vector<std::vector<std::string>> rows;
    int count = 0;
};

/// Answers the next format dialog: lets `choose` make the user's choices, records what the
/// dialog then shows (once their findings are in), and closes it with `answer`; use inside
/// wxTEST_DIALOG(code, ExpectFormat(...)).
class ExpectFormat : public wxExpectModalBase<ListFormatDialog, ExpectFormat> {
public:
    ExpectFormat(ShownFormatDialog& record, std::function<void(ListFormatDialog&)> chooseWith, int answer = wxID_OK)
        : shown(&record), choose(std::move(chooseWith)), code(answer) {}

protected:
    int OnInvoked(ListFormatDialog* dialog) const override {
        if (choose) choose(*dialog);
        // A choice of encoding, separator or header row is detected on a worker thread.
        PumpEvents([dialog] { return !dialog->IsDetecting(); }, std::chrono::seconds(120));
        shown->title = FromWx(dialog->GetTitle());
        shown->format = dialog->GetFormat();
        shown->labels.clear();
        shown->rows.clear();
        for (std::size_t row = 0; row < dialog->GetPreviewRowCount(); ++row) {
            shown->labels.push_back(dialog->GetPreviewLabel(row));
            std::vector<std::string> cells;
            for (std::size_t column = 0; column < 7; ++column) cells.push_back(dialog->GetPreviewText(row, column));
            shown->rows.push_back(std::move(cells));
        }
        ++shown->count;
        return code;
    }

private:
    ShownFormatDialog* shown;
    std::function<void(ListFormatDialog&)> choose;
    int code;
};

}  // namespace corvanel::test
