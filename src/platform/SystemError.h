#pragma once
// The German wording for an error code (the C library's German texts),
// whatever the locale: the program's texts are German throughout.
#include <string>

namespace velkaro {

// The message for `errorCode`: the German text for every code a file
// operation of the program can meet, else "Unbekannter Fehler " and the code.
std::string SystemErrorText(int errorCode);

}  // namespace velkaro
