#pragma once

#include "device/serialline.h"

#include <QGroupBox>

#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace tavo {

// The port choice of the port windows: the port list, whose first entry "Refresh" lists the
// ports again (a device path may be typed: the system lists no pseudo-terminals), the baud
// rates (115200 chosen), the open/close button and an icon of the line's state. Rows 0 and 1
// hold the lists, the button stands beside them, the icon starts row 2.
class PortBox : public QGroupBox {
    Q_OBJECT
public:
    // The title and the two labels are string ids: they follow the interface language.
    PortBox(int titleId, int portLabelId, int baudLabelId, SerialLine& line,
            QWidget* parent = nullptr);

    void refresh();
    // The chosen or typed port; empty while "Refresh" is shown.
    QString chosenPort() const;
    int baudRate() const;
    // Closes the open line, or opens the chosen port; the message to show when it stays closed.
    std::optional<PortMessage> toggle();
    // The button text, the lists (usable only while closed) and the icon after the line's state.
    void showState();
    QGridLayout* grid() const { return m_grid; }

signals:
    void openClicked();

private:
    SerialLine& m_line;
    QComboBox* m_port;
    QComboBox* m_baud;
    QPushButton* m_openButton;
    QLabel* m_stateIcon;
    QGridLayout* m_grid;
};

} // namespace tavo
