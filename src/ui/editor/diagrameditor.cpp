/*
 * Implements the page canvas. It paints the page picture, an optional overlay and the container's
 * entities at the current zoom into an off-screen image, and turns mouse and key input into
 * selecting, creating, moving and resizing entities. A press sets m_mode to Creating, Moving,
 * Resizing, RubberBand or Idle; mouse moves act on that mode, and the release finishes it. Most
 * edits take a container Snapshot before changing anything, through beginChange or editSelection,
 * and end in finishEdit, which marks the page modified and emits the signals. In area-pick mode a
 * new rectangle replaces the container's contents, and Paste and Duplicate are refused.
 */
#include "diagrameditor.h"

#include "common/strings.h"
#include "common/translations.h"
#include "model/diagramentity.h"
#include "model/diagramentitycontainer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

constexpr double kZoomStep = 0.1;
constexpr double kZoomMinimum = 0.1;
constexpr double kZoomMaximum = 10.0;

// Rounds halves upward for negative values as well: 2.5 gives 3 and -2.5 gives -2, where
// std::round would give -3.
int roundHalfUp(double v) {
    return int(std::floor(v + 0.5));
}

// The size of a control placed by a click without a drag, as far as the control's size limits
// and the page allow.
constexpr QSize kClickedSize(70, 30);

// Compared before and after a resize step to tell whether the pointer actually changed the entity.
struct Edges {
    double left, top, right, bottom;
    bool operator==(const Edges&) const = default;
};

Edges edgesOf(const CDiagramEntity& entity) {
    return {entity.left(), entity.top(), entity.right(), entity.bottom()};
}

void setEdges(CDiagramEntity& entity, const Edges& edges) {
    entity.SetBounds(edges.left, edges.top, edges.right, edges.bottom);
}

// Corner handles resize around the opposite corner, which stays fixed; edge handles move a single
// edge (see resizeTo).
bool isCorner(int hit) {
    return hit == HitTopLeft || hit == HitTopRight || hit == HitBottomLeft || hit == HitBottomRight;
}

} // namespace

// Numbers the entities of each type name 0, 1, 2, … in container order. Example: types A, B, A get
// ordinals 0, 0, 1. Adding, deleting or reordering entities changes the numbers, so they are
// recomputed on each paint and search.
void numberOrdinals(const CDiagramEntityContainer& container) {
    QHash<QByteArray, int> counts;
    for (int i = 0; CDiagramEntity* entity = container.GetAt(i); ++i)
        entity->ordinal = counts[entity->GetTypeName()]++;
}

// Mouse tracking delivers moves without a pressed button, which the handle cursor and pointerMoved
// need. The paint event fills every pixel from the buffer, which is why the widget is marked
// opaque.
CDiagramEditor::CDiagramEditor(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateSize();
}

CDiagramEditor::~CDiagramEditor() = default;

// ---------------------------------------------------------------------------------------------
// Page, picture, zoom

void CDiagramEditor::SetContainer(CDiagramEntityContainer* container, int pageNumber) {
    // An armed template survives a page change, so drawing can continue on the new page. The drag
    // anchor pointed into the old container, so it is dropped.
    m_container = container;
    m_pageNumber = pageNumber;
    m_anchor = nullptr;
    m_mode = m_template ? Creating : Idle;
    updateSize();
    update();
}

void CDiagramEditor::SetPagePicture(const QString& path) {
    m_picturePath = path;
    // A missing file leaves a null image, and only the background is painted. The cached scaled
    // copy is dropped so that the next paint rescales the new picture.
    m_picture = QFileInfo::exists(path) ? QImage(path) : QImage();
    m_scaledPicture = QPixmap();
    update();
}

// Resets the zoom through SetZoom, which emits zoomChanged only if the zoom was not already 1.
void CDiagramEditor::Clear() {
    m_template.reset();
    m_mode = Idle;
    m_hitCode = 0;
    m_anchor = nullptr;
    m_resizeAnchor.reset();
    setCursor(Qt::ArrowCursor);
    SetZoom(1.0);
}

void CDiagramEditor::SetPaintSettings(const PaintSettings& settings) {
    m_settings = settings;
    update();
}

void CDiagramEditor::SetDisplayFilter(DisplayFilter filter) {
    m_filter = filter;
    update();
}

void CDiagramEditor::SetZoom(double zoom) {
    // Example: at zoom 10.0, adding 0.1 clamps back to 10.0, which equals the current zoom, so
    // nothing is resized or emitted.
    zoom = std::clamp(zoom, kZoomMinimum, kZoomMaximum);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    m_scaledPicture = QPixmap();
    updateSize();
    update();
    emit zoomChanged(m_zoom);
}

// Falls back to 480x272 without a container, or when either paper dimension is not positive.
QSize CDiagramEditor::paperSize() const {
    if (m_container && m_container->paperWidth > 0 && m_container->paperHeight > 0)
        return {m_container->paperWidth, m_container->paperHeight};
    return {480, 272};
}

