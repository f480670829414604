// Simulator scripts: any text either names its malformed line or gives steps whose own texts
// read back as the same steps; the steps run against a module without a project.

#include "fuzzsupport.h"
#include "simulator/simulatedmodule.h"
#include "simulator/simulatorlink.h"
#include "simulator/simulatorscript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavo::fuzz::startApplication();
    return 0;
}

namespace {

bool sameSteps(const QList<tavo::ScriptStep>& a, const QList<tavo::ScriptStep>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].point != b[i].point || a[i].ms != b[i].ms ||
            a[i].number != b[i].number || a[i].bytes != b[i].bytes || a[i].words != b[i].words ||
            a[i].file != b[i].file)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavo;
    const ParsedScript parsed = parseScript(fuzz::bytesOf(data, size));
    if (parsed.errorLine > 0) {
        if (!parsed.steps.isEmpty() || parsed.error.isEmpty())
            fuzz::violated();
        return 0;
    }
    QStringList texts;
    QList<ScriptStep> steps;
    for (const ScriptStep& step : parsed.steps) {
        texts << step.text;
        if (step.kind != ScriptStep::Kind::Screenshot) // it would write files
            steps << step;
    }
    const ParsedScript again = parseScript(texts.join(u'\n').toUtf8());
    if (again.errorLine > 0 || !sameSteps(again.steps, parsed.steps))
        fuzz::violated();

    SimulatedModule module;
    SimulatorLink link(module);
    ScriptRunner runner(module, link);
    runner.run(steps);
    if (runner.framesKept() > steps.size())
        fuzz::violated();
    return 0;
}
