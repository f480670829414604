#pragma once

#include "editcontext.h"
#include "previewstate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QVarLengthArray>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace tavo {

class ByteWriter;
class CDiagramEntityContainer;
class FieldList;
class InitialMemory;
class PreviewState;
class PropertySheet;
struct KindInfo;
struct PropertyItem;
struct PropertyBinding;

// The fields of one line of the text form, as views into the line. Lines of every kind hold
// fewer fields than the inline capacity, so splitting a line allocates nothing.
using TextFields = QVarLengthArray<QByteArrayView, 64>;

// Hit codes of HitTest and GetHandleRect: 0 nothing, 1 the body, 2 to 9 the eight handles.
enum HitCode {
    HitNone = 0,
    HitBody = 1,
    HitTopLeft = 2,
    HitTopMiddle = 3,
    HitTopRight = 4,
    HitBottomLeft = 5,
    HitBottomMiddle = 6,
    HitBottomRight = 7,
    HitLeftMiddle = 8,
    HitRightMiddle = 9,
};

// Entity commands, delivered through the container's broadcast.
enum EntityCommand {
    CmdCut = 100,
    CmdCopy = 101,
    CmdDuplicate = 102,
    CmdProperties = 103,
    CmdForward = 104,
    CmdBackward = 105,
    CmdToFront = 106,
    CmdToBack = 107,
    CmdSelectGroup = 108,
};

// `kind` values in the low byte of `flags`.
enum EntityKind : int {
    KindTouch = 0,
    KindVariable = 1,
    KindExternalKey = 2, // bit: the external key code is in use
    KindAudio = 4,       // bit: the audio number is in use
};

// Every control placed on a page. The plain class is the touch "Button" (keyword "basic");
// every other touch control and the display-variable base derive from it.
//
// What a kind stores beyond the common fields is declared once, in the field list of its
// descriptor; copying, the text form and the module record are made from that list. Its
// property page is the binding list of its descriptor.
class CDiagramEntity {
public:
    // The Button's descriptor.
    static const KindInfo descriptor;

    CDiagramEntity();
    virtual ~CDiagramEntity() = default;
    CDiagramEntity(const CDiagramEntity&) = delete;
    CDiagramEntity& operator=(const CDiagramEntity&) = delete;

    void ResetToDefaults();
    // The kind this entity is an instance of.
    const KindInfo& kindInfo() const { return *m_kind; }
    // The kind's own fields (empty for the Button).
    const FieldList& fieldList() const;

    // A new entity of the same class with the same content (never grouped): duplicating.
    virtual std::unique_ptr<CDiagramEntity> CloneEntity() const;
    // A clone that keeps the group number too: an exact copy of every field, for undo
    // snapshots and clipboard copies (pasting renumbers the groups).
    std::unique_ptr<CDiagramEntity> exactCopy() const;
    void CopyCommonFrom(const CDiagramEntity& other);
    // The kind's full copy: the common fields, then the field list when other is of the
    // same kind.
    virtual void CopyFromSameType(const CDiagramEntity& other);

    // Text form: "keyword:fields" (ToText), with ";" appended (GetSaveLine).
    virtual QByteArray ToText() const;
    QByteArray GetSaveLine() const { return ToText() + ';'; }
    bool ParseLine(QByteArrayView line);
    // Parses a whole line of this entity's class; the kinds override it when they read more.
    // Nothing keeps a view into the line: what is stored is copied.
    virtual bool ParseLineTyped(QByteArrayView line) { return ParseLine(line); }
    // Splits "keyword:rest"; an empty keyword when the line does not have exactly one ':'.
    // Both views point into the line.
    static void SplitLine(QByteArrayView line, QByteArrayView& keyword, QByteArrayView& rest);
    // Reads the twelve common fields and the kind's fields from rest; fields beyond them are
    // ignored.
    virtual bool ParseFields(QByteArrayView rest);
    virtual QByteArray ExportAs(int /*format*/) const { return {}; }

