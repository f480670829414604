/*
 * Lays out sixteen check boxes in four group boxes, each with a label below that mirrors its
 * state. The boxes are indexed by bit number, so mask() can rebuild the value from them. All texts
 * are fixed English and are not translated.
 */
#include "dialogbitset.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavo {

CDialogBitSet::CDialogBitSet(int mask, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Bit Set"));
    auto* groups = new QHBoxLayout;
    const char* const headings[] = {"15 14 13 12", "11 10  9   8", " 7   6   5   4",
                                    " 3   2   1   0"};
    for (int group = 0; group < 4; ++group) {
        auto* box = new QGroupBox(QString::fromLatin1(headings[group]));
        auto* grid = new QGridLayout(box);
        for (int column = 0; column < 4; ++column) {
            // Group 0, column 0 is bit 15 and group 3, column 3 is bit 0, so the bits run
            // downwards from left to right.
            const int bit = 15 - 4 * group - column;
            auto* check = new QCheckBox;
            auto* label = new QLabel;
            label->setAlignment(Qt::AlignCenter);
            // Only bits 0 to 15 of mask are read; higher bits are neither shown nor returned by
            // mask().
            check->setChecked((mask >> bit) & 1);
            // The label is set by hand here because the box is checked before the toggled
            // connection exists.
            label->setText(check->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            connect(check, &QCheckBox::toggled, label, [label](bool on) {
                label->setText(on ? QStringLiteral("1") : QStringLiteral("0"));
            });
            grid->addWidget(check, 0, column, Qt::AlignCenter);
            grid->addWidget(label, 1, column);
            // Both arrays are indexed by bit number, not by position on screen.
            m_boxes[size_t(bit)] = check;
            m_labels[size_t(bit)] = label;
        }
        groups->addWidget(box);
    }
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
}

int CDialogBitSet::mask() const {
    // The value comes from the boxes alone: boxes 0 and 15 checked give 0x8001.
    int value = 0;
    for (int bit = 0; bit < 16; ++bit)
        if (m_boxes[size_t(bit)]->isChecked())
            value |= 1 << bit;
    return value;
}

} // namespace tavo
