#pragma once
// What the scripted operations share: the script, the record they write, and how they add to it.
#include "tests/fake_platform/fake_platform.hpp"

namespace fake {

record& mutable_record();

// The calls counted by the operations whose answer depends on how often they have been asked.
struct call_counts {
    int pumps = 0;        // PumpMessages
    int key_queries = 0;  // GetKeyStateTable
};
call_counts& counted();
void add_call(std::string name, std::vector<long long> numbers = {}, std::string text = {});

}  // namespace fake
