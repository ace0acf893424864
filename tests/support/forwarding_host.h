// The tests' host that passes every call on to another host (the machine's by default); a test
// derives from it and overrides only the calls it refuses, stalls or watches, reaching the host
// underneath as real_.
#pragma once

#include "core/forwarding_files.h"

class ForwardingHost : public ForwardingFiles {
public:
    explicit ForwardingHost(HostFiles& real = systemHostFiles())
        : ForwardingFiles(real), real_(real) {}

protected:
    // Protected so that an override can still reach the wrapped host, for example to let a call
    // through after counting it.
    HostFiles& real_;
};
