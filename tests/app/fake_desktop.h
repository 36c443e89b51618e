// A scripted desktop and a fixture that starts the application on it the way
// the shell does, with a 800 x 600 client area unless a test asks otherwise.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_ids.h"
#include "model/edit_history.h"
#include "model/model.h"
#include "model/placement.h"

struct FakeDesktop : Desktop {
    struct Invalidation {
        WindowHandle window;
        bool whole;
        gfx::Rect rect;
    };
    struct Box {
        WindowHandle owner;
        std::string text;
        std::string caption;
        BoxButtons buttons;
        BoxIcon icon;
    };
    struct Dialog {
        FileDialogKind kind;
        std::string title;   // empty: the system's own
        std::string filter;  // with its NULs
        std::string startPath;
        std::string defaultExtension;
        std::uint32_t capacity;
        std::uint32_t longestPath;
        std::string tooLongText;
        std::string caption;
    };

    std::vector<Invalidation> invalidations;
    int beeps = 0;
    std::vector<Box> boxes;
    std::deque<BoxAnswer> answers;       // message box answers in turn; Cancel when none is left
    std::function<void()> beforeAnswer;  // runs while a message box is open
    std::vector<Dialog> dialogs;
    std::deque<std::string> chosenPaths;  // file dialog choices in turn; "" or none left cancels
    std::vector<std::string> titles;
    std::vector<int> quits;
    int leaveRequests = 0;
    WindowHandle captured = nullptr;
    int releases = 0;
    std::vector<ChildPlacement> placements;  // two per layout
    std::vector<WindowHandle> destroyed;
    int aboutBoxes = 0;
    InstanceHandle aboutInstance = nullptr;
    WindowHandle aboutOwner = nullptr;
    // The clipboard, as another program would see it: the group's bytes and
    // the picture's; refusing when the clipboard is taken.
    std::vector<std::uint8_t> clipboardGroup;
    std::vector<std::uint8_t> clipboardPicture;
    bool clipboardTaken = false;
    int clipboardPuts = 0;
    // The status bar: shown or not, its last placement, DPI and texts.
    bool statusBarShown = false;
    int statusBarShows = 0;
    ChildPlacement statusBarPlacement{nullptr, 0, 0, 0, 0};
    std::vector<std::int32_t> statusPartRights;
    std::int32_t statusDpi = 0;
    std::vector<std::string> statusTexts = std::vector<std::string>(8);
    int statusTextsSent = 0;
    bool statusNoteShown = false;  // the note over the bar's parts
    std::string statusNote;
    int helpBoxes = 0;  // Help > Keyboard and Mouse
    // As the system's control: one part until its parts are placed; a text
    // for a part that it does not have is dropped, and a part that it gains
    // is empty.
    std::size_t statusParts = 1;