void CDiagramEditor::updateSize() {
    const QSize paper = paperSize();
    // Example: a 480x272 page at zoom 1.5 gives a 721x409 widget.
    setFixedSize(roundHalfUp(paper.width() * m_zoom) + 1, roundHalfUp(paper.height() * m_zoom) + 1);
}

QPoint CDiagramEditor::ToPage(QPoint window) const {
    // Example at zoom 2: window (5, 7) becomes page (3, 4), because 2.5 and 3.5 both round up.
    return {roundHalfUp(window.x() / m_zoom), roundHalfUp(window.y() / m_zoom)};
}

// Reversed edges are normalised, and the result is an inclusive QRect that ends one pixel before
// the scaled right and bottom edges. Example: left 10, right 20 at zoom 1.5 gives l 15 and r 30,
// so x covers 15 to 29, a width of 15.
QRect CDiagramEditor::ToWindow(const CDiagramEntity& entity) const {
    const int l = roundHalfUp(std::min(entity.left(), entity.right()) * m_zoom);
    const int r = roundHalfUp(std::max(entity.left(), entity.right()) * m_zoom);
    const int t = roundHalfUp(std::min(entity.top(), entity.bottom()) * m_zoom);
    const int b = roundHalfUp(std::max(entity.top(), entity.bottom()) * m_zoom);
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// Reads from the last painted buffer; a point outside it gives an invalid colour.
QColor CDiagramEditor::ColorAt(QPoint window) const {
    if (!m_buffer.rect().contains(window))
        return {};
    return m_buffer.pixelColor(window);
}

bool CDiagramEditor::isShown(const CDiagramEntity& entity) const {
    switch (m_filter) {
    case DisplayFilter::TouchOnly:
        return !entity.isVariable();
    case DisplayFilter::VariablesOnly:
        return entity.isVariable();
    default:
        return true;
    }
}

// Example with grid 8: 13 / 8 = 1.625 rounds to 2 and gives 16, and 12 / 8 = 1.5 rounds up to 2
// and also gives 16.
double CDiagramEditor::snap(double value) const {
    return m_snap ? roundHalfUp(value / m_grid) * m_grid : value;
}

// ---------------------------------------------------------------------------------------------
// Painting

void CDiagramEditor::paintEvent(QPaintEvent*) {
    // Drawn into an image of the widget's size first: the status bar reads its pixel colours.
    if (m_buffer.size() != size())
        m_buffer = QImage(size(), QImage::Format_RGB32);
    QPainter painter(&m_buffer);
    painter.fillRect(m_buffer.rect(), palette().color(QPalette::Base));
    const QSize paper = paperSize();
    const QSize scaled(roundHalfUp(paper.width() * m_zoom), roundHalfUp(paper.height() * m_zoom));
    // The scaled pixmap is cached and rebuilt only when the scaled size differs; SetZoom and
    // SetPagePicture also clear it. Zoom 1 uses unsmoothed scaling, and every other zoom is
    // smoothed.
    if (!m_picture.isNull()) {
        if (m_scaledPicture.size() != scaled)
            m_scaledPicture = QPixmap::fromImage(m_picture.scaled(
                scaled, Qt::IgnoreAspectRatio,
                m_zoom == 1.0 ? Qt::FastTransformation : Qt::SmoothTransformation));
        painter.drawPixmap(0, 0, m_scaledPicture);
    }
    if (m_areaPick && !m_overlay.isNull()) {
        // The overlay target is in page units and is scaled the same way as ToWindow, ending one
        // pixel before the scaled far edges.
        const QRect target(
            QPoint(roundHalfUp(m_overlayTarget.left() * m_zoom),
                   roundHalfUp(m_overlayTarget.top() * m_zoom)),
            QPoint(roundHalfUp((m_overlayTarget.left() + m_overlayTarget.width()) * m_zoom) - 1,
                   roundHalfUp((m_overlayTarget.top() + m_overlayTarget.height()) * m_zoom) - 1));
        painter.drawImage(target, m_overlay);
    }
    if (m_container) {
        numberOrdinals(*m_container);
        // Entities are painted in container order, so later ones cover earlier ones. Hidden
        // entities and those rejected by the display filter are skipped.
        for (int i = 0; CDiagramEntity* entity = m_container->GetAt(i); ++i)
            if (entity->visible && isShown(*entity))
                entity->PaintZoomed(painter, m_zoom, m_settings);
    }
    if (m_mode == RubberBand) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bandRect());
    }
    painter.end();
    // The finished buffer reaches the widget in a single draw.
    QPainter(this).drawImage(0, 0, m_buffer);
}

// ---------------------------------------------------------------------------------------------
// Selection helpers

int CDiagramEditor::SelectedCount() const {
    return m_container ? m_container->CountSelected() : 0;
}

// The topmost selected entity, meaning the one with the highest index. selectionChanged reports
// it, and resizing acts on it.
CDiagramEntity* CDiagramEditor::LastSelected() const {
    if (!m_container)
        return nullptr;
    for (int i = m_container->GetSize() - 1; i >= 0; --i)
        if (m_container->GetAt(i)->GetSelected())
            return m_container->GetAt(i);
    return nullptr;
}

