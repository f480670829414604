/*
 * Shows the simulated module's screen and passes left-button input to it as touches: press, moves
 * while the button is held, then release. Every move and release resets the cursor from whether a
 * touch control lies under the pointer, and the module's changed signal triggers a repaint.
 */
#include "diagrameditorview.h"

#include "simulator/simulatedmodule.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavo {

CDiagramEditorView::CDiagramEditorView(SimulatedModule& module, QWidget* parent)
    : QWidget(parent), m_module(module) {
    setObjectName(QStringLiteral("screen"));
    setMouseTracking(true);
    // Qt does not erase the background before painting, so only what m_module.paint draws is
    // refreshed.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The size is fixed once, here, so a later change of resolution does not resize the widget.
    setFixedSize(sizeHint());
    // qOverload picks QWidget::update's no-argument overload, since update is overloaded.
    connect(&module, &SimulatedModule::changed, this, qOverload<>(&QWidget::update));
}

QSize CDiagramEditorView::sizeHint() const {
    // An invalid resolution falls back to 480×272.
    return m_module.resolution().isValid() ? m_module.resolution() : QSize(480, 272);
}

QImage CDiagramEditorView::grabScreen() {
    return grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void CDiagramEditorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_module.paint(painter);
}

void CDiagramEditorView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_module.press(event->position().toPoint());
}

void CDiagramEditorView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    updateCursor(point);
    if (event->buttons() & Qt::LeftButton)
        m_module.move(point);
}

void CDiagramEditorView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_module.release(event->position().toPoint());
    // The cursor is refreshed after a release of any button, not only the left one.
    updateCursor(event->position().toPoint());
}

void CDiagramEditorView::updateCursor(QPoint point) {
    setCursor(m_module.touchControlAt(point) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace tavo
