// Why a document did not load. The service answers a failed load with a
// null handle only, so the reason is told from the file itself.
#ifndef TESSERIN_TOOLS_INPUT_CHECK_H
#define TESSERIN_TOOLS_INPUT_CHECK_H

#include <string>

// The reason for a user, such as "no such file" or "wrong password".
std::string WhyNotLoaded(const std::string& path, bool password_given);

#endif
