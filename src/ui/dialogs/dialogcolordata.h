#pragma once

#include <QDialog>

class QPushButton;

namespace tavo {

// The "16-bit Color Data" tool: shows an RGB 5-6-5 value as four hexadecimal digits on a
// button painted in that colour; the button opens the colour chooser.
class CDialogColorData : public QDialog {
    Q_OBJECT
public:
    explicit CDialogColorData(QWidget* parent = nullptr);

    int value() const { return m_value; }
    // Takes a colour chosen in the chooser.
    void setColor(const QColor& color);

private:
    void show565();

    int m_value = 0x001F;
    QPushButton* m_button;
};

} // namespace tavo
