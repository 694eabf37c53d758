/*
 * Keeps the current share sheet, made as the fake when none is set, and apart from it the notice
 * callback, which therefore stays in place when SetCurrent swaps the sheet.
 */
#include "platform/ShareSheet.h"

#include "platform/FakeShareSheet.h"

namespace {
std::unique_ptr<ShareSheet>& Slot() {
    static std::unique_ptr<ShareSheet> sheet;
    return sheet;
}
ShareSheet::Notice& NoticeSlot() {
    static ShareSheet::Notice notice;
    return notice;
}
}  // namespace

ShareSheet& ShareSheet::Current() {
    if (!Slot()) Slot() = std::make_unique<FakeShareSheet>();
    return *Slot();
}

void ShareSheet::SetCurrent(std::unique_ptr<ShareSheet> sheet) {
    Slot() = std::move(sheet);
}

void ShareSheet::SetNotice(Notice notice) {
    NoticeSlot() = std::move(notice);
}

void ShareSheet::Tell(const Ready& ready) {
    // Without a notice set, the message is dropped.
    if (NoticeSlot()) NoticeSlot()(ready);
}