void CDiagramEditor::SelectOnly(CDiagramEntity* entity) {
    if (m_container)
        m_container->UnselectAll();
    if (entity)
        entity->SetSelected(true);
    update();
    emit selectionChanged(LastSelected());
}

void CDiagramEditor::SelectAll() {
    if (!m_container)
        return;
    m_container->SelectAll();
    update();
    emit selectionChanged(LastSelected());
}

void CDiagramEditor::UnselectAll() {
    const bool hadSelection = SelectedCount() > 0;
    if (m_container)
        m_container->UnselectAll();
    update();
    // Whoever shows the selected control's properties must let go of it.
    if (hadSelection)
        emit selectionChanged(nullptr);
}

// The union of the selected entities' rectangles in page units, or an empty rectangle when nothing
// is selected. It dereferences m_container, so callers check for a container first.
QRectF CDiagramEditor::selectionBox() const {
    QRectF box;
    for (int i = 0; CDiagramEntity* e = m_container->GetAt(i); ++i)
        if (e->GetSelected())
            box |= QRectF(QPointF(e->left(), e->top()), QPointF(e->right(), e->bottom()));
    return box;
}

// Shrinks a move so that the selection's bounding box stays on the paper. Example on a 480-wide
// page: a box whose right edge is 470 limits dx = 20 to 10, and a box whose left edge is 5 limits
// dx = -8 to -5.
QPointF CDiagramEditor::limitToPage(QPointF delta) const {
    const QRectF box = selectionBox();
    const QSize paper = paperSize();
    double dx = delta.x(), dy = delta.y();
    dx = std::min(dx, paper.width() - box.right());
    dx = std::max(dx, -box.left());
    dy = std::min(dy, paper.height() - box.bottom());
    dy = std::max(dy, -box.top());
    return {dx, dy};
}

void CDiagramEditor::moveSelection(QPointF delta) {
    for (int i = 0; CDiagramEntity* e = m_container->GetAt(i); ++i)
        if (e->GetSelected())
            e->OffsetBounds(delta.x(), delta.y());
}

// Takes one snapshot per gesture. m_changed is cleared on press and on release, so a drag that
// changes the page many times still yields one undo step.
void CDiagramEditor::beginChange() {
    if (m_changed)
        return;
    m_container->Snapshot();
    m_changed = true;
}

// A negative maximum means no upper limit. Example: a control with a minimum of 80x20 clicked at
// (450, 260) on a 480x272 page becomes 80x30, with its left clamped to 400 and its top to 242.
void CDiagramEditor::placeClicked(CDiagramEntity& entity) {
    const QSize paper = paperSize();
    const QSize minimum = entity.GetMinSize(), maximum = entity.GetMaxSize();
    const auto side = [](int wanted, int least, int most, int room) {
        int size = std::max(wanted, least);
        if (most >= 0)
            size = std::min(size, most);
        return std::min(size, room);
    };
    const int w = side(kClickedSize.width(), minimum.width(), maximum.width(), paper.width());
    const int h = side(kClickedSize.height(), minimum.height(), maximum.height(), paper.height());
    const int left = std::clamp(int(entity.left()), 0, paper.width() - w);
    const int top = std::clamp(int(entity.top()), 0, paper.height() - h);
    entity.SetBoundsFromPoints(left, top, left + w, top + h);
}

// Common ending of an edit: it clears the drag anchor and re-arms area drawing if the area is
// gone. It then marks the container modified and tells listeners about the page and the selection.
void CDiagramEditor::finishEdit() {
    m_anchor = nullptr;
    awaitAreaIfEmpty();
    if (m_container)
        m_container->SetModified(true);
    update();
    emit pageModified();
    emit selectionChanged(LastSelected());
}

// Edits nothing unless at least minimum entities are selected; otherwise one snapshot covers the
// change to all of them.
template <class Edit> void CDiagramEditor::editSelection(int minimum, Edit edit) {
    if (!m_container || SelectedCount() < minimum)
        return;
    m_container->Snapshot();
    for (int i = 0; CDiagramEntity* e = m_container->GetAt(i); ++i)
        if (e->GetSelected())
            edit(*e);
    finishEdit();
}

// ---------------------------------------------------------------------------------------------
// Alignment, size, z-order

void CDiagramEditor::align(Qt::Edge edge) {
    if (SelectedCount() < 2)
        return;
    const QRectF box = selectionBox();
    editSelection(2, [edge, box](CDiagramEntity& e) {
        switch (edge) {
        case Qt::LeftEdge:
            e.OffsetBounds(box.left() - e.left(), 0);
            break;
        case Qt::RightEdge:
            e.OffsetBounds(box.right() - e.right(), 0);
            break;
        case Qt::TopEdge:
            e.OffsetBounds(0, box.top() - e.top());
            break;
        case Qt::BottomEdge:
            e.OffsetBounds(0, box.bottom() - e.bottom());
            break;
        }
    });
}

void CDiagramEditor::AlignLeft() {
    align(Qt::LeftEdge);
}

void CDiagramEditor::AlignRight() {
    align(Qt::RightEdge);
}

void CDiagramEditor::AlignTop() {
    align(Qt::TopEdge);
}

