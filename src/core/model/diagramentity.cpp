/*
 * Implements the base control placed on a page: bounds with size limits, selection and handle hit
 * testing, painting, the comma-separated line it saves and parses, the property grid rows it shows
 * and applies, and the binary record it writes for the module. Each instance points at a KindInfo
 * descriptor whose factory, field list and property rows let other kinds add their own data on top
 * of this common code. The twelve common text fields and the sixteen-byte record head always come
 * first, and the kind's own fields follow. Group selection spreads through the owning container's
 * Broadcast, and editing commands are handed back to that owner. The free helpers at the end
 * escape, unescape, read and write single text fields.
 */
#include "diagramentity.h"

#include "common/bytes.h"
#include "common/gbk.h"
#include "common/names.h"
#include "common/strings.h"
#include "common/translations.h"
#include "diagramentitycontainer.h"
#include "fieldlist.h"
#include "kindregistry.h"
#include "propertybinding.h"
#include "propertysheet.h"
#include "uiservices.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>

namespace tavo {

namespace {

// Text shown in page, key code and audio lists for "no value"; pageFromText turns it back into -1.
const QString kNull = QStringLiteral("null");

// Any page whose low 16 bits are all set shows as null, so -1 and 65535 both give "null", while 12
// gives "12".
QString pageText(int page) {
    return (page & 0xFFFF) == 0xFFFF ? kNull : QString::number(page);
}

// Inverse of pageText for list entries: null gives -1, any other text its leading signed decimal.
int pageFromText(const QString& text) {
    return text == kNull ? -1 : int(leadingSignedDecimal(text));
}

// Grid rows of the plain button, built once on first use; each category row heads the rows that
// follow it.
const PropertyBindings& buttonProperties() {
    static const PropertyBindings rows = BindingList<CDiagramEntity>()
                                             .category(strings::RangeSetting)
                                             .positionItems()
                                             .common(strings::KeyCode)
                                             .category(strings::ButtonProperty)
                                             .common(strings::NameDefinition)
                                             .common(strings::ButtonEffect)
                                             .common(strings::PageSwitch)
                                             .common(strings::AudioFile)
                                             .common(strings::Keys)
                                             .take();
    return rows;
}

const FieldList& noFields() {
    static const FieldList none({});
    return none;
}

const PropertyBindings& noProperties() {
    static const PropertyBindings none;
    return none;
}

} // namespace

// Descriptor of the plain button: the keyword its lines start with, the record size its records
// are padded to, and the factory CloneEntity uses to build a new object of the same kind.
constinit const KindInfo CDiagramEntity::descriptor = {
    .keyword = "basic",
    .className = "CDiagramEntity",
    .group = KindGroup::Touch,
    .menuText = "Button",
    .command = 32780,
    .nameId = 105,
    .typeCode = 0x0000,
    .recordBytes = 16,
    .listsVP = false,
    .factory = &createEntity<CDiagramEntity>,
    .properties = &buttonProperties,
};

CDiagramEntity::CDiagramEntity() : CDiagramEntity(descriptor) {}

CDiagramEntity::CDiagramEntity(const KindInfo& kind) : m_kind(&kind) {
    // Keywords are string literals: the name refers to the literal instead of copying it.
    SetTypeName(QByteArray::fromRawData(kind.keyword, qsizetype(qstrlen(kind.keyword))));
    // A touch kind with a nonzero type code starts with that code as its key code.
    if (kind.group == KindGroup::Touch && kind.typeCode > 0)
        keyCode = kind.typeCode;
    ResetToDefaults();
}

// Kinds with no field function get one shared empty list, so the text, record and copy paths need
// no null checks.
const FieldList& CDiagramEntity::fieldList() const {
    return m_kind->fields ? m_kind->fields() : noFields();
}

// Resets to an empty rectangle at the origin, 6-pixel handles, a 6×6 minimum with no maximum (-1),
// unselected and without owner.
void CDiagramEntity::ResetToDefaults() {
    SetBounds(0, 0, 0, 0);
    m_handleWidth = m_handleHeight = 6;
    // Limits are only stored here; they constrain the next SetBounds, not the one above.
    SetSizeLimits(6, 6, -1, -1);
    m_selected = false;
    owner = nullptr;
    m_canvasName.clear();
}

// The factory gives the right derived type; the common state and the kind's own fields are then
// copied. The group number is not copied, so a clone starts outside any group (exactCopy keeps
// it).
std::unique_ptr<CDiagramEntity> CDiagramEntity::CloneEntity() const {
    std::unique_ptr<CDiagramEntity> clone = m_kind->factory();
    clone->CopyFromSameType(*this);
    return clone;
}

void CDiagramEntity::CopyFromSameType(const CDiagramEntity& other) {
    CopyCommonFrom(other);
    // Kind-specific fields are copied only between objects of the same descriptor, whose field
    // lists match.
    if (other.m_kind == m_kind)
        fieldList().copy(*this, other);
}

std::unique_ptr<CDiagramEntity> CDiagramEntity::exactCopy() const {
    std::unique_ptr<CDiagramEntity> copy = CloneEntity();
    copy->groupId = groupId;
    return copy;
}

// The limits are copied before the bounds, so the copied bounds are clamped by the copied limits,
// not by this object's old ones.
void CDiagramEntity::CopyCommonFrom(const CDiagramEntity& other) {
    m_handleWidth = other.m_handleWidth;
    m_handleHeight = other.m_handleHeight;
    SetSizeLimits(other.m_minWidth, other.m_minHeight, other.m_maxWidth, other.m_maxHeight);
    owner = other.owner;
    m_selected = other.m_selected; // a copy never drags its new group along
    m_typeName = other.m_typeName;
    m_displayName = other.m_displayName;
    m_canvasName = other.m_canvasName;
    SetBounds(other.m_left, other.m_top, other.m_right, other.m_bottom);
    pageNumber = other.pageNumber;
    switchPage = other.switchPage;
    effectPage = other.effectPage;
    keyCode = other.keyCode;
    visible = other.visible;
    flags = other.flags;
}

// ---------------------------------------------------------------------------------------------
// Text form

QByteArray CDiagramEntity::ToText() const {
    // Line layout: keyword:left,top,right,bottom,display name,canvas name,group,switch page,effect
    // page,key code,page,flags and then the kind's fields; ParseFields reads the twelve common
    // fields back by position.
    QByteArray line;
    line.reserve(160);
    appendBoundsAndNames(line);
    for (int value : {groupId, switchPage, effectPage, keyCode, pageNumber}) {
        appendIntField(line, value);
        line += ',';
    }
    // Flags are written as a signed 32-bit value, so a set top bit gives a negative number;
    // parseIntField reads it back to the same bits.
    appendIntField(line, qint32(flags));
    const FieldList& own = fieldList();
    // The comma before the kind's fields is written only when there are any, so a plain button's
    // line ends with its flags.
    if (own.textFieldCount() > 0) {
        line += ',';
        own.appendText(line, *this);
    }
    return line;
}

// Both names are escaped, so a colon, semicolon or comma in them cannot split the line; every
// piece here, including the last, is followed by a comma.
void CDiagramEntity::appendBoundsAndNames(QByteArray& line) const {
    line += m_typeName;
    line += ':';
    for (double edge : {m_left, m_top, m_right, m_bottom}) {
        appendDoubleField(line, edge);
        line += ',';
    }
    appendEscapedField(line, m_displayName);
    line += ',';
    appendEscapedField(line, m_canvasName);
    line += ',';
}

// False for another kind's keyword or a line SplitLine could not split; otherwise the result of
// reading the fields.
bool CDiagramEntity::ParseLine(QByteArrayView line) {
    QByteArrayView keyword, rest;
    SplitLine(line, keyword, rest);
    if (keyword != m_typeName)
        return false;
    return ParseFields(rest);
}

// A line must hold exactly one colon; none or a second one leaves both views empty. Escaped names
// never add a colon. Example: "basic : 0,0" gives keyword "basic" and rest "0,0".
void CDiagramEntity::SplitLine(QByteArrayView line, QByteArrayView& keyword, QByteArrayView& rest) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || line.indexOf(':', colon + 1) >= 0) {
        keyword = {};
        rest = {};
        return;
    }
    keyword = line.first(colon).trimmed();
    rest = line.sliced(colon + 1).trimmed();
}

