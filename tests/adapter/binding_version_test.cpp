// The binding's version test against the real stand-in. A word is accepted once per
// process, so the accepted word comes from KORVEX_TEST_ACCEPTED_VERSION and this
// executable runs once per accepted word.

#include "adapter/binding.hpp"
#include "support/standin_control.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace kx = vantrel::korvex::gui::adapter;

std::string versionCall(std::uint32_t word)
{
    char text[40];
    std::snprintf(text, sizeof text, "kx_c_version()=0x%08X", word);
    return text;
}

TEST(BindingVersion, RejectedWordsAreTestedOnEveryCallUntilAnAcceptedWordStays)
{
    const char* accepted = std::getenv("KORVEX_TEST_ACCEPTED_VERSION");
    ASSERT_NE(nullptr, accepted) << "set KORVEX_TEST_ACCEPTED_VERSION";
    const std::uint32_t acceptedWord = static_cast<std::uint32_t>(std::strtoul(accepted, nullptr, 0));

    ASSERT_TRUE(standin::available());
    standin::reset();

    // Low half (the library's version) at most 3.05, or high half (the oldest
    // program it serves) newer than 3.06.
    const std::uint32_t rejected[] = {0x00000305u, 0x03070306u, 0x00000000u, 0xFFFF0306u, 0x03060305u};
    for (std::uint32_t word : rejected) {
        standin::setVersion(word);
        standin::clearCalls();
        EXPECT_EQ(-4, kx::c_kx_open(0)) << std::hex << word;
        EXPECT_EQ(-4, kx::c_kx_open(0)) << std::hex << word;
        EXPECT_EQ(nullptr, kx::c_kx_status_string(-4));
        // Each call loads and tests again, asking the version twice; no driver call.
        const std::string version = versionCall(word);
        EXPECT_EQ(std::vector<std::string>(6, version), standin::calls()) << std::hex << word;
    }
    EXPECT_EQ("incompatible library", kx::statusText(-4));
    EXPECT_EQ(0, standin::openHandles());

    standin::setVersion(acceptedWord);
    standin::clearCalls();
    EXPECT_EQ(1, kx::c_kx_open(0));
    // Accepted for the rest of the run: a later word is never asked for.
    standin::setVersion(0x00000305u);
    EXPECT_EQ(0, kx::c_kx_close(1));
    EXPECT_EQ((std::vector<std::string>{
                  versionCall(acceptedWord),
                  versionCall(acceptedWord),
                  "c_kx_open(0)=1",
                  "c_kx_close(1)=0",
              }),
              standin::calls());
}

} // namespace
