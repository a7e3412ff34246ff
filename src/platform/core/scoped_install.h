// Installs a service for as long as the guard lives, so that no path out of a scope, early returns
// included, leaves a dangling service installed.
#pragma once

namespace ulvo {

template <typename Service>
class ScopedInstall {
public:
    using InstallFunction = void (*)(Service*);

    ScopedInstall(InstallFunction install, Service* service) : install_(install) { install_(service); }
    ~ScopedInstall() { install_(nullptr); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    InstallFunction install_;
};

}  // namespace ulvo
