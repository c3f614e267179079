// The precompiled header's own translation unit: the test executables reuse its header.
