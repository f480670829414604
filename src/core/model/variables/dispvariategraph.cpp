/*
 * Defines the basic graphics kind: a drawing area whose content comes from a command written into
 * variable memory. Property rows switch a two-section dash pattern on and off and edit its four
 * lengths, which stay read-only while the pattern is off. For the preview, drawCommands builds a
 * CommandRunner over the control's rectangle. The runner decodes the command word and item count
 * at VP, then walks the items from VP + 2, collecting pixels by colour and flushing them to the
 * painter. The runner's report tells how many items were drawn and whether the list ran off the
 * end of memory. The canvas shows fixed sample shapes instead.
 */
#include "dispvariategraph.h"

#include "common/pixelshapes.h"
#include "model/propertybinding.h"
#include "model/propertysheet.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace tavo {

constinit const KindInfo CDispVariateGraph::descriptor = {
    .keyword = "Graph",
    .className = "CDispVariateGraph",
    .group = KindGroup::Variable,
    .menuText = "Basic Ggraphics",
    .command = 32852,
    .nameId = 351,
    .recordType = 0x21,
    .descriptionLength = 5,
    .factory = &createEntity<CDispVariateGraph>,
    .fields = &CDispVariateGraph::fields,
    .properties = &CDispVariateGraph::properties,
};

CDispVariateGraph::CDispVariateGraph() : EdgedVariate(descriptor) {}

const FieldList& CDispVariateGraph::fields() {
    using V = CDispVariateGraph;
    // Built once. The dash switch and the four section lengths are bytes 16 to 20, and the
    // rectangle's corners are the words 8 to 14.
    static const FieldList list({
        number<&V::dashEnabled>("dashEnabled", byteAt(16)),
        number<&V::dash1On>("dash1On", byteAt(17)),
        number<&V::dash1Off>("dash1Off", byteAt(18)),
        number<&V::dash2On>("dash2On", byteAt(19)),
        number<&V::dash2Off>("dash2Off", byteAt(20)),
        recordOnly(number<&V::recordLeft>("recordLeft", wordAt(8))),
        recordOnly(number<&V::recordTop>("recordTop", wordAt(10))),
        recordOnly(number<&V::recordRight>("recordRight", wordAt(12))),
        recordOnly(number<&V::recordBottom>("recordBottom", wordAt(14))),
    });
    return list;
}

namespace {

// A section length of the dash pattern, read-only while the pattern is off.
PropertyBinding dashRow(int id, int CDispVariateGraph::*field) {
    using V = CDispVariateGraph;
    // Builds a single custom binding and takes it out of its one-row list.
    return BindingList<V>()
        .custom(
            id,
            [id, field](const V& v, PropertySheet& sheet, const EditContext&) {
                // Shown with an upper bound of 255, a minimum of 1, and read-only whenever the
                // pattern is off.
                PropertyItem& item = sheet.addNumber(id, v.*field, 255);
                item.minimum = 1;
                item.readOnly = !v.dashed();
            },
            [field](V& v, int code, const PropertyItem& item, EditContext&) {
                NotifyResult result;
                // Both committed and typed text are handled, so the length updates while typing.
                if (code != ValueCommitted && code != TextTyping)
                    return result;
                result.handled = true;
                // While the pattern is off the notification is taken, but the field keeps its
                // value.
                if (!v.dashed())
                    return result;
                // The typed text is stored through clampedNumber with the bounds 1 and 255.
                v.*field = clampedNumber(item.text(), 1, 255);
                result.modified = true;
                return result;
            })
        .take()
        .front();
}

} // namespace

