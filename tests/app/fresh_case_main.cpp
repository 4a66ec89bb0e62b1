// The run-level test programs' main. Before each case the fake is back to an empty script and record
// and the input snapshot is gone, as in a new process, so a program passes run whole, shuffled and
// repeated as well as one case per process.
#include <gtest/gtest.h>

#include "app/input_state.hpp"
#include "tests/fake_platform/fake_platform.hpp"

namespace {

// A holder's destruction deletes the one snapshot and empties the shared reference; the next
// input_state_holder::instance() then makes a new one, as it does on first use.
void drop_input_snapshot()
{
    const input_state_holder dropping;
}

class fresh_case : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        fake::start_afresh();
        drop_input_snapshot();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new fresh_case);
    return RUN_ALL_TESTS();
}