void CDiagramEditor::AlignBottom() {
    align(Qt::BottomEdge);
}

// The reference size comes from the lowest-index selected entity. Every selected entity keeps its
// left and top edges, and only its right or bottom edge moves.
void CDiagramEditor::makeSame(bool width, bool height) {
    if (SelectedCount() < 2)
        return;
    // The reference is the first selected entity in z-order.
    const CDiagramEntity* ref = nullptr;
    for (int i = 0; !ref && m_container->GetAt(i); ++i)
        if (m_container->GetAt(i)->GetSelected())
            ref = m_container->GetAt(i);
    const double w = ref->right() - ref->left(), h = ref->bottom() - ref->top();
    editSelection(2, [=](CDiagramEntity& e) {
        e.SetBounds(e.left(), e.top(), width ? e.left() + w : e.right(),
                    height ? e.top() + h : e.bottom());
    });
}

void CDiagramEditor::MakeSameSize() {
    makeSame(true, true);
}

void CDiagramEditor::MakeSameHeight() {
    makeSame(false, true);
}

void CDiagramEditor::MakeSameWidth() {
    makeSame(true, false);
}

// Acts only when exactly one entity is selected; the container performs the move.
void CDiagramEditor::reorder(void (CDiagramEntityContainer::*move)(CDiagramEntity*)) {
    if (SelectedCount() != 1)
        return;
    (m_container->*move)(LastSelected());
    finishEdit();
}

void CDiagramEditor::MoveForward() {
    reorder(&CDiagramEntityContainer::MoveForward);
}

void CDiagramEditor::MoveBackward() {
    reorder(&CDiagramEntityContainer::MoveBackward);
}

void CDiagramEditor::MoveToFront() {
    reorder(&CDiagramEntityContainer::MoveToFront);
}

void CDiagramEditor::MoveToBack() {
    reorder(&CDiagramEntityContainer::MoveToBack);
}

// ---------------------------------------------------------------------------------------------
// Clipboard and undo

void CDiagramEditor::DeleteSelected() {
    if (SelectedCount() == 0)
        return;
    m_container->Snapshot();
    m_container->RemoveSelected();
    finishEdit();
}

// The selection is copied before it is deleted, so the clipboard holds it. DeleteSelected then
// finishes the edit.
void CDiagramEditor::Cut() {
    if (!m_container)
        return;
    m_container->Snapshot();
    m_container->CopySelected();
    DeleteSelected();
    emit selectionChanged(LastSelected());
}

void CDiagramEditor::Copy() {
    if (!m_container)
        return;
    m_container->Snapshot();
    m_container->CopySelected();
    emit selectionChanged(LastSelected());
}

void CDiagramEditor::Paste() {
    if (!CanPaste() || m_areaPick)
        return;
    // Painting is suspended while the selection is cleared and the clipboard is pasted. finishEdit
    // repaints once updates are enabled again.
    setUpdatesEnabled(false);
    m_container->Snapshot();
    m_container->UnselectAll();
    m_container->Paste(m_pageNumber);
    setUpdatesEnabled(true);
    finishEdit();
}

void CDiagramEditor::Duplicate() {
    if (SelectedCount() != 1 || m_areaPick) // the picker holds one rectangle
        return;
    CDiagramEntity* original = LastSelected();
    m_container->Snapshot();
    m_container->Duplicate(original);
    // The original is deselected after the container has duplicated it.
    original->SetSelected(false);
    finishEdit();
}

void CDiagramEditor::Group() {
    if (SelectedCount() == 0)
        return;
    m_container->Snapshot();
    m_container->GroupSelected();
    finishEdit();
}

void CDiagramEditor::Ungroup() {
    if (SelectedCount() == 0)
        return;
    m_container->Snapshot();
    m_container->UngroupSelected();
    finishEdit();
}

void CDiagramEditor::Undo() {
    if (!CanUndo())
        return;
    m_container->Undo();
    finishEdit();
}

void CDiagramEditor::Redo() {
    if (!CanRedo())
        return;
    m_container->Redo();
    finishEdit();
}

bool CDiagramEditor::CanUndo() const {
    return m_container && m_container->CanUndo();
}

bool CDiagramEditor::CanRedo() const {
    return m_container && m_container->CanRedo();
}

bool CDiagramEditor::CanPaste() const {
    return m_container && m_container->ClipboardCount() > 0;
}

// A null prototype disarms drawing and restores the arrow cursor, which is how Escape stops
// drawing.
void CDiagramEditor::StartDrawingObject(std::unique_ptr<CDiagramEntity> prototype) {
    m_template = std::move(prototype);
    m_mode = m_template ? Creating : Idle;
    setCursor(m_template ? Qt::CrossCursor : Qt::ArrowCursor);
}

void CDiagramEditor::SetAreaPickMode(std::unique_ptr<CDiagramEntity> prototype) {
    // m_areaPick is read from the prototype before it is moved into m_template. A null prototype
    // turns area-pick mode off; otherwise an empty page arms drawing at once.
    m_areaPick = prototype != nullptr;
    m_template = std::move(prototype);
    if (m_template)
        m_template->SetCanvasName("Position");
    m_mode = Idle;
    awaitAreaIfEmpty();
}

