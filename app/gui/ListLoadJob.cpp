/*
 * Loads one list on the worker thread and reports its phase and fraction through atomics that any
 * thread can read; the list is kept only when Load succeeds.
 */
#include "app/gui/ListLoadJob.h"

ListLoadJob::ListLoadJob(std::string listPath, ListFormat listFormat)
    : path(std::move(listPath)), format(std::move(listFormat)) {}

ListLoadJob::~ListLoadJob() {
    // Cancel comes before Wait so the worker stops early and never outlives the fields it writes.
    if (GetState() == kStateRunning) {
        Cancel();
        Wait();
    }
}

ListLoadJob::Progress ListLoadJob::GetProgress() const { return {phase.load(), fraction.load()}; }

int ListLoadJob::Run() {
    auto loaded = std::make_unique<ValidatorAddressList>();
    ListLoadOptions options;
    options.format = format;
    options.progress = [this](LoadPhase current, double done) {
        phase = current;
        fraction = done;
    };
    options.cancel = &cancelled;
    if (loaded->Load(path, options)) list = std::move(loaded);
    return 0;
}
