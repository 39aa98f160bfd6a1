#pragma once
// The windows of TREVANDIL. The program has no login and no profiles: it is
// run by whoever updates the database of this computer or shop, so every
// window of it opens for whoever runs it, each named here with what it is (a
// test reads the sources and refuses a window that this list does not name).
#include <vector>

namespace platform::forms {
struct OpenScreen;
}

const std::vector<platform::forms::OpenScreen> &TelasTrevandil();
