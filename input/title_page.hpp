// The head of the printed output: the build identification and the run
// banner.
#pragma once

namespace kelvora {

// Writes, on the printed output (kvc11i word 4), the build identification
// line (kvuprn), the run banner (kv00sy mode 0: project name, run start,
// system type, work-array length, I/O buffers, thread count) and two empty
// lines.
void kv12tp();

}  // namespace kelvora
