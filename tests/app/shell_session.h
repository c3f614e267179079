#pragma once
// A session on the shell pack with the app's behaviours.

#include "shell_pack.h"
#include "support/script_session.h"
#include "support/test_pack.h"

namespace huruf::test {

class ShellSession : public ScriptSession {
public:
    explicit ShellSession(const ShellPackOptions& pack = {}, const SimulatedAdOptions& ads = {})
        : ScriptSession(shellPackJson(pack), appRegistry(), ads) {}
};

}  // namespace huruf::test