// Called after edits and releases, so deleting the picked area goes straight back to drawing a new
// one.
void CDiagramEditor::awaitAreaIfEmpty() {
    if (m_areaPick && m_template && m_container && m_container->GetSize() == 0) {
        m_mode = Creating;
        setCursor(Qt::CrossCursor);
    }
}

// source is cut from the picture file in its own pixels, while target is in page units and is
// scaled at paint time. An empty path or a missing file clears the overlay but still stores the
// target.
void CDiagramEditor::SetOverlayPicture(const QString& path, const QRect& source,
                                       const QRect& target) {
    m_overlay = QImage();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const QImage picture(path);
        if (!picture.isNull())
            m_overlay = picture.copy(source);
    }
    m_overlayTarget = target;
    update();
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CDiagramEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        leftPress(event->position().toPoint(), event->modifiers() & Qt::ControlModifier);
    else if (event->button() == Qt::RightButton)
        rightPress(event->position().toPoint());
}

void CDiagramEditor::leftPress(QPoint pos, bool ctrl) {
    if (!m_container)
        return;
    setFocus(Qt::MouseFocusReason);
    // Area-pick mode: a press beside the rectangle draws a new one in its place.
    if (m_areaPick && m_template && m_container->GetSize() > 0) {
        const CDiagramEntity* area = m_container->GetAt(0);
        // HitNone means the press is outside the existing rectangle, so a new rectangle is drawn
        // in its place.
        if (area->HitTestInRect(pos, ToWindow(*area)) == HitNone)
            m_mode = Creating;
    }
    const QPoint page = ToPage(pos);
    // Any mode left from an earlier gesture is cleared, but an armed drawing mode is kept.
    if (m_mode != Creating)
        m_mode = Idle;
    m_hitCode = 0;
    m_anchor = nullptr;
    m_resizeAnchor.reset();
    m_pressPos = pos;
    m_dragged = m_changed = m_creating = false;
    const QSize paper = paperSize();

    // The offset is the press point relative to the entity's top-left in page units and is kept
    // unrounded, so the entity does not jump when it is grabbed. Example at zoom 2: a press at
    // (100, 60) on an entity at (40, 25) gives an offset of (10, 5).
    auto grab = [&](CDiagramEntity* entity) {
        m_anchor = entity;
        m_dragOffset = QPointF(pos) / m_zoom - QPointF(entity->left(), entity->top());
        m_mode = Moving;
    };

    if (m_mode == Creating) {
        // A press off the paper ends drawing mode, but the template stays armed.
        if (page.x() < 0 || page.y() < 0 || page.x() > paper.width() || page.y() > paper.height()) {
            m_mode = Idle;
            return;
        }
        if (m_areaPick)
            m_container->RemoveAll();
        beginChange();
        // Only ordinary controls get the click size on release; an area rectangle does not.
        m_creating = !m_areaPick;
        m_container->UnselectAll();
        std::unique_ptr<CDiagramEntity> entity = m_template->CloneEntity();
        const QPoint start(int(snap(page.x())), int(snap(page.y())));
        // The new entity starts with zero size at the snapped press point and is then resized as
        // its bottom-right corner from the press point as a fixed anchor.
        entity->SetBoundsFromPoints(start.x(), start.y(), start.x(), start.y());
        entity->pageNumber = m_pageNumber;
        entity->SetSelected(true);
        m_container->Add(std::move(entity));
        m_mode = Resizing;
        m_hitCode = HitBottomRight;
        m_resizeAnchor = start;
    } else {
        bool hit = false;
        // A plain click on a member of a multiple selection moves the whole selection.
        if (SelectedCount() > 1 && !ctrl) {
            for (int i = 0; CDiagramEntity* e = m_container->GetAt(i); ++i)
                if (e->GetSelected() && e->HitTestInRect(pos, ToWindow(*e)) == HitBody) {
                    grab(e);
                    break;
                }
        }
        if (m_mode == Idle) {
            if (!ctrl)
                m_container->UnselectAll();
            // Entities are searched from the top of the z-order down, so the visible one wins.
            for (int i = m_container->GetSize() - 1; i >= 0; --i) {
                CDiagramEntity* e = m_container->GetAt(i);
                if (!isShown(*e))
                    continue;
                const int code = e->HitTestInRect(pos, ToWindow(*e));
                if (code == HitNone)
                    continue;
                hit = true;
                // Ctrl toggles the entity's selection without starting a drag or a resize.
                if (ctrl) {
                    e->SetSelected(!e->GetSelected());
                } else {
                    e->SetSelected(true);
                    if (code == HitBody) {
                        grab(e);
                    } else {
                        m_mode = Resizing;
                        m_hitCode = code;
                    }
                }
                break;
            }
        }
        // The rubber band starts only on empty ground, so that a Ctrl+click toggle stays.
        if (m_mode == Idle && !hit) {
            m_bandStart = m_bandEnd = pos;
            m_bandAdds = ctrl;
            m_mode = RubberBand;
        }
    }
    if (m_mode == Moving)
        setCursor(Qt::SizeAllCursor);
    update();
    emit selectionChanged(LastSelected());
}

