#pragma once

namespace script {

// labwork-script's standard error carries its own messages only, so that a teacher or a test can read
// it as the script's verdict. Qt tells two things there that say nothing about the script off screen:
// that the session has no runtime folder (labwork-script keeps nothing in one) and that the offscreen
// platform ignores the window's fixed size. Those two are dropped; every other message passes on.
void dropOffscreenNotices();

} // namespace script