bool CDiagramEntity::ParseFields(QByteArrayView rest) {
    const FieldList& own = fieldList();
    // Twelve common fields plus the ones the kind requires; extra trailing fields are allowed.
    const std::optional<TextFields> pieces = splitFields(rest, 12 + own.requiredTextFields());
    if (!pieces)
        return false;
    const TextFields& fields = *pieces;
    readBoundsAndNames(fields);
    groupId = parseIntField(fields[6]);
    switchPage = parseIntField(fields[7]);
    effectPage = parseIntField(fields[8]);
    keyCode = parseIntField(fields[9]);
    pageNumber = parseIntField(fields[10]);
    flags = quint32(parseIntField(fields[11]));
    // The kind reads its own fields from field 12 on.
    own.fromText(*this, std::span(fields).subspan(12));
    return true;
}

// Drops one trailing semicolon, then splits on every comma without trimming. An empty rest or
// fewer than minimum pieces gives nullopt. Example: "1,2,;" gives three pieces: "1", "2" and an
// empty one.
std::optional<TextFields> CDiagramEntity::splitFields(QByteArrayView rest, int minimum) {
    if (rest.endsWith(';'))
        rest.chop(1);
    if (rest.isEmpty())
        return std::nullopt;
    TextFields pieces;
    // Fields are short: a plain scan beats a library search per field.
    const char* const text = rest.data();
    qsizetype start = 0;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (text[i] == ',') {
            pieces.append(QByteArrayView(text + start, i - start));
            start = i + 1;
        }
    }
    pieces.append(QByteArrayView(text + start, rest.size() - start));
    if (pieces.size() < minimum)
        return std::nullopt;
    return pieces;
}

void CDiagramEntity::readBoundsAndNames(const TextFields& fields) {
    // Records carry coordinates in 16 bits; a damaged line must not reach integer conversions
    // with values beyond them.
    auto coordinate = [&fields](int i) {
        return std::clamp(parseDoubleField(fields[i]), 0.0, 65535.0);
    };
    // SetBounds then applies the size limits, so a stored rectangle smaller than the minimum is
    // widened.
    SetBounds(coordinate(0), coordinate(1), coordinate(2), coordinate(3));
    SetDisplayName(unescapeField(fields[4]));
    // Most controls carry the same text twice: the second shares the first's bytes.
    SetCanvasName(fields[5] == fields[4] ? m_displayName : unescapeField(fields[5]));
}

// ---------------------------------------------------------------------------------------------
// Rectangle