// A right press on an unselected control selects only that control, and a press on a control that
// is already selected keeps a multiple selection. Either way the mode returns to Idle.
void CDiagramEditor::rightPress(QPoint pos) {
    if (!m_container)
        return;
    for (int i = 0; CDiagramEntity* e = m_container->GetAt(i); ++i) {
        if (isShown(*e) && !e->GetSelected() && e->HitTestInRect(pos, ToWindow(*e)) == HitBody) {
            SelectOnly(e);
            break;
        }
    }
    m_mode = Idle;
    update();
}

// In a corner drag the anchor is the opposite corner and stays fixed for the whole gesture. The
// pointer may cross the anchor, which changes the reported handle. Example: with anchor (100,
// 100), a maximum width of 50 and the pointer at (180, 60), x is clamped to 150, the handle
// becomes HitTopRight and the points passed are (100, 100) and (150, 60).
void CDiagramEditor::resizeTo(CDiagramEntity& entity, QPoint page) {
    const QSize paper = paperSize();
    QPoint p(int(snap(page.x())), int(snap(page.y())));
    // The snapped pointer is kept on the paper before any size limit applies.
    p.setX(std::clamp(p.x(), 0, paper.width()));
    p.setY(std::clamp(p.y(), 0, paper.height()));
    const int l = int(entity.left()), t = int(entity.top()), r = int(entity.right()),
              b = int(entity.bottom());
    // Corners pressed on an existing entity get their anchor on the first move; creation sets the
    // anchor at the press.
    if (!m_resizeAnchor && isCorner(m_hitCode)) {
        switch (m_hitCode) {
        case HitTopLeft:
            m_resizeAnchor = QPoint(r, b);
            break;
        case HitTopRight:
            m_resizeAnchor = QPoint(l, b);
            break;
        case HitBottomLeft:
            m_resizeAnchor = QPoint(r, t);
            break;
        default:
            m_resizeAnchor = QPoint(l, t);
        }
    }
    const QSize maximum = entity.GetMaxSize();
    const QSize minimum = entity.GetMinSize();
    if (m_resizeAnchor) {
        const QPoint a = *m_resizeAnchor;
        if (maximum.width() >= 0)
            p.setX(std::clamp(p.x(), a.x() - maximum.width(), a.x() + maximum.width()));
        if (maximum.height() >= 0)
            p.setY(std::clamp(p.y(), a.y() - maximum.height(), a.y() + maximum.height()));
        m_hitCode = p.x() >= a.x() ? (p.y() >= a.y() ? HitBottomRight : HitTopRight)
                                   : (p.y() >= a.y() ? HitBottomLeft : HitTopLeft);
        entity.SetBoundsFromPoints(a.x(), a.y(), p.x(), p.y());
        return;
    }
    // Edge handles: only the named edge follows the pointer, never past the opposite edge.
    const int minW = std::max(minimum.width(), 1), minH = std::max(minimum.height(), 1);
    // Example for HitRightMiddle with left 10: a minimum width of 5 turns pointer x 12 into right
    // 15, and a maximum width of 40 turns pointer x 90 into right 50.
    double nl = l, nt = t, nr = r, nb = b;
    switch (m_hitCode) {
    case HitTopMiddle:
        nt = std::min(p.y(), b - minH);
        if (maximum.height() >= 0)
            nt = std::max(nt, double(b - maximum.height()));
        break;
    case HitBottomMiddle:
        nb = std::max(p.y(), t + minH);
        if (maximum.height() >= 0)
            nb = std::min(nb, double(t + maximum.height()));
        break;
    case HitLeftMiddle:
        nl = std::min(p.x(), r - minW);
        if (maximum.width() >= 0)
            nl = std::max(nl, double(r - maximum.width()));
        break;
    case HitRightMiddle:
        nr = std::max(p.x(), l + minW);
        if (maximum.width() >= 0)
            nr = std::min(nr, double(l + maximum.width()));
        break;
    default:
        return;
    }
    entity.SetBounds(nl, nt, nr, nb);
}

