#pragma once

#include <QWidget>

namespace tavo {

class SimulatedModule;

// The simulator's screen: paints the simulated module at the project's resolution and turns
// the left mouse button into touches (press, moves while held, release). The pointer is a hand
// over touch controls. It edits nothing.
class CDiagramEditorView : public QWidget {
    Q_OBJECT
public:
    explicit CDiagramEditorView(SimulatedModule& module, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The screen as this widget paints it.
    QImage grabScreen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateCursor(QPoint point);

    SimulatedModule& m_module;
};

} // namespace tavo
