#pragma once
// The system's own wording for an error code, in the user's message language
// (the locale that main sets from the environment at start).
#include <string>

namespace velkaro {

// The message for `errorCode`; a plain German text with the code when the
// system has none.
std::string SystemErrorText(int errorCode);

}  // namespace velkaro
