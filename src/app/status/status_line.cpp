// The status bar: shown or hidden, its parts placed, and their texts made
// from the parts' state after each update and sent to the desktop part by
// part when they change.
#include "app/status/status_line.h"

#include <cstdio>
#include <cstring>

#include "base/text.h"
#include "catalogue/block_shapes.h"
#include "model/model.h"

namespace {

constexpr std::int32_t partWidths[StatusPartCount] = {130, 95, 180, 80, 180, 170, 110, -1};

// The cursor's place, its level counted from 1 as the user reads levels:
// where a block (or the pasted group) would go, or in the remove mode the
// marked block's own level, one below the cursor's; with no block marked
// there, the cell alone.
void DescribeCursorPlace(const BuildCursor& cursor, char* text, std::size_t capacity) {
    const bool removes = cursor.shape == nullptr && cursor.group == nullptr;
    const std::int32_t shown = removes ? cursor.level : cursor.level + 1;
    if (shown < 1) {
        std::snprintf(text, capacity, "Cell %d, %d", static_cast<int>(cursor.cellX), static_cast<int>(cursor.cellY));
        return;
    }
    std::snprintf(text, capacity, "Cell %d, %d, level %d", static_cast<int>(cursor.cellX),
                  static_cast<int>(cursor.cellY), static_cast<int>(shown));
}

}  // namespace

std::int32_t StatusPartWidth(int part) { return partWidths[part]; }

const char* const StatusBarSetting = "StatusBar";

std::int32_t StatusLine::Height(std::int32_t dpi, std::int32_t clientHeight) const {
    if (!shown_) return 0;
    const std::int32_t height = ScaledToDpi(StatusBarBaseHeight, dpi);
    return height > clientHeight ? clientHeight : height;
}

bool StatusLine::Show(WindowHandle frame, bool shown) {
    if (shown == shown_) return false;
    shown_ = shown;
    noteShown_ = false;
    desktop_->ShowStatusBar(frame, shown);
    for (bool& sent : sent_) sent = false;
    return true;
}

void StatusLine::Place(const ChildPlacement& placement, std::int32_t dpi, const ViewCamera& camera,
                       const Document& document) {
    placement_ = placement;
    dpi_ = dpi;
    PlaceParts(camera, document);
}

void StatusLine::PlaceParts(const ViewCamera& camera, const Document& document) {
    std::int32_t rights[StatusPartCount];
    std::int32_t right = 0;
    levelsPlaced_ = !camera.Shown().AllShown();
    journalPlaced_ = !document.Journalled();
    for (int part = 0; part < StatusPartCount; ++part) {
        const bool unplaced = (part == StatusLevels && !levelsPlaced_) || (part == StatusJournal && !journalPlaced_);
        const std::int32_t width = unplaced ? 0 : StatusPartWidth(part);
        right = width < 0 ? -1 : right + ScaledToDpi(width, dpi_);
        rights[part] = right;
    }
    desktop_->PlaceStatusBar(placement_, rights, StatusPartCount, dpi_);
    // A bar shown before its first layout had one part, and dropped the
    // texts of the others: every part is given its text again.
    for (bool& sent : sent_) sent = false;
}

void StatusLine::ShowNote(const char* note) {
    if (!shown_ || (note == nullptr && !noteShown_)) return;
    noteShown_ = note != nullptr;
    desktop_->ShowStatusNote(note);
}

void StatusLine::Refresh(const Editing& editing, const ViewCamera& camera, const Document& document) {
    if (!shown_) return;
    char texts[StatusPartCount][StatusTextCapacity] = {};
    const BuildCursor& cursor = editing.Cursor();
    if (cursor.visible && cursor.hoverX >= 0) {
        DescribeCursorPlace(cursor, texts[StatusCell], StatusTextCapacity);
    }
    const std::int32_t blocks = TotalBlockCount();
    std::snprintf(texts[StatusBlocks], StatusTextCapacity, blocks == 1 ? "%d block" : "%d blocks",
                  static_cast<int>(blocks));
    const SelectionFigures& selected = editing.Figures();
    if (selected.count > 0) {
        std::snprintf(texts[StatusSelection], StatusTextCapacity, "%d selected, %d \xC3\x97 %d cells",
                      static_cast<int>(selected.count), static_cast<int>(selected.sizeX),
                      static_cast<int>(selected.sizeY));
    }
    std::snprintf(texts[StatusZoom], StatusTextCapacity, "Zoom %d%%",
                  static_cast<int>(RoundToNearestInt(camera.Framing().ZoomFactor() * 100.0)));
    if (cursor.group != nullptr) {
        std::snprintf(texts[StatusMode], StatusTextCapacity, "Paste %d blocks", static_cast<int>(cursor.group->count));
    } else if (cursor.shape != nullptr) {
        CopyText(texts[StatusMode], StatusTextCapacity, shapeNames[cursor.shape->index]);
    } else {
        CopyText(texts[StatusMode], StatusTextCapacity, "Remove");
    }
    camera.Shown().DescribeShown(texts[StatusLevels], StatusTextCapacity);
    if (!document.Journalled()) CopyText(texts[StatusJournal], StatusTextCapacity, "Not journalled");
    if (levelsPlaced_ == camera.Shown().AllShown() || journalPlaced_ == document.Journalled()) {
        PlaceParts(camera, document);
    }
    // The last refusal's reason, else what the last open had to say, else
    // what an import made of the model as it stands.
    const char* reason = editing.LastRefusal();
    if (reason[0] == '\0' && document.OpenNote() != nullptr) reason = document.OpenNote();
    if (reason[0] == '\0') reason = document.ImportNote();
    CopyText(texts[StatusReason], StatusTextCapacity, reason);
    for (int part = 0; part < StatusPartCount; ++part) {
        if (sent_[part] && std::strcmp(texts_[part], texts[part]) == 0) continue;
        CopyText(texts_[part], StatusTextCapacity, texts[part]);
        sent_[part] = true;
        desktop_->SetStatusText(part, texts[part]);
    }
}
