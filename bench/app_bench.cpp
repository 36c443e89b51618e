// What the user feels: a mouse move over the view of a full model (cursor
// recomputed, image rendered) and a repaint of the whole palette, through
// the application's own entry points on a desktop that does nothing.
#include <benchmark/benchmark.h>

#include "app/application.h"
#include "model/model.h"
#include "model/placement.h"
#include "support/test_models.h"

namespace {

struct QuietDesktop : Desktop {
    void Invalidate(WindowHandle, const gfx::Rect*) override {}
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

void MouseMoveOverFullModel(benchmark::State& state) {
    QuietDesktop desktop;
    Application app;
    Start(app, desktop);
    std::int32_t x = app.view.image.width / 2;
    const std::int32_t y = app.view.image.height / 2;
    for (auto _ : state) {
        x ^= 1;  // a new point every time
        app.RouteMouseMessage(MouseInput{Window(2), MouseEventKind::Move, gfx::Point{x, y}, MouseKeys{}, 0});
        benchmark::DoNotOptimize(app.cursor.level);
    }
    state.counters["blocks"] = TotalBlockCount();
    app.ReleaseResources();
}
BENCHMARK(MouseMoveOverFullModel)->Unit(benchmark::kMillisecond);

// A mouse move over the full model of unit boxes in a view of 3840 x 2160,
// as a maximised window on a 4K screen shows it: the cursor recomputed, the
// image rendered, and the painting pass that copies it to the window.
void MouseMoveAndPaintOver4KView(benchmark::State& state) {
    QuietDesktop desktop;
    Application app;
    Start(app, desktop);
    BuildUnitBoxModel();
    constexpr std::int32_t ImageWidth = 3840, ImageHeight = 2160;
    const std::int32_t clientHeight = ImageHeight + 2 * app.edgeHeight;
    app.OnFrameSize(FrameSize{4200, clientHeight, false});
    app.OnFrameSize(FrameSize{4200 + ImageWidth - app.view.image.width, clientHeight, false});
    if (app.view.image.width != ImageWidth || app.view.image.height != ImageHeight) {
        state.SkipWithError("the view did not take the size of a 4K screen");
        return;
    }
    const gfx::Handle dc = gfx::GetDC(Window(2));
    std::int32_t x = ImageWidth / 2;
    const std::int32_t y = ImageHeight / 2;
    for (auto _ : state) {
        x ^= 1;
        app.RouteMouseMessage(MouseInput{Window(2), MouseEventKind::Move, gfx::Point{x, y}, MouseKeys{}, 0});
        app.PaintChild(Window(2), dc, gfx::Rect{0, 0, ImageWidth, ImageHeight});
    }
    gfx::ReleaseDC(Window(2), dc);
    state.counters["blocks"] = TotalBlockCount();
    app.ReleaseResources();
}
BENCHMARK(MouseMoveAndPaintOver4KView)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void PaintWholePalette(benchmark::State& state) {
    QuietDesktop desktop;
    Application app;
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
