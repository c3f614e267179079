#pragma once
// An HTTP client whose host drives it from the frame loop: poll() does what is ready without
// blocking and calls the handlers of what moved; between frames a host may wait for network
// activity instead of sleeping.

#include "platform/http/http_client.h"

namespace huruf {

class PolledHttpClient : public HttpClient {
public:
    // Moves every transfer on as far as it can without blocking; calls the handlers of
    // progress, completions and failures.
    virtual void poll() = 0;
    // Whether any transfer is under way (started and not yet reported as done).
    virtual bool transfersUnderWay() const = 0;
    // Blocks until a transfer's socket is ready or `timeoutMs` has passed.
    virtual void waitForActivity(int timeoutMs) = 0;
};

}  // namespace huruf
