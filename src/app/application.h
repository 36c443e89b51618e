// The one record of a run. It owns the windows' records (the palette and
// the model view) and the parts of the application, each of which keeps its
// own state behind its own operations:
//   camera    the view's camera: the camera's and the light's angles, the
//             zoom and pan, the presets, the levels shown, the orbit drag;
//   editing   the build cursor and its aiming, the pasted group, the
//             selection and the group operations, pick and paint, undo and
//             redo, and the last refusal;
//   document  the model's file and title, its edit history, its journal and
//             the recovery, the recent files, New, Open, Save and Export;
//   status    the status bar's parts and their texts.
// It routes the mouse (mouse_routing.cpp) and the commands (commands.cpp,
// one table of them) to the parts, hands each part what it needs of the
// others, marks the fixed set of changes that a part's operation gives and
// runs Update at once, which recomputes and draws in a fixed order what the
// dirty flags ask for.
#pragma once

#include <cstdint>

#include "app/camera/view_camera.h"
#include "app/command_ids.h"
#include "app/desktop.h"
#include "app/dirty_flags.h"
#include "app/display_scale.h"
#include "app/document/document.h"
#include "app/editing/editing.h"
#include "app/input.h"
#include "app/model_view.h"
#include "app/settings.h"
#include "app/shape_palette.h"
#include "app/status/status_line.h"
#include "app/view_gesture.h"
#include "gfx/gfx.h"
#include "gfx/handles.h"
#include "render/colour_scheme.h"
#include "render/projection.h"

struct Application {
    InstanceHandle instance = nullptr;
    WindowHandle frame = nullptr;
    std::int32_t clientWidth = 0;  // of the frame, as last laid out
    std::int32_t clientHeight = 0;
    // The windows' records and the parts, where the record of a run had
    // the angles, the build cursor and the document path of its own.
    ShapePalette palette;
    ModelView view;
    ViewCamera camera;
    ColourScheme colours{};
    Editing editing;
    DirtyFlags dirty = 0;
    Document document;
    StatusLine status;

    Desktop* desktop = nullptr;
    Settings* settings = nullptr;  // none: what outlives the run lasts the run only
    std::int32_t edgeWidth = 0;    // of a child window's sunken border
    std::int32_t edgeHeight = 0;
    std::int32_t dpi = BaseDpi;  // of the monitor the frame is on
    bool layoutDue = false;      // the scale changed since the children were last laid out
    ViewGesture gesture;         // a left press with Shift, Ctrl or Alt in the view
    // A leave notification of the view has been asked for and has not come
    // yet: the system sends one per request.
    bool leaveTracked = false;
    // Alt has been held for a gesture of the mouse (a click or drag in the
    // view, or the wheel) since it went down: its release is the gesture's,
    // and does not open the menu bar as a release of Alt alone does.
    bool altUsedByMouse = false;

    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up, in this order (see desktop.h).
    void InitialiseApplication(InstanceHandle module, Desktop& services, std::int32_t edgeX, std::int32_t edgeY);
    void PrepareMainWindows();  // builds the shapes, clears the model
    void OnFrameCreated(WindowHandle created);

    // Pending work and its order.
    void MarkDirty(DirtyFlags bits);
    void Update();
    // What follows every change of state: its fixed set of changes marked,
    // and Update at once; then, after a step that could not be journalled,
    // the box that says so, once a run.
    void UpdateAfter(DirtyFlags changes);

    // Frame size, layout and painting.
    void OnFrameSize(const FrameSize& size);
    void LayOutChildren();
    void PaintChild(WindowHandle window, gfx::Handle dc, const gfx::Rect& rect);

    // Camera and light, turned by the view's camera, and the update.
    void ChangeElevation(AnglesOf which, std::int32_t delta);
    void ChangeAzimuth(AnglesOf which, std::int32_t delta);
    // What follows an operation of a part: the set of changes it gave
    // marked and the update, unless it gave none; true when it gave some.
    bool UpdateIfChanged(DirtyFlags changes);
    // What follows an operation of the editing: the update of its changes,
    // or, with none, the status bar, which shows a refusal's reason; true
    // when the operation was done.
    bool Take(const Outcome& outcome);

    // Mouse and build cursor (mouse_routing.cpp). The router takes every
    // mouse input, to the palette, to the view's camera (the wheel, the
    // middle button's pan, the orbit drag) or to the editing (the hover
    // point, the clicks, the gestures with Shift, Ctrl or Alt), in these
    // steps.
    void RouteMouseMessage(const MouseInput& input);
    void OnMouseWheel(const MouseInput& input);
    void OnMouseLeave(WindowHandle window);
    void OnPaletteButton(const MouseInput& input);
    void OnViewMouse(const MouseInput& input);
    bool OnViewPan(const MouseInput& input);  // true when the view was panned
    // One step of the view's gesture, the mouse captured while a modified
    // press is held.
    Gesture StepGesture(const MouseInput& input);
    // A gesture of the left button in the view (view_gesture.h), to the
    // action of its keys: Alt turns the camera by a drag and picks by a
    // click, Shift selects by a click and by a drag's rectangle, Ctrl paints
    // by a click (and does nothing by a drag). The hover point is marked
    // before the action runs, and each action updates as it is done, so
    // that a step of a drag and the new hover point are one picture.
    void OnViewGesture(const Gesture& event);
    void OnRubberBand(const Gesture& event);
    // A plain left or right press in the view: the editing's click at the
    // cursor, as recomputed for the press's own point.
    void OnViewButton(MouseEventKind kind);
    // The system took the mouse's capture away from window: a pan of the
    // view ends there, its button's release going elsewhere.
    void OnCaptureLost(WindowHandle window);
    // The Alt key went down (not a repeat of a held key), or its release has
    // been handled: either way no gesture has used it yet.
    void OnAltKey();
    void HideCursor();
    // The levels that blocks may be moved or pasted into: 0 up to this less one.
    std::int32_t ShownLevelCount() const { return camera.Shown().count; }
    // The palette's selected shape's colour, or NoColour.
    std::int32_t PaletteColour() const;

