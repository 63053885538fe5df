#pragma once
// Whether the device can reach a network at all, asked before a download that needs
// one. It says nothing about a particular server: a reachable network can still fail
// a request, which the request then reports.

#include <string>
#include <vector>

namespace qs::platform {

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual bool reachable() const = 0;
};

// One network interface as the system lists it.
struct NetworkInterface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool has_address = false;  ///< an IPv4 or IPv6 address is assigned
};

// Reachable when some interface other than loopback is up, running and addressed.
bool any_way_out(const std::vector<NetworkInterface>& interfaces);

// The desktop answer, from the system's interface list (getifaddrs).
class DesktopReachability final : public NetworkReachability {
public:
    bool reachable() const override;
    static std::vector<NetworkInterface> interfaces();
};

// A fixed answer, for tests and for runs that must not look.
class FixedReachability final : public NetworkReachability {
public:
    explicit FixedReachability(bool answer) : answer_(answer) {}
    bool reachable() const override { return answer_; }
    void set(bool answer) { answer_ = answer; }

private:
    bool answer_;
};

}  // namespace qs::platform