QRect CDiagramEntity::GetBounds() const {
    // Edges are truncated to ints. QRect's inclusive corners make right and bottom exclusive, so
    // left 10 and right 20 give width 10.
    const int l = int(m_left), t = int(m_top), r = int(m_right), b = int(m_bottom);
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// Only the right and bottom edges move to meet the limits; left and top stay. Widths come from
// truncated edges, and -1 means no limit. Example: minimum width 6 and edges 10..12 give a right
// edge of 16.
void CDiagramEntity::SetBounds(double left, double top, double right, double bottom) {
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    const QRect r = GetBounds();
    const int width = int(m_right) - int(m_left);
    const int height = int(m_bottom) - int(m_top);
    if (m_minWidth != -1 && width < m_minWidth)
        m_right = r.left() + m_minWidth;
    if (m_minHeight != -1 && height < m_minHeight)
        m_bottom = r.top() + m_minHeight;
    if (m_maxWidth != -1 && width > m_maxWidth)
        m_right = r.left() + m_maxWidth;
    if (m_maxHeight != -1 && height > m_maxHeight)
        m_bottom = r.top() + m_maxHeight;
}

// Orders the two corners of a drag made in any direction, so left never exceeds right.
void CDiagramEntity::SetBoundsFromPoints(int x1, int y1, int x2, int y2) {
    SetBounds(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

// Moving goes through SetBounds, so the size limits still hold after a move.
void CDiagramEntity::OffsetBounds(double dx, double dy) {
    SetBounds(m_left + dx, m_top + dy, m_right + dx, m_bottom + dy);
}

void CDiagramEntity::SetMinSize(int width, int height) {
    m_minWidth = width;
    m_minHeight = height;
}

void CDiagramEntity::SetMaxSize(int width, int height) {
    m_maxWidth = width;
    m_maxHeight = height;
}

void CDiagramEntity::SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    SetMinSize(minWidth, minHeight);
    SetMaxSize(maxWidth, maxHeight);
}

// Both rectangles are normalized, so a rubber band drawn from any corner tests the same.
bool CDiagramEntity::OverlapsRect(const QRect& rect) const {
    return GetBounds().normalized().intersects(rect.normalized());
}

// ---------------------------------------------------------------------------------------------
// Selection, hit testing, commands

void CDiagramEntity::SetSelected(bool selected) {
    const bool wasSelected = m_selected;
    m_selected = selected;
    // Selecting one member of a group selects the whole group. Only a change of state spreads,
    // so group members selecting each other do not recurse without end.
    if (selected && !wasSelected && groupId != 0 && owner)
        owner->Broadcast(CmdSelectGroup, false, this);
}

// Hidden controls are never hit. Handles are tested after the body and in code order, so a point
// on a handle returns that handle even inside the body. A control whose canvas name is "KeyBoard"
// is hit only on its handles, never on its body.
int CDiagramEntity::HitTestInRect(QPoint point, const QRect& rect) const {
    if (!visible)
        return HitNone;
    int result = HitNone;
    if (rect.contains(point) && m_canvasName != "KeyBoard")
        result = HitBody;
    for (int code = HitTopLeft; code <= HitRightMiddle; ++code)
        if (GetHandleRect(code, rect).contains(point))
            result = code;
    return result;
}

QRect CDiagramEntity::GetHandleRect(int hitCode, const QRect& rect) const {
    // The rectangle is taken as its four edges (right and bottom exclusive, as the module's
    // records count them).
    const int L = rect.left(), T = rect.top(), R = rect.left() + rect.width(),
              B = rect.top() + rect.height();
    // Each handle is centred on its edge point: with 6-pixel handles h and v are 3, so the
    // top-left handle covers L-3..L+2.
    const int h = m_handleWidth / 2, v = m_handleHeight / 2;
    const int midX = L + (R - L) / 2, midY = T + (B - T) / 2;
    auto span = [](int x1, int y1, int x2, int y2) {
        return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    };
    switch (hitCode) {
    case HitBody:
        return rect;
    case HitTopLeft:
        return span(L - h, T - v, L + h, T + v);
    case HitTopMiddle:
        return span(midX - h, T - v, midX + h, T + v);
    case HitTopRight:
        return span(R - h, T - v, R + h, T + v);
    case HitBottomLeft:
        return span(L - h, B - v, L + h, B + v);
    case HitBottomMiddle:
        return span(midX - h, B - v, midX + h, B + v);
    case HitBottomRight:
        return span(R - h, B - v, R + h, B + v);
    case HitLeftMiddle:
        return span(L - h, midY - v, L + h, midY + v);
    case HitRightMiddle:
        return span(R - h, midY - v, R + h, midY + v);
    default:
        return {};
    }
}

// Corners get diagonal resize cursors, top and bottom middles vertical, sides horizontal, the body
// the move cursor and anything else the arrow.
Qt::CursorShape CDiagramEntity::GetHandleCursor(int hitCode) {
    switch (hitCode) {
    case HitBody:
        return Qt::SizeAllCursor;
    case HitTopLeft:
    case HitBottomRight:
        return Qt::SizeFDiagCursor;
    case HitTopMiddle:
    case HitBottomMiddle:
        return Qt::SizeVerCursor;
    case HitTopRight:
    case HitBottomLeft:
        return Qt::SizeBDiagCursor;
    case HitLeftMiddle:
    case HitRightMiddle:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// True means this control consumed the command.
bool CDiagramEntity::HandleCommand(int command, CDiagramEntity* sender) {
    if (command == CmdSelectGroup) {
        if (sender != this && sender && sender->groupId == groupId)
            SetSelected(true);
        return false; // every member of the group must see it
    }
    // Properties is claimed by any selected control, even one without an owner.
    if (command == CmdProperties)
        return m_selected;
    // Editing commands act only on selected controls that belong to a container, which carries
    // them out.
    if (!owner || !m_selected)
        return false;
    switch (command) {
    case CmdCut:
        owner->Cut(this);
        return true;
    case CmdCopy:
        owner->Copy(this);
        return true;
    case CmdDuplicate:
        owner->Duplicate(this);
        SetSelected(false);
        return true;
    case CmdForward:
        owner->MoveForward(this);
        return true;
    case CmdBackward:
        owner->MoveBackward(this);
        return true;
    case CmdToFront:
        owner->MoveToFront(this);
        return true;
    case CmdToBack:
        owner->MoveToBack(this);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void CDiagramEntity::Paint(QPainter& painter, const QRect& rect,
                           const PaintSettings& settings) const {
    // PaintZoomed passes the rectangle already scaled, so both steps work in device pixels.
    PaintBox(painter, rect, settings);
    PaintCanvasName(painter, rect, settings);
}

void CDiagramEntity::PaintBox(QPainter& painter, const QRect& rect,
                              const PaintSettings& settings) const {
    // The colour follows the kind bits: touch and audio-only share the touch colour, external key
    // with or without audio the key colour. Any other kind value paints red.
    ColorRef color;
    switch (kind()) {
    case KindTouch:
    case KindAudio:
        color = settings.touchColor;
        break;
    case KindVariable:
        color = settings.variableColor;
        break;
    case KindExternalKey:
    case KindExternalKey | KindAudio:
        color = settings.keyControlColor;
        break;
    default:
        color = makeColorRef(255, 0, 0);
    }
    // The box reaches one pixel past rect's right and bottom, the exclusive edges of the control.
    const QRect box(QPoint(rect.left(), rect.top()),
                    QPoint(rect.left() + rect.width(), rect.top() + rect.height()));
    painter.save();
    painter.fillRect(box, toQColor(color, 100));
    painter.drawPolyline(QPolygon(
        {box.topLeft(), box.bottomLeft(), box.bottomRight(), box.topRight(), box.topLeft()}));
    painter.restore();
}

void CDiagramEntity::PaintCanvasName(QPainter& painter, const QRect& rect,
                                     const PaintSettings& settings) const {
    if (!settings.showText)
        return;
    painter.save();
    // The family list gives fallbacks when the first family is not installed.
    QFont font(QStringList{QString::fromUtf8("微软雅黑"), QStringLiteral("Noto Sans CJK SC"),
                           QStringLiteral("DejaVu Sans")});
    font.setPixelSize(18);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The stored name is GBK bytes, decoded before the ordinal is appended: name "OK" with ordinal
    // 3 shows "OK3".
    const QString text = fromGbk(m_canvasName) + QString::number(ordinal);
    painter.drawText(QRect(rect.topLeft(), QSize(4096, 4096)), Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

// The zoom factor is kept in the member, and each scaled edge is rounded to the nearest pixel:
// zoom 1.5 and left 3 give 5.
void CDiagramEntity::PaintZoomed(QPainter& painter, double zoomFactor,
                                 const PaintSettings& settings) {
    zoom = zoomFactor;
    auto scaled = [zoomFactor](double edge) { return int(zoomFactor * edge + 0.5); };
    const int l = scaled(m_left), t = scaled(m_top), r = scaled(m_right), b = scaled(m_bottom);
    const QRect rect(QPoint(l, t), QPoint(r - 1, b - 1));
    Paint(painter, rect, settings);
    if (m_selected)
        PaintHandles(painter, rect);
}

// Handles are filled at the same rectangles HitTestInRect tests, so what shows is what can be
// grabbed.
void CDiagramEntity::PaintHandles(QPainter& painter, const QRect& rect) const {
    for (int code = HitTopLeft; code <= HitRightMiddle; ++code)
        painter.fillRect(GetHandleRect(code, rect), Qt::black);
}

// ---------------------------------------------------------------------------------------------
// Property grid

void CDiagramEntity::addCommonItem(PropertySheet& sheet, int id, const EditContext& context) const {
    // Page lists start with null so a page reference can be cleared.
    QStringList pages{kNull};
    for (int number : context.pageNumbers)
        pages << QString::number(number);
    const QRect r = GetBounds();
    const int width = int(m_right) - int(m_left), height = int(m_bottom) - int(m_top);
    // The control stays inside the page: it may reach the page's right and bottom edges.
    switch (id) {
    case strings::XCoordinate:
        // The largest X keeps the current width on the screen: screen 800 and width 100 allow X up
        // to 700.
        sheet.addNumber(id, r.left(), context.screenWidth - width);
        break;
    case strings::YCoordinate:
        sheet.addNumber(id, r.top(), context.screenHeight - height);
        break;
    case strings::Width:
        // The width may reach the screen's right edge from the current X; minimum 1 rejects zero
        // and negative sizes.
        sheet.addNumber(id, width, context.screenWidth - r.left()).minimum = 1;
        break;
    case strings::Height:
        sheet.addNumber(id, height, context.screenHeight - r.top()).minimum = 1;
        break;
    case strings::NameDefinition:
        sheet.addText(id, fromGbk(m_displayName));
        break;
    case strings::KeyCode: {
        // Key codes offered are null and 0–255, what one flags byte holds. The shown value is null
        // unless the external-key bit is set.
        QStringList codes{kNull};
        for (int i = 0; i < 256; ++i)
            codes << QString::number(i);
        const bool used = kind() & KindExternalKey;
        sheet.addList(id, used ? QString::number(externalKeyCode()) : kNull, codes, true);
        break;
    }
    case strings::AudioFile: {
        // Null unless the audio bit is set; the list holds null and the project's audio files.
        const bool used = kind() & KindAudio;
        sheet.addList(id, used ? QString::number(audioNumber()) : kNull,
                      QStringList{kNull} + context.audioFiles, true);
        break;
    }
    case strings::ButtonEffect:
        // browse adds the "..." button, which notifyCommonItem handles as BrowsePressed.
        sheet.addList(id, pageText(effectPage), pages, true).browse = true;
        break;
    case strings::PageSwitch:
        sheet.addList(id, pageText(switchPage), pages, true).browse = true;
        break;
    case strings::AutoUpload:
        // Checked when the low 16 bits of the key code equal the kind's type code.
        sheet.addCheck(id, (keyCode & 0xFFFF) == m_kind->typeCode);
        break;
    case strings::Keys: {
        // The key code is shown as four upper-case hex digits: 26 shows as 001A.
        PropertyItem& item = sheet.addText(
            id, QStringLiteral("%1").arg(keyCode & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper(),
            QStringLiteral("HHHH"));
        item.browse = true;
        item.description = strings::description(strings::KeyValueHelp);
        break;
    }
    default:
        break;
    }
}

// A kind without property rows gets the shared empty list, and its grid stays empty.
const PropertyBindings& CDiagramEntity::propertyRows() const {
    return m_kind->properties ? m_kind->properties() : noProperties();
}

void CDiagramEntity::FillPropertyGrid(PropertySheet& sheet, const EditContext& context,
                                      bool refill) const {
    // Showing and applying go through the same bindings, so each row's show and apply stay paired.
    fillSheet(propertyRows(), *this, sheet, context, refill);
}

NotifyResult CDiagramEntity::OnPropertyNotify(int code, const PropertyItem& item,
                                              EditContext& context) {
    return applyNotify(propertyRows(), *this, code, item, context);
}

namespace {

// Stands for the user while a control's values are checked: keeps the last warning and
// answers every question and dialog as cancelled.
class RefusalRecorder : public UiServices {
public:
    QString last;

    // Only the last warning is kept; propertyProblem clears it before each commit.
    void message(const QString& text, MessageIcon, const QString&) override { last = text; }
    Answer ask(const QString&, Buttons, MessageIcon, const QString&) override {
        return Answer::Cancel;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFiles(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<int> pickKeyCode(int, const QString&) override { return std::nullopt; }
    std::optional<int> pickIcon(const QString&, int) override { return std::nullopt; }
    std::optional<AreaCorners> pickArea(const AreaRequest&) override { return std::nullopt; }
};

// The value as it would be committed: checks as 1 or 0, colours in hexadecimal, anything else as
// its text.
QString shownValue(const PropertyItem& item) {
    switch (item.kind) {
    case PropertyKind::Check:
        return item.checked() ? QStringLiteral("1") : QStringLiteral("0");
    case PropertyKind::Color:
        return QString::number(item.color(), 16);
    default:
        return item.text();
    }
}

} // namespace

// Returns the first item of a freshly filled grid whose shown value lies outside its range or is
// not taken when committed. The result names the caption, the value and any warning given. It is
// empty when every item passes. Commits run on a clone with the recorder as ui, so this object
// stays unchanged and no dialog opens.
QString CDiagramEntity::propertyProblem(const EditContext& context) const {
    PropertySheet sheet;
    FillPropertyGrid(sheet, context, true);
    RefusalRecorder recorder;
    EditContext checking = context;
    checking.ui = &recorder;
    // The saved line of this control shows whether a commit changed the trial.
    const QByteArray line = GetSaveLine();
    std::unique_ptr<CDiagramEntity> trial = CloneEntity();
    for (const PropertyCategory& category : sheet.categories())
        for (const PropertyItem& item : category.items) {
            if (item.readOnly || item.kind == PropertyKind::Button)
                continue;
            // The value must lie in the item's own range, and committing it as it is shown
            // must be taken: what the grid would refuse the build refuses.
            QString why = item.refusal(shownValue(item));
            if (why.isEmpty()) {
                recorder.last.clear();
                const NotifyResult result = trial->OnPropertyNotify(ValueCommitted, item, checking);
                // The next item is tried on the control as it is.
                if (trial->GetSaveLine() != line)
                    trial = CloneEntity();
                // Items edited only through their "..." button may decline a typed value.
                if ((result.handled && result.modified) || (!result.handled && item.browse))
                    continue;
                // A refused commit gives its last warning as the reason; without one, only the
                // caption and value are reported.
                why = recorder.last;
            }
            QString problem =
                strings::text(strings::ReasonPropertyRefused).arg(item.caption, shownValue(item));
            // Trailing full stops, ASCII or CJK, are dropped before the reason goes in
            // parentheses.
            while (why.endsWith(u'.') || why.endsWith(u'。'))
                why.chop(1);
            if (!why.isEmpty())
                problem += QStringLiteral(" (%1)").arg(why);
            return problem;
        }
    return {};
}

// The id is captured by the show lambda; the apply lambda reads the id from the item, so one
// lambda serves every common row.
PropertyBinding CDiagramEntity::commonRow(int id) {
    PropertyBinding row;
    row.id = id;
    row.show = [id](const CDiagramEntity& e, PropertySheet& sheet, const EditContext& context) {
        e.addCommonItem(sheet, id, context);
    };
    row.apply = [](CDiagramEntity& e, int code, const PropertyItem& item, EditContext& context) {
        return e.notifyCommonItem(code, item, context);
    };
    return row;
}

PropertyBinding commonItemRow(int id) {
    return CDiagramEntity::commonRow(id);
}

// Flags word: kind bits in the low byte, key code in bits 8–15, audio number in bits 16–27. Null
// clears the low byte except the audio bit and leaves the old code in bits 8–15. A number is cut
// to 8 bits at bit 8 and sets the external-key bit; bits 16–27 are kept, higher ones cleared.
void CDiagramEntity::setExternalKeyCode(const QString& valueOrNull) {
    const quint32 kindBits = flags & 0xFF;
    if (valueOrNull == kNull) {
        flags = (flags & ~0xFFu) | (kindBits & KindAudio);
        return;
    }
    const quint32 value = quint32(leadingSignedDecimal(valueOrNull)) & 0xFF;
    flags = (flags & 0x0FFF0000u) | (value << 8) | (kindBits & KindAudio) | KindExternalKey;
}

// Null clears the low byte except the external-key bit. A number is cut to 12 bits at bit 16,
// replacing everything above bit 15, and keeps the key code in bits 8–15.
void CDiagramEntity::setAudioNumber(const QString& valueOrNull) {
    const quint32 kindBits = flags & 0xFF;
    if (valueOrNull == kNull) {
        flags = (flags & ~0xFFu) | (kindBits & KindExternalKey);
        return;
    }
    const quint32 value = quint32(leadingDecimal(valueOrNull)) & 0xFFF;
    flags = (value << 16) | (flags & 0xFF00u) | (kindBits & KindExternalKey) | KindAudio;
}

// Applies one grid event to the common fields and tells the grid what followed. A default result
// leaves the event unhandled, e.g. for ids that are not common rows.
NotifyResult CDiagramEntity::notifyCommonItem(int code, const PropertyItem& item,
                                              EditContext& context) {
    NotifyResult result;
    const bool commit = code == ValueCommitted;
    const int number = int(leadingSignedDecimal(item.text()));
    const double width = m_right - m_left, height = m_bottom - m_top;
    switch (item.id) {
    case strings::XCoordinate:
    case strings::YCoordinate:
    case strings::Width:
    case strings::Height:
        // Geometry follows typing as well as commits, so the control moves while a number is
        // typed.
        if (code != ValueCommitted && code != TextTyping)
            return result;
        // X and Y keep the width or height; Width and Height move only the right or bottom edge.
        // Example: edges 10..50 and X 30 give 30..70, then the size limits apply.
        if (item.id == strings::XCoordinate)
            SetBounds(number, m_top, number + width, m_bottom);
        else if (item.id == strings::YCoordinate)
            SetBounds(m_left, number, m_right, number + height);
        else if (item.id == strings::Width)
            SetBounds(m_left, m_top, m_left + number, m_bottom);
        else
            SetBounds(m_left, m_top, m_right, m_top + number);
        result.redraw = true;
        break;
    case strings::NameDefinition:
        if (!commit)
            return result;
        // Both names take the GBK bytes of the text, so the canvas label follows the definition.
        m_displayName = m_canvasName = toGbk(item.text());
        result.redraw = true;
        break;
    case strings::KeyCode:
    case strings::AudioFile: {
        if (!commit)
            return result;
        // The flags word holds the key code in 8 bits and the audio number in 12: a larger
        // number typed into the drop-down would be cut to another value, so it is refused.
        const bool key = item.id == strings::KeyCode;
        const int largest = key ? 0xFF : 0xFFF;
        // An audio file of the list is taken by its number, as the audio list numbers it.
        QString text = item.text();
        // An entry of the audio list is replaced by its leading number before it is checked.
        if (!key && context.audioFiles.contains(text, Qt::CaseInsensitive))
            text = QString::number(leadingNumber(text));
        bool isNumber = false;
        const int typed = text.toInt(&isNumber);
        // Anything other than null, a number from 0 up to largest, is refused: key code 300 fails
        // because 300 > 255. The flags stay unchanged, and refill asks the grid to show the
        // control again.
        if (text != kNull && (!isNumber || typed < 0 || typed > largest)) {
            if (context.ui)
                context.ui->message(strings::text(21013)
                                        .arg(strings::caption(item.id))
                                        .arg(largest)
                                        .arg(item.text()),
                                    MessageIcon::Warning);
            result.handled = result.refill = true;
            return result;
        }
        if (key)
            setExternalKeyCode(text);
        else
            setAudioNumber(text);
        result.redraw = result.refill = true;
        break;
    }
    case strings::ButtonEffect:
    case strings::PageSwitch: {
        // One reference serves both rows, so the rest of the branch is shared.
        int& page = item.id == strings::ButtonEffect ? effectPage : switchPage;
        if (commit) {
            const int chosen = pageFromText(item.text());
            // The page already stored is taken as it stands, so pageRefusal can only block a
            // change.
            if (const QString why = pageRefusal(chosen, context);
                chosen != page && !why.isEmpty()) {
                refuse(context, why);
                result.handled = result.refill = true;
                return result;
            }
            page = chosen;
        } else if (code == BrowsePressed) {
            const std::optional<int> chosen = choosePagePicture(context);
            // A cancelled page choice returns early without touching the page.
            if (!chosen)
                return {true};
            page = *chosen;
        } else {
            return result;
        }
        result.redraw = result.refill = true;
        break;
    }
    case strings::AutoUpload:
        if (!commit)
            return result;
        // The high byte says whether the module reports the control's data by itself.
        keyCode = (item.checked() ? 0xFE00 : 0xFD00) | (m_kind->typeCode & 0xFF);
        break;
    case strings::Keys:
        if (commit) {
            // The text is read as hex and kept to 16 bits; text that is not hex gives 0.
            keyCode = item.text().toInt(nullptr, 16) & 0xFFFF;
        } else if (code == BrowsePressed && context.ui) {
            const std::optional<int> chosen =
                context.ui->pickKeyCode(keyCode, context.projectFolder);
            if (!chosen)
                return {true};
            keyCode = *chosen & 0xFFFF;
        } else {
            return result;
        }
        result.redraw = result.refill = true;
        break;
    default:
        return result;
    }
    // Every branch reaching here has changed the control.
    result.handled = result.modified = true;
    return result;
}

// ---------------------------------------------------------------------------------------------
// Module record

void CDiagramEntity::WriteConfigRecord(ByteWriter& out, const RecordContext& context) const {
    // Writes the sixteen-byte head, pads it with zeros to the kind's record size, then lets the
    // field list write its fields into that buffer.
    refreshRecordFields();
    ByteWriter head;
    writeRecordHead(head, context);
    QByteArray record = head.take();
    if (record.size() < m_kind->recordBytes)
        record.append(m_kind->recordBytes - record.size(), '\0');
    fieldList().writeRecord(*this, record);
    out.bytes(record);
}

QRect CDiagramEntity::headerEdges(const RecordContext& context) const {
    // The header holds the last pixel of the screen where the control reaches its edge.
    int right = int(m_right), bottom = int(m_bottom);
    if (right == context.screenWidth)
        --right;
    if (bottom == context.screenHeight)
        --bottom;
    return QRect(QPoint(int(m_left), int(m_top)), QPoint(right, bottom));
}

// For touch kinds, checks that pages, page references, key code and edges fit what the head's
// 16-bit words hold. The first value that does not fit is reported. The kind's fields are then
// checked by its field list.
QString CDiagramEntity::recordProblem(const RecordContext& context) const {
    refreshRecordFields();
    if (m_kind->group == KindGroup::Touch) {
        auto outside = [](qint64 value, qint64 low, qint64 high) {
            return value < low || value > high;
        };
        if (outside(pageNumber, 0, 0xFFFF))
            return strings::text(strings::ReasonPageNumber).arg(pageNumber);
        // -1 is allowed for both references, the null of the page lists.
        if (outside(switchPage, -1, 0xFFFF) || outside(effectPage, -1, 0xFFFF))
            return strings::text(strings::ReasonPageReferences).arg(switchPage).arg(effectPage);
        if (outside(keyCode, 0, 0xFFFF))
            return strings::text(strings::ReasonKeyValue).arg(keyCode);
        // With a key code or an audio number the header keeps only the low 10 bits of each
        // coordinate.
        const qint64 limit = kind() == KindTouch ? 0xFFFF : 1023;
        // Example: a control with a key code reaching x 1100 fails because 1100 > 1023; a plain
        // touch control may reach 65535.
        const QRect edges = headerEdges(context);
        for (int edge : {edges.left(), edges.top(), edges.right(), edges.bottom()})
            if (outside(edge, 0, limit))
                return strings::text(strings::ReasonRectangle)
                    .arg(m_left)
                    .arg(m_top)
                    .arg(m_right)
                    .arg(m_bottom);
    }
    return fieldList().encodingProblem(*this);
}

// Sixteen zero bytes fill the head's place, so the field list reads at the same offsets
// WriteConfigRecord writes. Short tails are padded to the record size, and the result is always
// true.
bool CDiagramEntity::ReadTouchRecordTail(const QByteArray& tail) {
    QByteArray record = QByteArray(16, '\0') + tail;
    if (record.size() < m_kind->recordBytes)
        record.append(m_kind->recordBytes - record.size(), '\0');
    fieldList().readRecord(*this, record);
    return true;
}

// Eight 16-bit words: page, four edge words, switch page, effect page, key code. A plain touch
// control stores its edges as they are. With an external key or audio, the upper bits of the edge
// words carry mark bits and pieces of the key code and audio number.
void CDiagramEntity::writeRecordHead(ByteWriter& out, const RecordContext& context) const {
    const QRect edges = headerEdges(context);
    const unsigned x1 = unsigned(edges.left()) & 0xFFFF;
    const unsigned y1 = unsigned(edges.top()) & 0xFFFF;
    const unsigned x2 = unsigned(edges.right()) & 0xFFFF, y2 = unsigned(edges.bottom()) & 0xFFFF;
    const unsigned k = unsigned(externalKeyCode()), a = unsigned(audioNumber());

    unsigned wordA = x1, wordB = y1, wordC = x2, wordD = y2;
    const int kindValue = kind();
    if (kindValue == KindExternalKey || kindValue == (KindExternalKey | KindAudio)) {
        const unsigned mask = kindValue == KindExternalKey ? 0x73FF : 0x33FF;
        const unsigned marks = kindValue == KindExternalKey ? 0x8000 : 0xC000;
        // The key code's top two bits go to bits 10–11 of word A and its low six to bits 10–15 of
        // word B: key 200 gives 3 and 8. The mask and marks differ for key alone and key with
        // audio.
        wordA = (x1 & mask) | marks | (((k >> 6) & 0x3) << 10);
        wordB = ((k & 0x3F) << 10) | (y1 & 0x03FF);
    }
    if (kindValue == KindAudio || kindValue == (KindExternalKey | KindAudio)) {
        if (kindValue == KindAudio)
            wordA = (x1 & 0xBFFF) | 0x4000;
        // The audio number's bits 6–11 fill the top six bits of word C and bits 0–5 those of word
        // D: audio 100 gives 1 and 36.
        wordC = (((a >> 6) & 0x3F) << 10) | (x2 & 0x3FFF);
        wordD = ((a & 0x3F) << 10) | (y2 & 0x3FFF);
    }
    out.u16(unsigned(pageNumber));
    out.u16(wordA);
    out.u16(wordB);
    out.u16(wordC);
    out.u16(wordD);
    out.u16(unsigned(switchPage));
    out.u16(unsigned(effectPage));
    out.u16(unsigned(keyCode));
}

// ---------------------------------------------------------------------------------------------
// Effect preview

void CDiagramEntity::OnPreviewPress(PreviewPress press, QPoint, PreviewState& state) {
    // Acts only on release. It plays the audio when the audio bit is set. It then hands the key
    // code to an active input if there is one, and otherwise shows the switch page.
    if (press != PreviewPress::Release)
        return;
    if (kind() & KindAudio)
        state.playAudio(audioNumber());
    if (CDiagramEntity* input = state.activeInput()) {
        input->OnPreviewKey(keyCode & 0xFFFF, state);
        return;
    }
    // A page that no longer exists changes nothing.
    if (switchPage != -1)
        state.showPage(switchPage);
}

// ---------------------------------------------------------------------------------------------
// Text-form helpers

namespace {

struct Escape {
    char plain;          // the character (CR for the CR LF pair)
    QByteArrayView word; // what stands for it in a field
};
// One table serves escaping and unescaping, so the two stay inverse.
const Escape kEscapes[] = {
    {':', "\\colon"}, {';', "\\semicolon"}, {',', "\\comma"}, {'\r', "\\newline"}};

// The characters a field's text is escaped for, CR only as the first of CR LF.
bool needsEscape(QByteArrayView text, qsizetype i) {
    const char c = text[i];
    return c == ':' || c == ';' || c == ',' ||
           (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
}

// Latin-1 white space, as the number readers skip it in front of a number.
bool isBlank(uchar c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0;
}

// The value of "[-]digits[.zeros]" with at most 15 digits, which a double holds exactly;
// nullopt for anything else.
std::optional<double> wholeDecimal(QByteArrayView number) {
    // Examples: "-12.000" gives -12, "12." gives 12, "12.5", "-" and an empty view give nullopt.
    qsizetype i = number.startsWith('-') ? 1 : 0;
    const qsizetype digitsStart = i;
    while (i < number.size() && number[i] >= '0' && number[i] <= '9')
        ++i;
    // Counted before they are added up: 15 digits fit 64 bits, 20 would not.
    if (i == digitsStart || i - digitsStart > 15)
        return std::nullopt;
    qint64 value = 0;
    for (qsizetype d = digitsStart; d < i; ++d)
        value = value * 10 + (number[d] - '0');
    if (i < number.size() && number[i] == '.')
        for (++i; i < number.size() && number[i] == '0';)
            ++i;
    if (i != number.size())
        return std::nullopt;
    // "-0" reads as negative zero, as the library reader gives it.
    return number.startsWith('-') ? -double(value) : double(value);
}

} // namespace

void appendEscapedField(QByteArray& out, QByteArrayView text) {
    // Escaped words hold none of the escaped characters, so one pass gives what replacing
    // each character in turn gives.
    qsizetype done = 0;
    // Example: "a,b" becomes "a\commab"; a CR LF pair becomes \newline, while a lone CR or LF is
    // kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!needsEscape(text, i))
            continue;
        out.append(text.sliced(done, i - done));
        for (const Escape& e : kEscapes)
            if (e.plain == text[i])
                out.append(e.word);
        if (text[i] == '\r')
            ++i; // the LF of the pair
        done = i + 1;
    }
    out.append(text.sliced(done));
}

QByteArray escapeField(QByteArrayView text) {
    QByteArray result;
    appendEscapedField(result, text);
    return result;
}

// Text without a backslash is returned as it is. Example: "a\commab" gives "a,b" and \newline
// gives CR LF. A backslash that starts no escape word stays in the text.
QByteArray unescapeField(QByteArrayView text) {
    const qsizetype first = text.indexOf('\\');
    if (first < 0)
        return text.toByteArray();
    // No escaped word starts inside another (each starts with the only backslash it holds),
    // so one pass gives what replacing each word in turn gives.
    QByteArray result;
    result.reserve(text.size());
    qsizetype done = 0;
    for (qsizetype i = first; i >= 0; i = text.indexOf('\\', i + 1)) {
        for (const Escape& e : kEscapes) {
            if (!text.sliced(i).startsWith(e.word))
                continue;
            result.append(text.sliced(done, i - done));
            result.append(e.plain == '\r' ? QByteArrayView("\r\n") : QByteArrayView(&e.plain, 1));
            done = i + e.word.size();
            // i is set to the word's last byte, so the next search starts right after the word.
            i = done - 1;
            break;
        }
    }
    result.append(text.sliced(done));
    return result;
}

// Examples: "  12.5px" gives 12.5, "1e" gives 1 because an e without digits is left out, and "abc"
// gives 0.
double parseDoubleField(QByteArrayView text) {
    // Take the longest prefix that reads as a C-locale decimal number.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < n && std::isdigit(uchar(text[i])))
        ++i;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && std::isdigit(uchar(text[i])))
            ++i;
    }
    bool exponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < n && std::isdigit(uchar(text[j]))) {
            while (j < n && std::isdigit(uchar(text[j])))
                ++j;
            i = j;
            exponent = true;
        }
    }
    const QByteArrayView number = text.sliced(start, i - start);
    // Whole numbers with zero decimals (what the tool writes for pixel positions) are exact.
    if (const std::optional<double> whole = wholeDecimal(number))
        return *whole;
    // Plain decimals (what the tool writes) are read in place; both readers round correctly,
    // so only the rarer forms go the longer way.
    if (!exponent && !number.isEmpty() && number.front() != '+') {
        double value = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), value);
        if (error == std::errc() && end == number.data() + number.size())
            return std::isfinite(value) ? value : 0.0;
    }
    bool ok = false;
    const double value = number.toByteArray().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Skips Latin-1 blanks, takes one sign and then the digits, stopping at anything else. Examples: "
// -12x" gives -12, "99999999999" saturates to 2147483647, and "x" or an empty view give 0.
int parseIntField(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(uchar(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Read as 32 bits, saturating: the negative range reaches one further than the positive.
    const qint64 limit = negative ? 0x80000000LL : 0x7FFFFFFFLL;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) {
            value = limit;
            break;
        }
    }
    // The saturated range fits 32 bits, so the cast keeps the value, including -2147483648.
    return int(qint32(negative ? -value : value));
}

void appendDoubleField(QByteArray& out, double value) {
    // Values of a screen's size are written in place; both writers round correctly, and the
    // library one keeps its own way with signed zeros, NaN and very large values.
    if (std::abs(value) < 1e15 && !(value == 0.0 && std::signbit(value))) {
        char buffer[32];
        // Whole numbers (nearly every bound) are written as integers: the same text, faster.
        if (const auto whole = qint64(value); double(whole) == value) {
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole);
            out.append(buffer, result.ptr - buffer);
            out.append(".000000", 7);
            return;
        }
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
        out.append(buffer, result.ptr - buffer);
    } else {
        out.append(QByteArray::number(value, 'f', 6));
    }
}

void appendIntField(QByteArray& out, qint64 value) {
    // 24 bytes hold any 64-bit value with its sign.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

QByteArray formatDoubleField(double value) {
    QByteArray text;
    appendDoubleField(text, value);
    return text;
}

} // namespace tavo
