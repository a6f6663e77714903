// The convert window's place and size: kept in twips in text.inf, shown in pixels.
// One inch is 1440 twips, so a length of t twips is t × dpi / 1440 pixels on a screen of
// `dpi` logical dots per inch.
#pragma once

#include <QList>
#include <QRect>
#include <QSizeF>

#include "convert/settings_file.h"

namespace dalu::gui {

int TwipsToPixels(int twips, double dpi);
// Rounded to the nearest twip and held to the 16-bit numbers text.inf keeps.
int PixelsToTwips(int pixels, double dpi);

// The window's frame position and its size, in pixels; `dpi` is across and down.
QRect GeometryToPixels(const WindowGeometry& geometry, QSizeF dpi);
WindowGeometry PixelsToGeometry(const QRect& rect, QSizeF dpi);

// A window rectangle moved (and made smaller when it must) so that it lies wholly on a
// screen: the screen it overlaps most, or the first one (the primary screen) when it
// overlaps none. `screens` are the screens' available areas; with none, the rectangle stays.
QRect ClampToScreens(const QRect& window, const QList<QRect>& screens);

}  // namespace dalu::gui
