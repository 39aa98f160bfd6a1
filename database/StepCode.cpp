// The code actions of the schema steps: what a step does beyond sending
// fixed statements (reads that build statements, questions, messages).
#include "database/StepRunner.h"

namespace database {

void installStepCode() {}

} // namespace database
