#pragma once
// Running out of memory ends the app with one line and exit status 2 rather than an abort,
// wherever the failed allocation was (also where no exception may leave).

namespace huruf {

void exitOnOutOfMemory();

}  // namespace huruf
