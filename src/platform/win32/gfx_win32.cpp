// The drawing layer's backend on Windows: 32-bit images are DIB sections,
// whose pixels the layer writes itself; the only drawing call of the system
// is the BitBlt that copies an image to a window.
#include <windows.h>

#include <cstdlib>

#include "platform/gfx_backend.h"

namespace {

constexpr int ScratchSide = 256;  // the tile that window fills are copied from
constexpr LONG MaxWindowCoordinate = 32767;

HWND Native(WindowHandle window) { return reinterpret_cast<HWND>(window); }

BITMAPINFO TopDown32(std::int32_t width, std::int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A native memory context holding one bitmap for the length of a copy.
class NativeSource {
public:
    NativeSource(HDC reference, HBITMAP bitmap)
        : dc_(CreateCompatibleDC(reference)), previous_(dc_ != nullptr ? SelectObject(dc_, bitmap) : nullptr) {}
    ~NativeSource() {
        if (dc_ == nullptr) return;
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    NativeSource(const NativeSource&) = delete;
    NativeSource& operator=(const NativeSource&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A DIB section of one colour, deleted with its holder.
class SolidTile {
public:
    explicit SolidTile(std::uint32_t pixel) : bitmap_(nullptr) {
        const BITMAPINFO info = TopDown32(ScratchSide, ScratchSide);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap_ == nullptr || bits == nullptr) return;
        std::uint32_t* p = static_cast<std::uint32_t*>(bits);
        for (int i = 0; i < ScratchSide * ScratchSide; ++i) p[i] = pixel;
    }
    ~SolidTile() {
        if (bitmap_ != nullptr) DeleteObject(bitmap_);
    }
    SolidTile(const SolidTile&) = delete;
    SolidTile& operator=(const SolidTile&) = delete;
    HBITMAP bitmap() const { return bitmap_; }

private:
    HBITMAP bitmap_;
};

LONG Limited(std::int32_t v) { return v < 0 ? 0 : (v > MaxWindowCoordinate ? MaxWindowCoordinate : v); }

}  // namespace

namespace gfx_backend {

bool AllocatePixels32(std::int32_t width, std::int32_t height, PixelMemory& memory) {
    const BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        if (bitmap != nullptr) DeleteObject(bitmap);
        memory = PixelMemory{nullptr, nullptr};
        return false;
    }
    memory = PixelMemory{static_cast<std::uint8_t*>(bits), bitmap};
    return true;
}

bool AllocateBytes(std::size_t size, PixelMemory& memory) {
    memory.bits = static_cast<std::uint8_t*>(std::calloc(size, 1));
    memory.native = nullptr;
    return memory.bits != nullptr;
}

void FreePixels(PixelMemory& memory) {
    if (memory.native != nullptr) {
        DeleteObject(static_cast<HBITMAP>(memory.native));  // the DIB section owns its bits
    } else {
        std::free(memory.bits);
    }
    memory = PixelMemory{nullptr, nullptr};
}

void* GetWindowDc(WindowHandle window) { return ::GetDC(Native(window)); }

void ReleaseWindowDc(WindowHandle window, void* nativeDc) {
    if (nativeDc != nullptr) ::ReleaseDC(Native(window), static_cast<HDC>(nativeDc));
}

void CopyToWindow(WindowHandle, void* nativeDc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  const SourcePixels& source) {
    if (nativeDc == nullptr || source.native == nullptr) return;
    HDC target = static_cast<HDC>(nativeDc);
    NativeSource image(target, static_cast<HBITMAP>(source.native));
    if (image.dc() == nullptr) return;
    ::BitBlt(target, x, y, width, height, image.dc(), source.x, source.y, SRCCOPY);
}

void FillWindowRect(WindowHandle, void* nativeDc, const gfx::Rect& rect, std::uint32_t pixel) {
    if (nativeDc == nullptr) return;
    const LONG left = Limited(rect.left), top = Limited(rect.top);
    const LONG right = Limited(rect.right), bottom = Limited(rect.bottom);
    if (left >= right || top >= bottom) return;
    HDC target = static_cast<HDC>(nativeDc);
    SolidTile tile(pixel);
    if (tile.bitmap() == nullptr) return;
    NativeSource source(target, tile.bitmap());
    if (source.dc() == nullptr) return;
    for (LONG y = top; y < bottom; y += ScratchSide) {
        for (LONG x = left; x < right; x += ScratchSide) {
            const LONG w = right - x < ScratchSide ? right - x : ScratchSide;
            const LONG h = bottom - y < ScratchSide ? bottom - y : ScratchSide;
            ::BitBlt(target, x, y, w, h, source.dc(), 0, 0, SRCCOPY);
        }
    }
}

}  // namespace gfx_backend