    // Rectangle.
    QRect GetBounds() const;
    double left() const { return m_left; }
    double top() const { return m_top; }
    double right() const { return m_right; }
    double bottom() const { return m_bottom; }
    void SetBounds(double left, double top, double right, double bottom);
    void SetBoundsFromPoints(int x1, int y1, int x2, int y2);
    void OffsetBounds(double dx, double dy);
    void SetLeftEdge(double v) { m_left = v; }
    void SetRightEdge(double v) { m_right = v; }
    void SetTopEdge(double v) { m_top = v; }
    void SetBottomEdge(double v) { m_bottom = v; }
    void SetMinSize(int width, int height);
    QSize GetMinSize() const { return {m_minWidth, m_minHeight}; }
    void SetMaxSize(int width, int height);
    QSize GetMaxSize() const { return {m_maxWidth, m_maxHeight}; }
    void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);
    bool OverlapsRect(const QRect& rect) const;

    // Selection and hit testing.
    void SetSelected(bool selected);
    bool GetSelected() const { return m_selected; }
    int HitTestInRect(QPoint point, const QRect& rect) const;
    int HitTest(QPoint point) const { return HitTestInRect(point, GetBounds()); }
    QRect GetHandleRect(int hitCode, const QRect& rect) const;
    static Qt::CursorShape GetHandleCursor(int hitCode);
    // Performs an entity command; true when it was carried out.
    bool HandleCommand(int command, CDiagramEntity* sender);

    // Painting on any paint device; rect is the entity's rectangle in device pixels.
    virtual void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const;
    // The outline and the translucent fill in the colour of the entity's kind.
    void PaintBox(QPainter& painter, const QRect& rect, const PaintSettings& settings) const;
    void PaintZoomed(QPainter& painter, double zoom, const PaintSettings& settings);
    void PaintHandles(QPainter& painter, const QRect& rect) const;
    // Draws canvasName and ordinal at the rectangle's top-left when the settings ask for it.
    void PaintCanvasName(QPainter& painter, const QRect& rect, const PaintSettings& settings) const;

    // Property grid, made from the kind's binding list.
    virtual void FillPropertyGrid(PropertySheet& sheet, const EditContext& context,
                                  bool refill) const;
    virtual NotifyResult OnPropertyNotify(int code, const PropertyItem& item, EditContext& context);
    // The row of a common item (position 10000-10003, 106, 369, 432, 10004, 10006, 10008).
    static PropertyBinding commonRow(int id);
    // The kind's binding list.
    const std::vector<PropertyBinding>& propertyRows() const;

    // Module record: the head (for a touch control the 16-byte common header), then the
    // kind's fields at their offsets, zero bytes elsewhere, as long as the kind's record.
    virtual void WriteConfigRecord(ByteWriter& out, const RecordContext& context) const;
    // Why the record cannot hold this control's values (a number outside the bytes of its place,
    // a page number past 16 bits), said for the user; empty when it can. Generation refuses such
    // a control instead of writing wrapped bytes.
    virtual QString recordProblem(const RecordContext& context) const;
    // Why the property grid would refuse one of the control's values (a project file edited
    // by hand or written by an earlier version): each item's value is checked against the
    // item's range and committed, as shown, to a copy, which must take it. Said for the user
    // with the item and its value; empty when every value is one the grid takes.
    QString propertyProblem(const EditContext& context) const;
    // Brings fields that the record takes from elsewhere (the rectangle, a text's length) up
    // to date; called before the record is written.
    virtual void refreshRecordFields() const {}
    // Writes the control's initial values into the module's start-up variable memory.
    virtual void WriteInitialValues(InitialMemory& /*memory*/) const {}
    // Takes those initial values back from a start-up memory image (big-endian words, as the
    // module's files hold it) when a project is rebuilt from the module's files.
    virtual void ReadInitialValues(const QByteArray& /*memory*/) {}
    // Reads the kind's own fields back from a touch record (the bytes after the 16-byte
    // header, as long as the kind's record); false when they make no sense.
    virtual bool ReadTouchRecordTail(const QByteArray& tail);
    virtual int GetPrimaryAddress() const { return 0; }
    virtual int GetSecondaryAddress() const { return 0; }
    virtual QPoint GetKeyboardOffset() const { return {}; }

    // The effect preview. Everything a control reads or changes there goes through the state.
    // Draws the control as the module shows it from the variable memory, with the module's
    // fonts; the zoom scales the position only. Most kinds draw nothing here.
    virtual void PaintWithValues(QPainter& /*painter*/, double /*zoom*/,
                                 const PreviewState& /*state*/) const {}
    // Draws what the kinds made of icons, curves and shapes show (after PaintWithValues of
    // every control of the page).
    virtual void PaintPreviewExtra(QPainter& /*painter*/, const PreviewState& /*state*/) const {}
    // Draws the text typed into this control while it is the active input control.
    virtual void PaintPreviewText(QPainter& /*painter*/, const PreviewState& /*state*/) const {}
    // A touch on the control. The Button (and the base of every touch control) acts on the
    // release: it plays its audio, hands its key value to the active input control or, when
    // there is none, switches to its page.
    virtual void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state);
    // A key value handed to this control while it is the active input control.
    virtual void OnPreviewKey(int /*keyCode*/, PreviewState& /*state*/) {}
    // Animations of the effect preview, driven by the preview's timers so that tests can step
    // them. The control's page was shown: animations start again from their first frame.
    virtual void OnPreviewPageShown(PreviewState& /*state*/) {}
    // The period in milliseconds of the control's own timer while its page is shown, given
    // the module's animation period (CONFIG register R2); 0 when it needs none.
    virtual int PreviewTimerPeriod(int /*animationPeriodMs*/) const { return 0; }
    // One tick of that timer: advances the control's frame or shows its next picture. False
    // when the timer is to stop. The timer belongs to the control: a page change the tick
    // makes itself does not stop it.
    virtual bool OnPreviewTimer(PreviewState& /*state*/) { return false; }

    // Names and fields.
    const QByteArray& GetTypeName() const { return m_typeName; }
    void SetTypeName(const QByteArray& name) { m_typeName = name; }
    const QByteArray& GetDisplayName() const { return m_displayName; }
    void SetDisplayName(const QByteArray& name) { m_displayName = name; }
    const QByteArray& GetCanvasName() const { return m_canvasName; }
    void SetCanvasName(const QByteArray& name) { m_canvasName = name; }

    int ordinal = 0;
    int pageNumber = 0;
    int switchPage = -1;
    int effectPage = -1;
    int keyCode = 0;
    bool visible = true;
    int groupId = 0;
    double zoom = 1.0;
    quint32 flags = 0;
    CDiagramEntityContainer* owner = nullptr;

    int kind() const { return int(flags & 0xFF); }
    bool isVariable() const { return (flags & KindVariable) != 0; }
    int externalKeyCode() const { return int((flags >> 8) & 0xFF); }
    int audioNumber() const { return int((flags >> 16) & 0xFFF); }
    void setExternalKeyCode(const QString& valueOrNull);
    void setAudioNumber(const QString& valueOrNull);

