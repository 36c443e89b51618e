// What the user feels: a mouse move over the view of a full model (cursor
// recomputed, what it changes drawn again and painted) and a repaint of the
// whole palette, through the application's own entry points on a desktop
// that does nothing but note what is invalidated.
#include <benchmark/benchmark.h>
#include <memory>

#include "app/application.h"
#include "app/command_ids.h"
#include "model/model.h"
#include "model/placement.h"
#include "support/test_models.h"

namespace {

struct QuietDesktop : Desktop {
    // The last part of a window invalidated, for the painting pass that follows.
    gfx::Rect invalidated{0, 0, 0, 0};
    void Invalidate(WindowHandle, const gfx::Rect* rect) override {
        invalidated = rect != nullptr ? *rect : gfx::Rect{0, 0, 1 << 16, 1 << 16};
    }
    void Beep() override {}
    BoxAnswer ShowMessageBox(WindowHandle, const char*, const char*, BoxButtons, BoxIcon) override {
        return BoxAnswer::Cancel;
    }
    int RunFileDialog(const FileDialogRequest&) override { return -1; }
    void SetTitle(WindowHandle, const char*) override {}
    void PostQuit(int) override {}
    void TrackMouseLeave(WindowHandle) override {}
    void CaptureMouse(WindowHandle) override {}
    void ReleaseMouse() override {}
    void PositionChildren(const ChildPlacement&, const ChildPlacement&) override {}
    void DestroyChild(WindowHandle) override {}
    void RunAboutBox(InstanceHandle, WindowHandle) override {}
    bool PutGroupOnClipboard(WindowHandle, const std::uint8_t*, std::size_t, const std::uint8_t*,
                             std::size_t) override {
        return false;
    }
    std::size_t ReadGroupFromClipboard(WindowHandle, std::uint8_t*, std::size_t) override { return 0; }
    bool ClipboardHasGroup() override { return false; }
    void ShowStatusBar(WindowHandle, bool) override {}
    void PlaceStatusBar(const ChildPlacement&, const std::int32_t*, int, std::int32_t) override {}
    void SetStatusText(int, const char*) override {}
};

WindowHandle Window(int which) {
    static char tags[3];
    return reinterpret_cast<WindowHandle>(&tags[which]);
}

// A running application on a 1920 x 1080 client area over a model of
// 2 x 2 boxes stacked on every level, 256 blocks a level.
void Start(Application& app, QuietDesktop& desktop) {
    app.InitialiseApplication(nullptr, desktop, 2, 2);
    app.PrepareMainWindows();
    app.OnFrameCreated(Window(0));
    app.palette.CreatePaletteWindow(app, Window(1));
    app.view.CreateModelView(Window(2));
    app.OnFrameSize(FrameSize{1920, 1080, false});
    for (int level = 0; level < LevelCount; ++level) {
        for (int x = 0; x < GridSize; x += 2) {
            for (int y = 0; y < GridSize; y += 2) {
                if (CanPlace(x, y, level, 2, 2)) {
                    PlaceBlock(Block::Make(2, 0, (x + y + level) % 5, x, y, level));
                }
            }
        }
    }
}

// Chooses a shape in the palette as a click on its cell does.
void SelectShape(Application& app, int shape) {
    const gfx::Rect cell = app.palette.CellRect(shape);
    app.RouteMouseMessage(
        MouseInput{Window(1), MouseEventKind::LeftDown, gfx::Point{cell.left + 5, cell.top + 5}, MouseKeys{}, 0});
}

void MouseMoveOverFullModel(benchmark::State& state) {
    QuietDesktop desktop;
    // Large, so not on the stack.
    const std::unique_ptr<Application> ownedApp = std::make_unique<Application>();
    Application& app = *ownedApp;
    Start(app, desktop);
    std::int32_t x = app.view.image.width / 2;
    const std::int32_t y = app.view.image.height / 2;
    for (auto _ : state) {
        x ^= 1;  // a new point every time
        app.RouteMouseMessage(MouseInput{Window(2), MouseEventKind::Move, gfx::Point{x, y}, MouseKeys{}, 0});
        benchmark::DoNotOptimize(app.editing.Cursor().level);
    }
    state.counters["blocks"] = TotalBlockCount();
    app.ReleaseResources();
}
BENCHMARK(MouseMoveOverFullModel)->Unit(benchmark::kMillisecond);

// A mouse move over the full model of unit boxes (16,384 of them) with the
// status bar shown, one block selected or every one: the status bar keeps
// its figures of the selection as it changes, so that a move costs the same
// whatever is selected. The pointer stays in one cell, so that the picture
// stays as it is and the move is the cursor's and the status bar's work.
void MouseMoveWithSelection(benchmark::State& state, bool everyBlock) {
    QuietDesktop desktop;
    // Large, so not on the stack.
    const std::unique_ptr<Application> ownedApp = std::make_unique<Application>();
    Application& app = *ownedApp;
    Start(app, desktop);
    BuildUnitBoxModel();
    app.OnCommand(CommandStatusBar, CommandSource::Menu);
    if (everyBlock) {
        app.OnCommand(CommandSelectAll, CommandSource::Menu);
    } else {
        app.editing.Select(model.layers[0].blocks[0]);
        app.UpdateAfter(SelectionChanges);
    }
    std::int32_t x = app.view.image.width / 2;
    const std::int32_t y = app.view.image.height / 2;
    for (auto _ : state) {
        x ^= 1;  // a new point every time, in the same cell
        app.RouteMouseMessage(MouseInput{Window(2), MouseEventKind::Move, gfx::Point{x, y}, MouseKeys{}, 0});
        benchmark::DoNotOptimize(app.editing.Cursor().level);
    }
    state.counters["selected"] = app.editing.Selected().count;
    app.ReleaseResources();
}
BENCHMARK_CAPTURE(MouseMoveWithSelection, one_block, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MouseMoveWithSelection, every_block, true)->Unit(benchmark::kMicrosecond);

// A mouse move over the full model of unit boxes in a view of 3840 x 2160,
// as a maximised window on a 4K screen shows it: the cursor recomputed, the
// part of the image it changes drawn again, and the painting pass that
// copies that part to the window; beside the whole render of the same view.
// The scene draws on one thread, as the benchmarks run on one core.
struct View4K {
    QuietDesktop desktop;
    // Large, so not on the stack.
    const std::unique_ptr<Application> ownedApp = std::make_unique<Application>();
    Application& app = *ownedApp;
    gfx::Handle dc = nullptr;
    static constexpr std::int32_t Width = 3840, Height = 2160;

