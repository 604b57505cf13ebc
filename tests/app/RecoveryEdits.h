// The edits that the recovery test makes in a window, shared by the test and its child
// program so that both sides know what the restored sketch must hold.
#pragma once

class TSkizze;

namespace RecoveryEdits {

// Types a handful of edits on all three pages with real key events.
void Apply(TSkizze& window);

} // namespace RecoveryEdits
