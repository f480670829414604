#pragma once

#include "model/diagramentity.h"
#include "model/kindregistry.h"

namespace tavo {

// "Press Data To Return" ("PressButton"): separately for the first press, for holding the touch
// and for the release, moves a block of the variable memory from a source address S: copies it
// to a target address T, sends it to the host, or copies it into the module's registers from
// register T on. Each event also has initial texts for its S and T variables.
class CDiagramEntityPressButton : public CDiagramEntity {
public:
    static const KindInfo descriptor;
    // What an event does with its block.
    enum Mode { Nothing = 0, CopyToTarget = 1, SendToHost = 2, CopyToRegisters = 3 };
    // The three events, in the order of the record and the property page.
    enum Event { FirstPress = 0, Held = 1, Lift = 2 };
    // The longest initial text taken back from a memory image.
    static constexpr qsizetype kMaxInitialText = 256;

    CDiagramEntityPressButton();

    void Paint(QPainter& painter, const QRect& rect, const PaintSettings& settings) const override;
    QString recordProblem(const RecordContext& context) const override;
    // The six initial texts, each as its bytes at twice its address.
    void WriteInitialValues(InitialMemory& memory) const override;
    void ReadInitialValues(const QByteArray& memory) override;
    // Press, Hold and Release perform the first-press, held and release events; the release
    // also plays the control's audio and switches to its page.
    void OnPreviewPress(PreviewPress press, QPoint point, PreviewState& state) override;
    // Performs one event on the preview state.
    void Perform(Event event, PreviewState& state) const;

    int pressMode = Nothing;
    int pressSource = 0;
    int pressTarget = 0;
    int pressLength = 2;
    int holdMode = Nothing;
    int holdSource = 0;
    int holdTarget = 0;
    int holdLength = 2;
    int releaseMode = Nothing;
    int releaseSource = 0;
    int releaseTarget = 0;
    int releaseLength = 2;
    QByteArray pressSourceInit = "0000";
    QByteArray pressTargetInit = "0000";
    QByteArray holdSourceInit = "0000";
    QByteArray holdTargetInit = "0000";
    QByteArray releaseSourceInit = "0000";
    QByteArray releaseTargetInit = "0000";

private:
    static const FieldList& fields();
    static const PropertyBindings& properties();
};

} // namespace tavo
