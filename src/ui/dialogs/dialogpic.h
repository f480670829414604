#pragma once

#include "model/areapicker.h"
#include "model/diagramentitycontainer.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace tavo {

class CDiagramEditor;

// "Draw the display area": one page picture in a canvas of its own, in area-pick mode, on which
// the engineer draws or moves a single rectangle; "Ok" gives its corners in page pixels. An input
// control's keyboard can be drawn over the page where it will appear ("Show keyboard").
class CDialogPic : public QDialog {
    Q_OBJECT
public:
    explicit CDialogPic(const AreaRequest& request, QWidget* parent = nullptr);
    ~CDialogPic() override;

    // The rectangle drawn (nullopt while there is none).
    std::optional<AreaCorners> area() const;

    CDiagramEditor* canvas() const { return m_canvas; }
    QCheckBox* keyboardCheck() const { return m_keyboard; }
    QLabel* firstCorner() const { return m_first; }
    QLabel* secondCorner() const { return m_second; }
    QPushButton* okButton() const { return m_ok; }

private:
    void showCorners();
    void showKeyboard(bool shown);

    AreaRequest m_request;
    CDiagramEntityContainer m_page;
    QScrollArea* m_scroll;
    CDiagramEditor* m_canvas;
    QLabel* m_first;
    QLabel* m_second;
    QCheckBox* m_keyboard;
    QPushButton* m_ok;
};

} // namespace tavo