    void Invalidate(WindowHandle window, const gfx::Rect* rect) override {
        invalidations.push_back(Invalidation{window, rect == nullptr, rect ? *rect : gfx::Rect{0, 0, 0, 0}});
    }
    void Beep() override { ++beeps; }
    BoxAnswer ShowMessageBox(WindowHandle owner, const char* text, const char* caption, BoxButtons buttons,
                             BoxIcon icon) override {
        boxes.push_back(Box{owner, text, caption, buttons, icon});
        if (beforeAnswer) {
            beforeAnswer();
        }
        if (answers.empty()) {
            return BoxAnswer::Cancel;
        }
        const BoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int RunFileDialog(const FileDialogRequest& request) override {
        const char* end = request.filter;
        while (*end != '\0' || end[1] != '\0') {
            ++end;
        }
        dialogs.push_back(Dialog{request.kind, request.title != nullptr ? request.title : "",
                                 std::string(request.filter, end + 2), request.path, request.defaultExtension,
                                 request.pathCapacity, request.longestPath, request.tooLongText, request.caption});
        if (chosenPaths.empty() || chosenPaths.front().empty()) {
            if (!chosenPaths.empty()) {
                chosenPaths.pop_front();
            }
            return -1;
        }
        const std::string chosen = chosenPaths.front();
        chosenPaths.pop_front();
        chosen.copy(request.path, request.pathCapacity - 1);
        request.path[chosen.size()] = '\0';
        return static_cast<int>(chosen.find_last_of('/') + 1);
    }
    void SetTitle(WindowHandle, const char* text) override { titles.push_back(text); }
    void PostQuit(int exitCode) override { quits.push_back(exitCode); }
    void TrackMouseLeave(WindowHandle) override { ++leaveRequests; }
    void CaptureMouse(WindowHandle window) override { captured = window; }
    void ReleaseMouse() override {
        captured = nullptr;
        ++releases;
    }
    void PositionChildren(const ChildPlacement& first, const ChildPlacement& second) override {
        placements.push_back(first);
        placements.push_back(second);
    }
    void DestroyChild(WindowHandle window) override { destroyed.push_back(window); }
    void RunAboutBox(InstanceHandle instance, WindowHandle owner) override {
        ++aboutBoxes;
        aboutInstance = instance;
        aboutOwner = owner;
    }

    bool PutGroupOnClipboard(WindowHandle, const std::uint8_t* group, std::size_t groupBytes,
                             const std::uint8_t* picture, std::size_t pictureBytes) override {
        if (clipboardTaken) {
            return false;
        }
        ++clipboardPuts;
        clipboardGroup.assign(group, group + groupBytes);
        clipboardPicture.assign(picture, picture + pictureBytes);
        return true;
    }
    std::size_t ReadGroupFromClipboard(WindowHandle, std::uint8_t* bytes, std::size_t capacity) override {
        const std::size_t size = clipboardGroup.size() < capacity ? clipboardGroup.size() : capacity;
        std::copy(clipboardGroup.begin(), clipboardGroup.begin() + static_cast<std::ptrdiff_t>(size), bytes);
        return size;
    }
    bool ClipboardHasGroup() override { return !clipboardGroup.empty(); }
    void ShowStatusBar(WindowHandle, bool shown) override {
        statusBarShown = shown;
        ++statusBarShows;
    }
    void PlaceStatusBar(const ChildPlacement& placement, const std::int32_t* partRights, int parts,
                        std::int32_t dpi) override {
        statusBarPlacement = placement;
        statusPartRights.assign(partRights, partRights + parts);
        statusDpi = dpi;
        for (std::size_t part = statusParts; part < static_cast<std::size_t>(parts); ++part) statusTexts.at(part) = "";
        statusParts = static_cast<std::size_t>(parts);
    }
    void SetStatusText(int part, const char* text) override {
        ++statusTextsSent;
        if (static_cast<std::size_t>(part) >= statusParts) return;
        statusTexts.at(static_cast<std::size_t>(part)) = text;
    }
    void ShowStatusNote(const char* note) override {
        statusNoteShown = note != nullptr;
        statusNote = note != nullptr ? note : "";
    }
    void RunKeyboardAndMouseBox(InstanceHandle, WindowHandle) override { ++helpBoxes; }

    int InvalidationsOf(WindowHandle window) const {
        int count = 0;
        for (const Invalidation& i : invalidations) {
            count += i.window == window ? 1 : 0;
        }
        return count;
    }
};

// Stand-ins for the handles the shell would make; the logic only compares them.
inline WindowHandle TestWindow(int which) {
    static char tags[4];
    return reinterpret_cast<WindowHandle>(&tags[which]);
}

class AppTest : public ::testing::Test {
protected:
    FakeDesktop desktop;
    Application app;
    WindowHandle frame = TestWindow(0);
    WindowHandle paletteWindow = TestWindow(1);
    WindowHandle viewWindow = TestWindow(2);
    InstanceHandle instance = reinterpret_cast<InstanceHandle>(&desktop);

    void SetUp() override {
        Create();
        app.OnFrameSize(FrameSize{800, 600, false});
    }

