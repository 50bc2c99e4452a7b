#include "print/page.hpp"

#include "run/commons.hpp"

namespace kelvora {

void kv1510() { kvc12p(3) += 1; }

}  // namespace kelvora
