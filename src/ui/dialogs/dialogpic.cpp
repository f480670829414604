/*
 * Builds the "Draw the display area" dialog. It keeps a private page container sized to the
 * picture, places any existing area in it as a selected entity, and hands the container to its own
 * CDiagramEditor in area-pick mode. Each edit, selection change or pointer move on the canvas
 * calls showCorners(). That method reads entity 0 back through area(), shows its corners and
 * enables OK. The keyboard check box switches the request's overlay picture on and off. The
 * destructor detaches the container from the canvas.
 */
#include "dialogpic.h"
#include "app/translatedtext.h"
#include "common/translations.h"

#include "editor/diagrameditor.h"
#include "model/diagramentitydlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavo {

CDialogPic::CDialogPic(const AreaRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request), m_scroll(new QScrollArea), m_canvas(new CDiagramEditor),
      m_first(new QLabel(QStringLiteral("x1,y1"))), m_second(new QLabel(QStringLiteral("x2,y2"))),
      m_keyboard(translated(new QCheckBox, strings::AreaShowKeyboard)),
      m_ok(translated(new QPushButton, strings::ButtonOk)) {
    setTranslatedText(this, strings::AreaTitle);

    // The canvas is the picture's size; a picture that cannot be read leaves the screen size.
    QImageReader reader(request.picturePath);
    // QImageReader reports the size from the image header without decoding it, and gives an
    // invalid size when the file cannot be read.
    const QSize pictureSize = reader.size();
    // Fallback order: the picture size, then the request's page size, then 480x272 when the page
    // size is empty too.
    const QSize paper = pictureSize.isValid() && !pictureSize.isEmpty() ? pictureSize
                        : request.pageSize.isEmpty()                    ? QSize(480, 272)
                                                                        : request.pageSize;
    m_page.paperWidth = paper.width();
    m_page.paperHeight = paper.height();
    // With no current area the page starts empty and OK stays disabled until a rectangle is drawn.
    if (!request.current.isEmpty()) {
        auto area = std::make_unique<CDiagramEntityDlg>();
        area->SetBounds(request.current.x1, request.current.y1, request.current.x2,
                        request.current.y2);
        area->SetSelected(true);
        m_page.Add(std::move(area));
    }
    m_canvas->SetContainer(&m_page);
    m_canvas->SetPagePicture(request.picturePath);
    m_canvas->SetAreaPickMode(std::make_unique<CDiagramEntityDlg>());
    m_scroll->setWidget(m_canvas);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* cancel = translated(new QPushButton, strings::ButtonCancel);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ok->setDefault(true);

    // The strip under the canvas: the corners, the keyboard check box and the buttons.
    auto* strip = new QHBoxLayout;
    strip->addWidget(translated(new QLabel, strings::AreaCoordinate));
    strip->addWidget(m_first);
    strip->addWidget(m_second);
    strip->addStretch(1);
    strip->addWidget(m_keyboard);
    strip->addWidget(m_ok);
    strip->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(strip);

    // Checked by default even when hidden. setChecked(true) runs before the connect, so
    // showKeyboard(true) is called directly to draw the overlay at the start.
    m_keyboard->setVisible(request.keyboardOption);
    m_keyboard->setChecked(true);
    connect(m_keyboard, &QCheckBox::toggled, this, &CDialogPic::showKeyboard);
    showKeyboard(true);

    connect(m_canvas, &CDiagramEditor::pageModified, this, &CDialogPic::showCorners);
    connect(m_canvas, &CDiagramEditor::selectionChanged, this, &CDialogPic::showCorners);
    connect(m_canvas, &CDiagramEditor::pointerMoved, this, &CDialogPic::showCorners);
    showCorners();

    // The window is the paper plus a 40x80 margin, capped per side: 800x480 gives 840x560, and
    // 1920x1080 gives 1280x900.
    const QSize wanted = paper + QSize(40, 80);
    resize(wanted.boundedTo(QSize(1280, 900)));
}

// m_page is destroyed before the QDialog base deletes the child canvas, so without this the canvas
// would still point at a destroyed page.
CDialogPic::~CDialogPic() {
    // The canvas shows the dialog's own page until the end.
    m_canvas->SetContainer(nullptr);
}

// Only the first entity is read, and its bounds are truncated to int pixels.
std::optional<AreaCorners> CDialogPic::area() const {
    const CDiagramEntity* e = m_page.GetAt(0);
    if (!e)
        return std::nullopt;
    return AreaCorners{int(e->left()), int(e->top()), int(e->right()), int(e->bottom())};
}

void CDialogPic::showCorners() {
    const std::optional<AreaCorners> a = area();
    m_ok->setEnabled(a.has_value());
    if (!a)
        return;
    m_first->setText(QStringLiteral("X1,Y1:(%1,%2)").arg(a->x1).arg(a->y1));
    m_second->setText(QStringLiteral("X2,Y2:(%1,%2)").arg(a->x2).arg(a->y2));
}

void CDialogPic::showKeyboard(bool shown) {
    // The overlay is drawn only when the box is checked and the request has an overlay; otherwise
    // it is cleared with empty values.
    if (shown && m_request.hasOverlay())
        m_canvas->SetOverlayPicture(
            m_request.overlayPicture, m_request.overlaySource,
            QRect(m_request.overlayPosition, m_request.overlaySource.size()));
    else
        m_canvas->SetOverlayPicture({}, {}, {});
}

} // namespace tavo