    // The clicks and the drag with Shift, Ctrl or Alt in the view, each to
    // the editing at the view's projection and the levels shown: Shift +
    // click puts a block into the selection or out of it, Shift + drag
    // selects the blocks inside the rubber band, Alt + click picks a
    // block's shape, colour and turn into the palette and the cursor, and
    // Ctrl + click paints a block in the palette's colour. Each updates when
    // it is done.
    bool BlockUnderPointer(gfx::Point point, Block& found) const;
    bool ToggleSelectionAt(gfx::Point point);
    void DragRubberBand(gfx::Point start, gfx::Point point);
    void EndRubberBand(gfx::Point start, gfx::Point point, bool cancelled);
    bool PickBlockAt(gfx::Point point);
    bool PaintBlockAt(gfx::Point point);

    // The status bar: View > Status Bar shows and hides it, the setting
    // keeps it so for the next run, and the view is laid out above it; it
    // shows the parts' state after each update.
    void ShowStatusBar(bool shown);
    void RefreshStatusBar();

    // Commands and the document.
    void OnCommand(std::uint32_t id, CommandSource source);
    CommandState StateOfCommand(std::uint32_t id) const;
    // The menu item of the command id is highlighted (0: none is): a recent
    // file's full path shows in the status bar while its item is, since the
    // item may show a long name shortened.
    void OnMenuHighlight(std::uint32_t id);
    // Zoom and pan of the view; each false when nothing changed. ZoomView
    // zooms about the mouse pointer while it is over the view, else about
    // the view's centre; ZoomViewAt about a client point of the view.
    bool ZoomView(std::int32_t steps);
    bool ZoomViewAt(std::int32_t steps, gfx::Point anchor);
    bool FitModelInView();
    bool ResetView();
    // A camera preset's command (view_camera.h).
    bool TurnToPreset(std::uint32_t command);
    // View > Aim at Surface on or off, and the setting that keeps it so
    // for the next run.
    void AimAtSurface(bool on);
    // The cut-away of the upper levels (camera/shown_levels.h).
    bool CutAwayLevel();
    bool ShowMoreLevels();
    bool ShowAllLevels();
    // The document's commands (document/document.h); those that replace
    // the model let the other parts follow the new one.
    void NewModel();
    void OpenModel();
    bool SaveModel(bool askName);
    bool ExportModel(std::uint32_t command);
    void ImportModel(std::uint32_t command);
    // The model is another: the selection's marks and the levels cut away
    // were of the one before, and the whole picture is drawn again.
    void OnModelReplaced();

    // The desktop's ways in: a file named on the command line or dropped on
    // the frame, the display's scale and the question whether the session may
    // end (see desktop.h).
    // Opens the file (a full path) as Open opens a chosen one: the cursor
    // hidden, the save-changes question first, the retry box while it does
    // not load; true when it was opened.
    bool OpenNamedModel(const char* file);
    // Takes the DPI and edge sizes; the next size change lays out at them,
    // also at the size the frame had. False, and nothing changed, for a DPI
    // outside the range taken.
    bool OnDisplayScale(const DisplayScale& scale);
    // Whether the session may end: the Exit command's question about unsaved
    // changes. While a box or dialog of the program is open nothing more is
    // asked, and only a model without changes lets the session end.
    bool OnEndSessionQuery(bool boxOpen);
    // The session ends: the model is given up, as Exit gives it up, when it
    // has no changes or the question let them go; an end that nobody
    // agreed to (a forced shutdown, one while the question is still open)
    // keeps the journal for the next start to offer.
    void OnSessionEnded();
    // Another program refused the end: what was agreed for it is void.
    void OnSessionEndCancelled();

    // What outlives a run. The settings keep the recent files; the recovery
    // folder keeps the journal of the model's unsaved steps, from which
    // OfferRecovery, at start-up before the frame is first shown, offers to
    // bring back the newest model that an earlier run left unsaved.
    void UseSettings(Settings& store);
    void UseRecoveryFolder(const char* folder);
    void OfferRecovery();
    // Opens the recent file at index as a named file opens; one that does
    // not open and is given up leaves the list. True when it was opened.
    bool OpenRecentFile(std::int32_t index);

    // Shutdown.
    void DestroyChildWindows();
    void ReleaseResources();
};
