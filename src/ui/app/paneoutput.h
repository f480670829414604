#pragma once

#include "model/uiservices.h"

#include <QListWidget>

namespace tavo {

// The "Output" pane: the lines that generation, import and downloads report. Every appended
// text becomes a new last line and is selected, so that the list shows it.
class CPaneOutput : public QListWidget, public OutputSink {
    Q_OBJECT
public:
    explicit CPaneOutput(QWidget* parent = nullptr);

    void clear() override;
    void append(const QString& text) override;
    QStringList lines() const;
};

} // namespace tavo
