// The status bar's parts: the cell and level under the cursor, the model's
// block count, the selection's count and footprint, the zoom, the cursor's
// mode, the shown levels, "Not journalled" while steps cannot be written to
// the journal, and the reason of the last refused click or command in plain
// words, else what the last open had to say of its file or what an import
// made of the model as it stands.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/camera/view_camera.h"
#include "app/desktop.h"
#include "app/display_scale.h"
#include "app/document/document.h"
#include "app/editing/editing.h"

enum StatusPart : int {
    StatusCell,
    StatusBlocks,
    StatusSelection,
    StatusZoom,
    StatusMode,
    StatusLevels,
    StatusJournal,
    StatusReason,
    StatusPartCount
};

// Room for the longest text of a part: the reason's may name a file.
constexpr std::uint32_t StatusTextCapacity = PathCapacity + 64;
// The setting that keeps whether the bar is shown, 1 or 0, from run to run.
extern const char* const StatusBarSetting;
// The bar's height at 96 DPI.
constexpr std::int32_t StatusBarBaseHeight = 22;

class StatusLine {
public:
    void UseDesktop(Desktop& services) { desktop_ = &services; }

    bool Shown() const { return shown_; }
    // The bar's height at dpi while it is shown, at most the frame's client
    // height; 0 while it is hidden.
    std::int32_t Height(std::int32_t dpi, std::int32_t clientHeight) const;
    // View > Status Bar: the bar shown or hidden; false, changing nothing,
    // when it already is. Shown again, every part is given its text again.
    bool Show(WindowHandle frame, bool shown);
    // The bar's place in the frame's client area, of a layout at dpi, and
    // its parts placed there: the levels' and the journal's take room only
    // while they have something to say.
    void Place(const ChildPlacement& placement, std::int32_t dpi, const ViewCamera& camera, const Document& document);
    // The parts' texts, made from the editing, the view's camera and the
    // document as they stand, each sent to the desktop when it changed; the
    // parts are placed anew when the levels' or the journal's comes or goes.
    void Refresh(const Editing& editing, const ViewCamera& camera, const Document& document);
    // While the bar is shown: note alone across it, over the parts (a
    // highlighted menu item's full path), until it is null again.
    void ShowNote(const char* note);

private:
    void PlaceParts(const ViewCamera& camera, const Document& document);

    Desktop* desktop_ = nullptr;
    bool shown_ = false;
    char texts_[StatusPartCount][StatusTextCapacity] = {};  // as last sent to the desktop
    bool sent_[StatusPartCount] = {};                       // texts_[part] is what the bar shows
    ChildPlacement placement_{nullptr, 0, 0, 0, 0};         // the bar's place in the frame, as last laid out
    std::int32_t dpi_ = BaseDpi;                            // of the last layout
    bool levelsPlaced_ = false;                             // the levels' part has room in the bar
    bool journalPlaced_ = false;                            // the journal's part has room in the bar
    bool noteShown_ = false;                                // a note is over the parts
};

// The part's width at 96 DPI; the reason's part takes the rest of the bar.
std::int32_t StatusPartWidth(int part);
