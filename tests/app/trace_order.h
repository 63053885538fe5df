#pragma once
// Whether a run's trace holds the expected lines in their order; on a miss it shows the
// lines around where the search stood, so a failing run says where it lost the thread.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace qs::app::testing {

inline void expect_in_order(const std::vector<std::string>& trace, std::initializer_list<const char*> expected) {
    std::size_t at = 0;
    for (const char* e : expected) {
        std::size_t found = at;
        while (found < trace.size() && trace[found].find(e) == std::string::npos) ++found;
        if (found >= trace.size()) {
            std::string tail;
            for (std::size_t i = at > 3 ? at - 3 : 0; i < trace.size() && i < at + 12; ++i) tail += trace[i] + "\n";
            FAIL() << "missing, or out of order: " << e << "\nafter:\n" << tail;
        }
        at = found + 1;
    }
}

}  // namespace qs::app::testing
