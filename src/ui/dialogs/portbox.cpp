/*
 * Group box for choosing a serial port and baud rate, then opening or closing a SerialLine it
 * shares with its owner. Entry 0 of the port list is "Refresh" and reloads the port names when
 * chosen. The button only emits openClicked, leaving the owner to call toggle. After toggle,
 * showState matches the button text, the enabled state of the lists and the coloured state icon to
 * the line.
 */
#include "portbox.h"

#include "app/translatedtext.h"

#include "common/strings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tavo {

namespace {

// A 12-pixel circle inside a 14-pixel pixmap, filled green while open and red while closed.
QPixmap stateIcon(bool open) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.setBrush(open ? QColor(0, 190, 0) : QColor(200, 0, 0));
    painter.drawEllipse(1, 1, 12, 12);
    return pixmap;
}

} // namespace

PortBox::PortBox(int titleId, int portLabelId, int baudLabelId, SerialLine& line, QWidget* parent)
    : QGroupBox(parent), m_line(line) {
    setTranslatedText(this, titleId);
    m_port = new QComboBox;
    m_port->setObjectName(QStringLiteral("port"));
    m_port->setEditable(true);
    // A typed path is not added as an entry, but currentText still returns it.
    m_port->setInsertPolicy(QComboBox::NoInsert);
    m_port->setMinimumContentsLength(16);
    // activated fires even when the shown entry is chosen again, so picking "Refresh" always
    // reloads.
    connect(m_port, &QComboBox::activated, this, [this](int index) {
        if (index == 0)
            refresh();
    });
    m_baud = new QComboBox;
    m_baud->setObjectName(QStringLiteral("baud"));
    for (int rate : kBaudRates)
        m_baud->addItem(QString::number(rate), rate);
    m_baud->setCurrentIndex(kDefaultBaudIndex);
    m_openButton = new QPushButton;
    m_openButton->setObjectName(QStringLiteral("open"));
    connect(m_openButton, &QPushButton::clicked, this, &PortBox::openClicked);
    m_stateIcon = new QLabel;

    m_grid = new QGridLayout(this);
    m_grid->addWidget(translated(new QLabel, portLabelId), 0, 0);
    m_grid->addWidget(m_port, 0, 1);
    m_grid->addWidget(translated(new QLabel, baudLabelId), 1, 0);
    m_grid->addWidget(m_baud, 1, 1);
    m_grid->addWidget(m_openButton, 0, 2, 2, 1);
    m_grid->addWidget(m_stateIcon, 2, 0);
    refresh();
    showState();
}

void PortBox::refresh() {
    m_port->clear();
    m_port->addItem(strings::text(strings::PortRefresh));
    m_port->addItems(m_line.portNames());
    // The first real port is chosen when any is listed. With none the list stays on "Refresh", and
    // chosenPort then returns empty.
    m_port->setCurrentIndex(m_port->count() > 1 ? 1 : 0);
}

QString PortBox::chosenPort() const {
    const QString text = m_port->currentText().trimmed();
    // The trimmed text is compared with the translated "Refresh" label, so that text counts as no
    // port.
    return text == strings::text(strings::PortRefresh) ? QString() : text;
}

int PortBox::baudRate() const {
    return m_baud->currentData().toInt();
}

std::optional<PortMessage> PortBox::toggle() {
    std::optional<PortMessage> refusal;
    // Closing gives no message. Only a refused open returns one.
    if (m_line.isOpen())
        m_line.close();
    else
        refusal = openChecked(m_line, chosenPort(), baudRate());
    // This runs after either branch, so the controls show whether the open actually succeeded.
    showState();
    return refusal;
}

void PortBox::showState() {
    const bool open = m_line.isOpen();
    m_openButton->setText(strings::text(open ? strings::PortCloseButton : strings::PortOpenButton));
    m_port->setEnabled(!open);
    m_baud->setEnabled(!open);
    m_stateIcon->setPixmap(stateIcon(open));
}

} // namespace tavo