const PropertyBindings& CDispVariateGraph::properties() {
    using V = CDispVariateGraph;
    // The check stores exactly kDashOn or 0. Because dashed() compares with kDashOn, any other
    // value read from a record shows as off. Refill rebuilds the dash rows with their new
    // read-only state.
    static const PropertyBindings rows =
        BindingList<V>()
            .variableItems(true)
            .check(
                strings::DashedLine, [](const V& v) { return v.dashed(); },
                [](V& v, bool on) { v.dashEnabled = on ? kDashOn : 0; }, Refill)
            .row(dashRow(strings::Dash1On, &V::dash1On))
            .row(dashRow(strings::Dash1Off, &V::dash1Off))
            .row(dashRow(strings::Dash2On, &V::dash2On))
            .row(dashRow(strings::Dash2Off, &V::dash2Off))
            .take();
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Drawing commands

namespace {

QColor rgb565Color(std::uint16_t value) {
    return toQColor(fromRgb565(value));
}

// The rectangle with the two corners, whichever way round they are given.
QRect spanned(int x0, int y0, int x1, int y1) {
    // QRect's two-point form includes both corners. Example: (5,9) and (2,3) give the rectangle
    // from (2,3) to (5,9).
    return QRect(QPoint(std::min(x0, x1), std::min(y0, y1)),
                 QPoint(std::max(x0, x1), std::max(y0, y1)));
}

// Executes one command's items on the painter, clipped to the area. Items are read through
// bounds checks: an item that would run past the end of the variable memory ends the list.
class CommandRunner {
public:
    CommandRunner(QPainter& painter, const PreviewState& state, const QRect& area,
                  std::array<int, 4> dash)
        : m_painter(painter), m_state(state), m_area(area), m_dash(dash) {
        // The pattern is usable only if its period is positive and no section is negative, which
        // also keeps the modulo in line() from dividing by zero.
        const int period = dash[0] + dash[1] + dash[2] + dash[3];
        m_dashed =
            period > 0 && std::all_of(dash.begin(), dash.end(), [](int n) { return n >= 0; });
    }
    // Pixels still gathered when the runner goes out of scope are drawn here. drawCommands copies
    // the report out first, so the last batch reaches the painter as the runner is destroyed.
    ~CommandRunner() { flush(); }

    CDispVariateGraph::Report run(int vp, bool dashed) {
        m_useDash = dashed && m_dashed;
        // VP 0xFFFF leaves no room for the count word at VP + 1.
        if (vp == 0xFFFF) // no room for the command and its count: nothing to draw
            return m_report;
        // Only the low byte of the command word selects the command. The item count is the
        // following word, and the items start two words after VP.
        const int command = m_state.word(vp) & 0xFF;
        const int count = m_state.word(vp + 1);
        m_next = vp + 2;
        switch (command) {
        case 0x01:
            // Point items: x, y, colour. Points outside the area are dropped before they are
            // gathered.
            fixedItems(count, 3, [this](const Words& w) {
                if (m_area.contains(w[0], w[1]))
                    pixel(QPoint(w[0], w[1]), w[2]);
                return true;
            });
            break;
        case 0x02:
            polyline(count);
            break;
        case 0x03:
            // Rectangle outlines: two corners and a colour, drawn as four lines in turn, so the
            // dash pattern restarts on each side.
            fixedItems(count, 5, [this](const Words& w) {
                const QPoint a(w[0], w[1]), b(w[2], w[3]);
                for (auto [p, q] : {std::pair{a, QPoint(b.x(), a.y())},
                                    {QPoint(b.x(), a.y()), b},
                                    {b, QPoint(a.x(), b.y())},
                                    {QPoint(a.x(), b.y()), a}})
                    line(p, q, w[4]);
                return true;
            });
            break;
        case 0x04:
            // Filled rectangles: two corners in either order and a colour.
            fixedItems(count, 5, [this](const Words& w) {
                fill(spanned(w[0], w[1], w[2], w[3]), w[4]);
                return true;
            });
            break;
        case 0x05:
            // Circles: centre x and y, radius, colour; circlePixels is given the area to clip to.
            fixedItems(count, 4, [this](const Words& w) {
                for (const QPoint& p : circlePixels(QPoint(w[0], w[1]), w[2], m_area))
                    pixel(p, w[3]);
                return true;
            });
            break;
        case 0x06:
            fixedItems(count, 7, [this](const Words& w) {
                cutPicture(w);
                return true;
            });
            break;
        case 0x07:
        case 0x08:
            // These items are walked and counted but draw nothing, so the list is still checked
            // for its end marks and bounds.
            fixedItems(count, 3, [](const Words&) { return true; });
            break;
        case 0x09:
            // Vertical lines: colour, x, and two y values. Equal y values end the list rather than
            // drawing a single point.
            fixedItems(count, 4, [this](const Words& w) {
                if (w[2] == w[3])
                    return false;
                line(QPoint(w[1], w[2]), QPoint(w[1], w[3]), w[0]);
                return true;
            });
            break;
        case 0x0A:
            // Lines: colour and two end points. Identical end points end the list.
            fixedItems(count, 5, [this](const Words& w) {
                if (w[1] == w[3] && w[2] == w[4])
                    return false;
                line(QPoint(w[1], w[2]), QPoint(w[3], w[4]), w[0]);
                return true;
            });
            break;
        case 0x0B:
            // Arcs: colour, centre, radius, start angle, end angle. An item whose w[1] equals w[4]
            // and whose w[2] equals w[5] ends the list.
            fixedItems(count, 6, [this](const Words& w) {
                if (w[1] == w[4] && w[2] == w[5])
                    return false;
                arc(w);
                return true;
            });
            break;
        case 0x0C:
        case 0x10:
            fixedItems(count, 6, [](const Words&) { return true; });
            break;
        case 0x0D:
            fixedItems(count, 5, [](const Words&) { return true; });
            break;
        case 0x0E:
        case 0x0F:
            blocks(count, command == 0x0E);
            break;
        default:
            break;
        }
        return m_report;
    }

private:
    using Words = std::array<int, 8>;

    // Reads count words from address on; false when they run past the end of the memory.
    bool read(int address, int count, Words& words) {
        // The last word read is address + count - 1. Example: address 0xFFFE with count 3 would
        // need 0x10000, so nothing is read and the report is marked truncated.
        if (address + count - 1 > 0xFFFF) {
            m_report.truncated = true;
            return false;
        }
        for (int i = 0; i < count; ++i)
            words[size_t(i)] = m_state.word(address + i);
        return true;
    }

    // The rules every command's items follow: a first word of 0xFF00 or more or an item of
    // zeros ends the list, a first word 0xFExx skips the item.
    enum class Mark { Draw, Skip, End };
    static Mark mark(const Words& w, int size) {
        if (w[0] >= 0xFF00)
            return Mark::End;
        if (std::all_of(w.begin(), w.begin() + size, [](int v) { return v == 0; }))
            return Mark::End;
        if ((w[0] >> 8) == 0xFE)
            return Mark::Skip;
        return Mark::Draw;
    }

    // Items of size words; draw answers false when its own end mark is met.
    template <class Draw> void fixedItems(int count, int size, Draw draw) {
        // m_next moves on by the item size even for skipped items, but an end mark returns without
        // moving past the item that carries it. A skipped item is not counted in the report.
        for (int i = 0; i < count; ++i, m_next += size) {
            Words w{};
            if (!read(m_next, size, w))
                return;
            const Mark m = mark(w, size);
            if (m == Mark::End)
                return;
            if (m == Mark::Skip)
                continue;
            if (!draw(w))
                return;
            ++m_report.items;
        }
    }

    // Command 0x02: the colour, then count + 1 points joined by count segments.
    void polyline(int count) {
        Words colour{};
        // The colour word comes before the points, and m_next moves past it even if the later
        // reads fail.
        if (!read(m_next++, 1, colour))
            return;
        std::optional<QPoint> last;
        // count + 1 points give count segments. Example: a count of 2 reads three points and draws
        // two lines. A skipped point does not break the chain: the next drawn point joins the last
        // one drawn.
        for (int i = 0; i <= count; ++i, m_next += 2) {
            Words w{};
            if (!read(m_next, 2, w))
                return;
            const Mark m = mark(w, 2);
            if (m == Mark::End)
                return;
            if (m == Mark::Skip)
                continue;
            const QPoint p(w[0], w[1]);
            if (last) {
                line(*last, p, colour[0]);
                ++m_report.items;
            }
            last = p;
        }
    }

    // Commands 0x0E (one-bit pictures) and 0x0F (pixel blocks): a header and rows of data whose
    // length the header gives.
    void blocks(int count, bool oneBit) {
        const int headerSize = oneBit ? 6 : 4;
        for (int i = 0; i < count; ++i) {
            Words w{};
            if (!read(m_next, headerSize, w))
                return;
            const int x = w[0], y = w[1], width = w[2], height = w[3];
            const Mark m = mark(w, headerSize);
            // A drawn header with zero width or height, or with x of 320 or more or y of 240 or
            // more, ends the list. A skipped header needs none of these checks.
            if (m == Mark::End ||
                (m == Mark::Draw && (width == 0 || height == 0 || x >= 320 || y >= 240)))
                return;
            // One-bit rows hold 16 pixels per word, and width / 16 drops any remainder. Example: a
            // one-bit block of width 32 and height 2 has 2 words per row, 4 data words in all, and
            // the item spans 6 + 4 = 10 words.
            const int rowWords = oneBit ? width / 16 : width;
            const int data = m_next + headerSize;
            // The data is stepped over before a skip is honoured, so skipped blocks are still
            // consumed whole and checked against the end of memory.
            m_next = data + rowWords * height;
            if (m_next - 1 > 0xFFFF) {
                m_report.truncated = true;
                return;
            }
            if (m == Mark::Skip)
                continue;
            for (int row = 0; row < height; ++row)
                for (int k = 0; k < rowWords; ++k) {
                    const std::uint16_t word = m_state.word(data + row * rowWords + k);
                    if (!oneBit) {
                        pixel(QPoint(x + k, y + row), word);
                        continue;
                    }
                    for (int bit = 0; bit < 16; ++bit) {
                        // Bit 15 is the leftmost pixel of the 16. w[4] is the colour of set bits
                        // and w[5] the colour of clear bits.
                        const bool set = word & (0x8000 >> bit);
                        if (set || w[4] != w[5]) // equal colours: the clear bits are transparent
                            pixel(QPoint(x + 16 * k + bit, y + row), set ? w[4] : w[5]);
                    }
                }
            ++m_report.items;
        }
    }

    void cutPicture(const Words& w) {
        const QImage picture = m_state.picture(w[0]);
        if (picture.isNull())
            return;
        const QRect source = spanned(w[1], w[2], w[3], w[4]);
        // Gathered pixels are drawn first so they stay beneath the picture. The clip is set inside
        // save/restore so that it does not outlast the picture.
        flush();
        m_painter.save();
        m_painter.setClipRect(m_area);
        // Draws the source part of the picture given by w[0], corners w[1]..w[4], with its
        // top-left at (w[5], w[6]).
        m_painter.drawImage(QPoint(w[5], w[6]), picture, source);
        m_painter.restore();
    }

    // Command 0x0B: angles in half degrees from twelve o'clock, clockwise.
    void arc(const Words& w) {
        // An angle above 720 is reduced once, and an end of 0 means the full 720 half degrees.
        auto reduce = [](int angle) { return angle > 720 ? angle - 720 : angle; };
        const int start = reduce(w[4]);
        const int end = w[5] == 0 ? 720 : reduce(w[5]);
        const QPoint centre(w[1], w[2]);
        for (const QPoint& p : circlePixels(centre, w[3], m_area)) {
            const QPoint d = p - centre;
            // atan2(dx, -dy) measures clockwise from straight up in screen coordinates, where y
            // grows downwards. Example: a point to the right of the centre gives 90 degrees, or
            // 180 in half degrees.
            double degrees = std::atan2(double(d.x()), double(-d.y())) * 180 / std::numbers::pi;
            if (degrees < 0)
                degrees += 360;
            const double half = 2 * degrees;
            // If start is not below end, the arc wraps past twelve o'clock. Example: start 680 and
            // end 40 cover 340 to 360 degrees and 0 to 20 degrees.
            const bool inside =
                start < end ? half >= start && half <= end : half >= start || half <= end;
            if (inside)
                pixel(p, w[0]);
        }
    }

    void line(QPoint a, QPoint b, int colour) {
        const int period = m_dash[0] + m_dash[1] + m_dash[2] + m_dash[3];
        visitLinePixels(a, b, m_area, [&](QPoint p, int step) {
            if (m_useDash) {
                // The pattern runs on-gap-on-gap over the line's steps. Example: sections 3, 2, 4,
                // 1 give a period of 10, with steps 0-2 drawn, 3-4 gap, 5-8 drawn and 9 gap.
                const int at = step % period;
                if (at >= m_dash[0] && (at < m_dash[0] + m_dash[1] || at >= period - m_dash[3]))
                    return; // in a gap of the pattern
            }
            pixel(p, colour);
        });
    }

    void fill(const QRect& rect, int colour) {
        // A fill is cut to the area, and earlier gathered pixels are drawn first so the fill
        // covers them.
        const QRect clipped = rect & m_area;
        if (clipped.isEmpty())
            return;
        flush();
        m_painter.fillRect(clipped, rgb565Color(std::uint16_t(colour)));
    }

    // Pixels gather by colour and are drawn when the colour changes, so later items still
    // cover earlier ones.
    void pixel(QPoint p, int colour) {
        if (!m_area.contains(p))
            return;
        // A new colour flushes the batch of the old one, so the painting order of the items is
        // kept.
        if (colour != m_colour)
            flush();
        m_colour = colour;
        m_pixels.append(p);
    }

    void flush() {
        drawPixels(m_painter, m_pixels, rgb565Color(std::uint16_t(m_colour)));
        m_pixels.clear();
    }

    QPainter& m_painter;
    const PreviewState& m_state;
    QRect m_area;
    std::array<int, 4> m_dash;
    bool m_dashed = false;
    bool m_useDash = false;
    int m_next = 0;
    int m_colour = -1;
    QList<QPoint> m_pixels;
    CDispVariateGraph::Report m_report;
};

} // namespace

CDispVariateGraph::Report CDispVariateGraph::drawCommands(QPainter& painter,
                                                          const PreviewState& state) const {
    // The area is the control's rectangle. One is taken off right and bottom because this QRect
    // form includes its bottom-right point.
    const QRect area(QPoint(int(left()), int(top())), QPoint(int(right()) - 1, int(bottom()) - 1));
    // Section lengths are held to 0..255 before they reach the runner.
    auto section = [](int length) { return std::clamp(length, 0, 255); };
    CommandRunner runner(
        painter, state, area,
        {section(dash1On), section(dash1Off), section(dash2On), section(dash2Off)});
    return runner.run(VP & 0xFFFF, dashed());
}

void CDispVariateGraph::PaintPreviewExtra(QPainter& painter, const PreviewState& state) const {
    drawCommands(painter, state);
}

void CDispVariateGraph::Paint(QPainter& painter, const QRect& rect,
                              const PaintSettings& settings) const {
    // A circle, a square and a line: the shapes the area draws.
    PaintBox(painter, rect, settings);
    // unit is a quarter of the shorter side, but at least 3. Example: a 40 by 24 rectangle gives
    // unit 6, a circle of radius 3 centred 6 pixels left of the centre, a 6-pixel square to its
    // right, and a diagonal inset 2 pixels from the corners.
    const int unit = std::max(std::min(rect.width(), rect.height()) / 4, 3);
    const QPoint c = rect.center();
    QList<QPoint> shapes = circlePixels(c - QPoint(unit, 0), unit / 2, rect);
    for (auto [a, b] :
         {std::pair{QPoint(c.x(), c.y() - unit / 2), QPoint(c.x() + unit, c.y() - unit / 2)},
          {QPoint(c.x() + unit, c.y() - unit / 2), QPoint(c.x() + unit, c.y() + unit / 2)},
          {QPoint(c.x() + unit, c.y() + unit / 2), QPoint(c.x(), c.y() + unit / 2)},
          {QPoint(c.x(), c.y() + unit / 2), QPoint(c.x(), c.y() - unit / 2)},
          {rect.bottomLeft() + QPoint(2, -2), rect.topRight() + QPoint(-2, 2)}})
        shapes += linePixels(a, b);
    drawPixels(painter, shapes, QColor(0x20, 0x40, 0x80));
    PaintCanvasName(painter, rect, settings);
}

} // namespace tavo