void CDiagramEditor::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const QPoint page = ToPage(pos);
    // Emitted even without a container, so the status bar follows the pointer over an empty
    // canvas.
    emit pointerMoved(page, ColorAt(pos));
    if (!m_container)
        return;
    // Set after a press only; the next press clears it.
    if ((pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
        m_dragged = true;
    switch (m_mode) {
    case Resizing:
        if (CDiagramEntity* entity = LastSelected()) {
            const Edges before = edgesOf(*entity);
            resizeTo(*entity, page);
            const Edges after = edgesOf(*entity);
            if (!m_changed && after != before) {
                // The snapshot keeps the rectangle from before this first change.
                setEdges(*entity, before);
                beginChange();
                setEdges(*entity, after);
            }
        }
        break;
    case Moving: {
        if (!m_anchor)
            break;
        // The new top-left is the pointer in page units minus the grab offset, rounded and
        // snapped. The move is limited to the page and applied to the whole selection. Example at
        // zoom 1 without snapping: offset (10, 5) and pointer (70, 45) give (60, 40), and an
        // anchor at (50, 40) moves by (10, 0).
        const QPointF target = QPointF(pos) / m_zoom - m_dragOffset;
        const QPointF corner(snap(roundHalfUp(target.x())), snap(roundHalfUp(target.y())));
        const QPointF delta = limitToPage(corner - QPointF(m_anchor->left(), m_anchor->top()));
        if (!delta.isNull()) {
            beginChange();
            moveSelection(delta);
        }
        break;
    }
    case RubberBand:
        m_bandEnd = pos;
        break;
    case Creating:
        setCursor(Qt::CrossCursor);
        return;
    case Idle: {
        Qt::CursorShape shape = Qt::ArrowCursor;
        // Only selected entities show handle cursors; codes above HitBody are handles.
        for (int i = m_container->GetSize() - 1; i >= 0; --i) {
            const CDiagramEntity* e = m_container->GetAt(i);
            const int hit = e->GetSelected() ? e->HitTestInRect(pos, ToWindow(*e)) : HitNone;
            if (hit > HitBody) {
                shape = CDiagramEntity::GetHandleCursor(hit);
                break;
            }
        }
        setCursor(shape);
        return;
    }
    }
    update();
}

QRect CDiagramEditor::bandRect() const {
    return QRect(m_bandStart, m_bandEnd).normalized();
}

// The band is converted from window pixels to page units. A band 1 unit or less across is widened
// by 1 on every side, so a click covers a small area. Example at zoom 1: a band from (40, 40) to
// (40, 40) becomes the page rectangle (39, 39) to (41, 41).
void CDiagramEditor::selectInBand() {
    if (!m_bandAdds)
        m_container->UnselectAll();
    const QRect band = bandRect();
    QRect page(ToPage(band.topLeft()), ToPage(band.bottomRight()));
    if (page.width() <= 1 || page.height() <= 1)
        page.adjust(-1, -1, 1, 1);
    for (int i = 0; CDiagramEntity* e = m_container->GetAt(i); ++i)
        if (e->visible && isShown(*e) && e->OverlapsRect(page))
            e->SetSelected(true);
}

void CDiagramEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_container)
        return;
    const Mode finished = m_mode;
    m_mode = Idle;
    m_resizeAnchor.reset();
    switch (finished) {
    case Moving:
    case Resizing:
        // A new control placed by a click without a drag gets the click size instead of staying at
        // zero size.
        if (m_creating && !m_dragged)
            if (CDiagramEntity* created = LastSelected())
                placeClicked(*created);
        if (!m_changed) {
            // A click that only selected: the page is as it was.
            update();
            emit selectionChanged(LastSelected());
            break;
        }
        // With snapping on, a move shifts each entity so its top-left lands on the grid and its
        // size is kept, while a resize snaps all four edges.
        if (m_snap)
            for (int i = 0; CDiagramEntity* e = m_container->GetAt(i); ++i)
                if (e->GetSelected()) {
                    const double dx = snap(e->left()) - e->left(), dy = snap(e->top()) - e->top();
                    if (finished == Moving)
                        e->OffsetBounds(dx, dy);
                    else
                        e->SetBounds(snap(e->left()), snap(e->top()), snap(e->right()),
                                     snap(e->bottom()));
                }
        finishEdit();
        break;
    case RubberBand:
        selectInBand();
        update();
        emit selectionChanged(LastSelected());
        break;
    default:
        break;
    }
    // Gesture state is cleared whatever the mode was, so the next press starts fresh.
    m_hitCode = 0;
    m_anchor = nullptr;
    m_changed = m_creating = false;
    setCursor(Qt::ArrowCursor);
    awaitAreaIfEmpty();
}

void CDiagramEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && SelectedCount() == 1)
        emit selectionChanged(LastSelected());
}

void CDiagramEditor::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore(); // the scroll area scrolls
        return;
    }
    // One notch is 120 units of angle delta. Smaller deltas divide to 0 and are accepted without
    // zooming.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
        SetZoom(m_zoom + notches * kZoomStep);
    event->accept();
}

void CDiagramEditor::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_container)
        return;
    QMenu menu(this);
    fillContextMenu(&menu);
    menu.exec(event->globalPos());
}