    bool Open() {
        Start(app, desktop);
        BuildUnitBoxModel();
        app.view.scene.workers.SetThreads(1);
        const std::int32_t clientHeight = Height + 2 * app.edgeHeight;
        app.OnFrameSize(FrameSize{4200, clientHeight, false});
        app.OnFrameSize(FrameSize{4200 + Width - app.view.image.width, clientHeight, false});
        dc = gfx::GetDC(Window(2));
        app.PaintChild(Window(2), dc, gfx::Rect{0, 0, Width, Height});  // the first painting, of all of it
        return app.view.image.width == Width && app.view.image.height == Height;
    }
    ~View4K() {
        gfx::ReleaseDC(Window(2), dc);
        app.ReleaseResources();
    }

    // The move, and the painting pass of what it invalidated.
    void MoveAndPaint(gfx::Point point) {
        desktop.invalidated = gfx::Rect{0, 0, 0, 0};
        app.RouteMouseMessage(MouseInput{Window(2), MouseEventKind::Move, point, MouseKeys{}, 0});
        if (!desktop.invalidated.IsEmpty()) app.PaintChild(Window(2), dc, desktop.invalidated);
    }
    // The window point over the middle of the cell at level 16.5, where the
    // cursor plane lies.
    gfx::Point Over(double x, double y) const {
        const WindowPoint p = ProjectPoint(app.view.projection, x, y, CursorPlaneHeight);
        return gfx::Point{p.x, p.y};
    }
};

enum class Move { Unchanged, NeighbouringCell, Across };

void MouseMoveOver4KView(benchmark::State& state, Move move) {
    View4K view;
    if (!view.Open()) {
        state.SkipWithError("the view did not take the size of a 4K screen");
        return;
    }
    SelectShape(view.app, 2);  // a 2 x 2 box
    // Two points in the same cell, in neighbouring cells, or at two corners of the model.
    const gfx::Point a = view.Over(move == Move::Across ? 3.0 : 16.0, move == Move::Across ? 3.0 : 16.0);
    const gfx::Point b = move == Move::Unchanged          ? gfx::Point{a.x + 1, a.y}
                         : move == Move::NeighbouringCell ? view.Over(17.0, 16.0)
                                                          : view.Over(29.0, 29.0);
    view.MoveAndPaint(a);
    std::int64_t pixels = 0;
    bool toB = true;
    for (auto _ : state) {
        view.MoveAndPaint(toB ? b : a);
        pixels += std::int64_t{view.desktop.invalidated.right - view.desktop.invalidated.left} *
                  (view.desktop.invalidated.bottom - view.desktop.invalidated.top);
        toB = !toB;
    }
    state.counters["blocks"] = TotalBlockCount();
    state.counters["drawn_pixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(MouseMoveOver4KView, unchanged, Move::Unchanged)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MouseMoveOver4KView, neighbouring_cell, Move::NeighbouringCell)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(MouseMoveOver4KView, across, Move::Across)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The whole render of that view, with its painting pass: what every move
// cost before, and what a change of the camera, light or model costs.
void WholeRenderOf4KView(benchmark::State& state) {
    View4K view;
    if (!view.Open()) {
        state.SkipWithError("the view did not take the size of a 4K screen");
        return;
    }
    SelectShape(view.app, 2);
    view.MoveAndPaint(view.Over(16.0, 16.0));
    for (auto _ : state) {
        view.app.UpdateAfter(ModelChanges);
        view.app.PaintChild(Window(2), view.dc, gfx::Rect{0, 0, View4K::Width, View4K::Height});
    }
    state.counters["blocks"] = TotalBlockCount();
}
BENCHMARK(WholeRenderOf4KView)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void PaintWholePalette(benchmark::State& state) {
    QuietDesktop desktop;
    // Large, so not on the stack.
    const std::unique_ptr<Application> ownedApp = std::make_unique<Application>();
    Application& app = *ownedApp;
    Start(app, desktop);
    const gfx::Handle dc = gfx::GetDC(Window(1));
    for (auto _ : state) {
        app.PaintChild(Window(1), dc, gfx::Rect{0, 0, 96, 1076});
    }
    gfx::ReleaseDC(Window(1), dc);
    app.ReleaseResources();
}
BENCHMARK(PaintWholePalette)->Unit(benchmark::kMicrosecond);

}  // namespace