    // Field by field, every bit the same (the record has padding, so not memcmp).
    static bool SameProjection(const Projection& a, const Projection& b) {
        const double fa[] = {a.xFromX, a.xFromY, a.xOrigin, a.yFromX, a.yFromY, a.yFromZ, a.yOrigin, a.determinant};
        const double fb[] = {b.xFromX, b.xFromY, b.xOrigin, b.yFromX, b.yFromY, b.yFromZ, b.yOrigin, b.determinant};
        if (std::memcmp(fa, fb, sizeof fa) != 0) return false;
        if (a.studWidth != b.studWidth || a.studHeight != b.studHeight || a.quadrant != b.quadrant) return false;
        return std::memcmp(a.faceVisible, b.faceVisible, sizeof a.faceVisible) == 0;
    }

    // The view's projection at zoom step 0 without pan, for the camera as it is.
    Projection Fitted() const {
        return BuildProjection(app.camera.Angles(), {ViewExtentX, ViewExtentY, ViewExtentZ}, app.view.image.width,
                               app.view.image.height);
    }

    void TearDown() override { app.ReleaseResources(); }

    // The logic's part of creating the windows, in the shell's order.
    void Create() {
        app.InitialiseApplication(instance, desktop, 2, 2);  // the edges of the usual theme
        app.PrepareMainWindows();
        app.OnFrameCreated(frame);
        app.palette.CreatePaletteWindow(app, paletteWindow);
        app.view.CreateModelView(viewWindow);
    }

    // Another run started on screen in the shell's order, up to its frame:
    // with the settings and the journals' folder given (each when not null),
    // as the last run left them.
    void StartFrame(Application& run, FakeDesktop& screen, Settings* settings, const char* recovery = nullptr) {
        run.InitialiseApplication(instance, screen, 2, 2);
        if (settings != nullptr) run.UseSettings(*settings);
        if (recovery != nullptr) run.UseRecoveryFolder(recovery);
        run.PrepareMainWindows();
        run.OnFrameCreated(frame);
    }

    // Its palette and view, made as the frame's creation makes them.
    void MakeChildren(Application& run) {
        run.palette.CreatePaletteWindow(run, paletteWindow);
        run.view.CreateModelView(viewWindow);
    }

    // What painting both children does to the pending work.
    void PaintedBoth() { app.dirty &= ~(PaletteDirty | ViewDirty); }

    void Route(WindowHandle window, MouseEventKind kind, std::int32_t x, std::int32_t y) {
        app.RouteMouseMessage(MouseInput{window, kind, gfx::Point{x, y}, MouseKeys{}, 0});
    }

    void Wheel(WindowHandle window, bool shift, bool control, std::int32_t steps) {
        app.RouteMouseMessage(MouseInput{window, MouseEventKind::Wheel, gfx::Point{0, 0},
                                         MouseKeys{shift, control, false, false, false}, steps});
    }

    // The view's client point over the model point (x, y) of the cursor plane.
    WindowPoint OverModel(double x, double y) const {
        return ProjectPoint(app.view.projection, x, y, CursorPlaneHeight);
    }

    void MoveOverModel(double x, double y) {
        const WindowPoint p = OverModel(x, y);
        Route(viewWindow, MouseEventKind::Move, p.x, p.y);
    }

    void ClickOverModel(MouseEventKind button, double x, double y) {
        const WindowPoint p = OverModel(x, y);
        Route(viewWindow, button, p.x, p.y);
    }

    void SelectShape(int shape) {
        const gfx::Rect cell = app.palette.CellRect(shape);
        if (app.palette.selectedShape != shape) {
            Route(paletteWindow, MouseEventKind::LeftDown, cell.left + 5, cell.top + 5);
        }
    }

    // A block placed as a click places it: a step of the edit history.
    void Put(int shape, int rotation, int colour, int x, int y, int level) {
        ASSERT_TRUE(app.document.History().PlaceAndRecord(Block::Make(shape, rotation, colour, x, y, level)));
    }
};
