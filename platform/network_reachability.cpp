/*
 * Answers whether a network is there by folding the system's interface list into one entry per
 * name and then testing those entries. It only reads local state and sends nothing.
 */
#include "platform/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace qs::platform {

bool any_way_out(const std::vector<NetworkInterface>& interfaces) {
    // One interface must meet all four conditions itself: one that is up without an address and
    // another that is addressed but down do not add up. An empty list gives false.
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [](const NetworkInterface& i) { return i.up && i.running && !i.loopback && i.has_address; });
}

std::vector<NetworkInterface> DesktopReachability::interfaces() {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    // A failed query yields an empty list, which reachable() reports as no network.
    if (getifaddrs(&list) != 0) return out;
    // An interface shows once per address family; fold them into one entry by name.
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const NetworkInterface& i) { return i.name == a->ifa_name; });
        if (it == out.end()) {
            out.push_back({a->ifa_name});
            // push_back may move the elements, so the iterator is taken afresh.
            it = out.end() - 1;
        }
        it->up = it->up || (a->ifa_flags & IFF_UP);
        it->running = it->running || (a->ifa_flags & IFF_RUNNING);
        it->loopback = it->loopback || (a->ifa_flags & IFF_LOOPBACK);
        // ifa_addr can be null, and other address families do not count as an address.
        if (a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6)) it->has_address = true;
    }
    freeifaddrs(list);
    return out;
}

bool DesktopReachability::reachable() const { return any_way_out(interfaces()); }

}  // namespace qs::platform
