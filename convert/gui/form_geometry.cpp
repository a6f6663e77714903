/*
 * Converts the convert window's stored place between twips and pixels and keeps a restored window
 * on a screen. Every length is scaled through RoundToInt, which clamps before rounding.
 * ClampToScreens picks the screen the window overlaps most, shrinks the window to that screen and
 * slides it inside.
 */
#include "convert/gui/form_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace dalu::gui {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// Clamping before lround keeps the cast to int in range. A NaN would pass std::clamp unchanged, so
// any non-finite value becomes 0 first.
int RoundToInt(double value, double low, double high) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::lround(std::clamp(value, low, high)));
}

}  // namespace

// At 96 dpi, 300 twips give 20 pixels. Results are held to half the int range.
int TwipsToPixels(int twips, double dpi) {
    return RoundToInt(twips * dpi / kTwipsPerInch, std::numeric_limits<int>::min() / 2,
                      std::numeric_limits<int>::max() / 2);
}

// A zero or negative dpi gives 0 instead of dividing by it. At 96 dpi, 20 pixels give 300 twips.
int PixelsToTwips(int pixels, double dpi) {
    if (dpi <= 0) return 0;
    return RoundToInt(pixels * kTwipsPerInch / dpi, std::numeric_limits<std::int16_t>::min(),
                      std::numeric_limits<std::int16_t>::max());
}

QRect GeometryToPixels(const WindowGeometry& geometry, QSizeF dpi) {
    return QRect(TwipsToPixels(geometry.left, dpi.width()),
                 TwipsToPixels(geometry.top, dpi.height()),
                 TwipsToPixels(geometry.width, dpi.width()),
                 TwipsToPixels(geometry.height, dpi.height()));
}

WindowGeometry PixelsToGeometry(const QRect& rect, QSizeF dpi) {
    return {PixelsToTwips(rect.x(), dpi.width()), PixelsToTwips(rect.y(), dpi.height()),
            PixelsToTwips(rect.width(), dpi.width()), PixelsToTwips(rect.height(), dpi.height())};
}

QRect ClampToScreens(const QRect& window, const QList<QRect>& screens) {
    if (screens.isEmpty()) return window;
    // The strict comparison below keeps the earliest screen on a tie, and the first screen when
    // nothing overlaps.
    const QRect* best = &screens.front();
    long long bestArea = 0;
    for (const QRect& screen : screens) {
        const QRect common = screen.intersected(window);
        const long long area = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    QRect placed(window.topLeft(), window.size().boundedTo(best->size()));
    // right() is left + width − 1, so this bound puts the window's right edge on the screen's. An
    // 800-wide window at x 1500 on a 1920-wide screen at 0 moves to 1120. The size was bounded
    // first, so the low bound never exceeds the high one.
    placed.moveLeft(std::clamp(placed.left(), best->left(), best->right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), best->top(), best->bottom() - placed.height() + 1));
    return placed;
}

}  // namespace dalu::gui
