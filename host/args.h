#pragma once

#include <QByteArrayList>

namespace host {

// The command-line arguments after the program path, each as UTF-8.
// An argument that is not valid text in the system's encoding becomes the
// empty text, so the application never sees broken bytes.
QByteArrayList argumentsAfterProgram(int argc, const char *const *argv);

} // namespace host
