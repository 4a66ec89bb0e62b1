#pragma once
// What the scripted operations share: the script, the record they write, and how they add to it.
#include "tests/fake_platform/fake_platform.hpp"

namespace fake {

record& mutable_record();
void add_call(std::string name, std::vector<long long> numbers = {}, std::string text = {});

}  // namespace fake
