// SPDX-FileCopyrightText: 2026 Ilvaneth
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the bitmaps used by the resistor tool: the resistor picture, the unit labels
// and the application icon. Usage: draw-assets <output-dir>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>

namespace {

// Paints vector shapes with QPainter at the sizes asked for and writes PNGs plus one SVG into a
// single directory. Colours come from stop tables running from the lit side (0) to the dark side
// (1), read either as Qt gradients or point by point through colorAt. bodyPath gives the outline
// for both the resistor picture and the icon, so a change there alters both. drawIcon and writeSvg
// build the icon separately from the same constants and must keep the same layer order: lead,
// body, then clipped bands. main runs the drawings in turn and turns a reported failure into its
// exit code.
struct Stop {
    double at;
    QRgb rgb;
};

// Tan body, lit from above.
constexpr Stop kBodyStops[] = {{0.00, 0xFFF0D3AA}, {0.10, 0xFFE6C08F}, {0.45, 0xFFD8AB7A},
                               {0.80, 0xFFC99863}, {0.93, 0xFFB38552}, {1.00, 0xFF9C7146}};
// Tinned wire: light on the lit side, dark on the far side.
constexpr Stop kLeadStops[] = {
    {0.00, 0xFFD6D6D6}, {0.22, 0xFFF4F4F4}, {0.55, 0xFFB6B6B6}, {1.00, 0xFF666666}};

// Blends channel by channel, rounding to the nearest integer. The result is opaque: the alpha of
// both inputs is dropped.
QColor mix(QRgb a, QRgb b, double t) {
    auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

QColor colorAt(std::span<const Stop> stops, double s) {
    s = std::clamp(s, 0.0, 1.0);
    for (size_t i = 1; i < stops.size(); ++i) {
        if (s <= stops[i].at) {
            double t = (s - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
            return mix(stops[i - 1].rgb, stops[i].rgb, t);
        }
    }
    return QColor(stops.back().rgb);
}

// QColor(QRgb) ignores alpha, so this suits opaque stops only; drawIcon builds the translucent
// band shading by hand for that reason.
QLinearGradient gradient(std::span<const Stop> stops, QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    for (const Stop& st : stops) g.setColorAt(st.at, QColor(st.rgb));
    return g;
}

QImage canvas(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Reports a failure on stderr and returns false rather than exiting, so main can go on to the next
// picture.
bool save(const QImage& img, const QString& dir, const QString& name) {
    const QString path = QDir(dir).filePath(name);
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Outline of a resistor body inside r: two round bulbs of width `bulb` joined by a straight
// neck that is `inTop` / `inBottom` narrower than the bulbs. Symmetric left to right.
QPainterPath bodyPath(const QRectF& r, double bulb, double inTop, double inBottom) {
    const double l = r.left(), t = r.top(), b = r.bottom(), cy = r.center().y();
    // For the resistor (l = 60, bulb = 102) the bulb is widest at x = 107.94 and the neck starts
    // at 162, which mx mirrors to 272. bulb must stay below half the width of r, or the two necks
    // would cross.
    const double peak = l + bulb * 0.47;  // where a bulb is widest
    const double neck = l + bulb;         // where the straight part starts
    // f sets how far the control points reach between peak and neck, k how round the outer end of
    // a bulb is. The control points next to peak and neck share the height of those points, so the
    // curves meet there with level tangents and show no corner.
    const double f = (neck - peak) * 0.5, k = 0.62;
    auto mx = [&r](double x) { return r.left() + r.right() - x; };
    const double nt = t + inTop, nb = b - inBottom;
    QPainterPath p;
    // Runs from the middle of the left end over the top to the right end and back along the
    // bottom, as one closed subpath; svgPath counts on there being just one.
    p.moveTo(l, cy);
    p.cubicTo(l, cy - k * (cy - t), peak - k * (peak - l), t, peak, t);
    p.cubicTo(peak + f, t, neck - f, nt, neck, nt);
    p.lineTo(mx(neck), nt);
    p.cubicTo(mx(neck - f), nt, mx(peak + f), t, mx(peak), t);
    p.cubicTo(mx(peak - k * (peak - l)), t, r.right(), cy - k * (cy - t), r.right(), cy);
    p.cubicTo(r.right(), cy + k * (b - cy), mx(peak - k * (peak - l)), b, mx(peak), b);
    p.cubicTo(mx(peak + f), b, mx(neck - f), nb, mx(neck), nb);
    p.lineTo(neck, nb);
    p.cubicTo(neck - f, nb, peak + f, b, peak, b);
    p.cubicTo(peak - k * (peak - l), b, l, cy + k * (b - cy), l, cy);
    p.closeSubpath();
    return p;
}

// ---- resistor.png -------------------------------------------------------------------------
// Geometry in 1x pixels; the picture is symmetric about x = 217.
constexpr int kResW = 434, kResH = 144;
// A mirrored x is kMirror - x: the left run's outer edge at 7 becomes 427 on the right.
constexpr double kMirror = kResW;
constexpr double kWireTop = 60, kWireBottom = 75;  // horizontal lead, 15 px
constexpr double kRunLeft = 7, kRunRight = 17;     // vertical run, 10 px
constexpr double kRunEnd = 125;
const QRectF kResBody(60, 4, kMirror - 120, 130);        // bulbs 60..373 x 4..133
// The outer arc joins the straight edges only while kBendX - kBendR equals kRunLeft (22 - 15 = 7)
// and kWireBottom - kBendR equals kWireTop (75 - 15 = 60). Change these values together.
constexpr double kBendX = 22, kBendR = 15, kInnerR = 4;  // bend centre at (kBendX, kWireBottom)

// The lead runs on to x = 80, inside the body that starts at 60, so its cut end disappears when
// drawResistor paints the body over it.
QPainterPath leftLead() {
    QPainterPath p;
    p.moveTo(80, kWireTop);
    p.lineTo(kBendX, kWireTop);
    // Qt measures arc angles counter-clockwise from three o'clock: this goes from the top (22, 60)
    // to the left (7, 75).
    p.arcTo(QRectF(kBendX - kBendR, kWireBottom - kBendR, 2 * kBendR, 2 * kBendR), 90, 90);
    p.lineTo(kRunLeft, kRunEnd);
    p.lineTo(kRunRight, kRunEnd);
    p.lineTo(kRunRight, kWireBottom + kInnerR);
    // The inside corner is turned the other way, hence the negative sweep: from (17, 79) to (21,
    // 75).
    p.arcTo(QRectF(kRunRight, kWireBottom, 2 * kInnerR, 2 * kInnerR), 180, -90);
    p.lineTo(80, kWireBottom);
    p.closeSubpath();
    return p;
}

// Shade (0 = lit, 1 = dark) of the left-hand lead at (x, y). The right-hand lead is the
// mirror image, except that its vertical run is still lit from the left.
double leadShade(double x, double y, bool right) {
    const double h = (y - kWireTop) / (kWireBottom - kWireTop);
    double v = (x - kRunLeft) / (kRunRight - kRunLeft);
    // The caller has already mirrored x for the right-hand lead, so v is turned round again to
    // keep the light coming from the left.
    if (right) v = 1 - v;
    if (x >= kBendX) return h;
    if (y >= kWireBottom) return v;
    // In the bend, blend the two shadings by the angle around the bend centre.
    const double dx = kBendX - x, dy = kWireBottom - y, d = std::hypot(dx, dy);
    // w is 1 straight above the bend centre and 0 straight to its left. At those ends the blend
    // equals h and v, so no seam shows where the bend meets the straight parts: above the centre d
    // = 75 - y, and (15 - d) / 15 is (y - 60) / 15, which is h.
    const double w = std::atan2(dy, dx) / (std::numbers::pi / 2);
    double sv = (kBendR - d) / (kRunRight - kRunLeft);
    if (right) sv = 1 - sv;
    // sv passes 1 once d is under 5, as the run is 10 px wide and the bend radius 15; the clamp
    // keeps that from skewing the blend.
    return w * (kBendR - d) / kBendR + (1 - w) * std::clamp(sv, 0.0, 1.0);
}

// Shades a full-size texture pixel by pixel, then fills the lead's outline with it, so the outline
// gets antialiased edges while the shading follows the bend.
void drawLead(QPainter& p, int scale, bool right) {
    QImage tex(kResW * scale, kResH * scale, QImage::Format_RGB32);
    tex.fill(Qt::white);
    for (int py = 0; py < tex.height(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(tex.scanLine(py));
        // Samples at the pixel's centre: at scale 2, row 120 stands for y = 60.25.
        const double y = (py + 0.5) / scale;
        // The margin of 1 px here and for x colours the pixels the outline only partly covers;
        // without it their edges would mix in the texture's white.
        if (y < kWireTop - 1 || y > kRunEnd + 1) continue;
        for (int px = 0; px < tex.width(); ++px) {
            double x = (px + 0.5) / scale;
            if (right) x = kMirror - x;
            if (x < kRunLeft - 1 || x > 90) continue;
            line[px] = colorAt(kLeadStops, leadShade(x, y, right)).rgb();
        }
    }
    QTransform t = QTransform::fromScale(scale, scale);
    // Qt applies the left factor first, so the mirroring happens in 1x pixels and the scale
    // follows. In the other order the shift at scale 2 would be 434 device pixels instead of 868.
    if (right) t = QTransform(-1, 0, 0, 1, kMirror, 0) * t;
    p.save();
    // The texture is already in device pixels, so any transform left on the painter would stretch
    // it; the path is mapped by hand instead.
    p.resetTransform();
    p.fillPath(t.map(leftLead()), QBrush(tex));
    p.restore();
}

QImage drawResistor(int scale) {
    QImage img = canvas(kResW * scale, kResH * scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawLead(p, scale, false);
    drawLead(p, scale, true);
    p.scale(scale, scale);
    const QPainterPath body = bodyPath(kResBody, 102, 12, 8);  // neck rows 16..125
    // Thin shadow under the body.
    p.fillPath(body.translated(0, 2.5), QColor(0xD4D4D4));
    p.fillPath(body.translated(0, 1), QColor(0xA4A4A4));
    p.fillPath(body, gradient(kBodyStops, kResBody.topLeft(), kResBody.bottomLeft()));
    return img;
}

// ---- unit labels --------------------------------------------------------------------------
QImage drawUnit(const QString& text, int width, int scale) {
    QImage img = canvas(width * scale, 44 * scale);
    QFont font;
    font.setFamilies({"Liberation Sans", "DejaVu Sans"});
    // The size is only for a detailed outline, since the path is scaled to fit afterwards.
    font.setPixelSize(200);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Fit the ink box to rows 16..30, starting at column 16.
    const QRectF ink = path.boundingRect();
    // An ink box 150 units tall gives k = 0.1. The text must have ink, because its height is the
    // divisor. The width is not fitted: the caller's canvas has to leave room for it.
    const double k = 15.0 / ink.height();
    // QTransform calls take effect last to first: the ink's corner moves to the origin, shrinks by
    // k, moves to (16, 16), and is then enlarged to the output scale.
    QTransform t;
    t.scale(scale, scale);
    t.translate(16, 16);
    t.scale(k, k);
    t.translate(-ink.left(), -ink.top());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(t.map(path), Qt::black);
    return img;
}

// ---- application icon ---------------------------------------------------------------------
// Designed on a 256 grid; most edges fall on multiples of 8 so the small sizes stay sharp.
const QRectF kIconBody(24, 64, 208, 128);
// With the body at 24..232 these put the straight neck at x = 96..160 and y = 80..176. One output
// pixel is 8 grid units at size 32 but 16 at size 16, where an odd multiple of 8 falls mid-pixel.
constexpr double kIconBulb = 72, kIconInset = 16;
const QRectF kIconLead(0, 112, 256, 32);
// x is the left edge on the 256 grid; the band extends kBandW to the right.
struct Band {
    double x;
    QRgb rgb;
};
constexpr Band kBands[] = {
    {64, 0xFFF2CF1D}, {96, 0xFF8B3FB5}, {128, 0xFFD2302B}, {176, 0xFFC79A2E}};
constexpr double kBandW = 16;
// The top byte is alpha: a white highlight fades out by 0.35 and a black shadow grows from 0.36.
// The hue changes where both are fully transparent, so the switch is not seen.
constexpr Stop kBandShade[] = {
    {0.0, 0x50FFFFFF}, {0.35, 0x00FFFFFF}, {0.36, 0x00000000}, {1.0, 0x60000000}};

QPainterPath iconBody() { return bodyPath(kIconBody, kIconBulb, kIconInset, kIconInset); }

// The window icon keeps its white ground and its 8-bit palette: that is how the title bar has
// always shown it. The desktop icons sit on panels, menus and docks of any colour, so they have
// no ground at all.
enum class Ground { White, Clear };

QImage drawIcon(int size, Ground ground) {
    QImage img;
    if (ground == Ground::White) {
        img = canvas(size, size);
    } else {
        img = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    p.fillRect(kIconLead, gradient(kLeadStops, kIconLead.topLeft(), kIconLead.bottomLeft()));
    const QPainterPath body = iconBody();
    p.fillPath(body, gradient(kBodyStops, kIconBody.topLeft(), kIconBody.bottomLeft()));
    // The bands are rectangles as tall as the whole body; the clip trims them to the outline of
    // bulb or neck.
    p.setClipPath(body);
    QLinearGradient shade(kIconBody.topLeft(), kIconBody.bottomLeft());
    // fromRgba keeps the stop's alpha. With a plain QColor(QRgb) the shade would be opaque and
    // hide the band colours below it.
    for (const Stop& st : kBandShade) shade.setColorAt(st.at, QColor::fromRgba(st.rgb));
    for (const Band& b : kBands) {
        const QRectF r(b.x, kIconBody.top(), kBandW, kIconBody.height());
        p.fillRect(r, QColor(b.rgb));
        p.fillRect(r, shade);
    }
    return img;
}

// Exact palette when the picture has few colours, else the most used ones.
QImage toIndexed(const QImage& img) {
    QHash<QRgb, int> count;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++count[img.pixel(x, y)];
    QList<QRgb> colors = count.keys();
    // Hash keys come in no fixed order, so equal counts are settled by colour value, which keeps
    // the palette the same from run to run.
    std::sort(colors.begin(), colors.end(), [&count](QRgb a, QRgb b) {
        return count[a] != count[b] ? count[a] > count[b] : a < b;
    });
    // An 8-bit index can address 256 entries; pixels whose colour is cut take the nearest one
    // left, as ThresholdDither spreads no error.
    if (colors.size() > 256) colors.resize(256);
    return img.convertToFormat(QImage::Format_Indexed8, colors, Qt::ThresholdDither);
}

QString svgColor(QRgb c) { return QColor(c).name(); }

QString svgStops(std::span<const Stop> stops) {
    QString s;
    for (const Stop& st : stops) {
        s +=
            QString("      <stop offset=\"%1\" stop-color=\"%2\"").arg(st.at).arg(svgColor(st.rgb));
        // svgColor gives #rrggbb without alpha, so translucency needs its own attribute:
        // 0x50FFFFFF becomes #ffffff with an opacity of 80 / 255, about 0.31.
        if (qAlpha(st.rgb) != 255) s += QString(" stop-opacity=\"%1\"").arg(qAlpha(st.rgb) / 255.0);
        s += "/>\n";
    }
    return s;
}

QString svgPath(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString xy = QString("%1,%2").arg(e.x, 0, 'g', 6).arg(e.y, 0, 'g', 6);
        if (e.isMoveTo())
            d += "M" + xy;
        else if (e.isLineTo())
            d += " L" + xy;
        else if (e.type == QPainterPath::CurveToElement)
            d += " C" + xy;
        else
            d += " " + xy;
    }
    return d + " Z";
}

bool writeSvg(const QString& dir) {
    QFile f(QDir(dir).filePath("icon.svg"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
    const QString body = svgPath(iconBody());
    const QRectF &b = kIconBody, &l = kIconLead;
    QTextStream out(&f);
    // userSpaceOnUse ties the gradients to the 256 grid, so they span the same heights as in
    // drawIcon: 112 to 144 for the lead, 64 to 192 for the body and the band shading.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"256\" "
           "height=\"256\" viewBox=\"0 0 256 256\">\n  <defs>\n"
        << QString(
               "    <linearGradient id=\"lead\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
               "y1=\"%1\" x2=\"0\" y2=\"%2\">\n")
               .arg(l.top())
               .arg(l.bottom())
        << svgStops(kLeadStops) << "    </linearGradient>\n"
        << QString(
               "    <linearGradient id=\"body\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
               "y1=\"%1\" x2=\"0\" y2=\"%2\">\n")
               .arg(b.top())
               .arg(b.bottom())
        << svgStops(kBodyStops) << "    </linearGradient>\n"
        << "    <linearGradient id=\"shade\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
        << QString("y1=\"%1\" x2=\"0\" y2=\"%2\">\n").arg(b.top()).arg(b.bottom())
        << svgStops(kBandShade) << "    </linearGradient>\n"
        << "    <clipPath id=\"outline\">\n      <path d=\"" << body << "\"/>\n    </clipPath>\n"
        << "  </defs>\n"
        << QString("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"url(#lead)\"/>\n")
               .arg(l.x())
               .arg(l.y())
               .arg(l.width())
               .arg(l.height())
        << "  <path d=\"" << body << "\" fill=\"url(#body)\"/>\n"
        << "  <g clip-path=\"url(#outline)\">\n";
    for (const Band& band : kBands) {
        // r stops inside the open fill attribute so that it can be written twice: once with the
        // band's colour and once with the shade on top.
        const QString r = QString("    <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"")
                              .arg(band.x)
                              .arg(b.top())
                              .arg(kBandW)
                              .arg(b.height());
        out << r << svgColor(band.rgb) << "\"/>\n" << r << "url(#shade)\"/>\n";
    }
    out << "  </g>\n</svg>\n";
    return f.error() == QFile::NoError;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Must exist before drawUnit uses fonts. It also takes Qt's own options out of argc, so a
    // -platform choice does not upset the count checked next.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-dir>\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int scale : {1, 2}) {
        // "@2x" is Qt's naming convention for the double-resolution variant of a picture.
        const QString suffix = scale == 1 ? ".png" : "@2x.png";
        // &= does not short-circuit: after a failed save the remaining pictures are still drawn,
        // and the failure shows in the exit code.
        ok &= save(drawResistor(scale), dir, "resistor" + suffix);
        ok &= save(drawUnit(QString(QChar(0x03A9)), 52, scale), dir, "ohm" + suffix);
        ok &= save(drawUnit("K" + QString(QChar(0x03A9)), 60, scale), dir, "kiloohm" + suffix);
        ok &= save(drawUnit("M" + QString(QChar(0x03A9)), 68, scale), dir, "megaohm" + suffix);
    }
    for (int size : {16, 48, 64, 128, 256})
        ok &= save(drawIcon(size, Ground::Clear), dir, QString("icon-%1.png").arg(size));
    // Size 32 is left out of the loop because the plain name icon-32.png belongs to the white,
    // palette version written next.
    ok &= save(drawIcon(32, Ground::Clear), dir, "icon-32-desktop.png");
    ok &= save(toIndexed(drawIcon(32, Ground::White)), dir, "icon-32.png");
    if (!writeSvg(dir)) {
        std::fprintf(stderr, "cannot write icon.svg\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