void CDiagramEditor::fillContextMenu(QMenu* menu) {
    const int selected = SelectedCount();
    // Each entry shows the key that does the same on the page (keyPressEvent).
    const auto add = [this, menu](int text, const QKeySequence& key, void (CDiagramEditor::*run)(),
                                  bool enabled) {
        // The key text is shown after a tab. The enabled state is fixed when the menu is built,
        // from the selection count at that moment.
        QAction* action = menu->addAction(
            strings::text(text) + u'\t' + key.toString(QKeySequence::NativeText), this, run);
        action->setEnabled(enabled);
    };
    add(strings::Cut, QKeySequence(Qt::CTRL | Qt::Key_X), &CDiagramEditor::Cut, selected > 0);
    add(strings::Copy, QKeySequence(Qt::CTRL | Qt::Key_C), &CDiagramEditor::Copy, selected > 0);
    add(strings::Paste, QKeySequence(Qt::CTRL | Qt::Key_V), &CDiagramEditor::Paste, CanPaste());
    add(strings::Cloning, QKeySequence(Qt::Key_Insert), &CDiagramEditor::Duplicate, selected == 1);
    add(strings::CommandDelete, QKeySequence(Qt::Key_Delete), &CDiagramEditor::DeleteSelected,
        selected > 0);
    menu->addSeparator();
    add(strings::CommandToFront, QKeySequence(Qt::CTRL | Qt::Key_PageUp),
        &CDiagramEditor::MoveToFront, selected == 1);
    add(strings::CommandForward, QKeySequence(Qt::Key_PageUp), &CDiagramEditor::MoveForward,
        selected == 1);
    add(strings::CommandBackward, QKeySequence(Qt::Key_PageDown), &CDiagramEditor::MoveBackward,
        selected == 1);
    add(strings::CommandToBack, QKeySequence(Qt::CTRL | Qt::Key_PageDown),
        &CDiagramEditor::MoveToBack, selected == 1);
    menu->addSeparator();
    add(strings::CommandProperties, QKeySequence(Qt::ALT | Qt::Key_Return),
        &CDiagramEditor::ShowProperties, selected == 1);
}

void CDiagramEditor::ShowProperties() {
    if (SelectedCount() == 1)
        emit propertiesRequested();
}

// ---------------------------------------------------------------------------------------------
// Keyboard

void CDiagramEditor::arrowKey(int key, bool resize) {
    if (SelectedCount() == 0)
        return;
    // The step is one grid cell, or one unit, in window pixels, converted to page units and never
    // less than 1. Example: grid 10 at zoom 2 gives 5, and zoom 0.5 without snapping gives 2.
    const double step = std::max(1.0, (m_snap ? m_grid : 1) / m_zoom);
    QPointF delta;
    switch (key) {
    case Qt::Key_Left:
        delta = {-step, 0};
        break;
    case Qt::Key_Right:
        delta = {step, 0};
        break;
    case Qt::Key_Up:
        delta = {0, -step};
        break;
    default:
        delta = {0, step};
    }
    const QSize paper = paperSize();
    // The snapshot is taken before anything changes, even when the clamping leaves every entity
    // where it was.
    m_container->Snapshot();
    if (!resize)
        delta = limitToPage(delta);
    for (int i = 0; CDiagramEntity* e = m_container->GetAt(i); ++i) {
        if (!e->GetSelected())
            continue;
        if (resize) {
            // With Shift, only the right and bottom edges move; they stay on the paper and remain
            // at least one unit past the left and top edges.
            const double r = std::min(snap(e->right() + delta.x()), double(paper.width()));
            const double b = std::min(snap(e->bottom() + delta.y()), double(paper.height()));
            e->SetBounds(e->left(), e->top(), std::max(r, e->left() + 1),
                         std::max(b, e->top() + 1));
            continue;
        }
        const double w = e->right() - e->left(), h = e->bottom() - e->top();
        // The whole selection's move is limited first, and each entity is then clamped on its own,
        // which keeps its size and rounds its corners to whole units.
        const double l = std::clamp(snap(e->left() + delta.x()), 0.0, paper.width() - w);
        const double t = std::clamp(snap(e->top() + delta.y()), 0.0, paper.height() - h);
        e->SetBoundsFromPoints(roundHalfUp(l), roundHalfUp(t), roundHalfUp(l + w),
                               roundHalfUp(t + h));
    }
    finishEdit();
}

void CDiagramEditor::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        arrowKey(event->key(), shift);
        return;
    case Qt::Key_PageUp:
        ctrl ? MoveToFront() : MoveForward();
        return;
    case Qt::Key_PageDown:
        ctrl ? MoveToBack() : MoveBackward();
        return;
    case Qt::Key_Delete:
        shift ? Cut() : DeleteSelected();
        return;
    case Qt::Key_Escape:
        // Escape passes to the base class here instead of disarming the picker's template.
        if (m_areaPick)
            break; // the picker's dialog closes
        StartDrawingObject(nullptr);
        return;
    case Qt::Key_Insert:
        // Shift+Insert pastes, Ctrl+Insert copies and Insert alone duplicates.
        shift ? Paste() : ctrl ? Copy() : Duplicate();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & Qt::AltModifier) {
            ShowProperties();
            return;
        }
        break;
    case Qt::Key_Plus:
        SetZoom(m_zoom + kZoomStep);
        return;
    case Qt::Key_Minus:
        SetZoom(m_zoom - kZoomStep);
        return;
    default:
        break;
    }
    // Ctrl shortcuts are checked only for keys the first switch did not handle, and any other key
    // goes to QWidget.
    if (ctrl) {
        switch (event->key()) {
        case Qt::Key_A:
            SelectAll();
            return;
        case Qt::Key_X:
            Cut();
            return;
        case Qt::Key_C:
            Copy();
            return;
        case Qt::Key_V:
            Paste();
            return;
        case Qt::Key_Z:
            shift ? Redo() : Undo();
            return;
        case Qt::Key_Y:
            Redo();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace tavo
