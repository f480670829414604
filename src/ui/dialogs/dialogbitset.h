#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;

namespace tavo {

// The "Bit Set" dialog: sixteen check boxes for a 16-bit mask, bit 15 leftmost, in four groups
// of four, each with a label below that shows "1" or "0" and follows its box.
class CDialogBitSet : public QDialog {
public:
    explicit CDialogBitSet(int mask, QWidget* parent = nullptr);
    // The mask of the boxes.
    int mask() const;
    QCheckBox* box(int bit) const { return m_boxes[size_t(bit)]; }

private:
    std::array<QCheckBox*, 16> m_boxes{};
    std::array<QLabel*, 16> m_labels{};
};

} // namespace tavo