protected:
    // For the kinds' constructors: the entity takes the kind's keyword and, for a touch
    // control, its type code as key value.
    explicit CDiagramEntity(const KindInfo& kind);

    // The record head: the 16-byte common header of a touch record.
    virtual void writeRecordHead(ByteWriter& out, const RecordContext& context) const;
    // The corners the record header holds: left, top, right and bottom as the control has
    // them, a right or bottom edge on the screen's edge moved onto its last pixel.
    QRect headerEdges(const RecordContext& context) const;

    // The comma-separated fields of the rest of a line (a closing ";" removed), as views into
    // it; nullopt when the rest is empty or has fewer than minimum fields.
    static std::optional<TextFields> splitFields(QByteArrayView rest, int minimum);
    // Fields 0 to 5 of every kind's line: left, top, right, bottom and the two names.
    void readBoundsAndNames(const TextFields& fields);
    // Appends "keyword:" and fields 0 to 5 with their commas: the start every kind's line
    // shares.
    void appendBoundsAndNames(QByteArray& line) const;
    // Applies the edits of the common items; used by every kind before its own items.
    NotifyResult notifyCommonItem(int code, const PropertyItem& item, EditContext& context);
    // Adds one of the common items (10000-10003, 106, 369, 432, 10004, 10006, 10008).
    void addCommonItem(PropertySheet& sheet, int id, const EditContext& context) const;

private:
    const KindInfo* m_kind;
    QByteArray m_typeName;
    QByteArray m_displayName;
    QByteArray m_canvasName;
    double m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    int m_handleWidth = 6, m_handleHeight = 6;
    int m_minWidth = 6, m_minHeight = 6;
    int m_maxWidth = -1, m_maxHeight = -1;
    bool m_selected = false;
};

// Escapes and unescapes text fields of the text form (":", ";", ",", CR LF).
QByteArray escapeField(QByteArrayView text);
QByteArray unescapeField(QByteArrayView text);
void appendEscapedField(QByteArray& out, QByteArrayView text);

// Number reading of the text form: the longest valid prefix counts, anything else reads as 0.
double parseDoubleField(QByteArrayView text);
int parseIntField(QByteArrayView text);
// Formats a double as "%f" does (six decimals).
QByteArray formatDoubleField(double value);
// Appending forms of the number writers, for lines built in one buffer.
void appendDoubleField(QByteArray& out, double value);
void appendIntField(QByteArray& out, qint64 value);

} // namespace tavo
