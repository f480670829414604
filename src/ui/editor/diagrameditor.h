#pragma once

#include "model/editcontext.h"

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <optional>

class QMenu;

namespace tavo {

class CDiagramEntity;
class CDiagramEntityContainer;

// Which controls the canvas shows (global setting "GraphDisp").
enum class DisplayFilter { All = 0, TouchOnly = 1, VariablesOnly = 2 };

// Numbers the entities of a page per kind (type keyword), from 0 in z-order, as the canvas
// paints them ("Button0", "Button1" ...).
void numberOrdinals(const CDiagramEntityContainer& container);

// The editing canvas: paints one page (picture and controls) and turns mouse and keyboard
// input into selection, creation, moving, resizing, alignment and z-order changes. Geometry
// stays in page pixels; the widget shows the page scaled by the zoom factor and is meant to sit
// in a scroll area. It never owns the page's container.
class CDiagramEditor : public QWidget {
    Q_OBJECT
public:
    enum Mode { Idle = 0, RubberBand = 1, Moving = 2, Resizing = 3, Creating = 4 };

    explicit CDiagramEditor(QWidget* parent = nullptr);
    ~CDiagramEditor() override;

    // The page being edited (null shows an empty page); pageNumber is given to pasted controls.
    void SetContainer(CDiagramEntityContainer* container, int pageNumber = 0);
    CDiagramEntityContainer* GetContainer() const { return m_container; }
    // The picture drawn as the page background (nothing when the file does not exist).
    void SetPagePicture(const QString& path);
    // Resets the interaction: idle, zoom 1, no armed control.
    void Clear();

    void SetPaintSettings(const PaintSettings& settings);
    void SetDisplayFilter(DisplayFilter filter);
    void SetZoom(double zoom);
    double GetZoom() const { return m_zoom; }
    void SetSnapToGrid(bool snap) { m_snap = snap; }
    bool GetSnapToGrid() const { return m_snap; }
    int GetGridSize() const { return m_grid; }
    QSize paperSize() const;

    // Arms the canvas with a prototype of the control to draw next (null disarms it).
    void StartDrawingObject(std::unique_ptr<CDiagramEntity> prototype);

    // Area-pick mode: the page holds at most one rectangle, made from the prototype; a press
    // beside it draws a new one in its place, and the canvas is ready to draw while there is
    // none.
    void SetAreaPickMode(std::unique_ptr<CDiagramEntity> prototype);
    bool IsAreaPickMode() const { return m_areaPick; }
    // A part of another picture drawn over the page in area-pick mode: source in that picture's
    // pixels, target in page pixels. An empty path removes it.
    void SetOverlayPicture(const QString& path, const QRect& source, const QRect& target);
    bool HasOverlay() const { return !m_overlay.isNull(); }
    Mode GetMode() const { return m_mode; }

    // Edit commands. Each takes an undo snapshot before it changes the page, except z-order.
    void SelectAll();
    void UnselectAll();
    void DeleteSelected();
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    void MakeSameSize();
    void MakeSameHeight();
    void MakeSameWidth();
    void MoveForward();
    void MoveBackward();
    void MoveToFront();
    void MoveToBack();
    void Cut();
    void Copy();
    void Paste();
    void Duplicate();
    void Group();
    void Ungroup();
    void Undo();
    void Redo();
    // Asks for the one selected control's properties to be shown (the property pane).
    void ShowProperties();
    // The page's context menu: clipboard, delete, z-order and properties, each with its key.
    void fillContextMenu(QMenu* menu);

    bool CanUndo() const;
    bool CanRedo() const;
    bool CanPaste() const;
    int SelectedCount() const;
    // The last selected entity in z-order (the one the property grid edits).
    CDiagramEntity* LastSelected() const;
    // Selects exactly this entity.
    void SelectOnly(CDiagramEntity* entity);

    QPoint ToPage(QPoint window) const;
    QRect ToWindow(const CDiagramEntity& entity) const;
    // The colour of the painted pixel at a window point (invalid outside the page).
    QColor ColorAt(QPoint window) const;

signals:
    // The selection changed: the entity whose properties to show, or null for none.
    void selectionChanged(tavo::CDiagramEntity* edited);
    // The page's controls changed (geometry, order, creation, deletion, paste, undo).
    void pageModified();
    // The context menu's "Properties": the edited entity's properties are wanted in view.
    void propertiesRequested();
    // The pointer's page position and the colour painted under it.
    void pointerMoved(QPoint pagePoint, QColor color);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void updateSize();
    bool isShown(const CDiagramEntity& entity) const;
    double snap(double value) const;
    QRectF selectionBox() const;
    // Limits a displacement so that the selection stays on the page.
    QPointF limitToPage(QPointF delta) const;
    void moveSelection(QPointF delta);
    void resizeTo(CDiagramEntity& entity, QPoint page);
    // Takes the undo snapshot before the first change of a press or drag, so that a click that
    // only selects leaves neither an undo step nor a modified page.
    void beginChange();
    // Gives a control placed by a click (no drag) its full size at the click point.
    void placeClicked(CDiagramEntity& entity);
    void arrowKey(int key, bool resize);
    template <class Edit> void editSelection(int minimum, Edit edit);
    void align(Qt::Edge edge);
    void makeSame(bool width, bool height);
    // Z-order commands: exactly one selected entity, no undo snapshot.
    void reorder(void (CDiagramEntityContainer::*move)(CDiagramEntity*));
    void finishEdit();
    void leftPress(QPoint pos, bool ctrl);
    void rightPress(QPoint pos);
    void selectInBand();
    QRect bandRect() const;
    // In area-pick mode without a rectangle the canvas waits to draw one.
    void awaitAreaIfEmpty();

    CDiagramEntityContainer* m_container = nullptr;
    int m_pageNumber = 0;
    QString m_picturePath;
    QImage m_picture;
    QPixmap m_scaledPicture;
    QImage m_buffer;
    PaintSettings m_settings;
    DisplayFilter m_filter = DisplayFilter::All;
    double m_zoom = 1.0;
    bool m_snap = false;
    int m_grid = 8;

    std::unique_ptr<CDiagramEntity> m_template;
    Mode m_mode = Idle;
    int m_hitCode = 0;
    CDiagramEntity* m_anchor = nullptr;   // the grabbed entity while moving
    QPointF m_dragOffset;                 // from the grabbed entity's corner, page pixels
    std::optional<QPoint> m_resizeAnchor; // fixed corner while spanning a rectangle
    QPoint m_pressPos;                    // where the left button went down, window pixels
    bool m_dragged = false;               // the pointer has left the press point since
    bool m_changed = false;               // the press or drag has changed the page
    bool m_creating = false;              // the press placed a new control
    QPoint m_bandStart, m_bandEnd;        // window pixels
    bool m_bandAdds = false;              // a band drawn with Ctrl adds to the selection
    bool m_areaPick = false;
    QImage m_overlay;      // the overlay's part of its picture
    QRect m_overlayTarget; // where it is drawn, page pixels
};

} // namespace tavo
