// The page routine of the printed output.
#pragma once

namespace kelvora {

// Starts a new page of the printed output: raises the page number (kvc12p
// word 3) by 1. It writes no line; each printer writes its own blank lines
// and headings after the call.
void kv1510();

}  // namespace kelvora
